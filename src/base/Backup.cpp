/*
 * Makes the one-time ".bak" copy of a game file before its first change. EnsureBackup looks at the
 * backup name without following links. When nothing is there, makeBackup has the writer fill a
 * per-process temporary file and moves it in only if the name is still free. A backup found there,
 * or one another writer placed first, goes to acceptExistingBackup. Any refusal shows a Stop
 * message and returns false.
 */
#include "base/Backup.h"

#include "base/Format.h"
#include "base/Messages.h"
#include "base/NativeFile.h"
#include "base/Processes.h"

namespace tavrel {
namespace {

std::error_code makeBackup(const std::filesystem::path& backup, const BackupWriter& write) {
  std::filesystem::path temporary = backup;
  // For example "zav.exe.bak.tavrel-1234.tmp": the process id keeps two running editors from
  // writing into one temporary file.
  temporary += ".tavrel-" + std::to_string(OwnProcessId()) + ".tmp";
  std::error_code error = write(temporary);
  std::error_code ignored;
  if (!error) error = MoveIfFree(temporary, backup);
  // The temporary file is removed whether the write or the move failed, so no partial copy is left
  // beside the game file.
  if (error) std::filesystem::remove(temporary, ignored);
  return error;
}

bool acceptExistingBackup(const std::filesystem::path& backup, const std::filesystem::path& original,
                          std::optional<std::uintmax_t> size, Messages& messages) {
  std::error_code error;
  // symlink_status makes a link at the backup name count as not a regular file, even when it
  // points at one.
  const bool regular = std::filesystem::is_regular_file(std::filesystem::symlink_status(backup, error));
  const auto backupSize = regular ? std::filesystem::file_size(backup, error) : 0;
  // Without a size, a regular file of any length is accepted.
  if (regular && !error && (!size || backupSize == *size)) return true;
  const std::string what = size ? format("a regular file of %ju bytes", *size) : "a regular file";
  messages.show(format("\"%s\" is not a backup of %s (%s), so nothing was patched; move it away to have a backup made",
                       backup.string().c_str(), original.filename().string().c_str(), what.c_str()),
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
  return [bytes](const std::filesystem::path& temporary) {
    // No link at the temporary path is followed; a stale file of this run's own name is replaced.
    std::error_code error;
    NativeFile file = NativeFile::CreateOrEmpty(temporary, error);
    if (!file.IsOpen()) return error;
    error = file.WriteAt(0, bytes);
    if (!error) error = file.Flush();
    // Close runs even after a failed write or flush, but its error is reported only when nothing
    // failed before it.
    if (const std::error_code closed = file.Close(); !error) error = closed;
    return error;
  };
}

bool EnsureBackup(const std::filesystem::path& original, std::optional<std::uintmax_t> size, const BackupWriter& write,
                  Messages& messages) {
  const std::filesystem::path backup = BackupPath(original);
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(backup, error))) {
    error = makeBackup(backup, write);
    if (!error) return true;
    // file_exists means another writer placed a backup between the check and the move, so that one
    // is judged like one found there.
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
