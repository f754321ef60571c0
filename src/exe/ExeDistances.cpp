/*
 * Reads and writes signed 32-bit values at given offsets of the executable: the four RCR distances
 * as one block, and the trigger distance alone. Reading opens the file only for reading and
 * decodes whatever bytes it can get, so a value past the file's end stays 0 and not found. Writing
 * encodes the values as one whole region and hands it to PatchExecutable, which checks the region,
 * backs up the file and writes.
 */
#include "exe/ExeDistances.h"

#include <span>
#include <vector>

#include "base/Bytes.h"
#include "exe/ExePositions.h"

namespace tavrel {
namespace {

constexpr std::size_t kValueSize = 4;

bool readValues(const std::filesystem::path& path, std::int64_t offset, std::span<ExeValue> values,
                Messages& messages) {
  auto file = ExeFile::Open(path, ExeFile::Mode::Read, messages);
  if (!file) return false;
  // Reads as many bytes as the file gives and shrinks the buffer to them, so a short file still
  // yields its leading values. Four values ask for 16 bytes; with only 10 left, values 0 and 1 are
  // found, and values 2 and 3 keep 0, not found.
  std::vector<std::uint8_t> bytes(values.size() * kValueSize);
  bytes.resize(file->ReadAt(offset, bytes));
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (const auto value = readU32(bytes, static_cast<std::int64_t>(i * kValueSize)))
      values[i] = {static_cast<std::int32_t>(*value), true};
  }
  // True whenever the file opened, even when no value was found.
  return true;
}

PatchResult writeValues(const std::filesystem::path& path, std::int64_t offset, std::span<const std::int32_t> values,
                        const char* notFound, std::optional<RequiredShape> requiredShape, Messages& messages) {
  std::vector<std::uint8_t> bytes;
  // Each value is stored as the same 32 bits, unsigned, so a negative distance keeps its
  // two's-complement bytes.
  for (const std::int32_t value : values) appendU32(bytes, static_cast<std::uint32_t>(value));
  const PatchRegion region = WholeRegion(offset, std::move(bytes), notFound, requiredShape);
  // One region goes in, so PatchExecutable's result list holds exactly one entry, whether it
  // failed at opening, checking, backing up or writing.
  return PatchExecutable(path, std::span(&region, 1), messages).front();
}

}  // namespace

std::optional<RcrValues> ReadRcrValues(const std::filesystem::path& path, std::int64_t blockOffset,
                                       Messages& messages) {
  RcrValues values{};
  if (!readValues(path, blockOffset, values, messages)) return std::nullopt;
  return values;
}

std::optional<RcrDistances> ReadRcrDistances(const std::filesystem::path& path, std::int64_t blockOffset,
                                             Messages& messages) {
  const auto values = ReadRcrValues(path, blockOffset, messages);
  if (!values) return std::nullopt;
  RcrDistances distances{};
  // Found and not found are merged here: a value past the file's end reads as 0.
  for (std::size_t i = 0; i < distances.size(); ++i) distances[i] = (*values)[i].value;
  return distances;
}

PatchResult WriteRcrDistances(const std::filesystem::path& path, int patchLevel, const RcrDistances& distances,
                              Messages& messages) {
  return writeValues(path, RcrBlockOffset(patchLevel), distances, "Failed to find RCR Distance Data",
                     RequiredShape{ShapeKind::Car, patchLevel}, messages);
}

std::optional<ExeValue> ReadTriggerValue(const std::filesystem::path& path, std::int64_t offset, Messages& messages) {
  ExeValue value;
  if (!readValues(path, offset, std::span(&value, 1), messages)) return std::nullopt;
  return value;
}

std::optional<std::int32_t> ReadTriggerDistance(const std::filesystem::path& path, std::int64_t offset,
                                                Messages& messages) {
  const auto value = ReadTriggerValue(path, offset, messages);
  if (!value) return std::nullopt;
  return value->value;
}

// The trigger distance lies at the same place under every patch level, so there
// is no shape of a level to look for.
PatchResult WriteTriggerDistance(const std::filesystem::path& path, std::int64_t offset, std::int32_t distance,
                                 Messages& messages) {
  return writeValues(path, offset, std::span(&distance, 1), "Failed to find RCR Trigger Data", std::nullopt, messages);
}

}  // namespace tavrel
