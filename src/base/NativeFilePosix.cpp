// The POSIX half of NativeFile.h.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "base/NativeFile.h"

namespace tavrel {
namespace {

// errno is read at once, before another call can change it; the generic category gives the
// standard's wording for each error.
std::error_code lastError() { return {errno, std::generic_category()}; }

std::error_code lastErrorOr(bool done) { return done ? std::error_code{} : lastError(); }

// The handle holds a POSIX descriptor widened to intptr_t; kClosed (-1) equals what open returns
// on failure.
int descriptorOf(std::intptr_t handle) { return static_cast<int>(handle); }

// A failed open returns -1, which is kClosed, so the NativeFile built from it reports IsOpen()
// false and its destructor closes nothing.
std::intptr_t opened(int descriptor, std::error_code& error) {
  error = lastErrorOr(descriptor >= 0);
  return descriptor;
}

}  // namespace

// O_NONBLOCK stays set on the descriptor after the open, but it has no effect on reads of a
// regular file.
NativeFile NativeFile::OpenExisting(const std::filesystem::path& path, Access access, std::error_code& error) {
  const int flags = (access == Access::Update ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NONBLOCK;
  return NativeFile(opened(::open(path.c_str(), flags), error));
}

// O_CREAT with O_EXCL fails with EEXIST when anything, a symbolic link included, already has the
// name; 0666 is narrowed by the umask.
NativeFile NativeFile::CreateNew(const std::filesystem::path& path, std::error_code& error) {
  return NativeFile(opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666), error));
}

// O_NOFOLLOW makes the open fail with ELOOP when the last component is a symbolic link; O_TRUNC
// empties an existing file.
NativeFile NativeFile::CreateOrEmpty(const std::filesystem::path& path, std::error_code& error) {
  return NativeFile(opened(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644), error));
}

std::optional<std::int64_t> NativeFile::RegularFileSize() const {
  struct stat status {};
  // A failed fstat and a non-regular file both give nothing, so a caller cannot tell them apart.
  if (::fstat(descriptorOf(m_Handle), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(status.st_size);
}

// pread may return fewer bytes than asked, so it is repeated at the advanced position. EINTR is
// retried, while end of file (0) or any other error ends the loop. A short count therefore means
// end or failure; for example, 64 bytes asked at 80 of a 100-byte file give 20.
std::size_t NativeFile::ReadAt(std::int64_t position, MutableByteView into) const {
  std::size_t count = 0;
  while (count < into.size()) {
    const ssize_t read = ::pread(descriptorOf(m_Handle), into.data() + count, into.size() - count,
                                 position + static_cast<std::int64_t>(count));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    count += static_cast<std::size_t>(read);
  }
  return count;
}

// pwrite may write only part of the span, so the rest is written again after the bytes already
// done. A write of 0 bytes is turned into io_error, because looping on it would never end.
std::error_code NativeFile::WriteAt(std::int64_t position, ByteView bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(descriptorOf(m_Handle), bytes.data(), bytes.size(), position);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return lastError();
    if (written == 0) return std::make_error_code(std::errc::io_error);
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    position += written;
  }
  return {};
}

// fsync returns only once the file's data and metadata have reached the device.
std::error_code NativeFile::Flush() { return lastErrorOr(::fsync(descriptorOf(m_Handle)) == 0); }

// A flock lock belongs to the open file, so it lasts until Close. With LOCK_NB a held lock fails
// at once; only EINTR is retried, so any other failure returns false.
bool NativeFile::Lock(bool wait) {
  int locked = -1;
  do locked = ::flock(descriptorOf(m_Handle), wait ? LOCK_EX : LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  return locked == 0;
}

// stat follows a symbolic link, so the permissions come from the file it points to.
std::error_code NativeFile::TakePermissionsOf(const std::filesystem::path& replaced) {
  struct stat old {};
  if (::stat(replaced.c_str(), &old) != 0) return lastError();
  // Only the superuser may give a file away, so the owner is kept where it can be.
  const bool ownerKept = ::fchown(descriptorOf(m_Handle), old.st_uid, old.st_gid) == 0;
  // The result is dropped on purpose: a failed chown leaves the new file with this user as owner
  // and is not an error.
  static_cast<void>(ownerKept);
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits of
  // st_mode.
  return lastErrorOr(::fchmod(descriptorOf(m_Handle), old.st_mode & 07777) == 0);
}

std::error_code NativeFile::Close() {
  if (!IsOpen()) return {};
  // The handle is cleared before close, so even a failing close leaves the object closed, and a
  // second Close returns no error.
  const int descriptor = descriptorOf(std::exchange(m_Handle, kClosed));
  return lastErrorOr(::close(descriptor) == 0);
}

std::error_code MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // rename replaces the target in one step, but only within one file system.
  return lastErrorOr(::rename(from.c_str(), to.c_str()) == 0);
}

std::error_code MoveIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
  // A hard link does it where the file system has them; the rename that
  // refuses to replace where it has not.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    // After the link both names are one file; removing `from` leaves it only at `to`. The unlink's
    // result is not checked.
    return {};
  }
  // EEXIST means `to` is taken, which is the answer itself; any other link failure falls back to
  // the rename.
  if (errno == EEXIST) return lastError();
  return lastErrorOr(::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0);
}

bool PlayerMayWrite(const std::filesystem::path& path) {
  struct stat status {};
  // The bits check comes first because access() may say yes to the superuser even when no write
  // bit is set.
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// POSIX names are case-sensitive, so two paths name one file only when they are spelled exactly
// alike.
bool SameName(const std::filesystem::path& a, const std::filesystem::path& b) { return a == b; }

}  // namespace tavrel

#endif
