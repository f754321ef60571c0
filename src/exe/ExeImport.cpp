/*
 * Reads the car and its four parts out of the executable at one patch level's places, and builds
 * the regions that put camera records back. The import opens the file read-only once and walks a
 * fixed table whose first row is the car itself; each later row gets a fresh part shape hung on
 * the car, read and decoded in turn. Camera regions are only built here: PatchExecutable checks
 * them against the car at the same patch level.
 */
#include "exe/ExeImport.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "base/Format.h"
#include "base/Messages.h"
#include "shape/CameraFile.h"
#include "shape/ShapeKind.h"

namespace tavrel {
namespace {

// The shapes in the order they are imported, with where each one goes.
struct ImportedShape {
  ShapeKind kind;
  std::unique_ptr<Shape> Shape::*part;  // null for the car itself
  const char* name;
  const char* notFound;
};

constexpr std::array<ImportedShape, 5> kImportedShapes = {{
    {ShapeKind::Car, nullptr, "Import From Exe", "Failed to find Car Data"},
    {ShapeKind::Wheel, &Shape::m_Wheel, "Wheel", "Failed to find Wheel Data"},
    {ShapeKind::Helmet, &Shape::m_Helmet, "Helmet", "Failed to find Helmet Data"},
    {ShapeKind::Cockpit, &Shape::m_Cockpit, "Cockpit", "Failed to find Cockpit Data"},
    {ShapeKind::SteeringWheel, &Shape::m_SteeringWheel, "Steering Wheel", "Failed to find Steering Wheel Data"},
}};

// The car row gives the car itself; any other row replaces the car's part with a new empty Shape
// and gives that, so a part is never read into what an earlier import left.
Shape& shapeFor(Shape& car, const ImportedShape& shape) {
  if (shape.part == nullptr) return car;
  car.*shape.part = std::make_unique<Shape>();
  return *(car.*shape.part);
}

// A new car's image is all zero, so the bytes of a shape the file ends within
// read as zero.
void importShape(ExeFile& file, Shape& shape, const ImportedShape& row, std::int64_t position, Messages& messages) {
  shape.SetName(row.name);
  // A position outside the file leaves the shape named but undecoded, after its own not-found
  // message; the other shapes are still read.
  if (!file.Holds(position)) {
    messages.show(row.notFound);
    return;
  }
  file.ReadAt(position, shape.m_Image);
  shape.Decode(tableOffset(row.kind), messages);
}

PatchRegion camerasRegion(std::vector<PatchPiece> pieces, const ExePositions& positions) {
  // Camera records carry no magic number; the car of the same patch level shows
  // that its cameras are where they are looked for.
  return {positions.cameras, kCameraFileSize, std::move(pieces), "Failed to find Camera Data",
          RequiredShape{ShapeKind::Car, positions.patchLevel}};
}

}  // namespace

std::unique_ptr<Shape> ImportFromExe(const std::filesystem::path& path, const ExePositions& positions,
                                     Messages& messages) {
  auto file = ExeFile::Open(path, ExeFile::Mode::Read, messages);
  if (!file) return nullptr;
  auto car = std::make_unique<Shape>();
  // Rows go in table order, so the car is read and decoded before its parts, all from one open
  // file.
  for (const ImportedShape& row : kImportedShapes)
    importShape(*file, shapeFor(*car, row), row, positions.of(row.kind), messages);
  return car;
}

ImportedCar ImportCarAndCameras(const std::filesystem::path& path, const ExePositions& positions, Messages& messages) {
  ImportedCar imported{ImportFromExe(path, positions, messages)};
  // Cameras are looked for only when the car was read, so an executable that cannot be opened
  // gives one message, not two.
  if (imported.car) imported.camerasRead = ReadCamerasFromExe(*imported.car, path, positions, messages);
  return imported;
}

bool ReadCamerasFromExe(Shape& car, const std::filesystem::path& path, const ExePositions& positions,
                        Messages& messages) {
  auto file = ExeFile::Open(path, ExeFile::Mode::Read, messages);
  if (!file) return false;
  if (!file->Holds(positions.cameras)) {
    messages.show("Failed to find Camera Data");
    return false;
  }
  // Zero-filled, then only the bytes actually read are handed on: a file ending inside the records
  // gives a short view, as a short camera file would.
  std::array<std::uint8_t, kCameraFileSize> records{};
  const std::size_t count = file->ReadAt(positions.cameras, records);
  TakeCameraBytes(car, ByteView(records).first(count));
  return true;
}

bool HoldsWholeCarAt(const std::filesystem::path& path, const ExePositions& positions) {
  // Silent, so a probe that fails shows no message.
  SilentMessages silent;
  auto file = ExeFile::Open(path, ExeFile::Mode::Read, silent);
  return file && HoldsWholeShape(*file, ShapeKind::Car, positions.car);
}

PatchRegion CamerasRegion(const Shape& car, const ExePositions& positions) {
  std::vector<PatchPiece> pieces;
  for (std::size_t i = 0; i < car.m_Cameras.size(); ++i) {
    const Camera& camera = car.m_Cameras[i];
    // Only cameras marked loaded give a piece; the other slots keep the executable's bytes. Camera
    // i's record lands i records in, so camera 2 starts 2 * 20 = 40 bytes in.
    if (camera.m_Loaded != 1) continue;
    const auto record = camera.m_Record.ToBytes();
    pieces.push_back({i * CameraRecord::kSize, {record.begin(), record.end()}});
  }
  return camerasRegion(std::move(pieces), positions);
}

PatchRegion CameraFileRegion(ByteView records, const ExePositions& positions) {
  // Bytes past the nine records are dropped; a shorter file gives a shorter piece, so later slots
  // keep what the executable holds.
  records = records.first(std::min(records.size(), kCameraFileSize));
  return camerasRegion({{0, {records.begin(), records.end()}}}, positions);
}

PatchResult PatchCameras(const std::filesystem::path& path, const Shape& car, const ExePositions& positions,
                         Messages& messages) {
  const PatchRegion region = CamerasRegion(car, positions);
  // One region gives one result, so front() is this region's outcome.
  return PatchExecutable(path, std::span(&region, 1), messages).front();
}

}  // namespace tavrel
