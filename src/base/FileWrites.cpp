#include "base/FileWrites.h"

#include <atomic>

#include "base/Processes.h"

namespace tavrel {
namespace {

using Failure = WriteResult::Failure;

// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

WriteResult failed(Failure failure, const std::filesystem::path& named, std::error_code cause = {}) {
  return {failure, named, cause, {}};
}

struct Target {
  std::filesystem::path path;
  bool replacing = false;  // a file is there now
};

// Where a write to `named` lands: the end of its chain of symbolic links (a
// link to nothing yet makes the file it names). What lies there must be a
// regular file the player lets us write, or nothing.
WriteResult findTarget(const std::filesystem::path& named, Target& target, bool followLinks) {
  target.path = named;
  for (int link = 0; link <= kMostLinks; ++link) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(target.path, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error) return failed(Failure::Open, named, error);
    if (std::filesystem::is_regular_file(status)) {
      if (!PlayerMayWrite(target.path))
        return failed(Failure::Open, named, std::make_error_code(std::errc::permission_denied));
      target.replacing = true;
      return {};
    }
    if (!std::filesystem::is_symlink(status) || !followLinks) return failed(Failure::NotAFile, named);
    const std::filesystem::path next = std::filesystem::read_symlink(target.path, error);
    if (error) return failed(Failure::Open, named, error);
    target.path = next.is_absolute() ? next : target.path.parent_path() / next;
  }
  return failed(Failure::Open, named, std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

// A new file beside `target`, open for writing, under a name no other write
// uses; a closed one (with the reason) when none can be made.
NativeFile createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary,
                           std::error_code& error) {
  static std::atomic<unsigned> s_Count{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary += ".tavrel-" + std::to_string(OwnProcessId()) + "-" + std::to_string(s_Count++) + ".tmp";
    NativeFile file = NativeFile::CreateNew(temporary, error);
    if (file.IsOpen() || error != std::errc::file_exists) return file;
  }
  return {};
}

// What a staged file is written with: these bytes.
auto writerOf(ByteView bytes) {
  return [bytes](const std::filesystem::path&, NativeFile& file, std::error_code& cause) {
    cause = file.WriteAt(0, bytes);
    return !cause;
  };
}

void removeFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

bool somethingAt(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Puts the replaced file back over the target. When it was kept as a second
// link, the rename may find both names on one file and do nothing, so the
// second name is removed after it.
void restoreKept(const std::filesystem::path& kept, const std::filesystem::path& target) {
  static_cast<void>(MoveReplacing(kept, target));
  removeFile(kept);
}

}  // namespace

std::string WriteFailureMessage(const WriteResult& result, std::string_view openText) {
  const std::string path = result.path.string();
  const std::string reason = result.cause ? result.cause.message() : "";
  const auto opening = [&](const std::string& why) { return std::string(openText) + ": " + path + " (" + why + ")"; };
  const auto step = [&](const std::string& what) { return what + path + (reason.empty() ? "" : ": " + reason); };
  switch (result.failure) {
    case Failure::None:
      return "";
    case Failure::NotAFile:
      return opening("it is not a regular file");
    case Failure::Open:
      return opening(reason);
    case Failure::Write:
      return step("Cannot write file ");
    case Failure::Replace:
      return step("Cannot move the written file to ");
    case Failure::SameFile:
      return "Cannot write file " + path + ": it is the same file as " + result.other.string();
  }
  return "";
}

WriteResult writeFileAtomically(const std::filesystem::path& path, ByteView bytes) {
  StagedFiles file;
  if (WriteResult staged = file.Stage(path, bytes); !staged) return staged;
  return file.Commit();
}

StagedFiles::~StagedFiles() {
  for (const File& file : m_Files) removeFile(file.temporary);
}

WriteResult writeOwnFileAtomically(const std::filesystem::path& path, ByteView bytes) {
  StagedFiles file;
  if (WriteResult staged = file.StageOwn(path, bytes); !staged) return staged;
  return file.Commit();
}

WriteResult StagedFiles::Stage(const std::filesystem::path& path, ByteView bytes) {
  return stage(path, writerOf(bytes));
}

WriteResult StagedFiles::StageOwn(const std::filesystem::path& path, ByteView bytes) {
  return stage(path, writerOf(bytes), false);
}

WriteResult StagedFiles::StageMadeBy(const std::filesystem::path& path,
                                     const std::function<bool(const std::filesystem::path&)>& make) {
  return stage(
      path, [&make](const std::filesystem::path& temporary, NativeFile&, std::error_code&) { return make(temporary); });
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  const auto resolved = [](const std::filesystem::path& path) {
    std::error_code unresolved;
    std::filesystem::path whole =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, unresolved), unresolved);
    return unresolved ? path.lexically_normal() : whole;
  };
  return SameName(resolved(a), resolved(b));
}

