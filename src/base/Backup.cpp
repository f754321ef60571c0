#include "base/Backup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/Format.h"
#include "base/Messages.h"
#include "base/Processes.h"

namespace tavrel {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Moves `from` to `to` in one step, but only when nothing is at `to`. A hard
// link does it where the file system has them; the rename that refuses to
// replace where it has not.
std::error_code moveIntoPlaceNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return {};
  }
  if (errno == EEXIST) return lastError();
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  return lastError();
}

std::error_code makeBackup(const std::filesystem::path& backup, const BackupWriter& write) {
  std::filesystem::path temporary = backup;
  temporary += ".tavrel-" + std::to_string(OwnProcessId()) + ".tmp";
  std::error_code error = write(temporary);
  if (!error) error = moveIntoPlaceNoReplace(temporary, backup);
  if (error) ::unlink(temporary.c_str());
  return error;
}

bool acceptExistingBackup(const std::filesystem::path& backup, const std::filesystem::path& original,
                          std::uintmax_t size, Messages& messages) {
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(backup, error));
  const auto backupSize = regular ? std::filesystem::file_size(backup, error) : 0;
  if (regular && !error && backupSize == size) return true;
  messages.show(format("\"%s\" is not a backup of %s (a regular file of %ju bytes), so nothing was patched; move it "
                       "away to have a backup made",
                       backup.string().c_str(), original.filename().string().c_str(), size),
                Icon::Stop);
  return false;
}

}  // namespace

std::filesystem::path BackupPath(const std::filesystem::path& original) {
  std::filesystem::path backup = original;
  backup += ".bak";
  return backup;
}

BackupWriter BackupOf(ByteView bytes) {
  return [bytes](const std::filesystem::path& temporary) -> std::error_code {
    // No link at the temporary path is followed; a stale file of this run's own name is replaced.
    const int target = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (target < 0) return lastError();
    std::error_code error;
    for (ByteView left = bytes; !error && !left.empty();) {
      const ssize_t written = ::write(target, left.data(), left.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0)
        error = written < 0 ? lastError() : std::make_error_code(std::errc::io_error);
      else
        left = left.subspan(static_cast<std::size_t>(written));
    }
    if (!error && ::fsync(target) != 0) error = lastError();
    if (::close(target) != 0 && !error) error = lastError();
    return error;
  };
}

bool EnsureBackup(const std::filesystem::path& original, std::uintmax_t size, const BackupWriter& write,
                  Messages& messages) {
  const std::filesystem::path backup = BackupPath(original);
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(backup, error))) {
    error = makeBackup(backup, write);
    if (!error) return true;
    if (error != std::errc::file_exists) {
      messages.show(format("Cannot make the backup copy \"%s\" of %s (%s), so nothing was patched",
                           backup.string().c_str(), original.filename().string().c_str(), error.message().c_str()),
                    Icon::Stop);
      return false;
    }
  }
  return acceptExistingBackup(backup, original, size, messages);
}

}  // namespace tavrel
