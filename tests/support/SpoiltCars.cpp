/*
 * Builds damaged copies of one whole car shape file, each paired with the severity and text a
 * check of it is expected to report. SpoiltCars makes a copy cut to 500 bytes, that cut copy
 * padded back to full length with zeros, and a file of seeded random bytes that begins with the
 * car magic number. It also makes two edits of the whole file through the helpers. Of those,
 * pointsFarOutside changes only the header. missingConnection first decodes the whole file to find
 * which bytes to overwrite. Each file is spoilt in one way only, so each expected text names a
 * single problem.
 */
#include "support/SpoiltCars.h"

#include <random>

#include "base/Bytes.h"
#include "base/Messages.h"
#include "shape/Shape.h"
#include "shape/ShapeKind.h"

namespace tavrel::test {
namespace {

// The table offset of a car, used both to decode and to turn header values into file offsets, so
// the offsets written here match the ones the decoder reads.
constexpr int kCarTable = tableOffset(ShapeKind::Car);
// How many leading bytes the short and padded copies keep; SpoiltCars needs `whole` to be at least
// this long.
constexpr std::size_t kCut = 500;

// Copies the bytes into a fresh shape's image and decodes them; the bytes must not be longer than
// the image, since std::copy writes past begin() unchecked.
std::unique_ptr<Shape> decoded(const std::vector<std::uint8_t>& bytes) {
  auto car = std::make_unique<Shape>();
  std::copy(bytes.begin(), bytes.end(), car->m_Image.begin());
  // Decoding messages are dropped: only the decoded header and commands are wanted here.
  SilentMessages silent;
  car->Decode(kCarTable, silent);
  return car;
}

SpoiltCar pointsFarOutside(const std::vector<std::uint8_t>& whole) {
  std::vector<std::uint8_t> bytes = whole;
  ShapeHeader header = ShapeHeader::Read(bytes);
  // Sets the points region to end 160000 bytes after it begins, room for 10000 entries of 16
  // bytes, far beyond any car.
  header.pointsEnd = header.pointsBegin + 16 * 10000;
  header.Write(bytes);
  // The expected message gives a file offset, so the header value goes through OffsetOf with the
  // car table before the 160000 bytes are added.
  const std::int64_t end = header.OffsetOf(header.pointsBegin, kCarTable) + 16 * 10000;
  return {"outside.cs3", bytes, Severity::Error,
          "its points region ends at byte " + std::to_string(end) + ", past the 93472 bytes a car has"};
}

// Its first polygon whose index list starts with the first argument gets a
// first entry naming connection 30000.
SpoiltCar missingConnection(const std::vector<std::uint8_t>& whole) {
  // The intact file is decoded only to walk its texture commands; the spoilt copy is made from the
  // raw bytes below.
  const auto car = decoded(whole);
  // `at` follows the file offset of the current command, starting where the texture region begins.
  std::int64_t at = car->m_Header->OffsetOf(car->m_Header->textureBegin, kCarTable);
  int polygon = 0;
  // Walks commands until the first with opcode 0x03 or lower and at least one index; `polygon`
  // then counts the commands passed over.
  for (;; ++polygon) {
    const TextureCmd& command = car->m_Commands.at(static_cast<std::size_t>(polygon));
    if (command.m_Opcode <= 0x03 && command.m_IndexCount > 0) break;
    // Each command takes a 4-byte head plus 2 bytes per argument: one with 3 arguments moves `at`
    // on by 10 bytes.
    at += 4 + 2 * command.m_ArgCount;
  }
  std::vector<std::uint8_t> bytes = whole;
  // The first 16-bit argument sits right after the 4-byte head, so this overwrites the polygon's
  // first index entry.
  writeU16(bytes, at + 4, 30000);
  return {"index.cs3", bytes, Severity::IndexError,
          "polygon [" + std::to_string(polygon) + "] names connection 30000, but the car has " +
              std::to_string(car->m_ConnectionCount) + " connections"};
}

}  // namespace

// The three whole-file cases come first, then the two header and polygon edits, each built from
// the untouched `whole`.
std::vector<SpoiltCar> SpoiltCars(const std::vector<std::uint8_t>& whole) {
  std::vector<SpoiltCar> cars;
  const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + kCut);
  cars.push_back({"short.cs3", cut, Severity::Error,
                  "is 500 bytes long, but a car shape file is 133952 bytes long, so it was not read"});
  // The first 500 bytes followed by zeros to full length: expected to be read with a warning and
  // no particular text.
  std::vector<std::uint8_t> padded = cut;
  padded.resize(whole.size(), 0);
  cars.push_back({"padded.cs3", padded, Severity::Warning, ""});
  // A fixed seed makes the noise the same on every run; each byte keeps the low 8 bits of one
  // 32-bit draw.
  std::mt19937 random(15);
  std::vector<std::uint8_t> noise(whole.size());
  for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
  // The car magic at offset 0 lets the random file be taken for a car, so it fails later, at its
  // scale table region.
  writeU16(noise, 0, static_cast<std::uint16_t>(ShapeHeader::kMagicCar));
  cars.push_back({"random.cs3", noise, Severity::Error, "its scale table region ends before it begins"});
  cars.push_back(pointsFarOutside(whole));
  cars.push_back(missingConnection(whole));
  return cars;
}

}  // namespace tavrel::test
