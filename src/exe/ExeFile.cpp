/*
 * Opens the game executable for reading or for locked update, and patches it in a fixed order.
 * Every region is first read and checked (reachable, and the required car shape at its patch
 * level's place) before any byte is written. A backup is made only when some byte would change.
 * Then each region's differing bytes are written and read back. PatchExecutable returns one result
 * per region; when a check fails, all of them fail with that check's reason.
 */
#include "exe/ExeFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <system_error>
#include <utility>

#include "base/Backup.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "base/Trace.h"
#include "exe/ExePositions.h"
#include "shape/Shape.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeHeader.h"

namespace tavrel {
namespace {

// A half-open byte range [begin, end), counted from the region's start.
struct Run {
  std::size_t begin;
  std::size_t end;
};

// The stretches where `wanted` differs from `current` (same lengths).
std::vector<Run> differingRuns(ByteView current, ByteView wanted) {
  // Runs are half-open and as long as possible: current 01 02 03 04 against wanted 01 09 09 04
  // gives one run {1, 3}, written as two bytes at region offset 1. wanted must be at least as long
  // as current.
  std::vector<Run> runs;
  for (std::size_t i = 0; i < current.size();) {
    if (current[i] == wanted[i]) {
      ++i;
      continue;
    }
    const std::size_t begin = i;
    while (i < current.size() && current[i] != wanted[i]) ++i;
    runs.push_back({begin, i});
  }
  return runs;
}

std::optional<std::vector<std::uint8_t>> readRegion(const ExeFile& file, const PatchRegion& region) {
  // None when the region is not wholly inside the file or the read comes up short, so a region is
  // only ever taken whole.
  if (!file.HoldsRegion(region.position, region.size)) return std::nullopt;
  std::vector<std::uint8_t> bytes(region.size);
  if (file.ReadAt(region.position, bytes) != region.size) return std::nullopt;
  return bytes;
}

std::vector<std::uint8_t> withPieces(std::vector<std::uint8_t> bytes, const PatchRegion& region) {
  for (const PatchPiece& piece : region.pieces) {
    // Pieces are laid over the region in order, a later one overwriting an earlier one where they
    // overlap. A piece that starts past the end is skipped, and one that runs past it is cut: with
    // size 8, a 4-byte piece at offset 6 copies only 2 bytes.
    if (piece.offset >= bytes.size()) continue;
    const std::size_t count = std::min(piece.bytes.size(), bytes.size() - piece.offset);
    std::copy_n(piece.bytes.begin(), count, bytes.begin() + static_cast<std::ptrdiff_t>(piece.offset));
  }
  return bytes;
}

bool holdsShapeImage(const ExeFile& file, std::int64_t position) {
  std::array<std::uint8_t, ShapeHeader::kSize> head{};
  // Only the header's magic is checked here, not whether the shape is whole.
  return file.ReadAt(position, head) == head.size() && ShapeHeader::Read(head).HasValidMagic();
}

// The required shape whole at its level's place; else a refusal that names the
// other level when the shape is whole there. A shape image at its own place that
// is not whole is still taken: it is the player's car, and a patch may mend it.
PatchFailure checkRequiredShape(const ExeFile& file, const std::filesystem::path& path, const RequiredShape& shape,
                                Messages& messages) {
  // The other level's place is tried before the magic at the own place, so a whole shape there
  // refuses the patch even when a broken image sits here.
  const std::int64_t here = PositionsForPatchLevel(shape.patchLevel).of(shape.kind);
  if (HoldsWholeShape(file, shape.kind, here)) return PatchFailure::None;
  const std::string exe = path.filename().string();
  const std::string name = ShapeName(shape.kind);
  const int other = OtherPatchLevel(shape.patchLevel);
  if (HoldsWholeShape(file, shape.kind, PositionsForPatchLevel(other).of(shape.kind))) {
    messages.show(format("%s does not hold a whole %s shape at %s, but it does at %s; is the patch level right?",
                         exe.c_str(), name.c_str(), PatchLevelName(shape.patchLevel), PatchLevelName(other)),
                  Icon::Stop);
    return PatchFailure::WrongPlace;
  }
  if (holdsShapeImage(file, here)) return PatchFailure::None;
  messages.show(
      format("%s does not hold a %s shape at this patch level; is the patch level right?", exe.c_str(), name.c_str()),
      Icon::Stop);
  return PatchFailure::WrongPlace;
}

// What the check of a region found: whether it may be patched, and whether
// patching it changes any byte.
struct RegionCheck {
  PatchFailure failure = PatchFailure::None;
  bool changes = false;
};

// Everything that must hold before the first byte of any region is written.
RegionCheck checkRegion(const ExeFile& file, const std::filesystem::path& path, const PatchRegion& region,
                        Messages& messages) {
  const auto current = readRegion(file, region);
  if (!current) {
    messages.show(region.notFoundMessage);
    // Shows the region's own message, such as the distances' "Failed to find" lines, and fails the
    // whole patch as NotReachable.
    return {PatchFailure::NotReachable};
  }
  if (region.requiredShape)
    if (const PatchFailure failure = checkRequiredShape(file, path, *region.requiredShape, messages);
        failure != PatchFailure::None)
      return {failure};
  // changes is false when the pieces already stand in the file, so a patch that changes nothing
  // needs no backup.
  return {PatchFailure::None, withPieces(*current, region) != *current};
}

// The region as the file holds it now (earlier regions written), with the runs
// that differ written and the whole region read back.
PatchResult writeRegion(ExeFile& file, const PatchRegion& region) {
  // Reads the region again instead of reusing the check's copy: an earlier region may overlap this
  // one and has been written since then.
  auto bytes = readRegion(file, region);
  if (!bytes) return PatchResult::Failed(PatchFailure::Incomplete);
  const std::vector<std::uint8_t> wanted = withPieces(*bytes, region);
  PatchResult result;
  // Only differing runs are written, each one counted in writes and bytesChanged; a region that is
  // already patched writes nothing and still passes the read-back.
  for (const Run& run : differingRuns(*bytes, wanted)) {
    const ByteView changed = ByteView(wanted).subspan(run.begin, run.end - run.begin);
    if (!file.WriteAt(region.position + static_cast<std::int64_t>(run.begin), changed))
      return PatchResult::Failed(PatchFailure::Incomplete);
    ++result.writes;
    result.bytesChanged += changed.size();
  }
  trace("Patched %zu bytes in %zu writes at 0x%llx\n", result.bytesChanged, result.writes,
        static_cast<unsigned long long>(region.position));
  // Only what the file holds afterwards proves the patch.
  if (file.ReadAt(region.position, *bytes) != region.size || *bytes != wanted)
    return PatchResult::Failed(PatchFailure::Incomplete);
  result.ok = true;
  return result;
}

std::vector<PatchResult> writeRegions(ExeFile& file, const std::filesystem::path& path,
                                      std::span<const PatchRegion> regions, Messages& messages) {
  std::vector<PatchResult> results;
  for (const PatchRegion& region : regions) {
    results.push_back(writeRegion(file, region));
    if (results.back().ok) continue;
    messages.show(format("ZAV.EXE at path=\"%s\" does not hold the patched bytes when read back; the patch is "
                         "incomplete",
                         path.string().c_str()),
                  Icon::Stop);
    // Regions after a failed one are not tried. They are marked Incomplete so the results keep one
    // entry per region; regions already written stay as written.
    results.resize(regions.size(), PatchResult::Failed(PatchFailure::Incomplete));
    break;
  }
  return results;
}

}  // namespace

std::string MissingExecutableMessage(const std::filesystem::path& path) {
  return format("Cannot find ZAV.EXE  at path=\"%s\" or (ZAV.EXE may be read only!)", path.string().c_str());
}

std::optional<ExeFile> ExeFile::Open(const std::filesystem::path& path, Mode mode, Messages& messages) {
  std::error_code error;
  const auto access = mode == Mode::Update ? NativeFile::Access::Update : NativeFile::Access::Read;
  NativeFile file = NativeFile::OpenExisting(path, access, error);
  // Update mode also needs the file's lock; Read mode needs none. A file that cannot be opened,
  // locked or sized as a regular file gets the single missing-executable message.
  const bool usable = file.IsOpen() && (mode == Mode::Read || file.Lock(true));
  const std::optional<std::int64_t> size = usable ? file.RegularFileSize() : std::nullopt;
  if (!size) {
    messages.show(MissingExecutableMessage(path), Icon::Stop);
    return std::nullopt;
  }
  return ExeFile(std::move(file), *size);
}

bool ExeFile::CanPatch(const std::filesystem::path& path, Messages& messages) {
  std::error_code error;
  NativeFile file = NativeFile::OpenExisting(path, NativeFile::Access::Update, error);
  // Opening for update means a read-only executable already fails here, with the
  // missing-executable message.
  if (!file.IsOpen() || !file.RegularFileSize()) {
    messages.show(MissingExecutableMessage(path), Icon::Stop);
    return false;
  }
  // A lock that cannot be taken is reported as another program patching the file.
  if (!file.Lock(false)) {
    messages.show(format("ZAV.EXE at path=\"%s\" is being patched by another program; try again when it is done",
                         path.string().c_str()),
                  Icon::Stop);
    return false;
  }
  return true;
}

std::size_t ExeFile::ReadAt(std::int64_t position, MutableByteView into) const {
  // A position the file does not hold reads nothing, and 0 is returned.
  return Holds(position) ? m_File.ReadAt(position, into) : 0;
}

bool ExeFile::WriteAt(std::int64_t position, ByteView bytes) {
  // The native write returns an error code that is empty on success; negative positions are
  // refused before it is called.
  return position >= 0 && !m_File.WriteAt(position, bytes);
}

std::error_code ExeFile::CopyTo(const std::filesystem::path& to) const {
  // No link at `to` is followed; a stale file of this run's own name is replaced.
  std::error_code error;
  NativeFile copy = NativeFile::CreateOrEmpty(to, error);
  if (!copy.IsOpen()) return error;
  // Copies in 1 MiB chunks: a 2.5 MiB file takes reads of 1, 1 and 0.5 MiB. A read of 0 bytes
  // before m_Size counts as an I/O error, which also ends the loop.
  std::vector<std::uint8_t> buffer(std::size_t{1} << 20);
  for (std::int64_t position = 0; !error && position < m_Size;) {
    const std::size_t count = ReadAt(position, buffer);
    if (count == 0)
      error = std::make_error_code(std::errc::io_error);  // the file ended early
    else
      error = copy.WriteAt(position, ByteView(buffer).first(count));
    position += static_cast<std::int64_t>(count);
  }
  if (!error) error = copy.Flush();
  // The close's error is kept only when there was no earlier one. On any error the partial copy is
  // removed, so no cut-short backup is left.
  if (const std::error_code closed = copy.Close(); !error) error = closed;
  std::error_code ignored;
  if (error) std::filesystem::remove(to, ignored);
  return error;
}

bool HoldsWholeShape(const ExeFile& file, ShapeKind kind, std::int64_t position) {
  if (!file.Holds(position)) return false;
  // The read's count is not checked: bytes past the file's end stay zero, and WhyNotWhole judges
  // them as they are.
  std::vector<std::uint8_t> image(Shape::kImageSize);
  file.ReadAt(position, image);
  return !WhyNotWhole(image, kind);
}

PatchRegion WholeRegion(std::int64_t position, std::vector<std::uint8_t> bytes, std::string notFoundMessage,
                        std::optional<RequiredShape> requiredShape) {
  const std::size_t size = bytes.size();
  // One piece at offset 0 covers every byte, so the whole region is replaced.
  return {position, size, {{0, std::move(bytes)}}, std::move(notFoundMessage), requiredShape};
}

std::vector<PatchResult> PatchExecutable(const std::filesystem::path& path, std::span<const PatchRegion> regions,
                                         Messages& messages) {
  const auto failAll = [&](PatchFailure why) {
    return std::vector<PatchResult>(regions.size(), PatchResult::Failed(why));
  };
  auto file = ExeFile::Open(path, ExeFile::Mode::Update, messages);
  if (!file) return failAll(PatchFailure::CannotOpen);
  // Every region is checked before anything is backed up or written; the first failing check fails
  // every region with its reason.
  bool anyChange = false;
  for (const PatchRegion& region : regions) {
    const RegionCheck check = checkRegion(*file, path, region, messages);
    if (check.failure != PatchFailure::None) return failAll(check.failure);
    anyChange = anyChange || check.changes;
  }
  const auto copy = [&file = *file](const std::filesystem::path& to) { return file.CopyTo(to); };
  // The backup is asked for only when some byte would change. It is given the file's size and a
  // copier that reads through this same open, locked file.
  if (anyChange && !EnsureBackup(path, static_cast<std::uintmax_t>(file->Size()), copy, messages))
    return failAll(PatchFailure::NoBackup);
  return writeRegions(*file, path, regions, messages);
}

}  // namespace tavrel
