/*
 * Implements the shared test helpers: gtest printing for shape problems, recording and scripted
 * hosts, whole-file byte and text input and output, and byte-change checks. DecodedCar builds a
 * shape image from a recipe and decodes it. CarBytes runs the other way: it writes a car's edits
 * back into its image and then appends each part file and the camera file. ChangedOffsets finds
 * the bytes that differ between two files, and ExpectChangesOnlyIn builds on it to check a
 * before-and-after pair against allowed offset ranges. InFolder changes the working directory and
 * restores it on destruction, so objects of it must be destroyed in the reverse order of creation.
 */
#include "support/TestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <ostream>
#include <random>

#include <gtest/gtest.h>

#include "shape/CameraFile.h"
#include "shape/PartFile.h"

namespace tavrel {
// The severity is printed as its integer value, followed by the quoted text.
void PrintTo(const ShapeProblem& problem, std::ostream* out) {
  *out << "{" << static_cast<int>(problem.severity) << ", \"" << problem.text << "\"}";
}
}  // namespace tavrel

namespace tavrel::test {

// generic_string gives '/'-separated names on every system, and the sorted set makes comparisons
// independent of the order in which entries are listed.
std::set<std::string> Tree(const std::filesystem::path& root) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    names.insert(entry.path().lexically_relative(root).generic_string());
  return names;
}

// Only the texts are kept; icons are dropped, for tests that compare wording alone.
std::vector<std::string> RecordingMessages::texts() const {
  std::vector<std::string> result;
  for (const Message& message : shown) result.push_back(message.text);
  return result;
}

// Each editor records what it was asked and the values it was shown before overwriting them; with
// confirm false the values are left untouched and false is returned, as for Cancel.
bool ScriptedEditorHost::EditPoint(const std::string& what, PointValues& values, const ViewCenter&) {
  whats.push_back(what);
  pointsShown.push_back(values);
  if (confirm) values = point;
  return confirm;
}

bool ScriptedEditorHost::EditCamera(const std::string& what, CameraFields& fields) {
  whats.push_back(what);
  camerasShown.push_back(fields);
  if (confirm) fields = camera;
  return confirm;
}

bool ScriptedEditorHost::EditDataValue(const std::string& what, int& value) {
  whats.push_back(what);
  dataValuesShown.push_back(value);
  if (confirm) value = dataValue;
  return confirm;
}

// An image larger than kImageSize fails the expectation and is cut to that size, so decoding still
// runs on what fits.
std::unique_ptr<Shape> DecodedCar(const ShapeRecipe& recipe, Messages& messages) {
  auto car = std::make_unique<Shape>();
  const std::vector<std::uint8_t> image = BuildShapeImage(recipe);
  EXPECT_LE(image.size(), Shape::kImageSize);
  std::copy_n(image.begin(), std::min(image.size(), Shape::kImageSize), car->m_Image.begin());
  car->Decode(recipe.tableOffset, messages);
  return car;
}

// Fails the test if decoding a recipe shows any message at all.
std::unique_ptr<Shape> DecodedCar(const ShapeRecipe& recipe) {
  RecordingMessages messages;
  auto car = DecodedCar(recipe, messages);
  EXPECT_TRUE(messages.shown.empty());
  return car;
}

// WriteBack must succeed before the image is copied. Part files then follow in the order of
// kPartFileKinds, and the camera file comes last. A part whose file cannot be made fails the
// expectation and is left out.
std::vector<std::uint8_t> CarBytes(Shape& car) {
  EXPECT_TRUE(car.WriteBack(tableOffset(ShapeKind::Car)));
  std::vector<std::uint8_t> bytes(car.m_Image.begin(), car.m_Image.end());
  for (const PartFileKind& kind : kPartFileKinds)
    if (Shape* part = kind.PartOf(car)) {
      const auto file = PartFileBytes(*part, kind);
      EXPECT_TRUE(file.has_value());
      if (file) bytes.insert(bytes.end(), file->begin(), file->end());
    }
  const auto cameras = CameraFileBytes(car);
  bytes.insert(bytes.end(), cameras.begin(), cameras.end());
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // trunc ensures that shorter content leaves no tail of an older, longer file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty, because the unopened stream buffer gives
// end-of-file at once.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Equal blocks are skipped whole: the files are executable-sized.
std::vector<std::size_t> ChangedOffsets(const std::vector<std::uint8_t>& before,
                                        const std::vector<std::uint8_t>& after) {
  // Unequal sizes fail the expectation, but only the common length is compared, so the check stays
  // in bounds.
  EXPECT_EQ(before.size(), after.size());
  const std::size_t size = std::min(before.size(), after.size());
  constexpr std::size_t kBlock = 4096;
  std::vector<std::size_t> at;
  // Example: 10000 bytes are compared in blocks starting at 0, 4096 and 8192, the last block
  // ending at 10000.
  for (std::size_t block = 0; block < size; block += kBlock) {
    const std::size_t end = std::min(size, block + kBlock);
    // One memcmp per block skips the byte-by-byte loop wherever a whole block is unchanged.
    if (std::memcmp(before.data() + block, after.data() + block, end - block) == 0) continue;
    for (std::size_t i = block; i < end; ++i)
      if (before[i] != after[i]) at.push_back(i);
  }
  return at;
}

void ExpectChangesOnlyIn(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                         const std::vector<std::pair<std::int64_t, std::int64_t>>& ranges) {
  const std::vector<std::size_t> changed = ChangedOffsets(before, after);
  // An edit that changed no byte at all counts as a failure, not as staying within the ranges.
  EXPECT_FALSE(changed.empty());
  for (const std::size_t at : changed) {
    const auto offset = static_cast<std::int64_t>(at);
    // Ranges are half-open: {100, 104} allows bytes 100 to 103 but not byte 104.
    EXPECT_TRUE(
        std::ranges::any_of(ranges, [offset](auto range) { return offset >= range.first && offset < range.second; }))
        << "byte " << offset << " changed";
  }
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  WriteBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Each coordinate is compared on its own, with an absolute tolerance that does not scale with
// size.
testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
  constexpr double kTolerance = 1e-9;
  const Vec3 off = actual - expected;
  if (std::abs(off.x) <= kTolerance && std::abs(off.y) <= kTolerance && std::abs(off.z) <= kTolerance)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// The old directory is saved before moving; current_path throws if `folder` cannot be entered, and
// then nothing needs restoring.
InFolder::InFolder(const std::filesystem::path& folder) : m_Previous(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
}

InFolder::~InFolder() { std::filesystem::current_path(m_Previous); }

std::string WrongLevelMessage(const std::string& shape, int patched, int built) {
  // Level 0 is named the original level and any other level is named patch level 1.13: (car, 0, 1)
  // gives "...at the original level, but it does at patch level 1.13; ...".
  const auto level = [](int patchLevel) -> std::string {
    return patchLevel == 0 ? "the original level" : "patch level 1.13";
  };
  return "zav.exe does not hold a whole " + shape + " shape at " + level(patched) + ", but it does at " + level(built) +
         "; is the patch level right?";
}

}  // namespace tavrel::test
