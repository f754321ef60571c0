/*
 * Writes and reads crash-recovery files, and finds the ones left by processes no longer running. A
 * file holds a signature and the car's path and name as length-prefixed text. For each shape kind
 * it then holds a presence byte with the shape's name and raw image, followed by the cameras and
 * an optional own mapping. ReadRecovery walks the same layout through the bounds-checked Reader
 * and refuses any file that is short, has leftover bytes or has a shape that fails to decode.
 */
#include "document/RecoveryFile.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "base/Messages.h"
#include "base/Processes.h"
#include "base/Trace.h"
#include "document/ElementValues.h"
#include "shape/CameraFile.h"
#include "shape/PartFile.h"
#include "shape/ShapeFile.h"
#include "textures/CarMappingTable.h"

namespace tavrel {
namespace {

// Version 1 files lack the trailing mapping flag; both versions are read, and only version 2 is
// written.
constexpr std::string_view kSignature = "Tavrel recovery 2\n";
constexpr std::string_view kSignatureWithoutMapping = "Tavrel recovery 1\n";
constexpr std::string_view kExtension = ".recovery";
// Caps a text length read from the file; a larger length makes the read fail.
constexpr std::uint32_t kLongestText = 4096;
constexpr auto kLongestMapping = static_cast<std::uint32_t>(CarMappingTable::kLongestFile);
void appendText(std::vector<std::uint8_t>& out, std::string_view text) {
  appendU32(out, static_cast<std::uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

// Reads the file front to back; every read checks what is left.
class Reader {
 public:
  explicit Reader(ByteView bytes) : m_Bytes(bytes) {}
  std::optional<ByteView> Take(std::size_t count) {
    if (count > m_Bytes.size()) return std::nullopt;
    const ByteView taken = m_Bytes.first(count);
    m_Bytes = m_Bytes.subspan(count);
    return taken;
  }
  std::optional<std::uint32_t> U32() {
    const auto bytes = Take(4);
    return bytes ? readU32(*bytes, 0) : std::nullopt;
  }
  std::optional<std::string> Text(std::uint32_t longest = kLongestText) {
    const auto length = U32();
    // The length is checked against the cap before taking, so a stored length of 5000 for ordinary
    // text fails even when that many bytes remain.
    const auto bytes = length && *length <= longest ? Take(*length) : std::nullopt;
    return bytes ? std::optional<std::string>(std::in_place, bytes->begin(), bytes->end()) : std::nullopt;
  }
  bool AtEnd() const { return m_Bytes.empty(); }

 private:
  ByteView m_Bytes;
};

// A shape's image as its file holds it: the whole image for the car, the part file's bytes for a part.
bool readShape(Reader& in, Shape& shape, ShapeKind kind) {
  const auto name = in.Text();
  // The image's length comes from the kind and is not stored in the file.
  const auto image = name ? in.Take(ShapeFileLength(kind)) : std::nullopt;
  if (!image) return false;
  shape.SetName(*name);
  // Decoding uses a silent sink, so a damaged image shows only as m_Valid being zero, which fails
  // the read.
  std::ranges::copy(*image, shape.m_Image.begin());
  SilentMessages silent;
  shape.Decode(tableOffset(kind), silent);
  return shape.m_Valid != 0;
}

// The process id and number of a name "<process id>-<n>": digits, one dash,
// digits; none for any other name.
std::optional<std::pair<long long, long long>> recoveryNumbers(const std::string& stem) {
  const std::size_t dash = stem.find('-');
  const auto digits = [](std::string_view text) {
    // Allowing at most 18 digits keeps the value within a long long for atoll.
    return !text.empty() && text.size() <= 18 && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash == std::string::npos || !digits(std::string_view(stem).substr(0, dash)) ||
      !digits(std::string_view(stem).substr(dash + 1)))
    return std::nullopt;
  return std::pair{std::atoll(stem.substr(0, dash).c_str()), std::atoll(stem.substr(dash + 1).c_str())};
}

}  // namespace

std::vector<std::uint8_t> RecoveryBytes(Shape& car, const std::filesystem::path& file, const std::string& name,
                                        const std::optional<std::string>& ownMapping) {
  std::vector<std::uint8_t> out(kSignature.begin(), kSignature.end());
  appendText(out, file.string());
  appendText(out, name);
  for (ShapeKind kind : kAllShapeKinds) {
    Shape* shape = ShapeOf(car, kind);
    // One presence byte per kind, in kAllShapeKinds order, which ReadRecovery follows.
    out.push_back(shape != nullptr ? 1 : 0);
    if (shape == nullptr) continue;
    appendText(out, shape->GetName());
    // An image that cannot hold the edits keeps what it held: the recovery
    // file then has the shape as it was read, as Save would refuse it.
    if (!shape->WriteBack(tableOffset(kind))) trace("Recovery file: the %s's tables overlap\n", kindName(kind).data());
    out.insert(out.end(), shape->m_Image.begin(), shape->m_Image.begin() + std::ptrdiff_t(ShapeFileLength(kind)));
  }
  for (const Camera& camera : car.m_Cameras) out.push_back(camera.m_Loaded != 0 ? 1 : 0);
  const auto cameras = CameraFileBytes(car);
  out.insert(out.end(), cameras.begin(), cameras.end());
  out.push_back(ownMapping ? 1 : 0);
  if (ownMapping) appendText(out, *ownMapping);
  return out;
}

std::optional<RecoveredCar> ReadRecovery(ByteView bytes) {
  Reader in(bytes);
  const auto signature = in.Take(kSignature.size());
  const bool withMapping = signature && std::ranges::equal(*signature, kSignature);
  if (!withMapping && !(signature && std::ranges::equal(*signature, kSignatureWithoutMapping))) return std::nullopt;
  RecoveredCar recovered;
  const auto file = in.Text();
  const auto name = file ? in.Text() : std::nullopt;
  if (!name) return std::nullopt;
  recovered.file = *file;
  recovered.name = *name;
  recovered.car = std::make_unique<Shape>();
  for (ShapeKind kind : kAllShapeKinds) {
    const auto present = in.Take(1);
    // A byte above 1 is malformed, and the car itself must be present.
    if (!present || (*present)[0] > 1 || (kind == ShapeKind::Car && (*present)[0] == 0)) return std::nullopt;
    if ((*present)[0] == 0) continue;
    Shape* shape = recovered.car.get();
    // A part kind gets a fresh Shape, stored in the car through the part's member pointer, before
    // it is filled; the car kind fills the car itself.
    if (const PartFileKind* part = FindPartFileKind(kind)) {
      (*recovered.car).*(part->part) = std::make_unique<Shape>();
      shape = part->PartOf(*recovered.car);
    }
    if (!readShape(in, *shape, kind)) return std::nullopt;
  }
  const auto loaded = in.Take(Shape::kCameraCount);
  const auto cameras = loaded ? in.Take(kCameraFileSize) : std::nullopt;
  if (!cameras) return std::nullopt;
  if (withMapping) {
    const auto hasMapping = in.Take(1);
    if (!hasMapping || (*hasMapping)[0] > 1) return std::nullopt;
    // The own mapping may be as long as the mapping table's longest file, beyond the usual text
    // cap.
    if ((*hasMapping)[0] == 1 && !(recovered.ownMapping = in.Text(kLongestMapping))) return std::nullopt;
  }
  // Leftover bytes mean a different layout, so the whole file is refused rather than partly used.
  if (!in.AtEnd()) return std::nullopt;
  // Cameras are taken only once the layout has checked out to the end; the loaded flags are then
  // set from their bytes, one byte per camera.
  TakeCameraBytes(*recovered.car, *cameras);
  for (std::size_t i = 0; i < recovered.car->m_Cameras.size(); ++i) recovered.car->m_Cameras[i].m_Loaded = (*loaded)[i];
  return recovered;
}

// "<process id>-<serial>.recovery": the process id tells a running program's
// files from those of one that is gone.
std::filesystem::path NewRecoveryPath(const std::filesystem::path& folder) {
  // The serial is atomic and shared by every call in the process, so two documents of one run get
  // distinct names such as 1234-1 and 1234-2.
  static std::atomic<int> serial = 0;
  return folder / (std::to_string(OwnProcessId()) + "-" + std::to_string(++serial) + std::string(kExtension));
}

std::vector<std::filesystem::path> OrphanedRecoveryFiles(const std::filesystem::path& folder) {
  // In the order they were made: by process, then by number.
  std::vector<std::pair<std::pair<long long, long long>, std::filesystem::path>> orphans;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path& path = entry.path();
    // Only regular files with the extension and a stem of digits, dash, digits count; any other
    // entry in the folder is skipped.
    if (path.extension() != kExtension || !entry.is_regular_file(error)) continue;
    const auto numbers = recoveryNumbers(path.stem().string());
    if (!numbers) continue;
    // Files of a running process, this one included, are left out.
    if (!IsProcessRunning(numbers->first)) orphans.emplace_back(*numbers, path);
  }
  std::ranges::sort(orphans);
  std::vector<std::filesystem::path> paths;
  for (auto& orphan : orphans) paths.push_back(std::move(orphan.second));
  return paths;
}

std::optional<std::filesystem::path> SetAsideUnreadable(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path() / "unreadable";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path aside = folder / file.filename();
  // A file already in the unreadable folder under the same name is not overwritten; nothing is
  // moved instead. A failed folder creation also ends here.
  if (error || std::filesystem::exists(aside, error)) return std::nullopt;
  std::filesystem::rename(file, aside, error);
  if (error) return std::nullopt;
  return aside;
}

}  // namespace tavrel
