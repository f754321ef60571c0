/*
 * Reads and writes the camera file as a run of camera records. CameraFileBytes lays the records
 * end to end, TakeCameraBytes overlays bytes onto the existing records, and LoadCameras reads the
 * file through ReadCameraFile, changing the cameras only when that succeeds.
 */
#include "shape/CameraFile.h"

#include <algorithm>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Messages.h"

namespace tavrel {

std::array<std::uint8_t, kCameraFileSize> CameraFileBytes(const Shape& car) {
  std::array<std::uint8_t, kCameraFileSize> bytes{};
  auto slot = bytes.begin();
  // Each copy returns the position after its 20 bytes, so the next record follows it directly.
  for (const Camera& camera : car.m_Cameras) slot = std::ranges::copy(camera.m_Record.ToBytes(), slot).out;
  return bytes;
}

void TakeCameraBytes(Shape& car, ByteView bytes) {
  bytes = bytes.first(std::min(bytes.size(), kCameraFileSize));
  for (Camera& camera : car.m_Cameras) {
    const std::size_t present = std::min(bytes.size(), CameraRecord::kSize);
    // Starts from the camera's current bytes: with 50 bytes given, cameras 1 and 2 are replaced
    // whole, camera 3 only in its first 10 bytes, and the rest keep theirs.
    auto record = camera.m_Record.ToBytes();
    std::copy_n(bytes.begin(), present, record.begin());
    bytes = bytes.subspan(present);
    camera.SetRecord(CameraRecord::FromBytes(record));
    // Every camera is marked as owned and loaded, even those past the end of the bytes.
    camera.m_Owner = &car;
    camera.m_Loaded = 1;
  }
}

bool SaveCameras(const std::filesystem::path& path, const Shape& car, Messages& messages) {
  const WriteResult written = writeFileAtomically(path, CameraFileBytes(car));
  if (!written) messages.show(WriteFailureMessage(written, "Cannot Open Camera File for Saving"), Icon::Stop);
  return static_cast<bool>(written);
}

std::optional<std::vector<std::uint8_t>> ReadCameraFile(const std::filesystem::path& path, Messages& messages) {
  auto bytes = readFileStart(path, kCameraFileSize);
  if (!bytes) {
    messages.show(format("Cannot Open Camera File \"%s\" for Loading", path.string().c_str()), Icon::Stop);
    return std::nullopt;
  }
  if (bytes->empty()) {
    messages.show(format("Camera file \"%s\" is empty: it holds no camera", path.string().c_str()), Icon::Stop);
    return std::nullopt;
  }
  return bytes;
}

bool LoadCameras(const std::filesystem::path& path, Shape& car, Messages& messages) {
  const auto bytes = ReadCameraFile(path, messages);
  if (!bytes) return false;
  TakeCameraBytes(car, *bytes);
  return true;
}

}  // namespace tavrel