WriteResult StagedFiles::sameAsAnother(const std::filesystem::path& named, const std::filesystem::path& target) const {
  for (const File& file : m_Files)
    if (SameFile(target, file.target)) return {Failure::SameFile, named, {}, file.named};
  for (const std::filesystem::path& input : m_Inputs)
    if (SameFile(target, input)) return {Failure::SameFile, named, {}, input};
  return {};
}

WriteResult StagedFiles::stage(const std::filesystem::path& path, const Writer& write, bool followLinks) {
  Target target;
  if (WriteResult found = findTarget(path, target, followLinks); !found) return found;
  if (WriteResult apart = sameAsAnother(path, target.path); !apart) return apart;
  File file{path, target.path, {}, {}, false};
  std::error_code error;
  NativeFile temporary = createTemporary(target.path, file.temporary, error);
  if (!temporary.IsOpen()) return failed(Failure::Open, path, error);
  std::error_code cause;
  bool written = write(file.temporary, temporary, cause);
  // The first step to fail gives the reason.
  const auto then = [&written, &cause](std::error_code failure) {
    if (written && failure) cause = failure;
    written = written && !failure;
  };
  // The bytes reach the disk before the rename that follows, so a crash never
  // leaves an empty file where the old one was.
  then(temporary.Flush());
  if (target.replacing) then(temporary.TakePermissionsOf(target.path));
  then(temporary.Close());
  if (!written) {
    removeFile(file.temporary);
    return failed(Failure::Write, path, cause);
  }
  m_Files.push_back(std::move(file));
  return {};
}

WriteResult StagedFiles::Commit() {
  for (std::size_t i = 0; i < m_Files.size(); ++i) {
    // Only a file that a later one can still fail after needs its old self kept.
    if (WriteResult placed = place(m_Files[i], i + 1 < m_Files.size()); !placed) {
      undo();
      return placed;
    }
  }
  for (const File& file : m_Files)
    if (!file.kept.empty()) removeFile(file.kept);
  m_Files.clear();
  return {};
}

WriteResult StagedFiles::place(File& file, bool keepReplaced) {
  if (keepReplaced && somethingAt(file.target)) {
    std::filesystem::path kept = file.temporary;
    kept.replace_extension(".old");
    // A second link keeps the old file in place meanwhile; a file system
    // without links gets it moved aside.
    std::error_code error;
    std::filesystem::create_hard_link(file.target, kept, error);
    if (error) error = MoveReplacing(file.target, kept);
    if (error) return failed(Failure::Replace, file.named, error);
    file.kept = kept;
  }
  if (const std::error_code error = MoveReplacing(file.temporary, file.target)) {
    if (!file.kept.empty()) restoreKept(file.kept, file.target);
    file.kept.clear();
    return failed(Failure::Replace, file.named, error);
  }
  file.placed = true;
  return {};
}

void StagedFiles::undo() {
  for (auto file = m_Files.rbegin(); file != m_Files.rend(); ++file) {
    if (!file->placed)
      removeFile(file->temporary);
    else if (file->kept.empty())
      removeFile(file->target);
    else
      restoreKept(file->kept, file->target);
  }
  m_Files.clear();
}

}  // namespace tavrel
