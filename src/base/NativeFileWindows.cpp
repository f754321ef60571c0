// The Windows half of NativeFile.h.
#ifdef _WIN32

#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <utility>

#include "base/NativeFile.h"

namespace tavrel {
namespace {

// The system's last error in the standard's words, so messages read as they
// do on other systems.
std::error_code lastError() {
  // Codes not listed here all become io_error; ERROR_SUCCESS gives an empty code.
  switch (::GetLastError()) {
    case ERROR_SUCCESS:
      return {};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::device_or_resource_busy);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    case ERROR_DIRECTORY:
      return std::make_error_code(std::errc::not_a_directory);
    default:
      return std::make_error_code(std::errc::io_error);
  }
}

std::error_code lastErrorOr(bool done) { return done ? std::error_code{} : lastError(); }

// The HANDLE is kept in intptr_t; INVALID_HANDLE_VALUE is (HANDLE)-1, the same value as kClosed,
// so a failed CreateFileW leaves the object closed.
HANDLE handleOf(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::intptr_t opened(HANDLE handle, std::error_code& error) {
  error = lastErrorOr(handle != INVALID_HANDLE_VALUE);
  return reinterpret_cast<std::intptr_t>(handle);
}

// Other programs may read, write and rename a file while we hold it open, as they may elsewhere.
constexpr DWORD kShared = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Every open shares read, write and delete access (kShared), so it never refuses another program's
// open of the same file.
HANDLE create(const std::filesystem::path& path, DWORD access, DWORD disposition) {
  return ::CreateFileW(path.c_str(), access, kShared, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The 64-bit position is split into the two 32-bit halves of OVERLAPPED; for example 0x100000010
// gives OffsetHigh 1 and Offset 0x10.
OVERLAPPED at(std::uint64_t position) {
  OVERLAPPED overlapped{};
  overlapped.Offset = static_cast<DWORD>(position);
  overlapped.OffsetHigh = static_cast<DWORD>(position >> 32);
  return overlapped;
}

// The lock is one byte far past any file's end, so it stops other copies of
// this program and no one's reads or writes (a lock on the bytes themselves
// would, on this system).
constexpr std::uint64_t kLockByte = std::uint64_t{1} << 62;

// ReadFile and WriteFile take a DWORD byte count, so each transfer is capped at 1 GiB; a 3 GiB
// write then takes three calls.
constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

}  // namespace

// OPEN_EXISTING fails with ERROR_FILE_NOT_FOUND instead of creating the file, which lastError
// turns into no_such_file_or_directory.
NativeFile NativeFile::OpenExisting(const std::filesystem::path& path, Access access, std::error_code& error) {
  const DWORD rights = access == Access::Update ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
  return NativeFile(opened(create(path, rights, OPEN_EXISTING), error));
}

// CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, and lastError maps that to
// file_exists, as on POSIX.
NativeFile NativeFile::CreateNew(const std::filesystem::path& path, std::error_code& error) {
  return NativeFile(opened(create(path, GENERIC_WRITE, CREATE_NEW), error));
}

// CreateFileW would follow a symbolic link, so one is refused first with the error ELOOP gives on
// POSIX. A failed symlink_status (nothing at the path) counts as no link and the create goes
// ahead.
NativeFile NativeFile::CreateOrEmpty(const std::filesystem::path& path, std::error_code& error) {
  std::error_code linkError;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, linkError))) {
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
  }
  // CREATE_ALWAYS makes a missing file or truncates an existing one to zero bytes.
  return NativeFile(opened(create(path, GENERIC_WRITE, CREATE_ALWAYS), error));
}

// FILE_TYPE_DISK rules out pipes and character devices, and the directory attribute rules out
// folders.
std::optional<std::int64_t> NativeFile::RegularFileSize() const {
  BY_HANDLE_FILE_INFORMATION information{};
  if (::GetFileType(handleOf(m_Handle)) != FILE_TYPE_DISK ||
      !::GetFileInformationByHandle(handleOf(m_Handle), &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;
  // The size comes as two 32-bit halves, which are joined here into one 64-bit value.
  return static_cast<std::int64_t>((std::uint64_t{information.nFileSizeHigh} << 32) | information.nFileSizeLow);
}

// Each ReadFile names its own position in OVERLAPPED, so the file pointer is not used. A failure
// or a read of 0 bytes (end of file) ends the loop with the count so far.
std::size_t NativeFile::ReadAt(std::int64_t position, MutableByteView into) const {
  std::size_t count = 0;
  while (count < into.size()) {
    OVERLAPPED overlapped = at(static_cast<std::uint64_t>(position) + count);
    DWORD read = 0;
    const auto wanted = static_cast<DWORD>(std::min(into.size() - count, kLargestTransfer));
    if (!::ReadFile(handleOf(m_Handle), into.data() + count, wanted, &read, &overlapped) || read == 0) break;
    count += read;
  }
  return count;
}

// Each WriteFile names its own position; a partial write is followed by the rest at the advanced
// position, and a write of 0 bytes becomes io_error.
std::error_code NativeFile::WriteAt(std::int64_t position, ByteView bytes) {
  while (!bytes.empty()) {
    OVERLAPPED overlapped = at(static_cast<std::uint64_t>(position));
    DWORD written = 0;
    const auto wanted = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
    if (!::WriteFile(handleOf(m_Handle), bytes.data(), wanted, &written, &overlapped)) return lastError();
    if (written == 0) return std::make_error_code(std::errc::io_error);
    bytes = bytes.subspan(written);
    position += written;
  }
  return {};
}

// FlushFileBuffers writes the file's buffered data through to the disk.
std::error_code NativeFile::Flush() { return lastErrorOr(::FlushFileBuffers(handleOf(m_Handle))); }

bool NativeFile::Lock(bool wait) {
  OVERLAPPED overlapped = at(kLockByte);
  const DWORD flags = wait ? LOCKFILE_EXCLUSIVE_LOCK : LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
  // One byte is locked at kLockByte; the lock is released when the handle closes.
  return ::LockFileEx(handleOf(m_Handle), flags, 0, 1, 0, &overlapped);
}

// A file that may be written has no permissions worth carrying over here: a
// read-only one is refused before, and the folder's access rules are inherited.
std::error_code NativeFile::TakePermissionsOf(const std::filesystem::path&) { return {}; }

std::error_code NativeFile::Close() {
  if (!IsOpen()) return {};
  // The handle is cleared before CloseHandle, so a failing close still leaves the object closed.
  return lastErrorOr(::CloseHandle(handleOf(std::exchange(m_Handle, kClosed))));
}

std::error_code MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk.
  return lastErrorOr(::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
}

std::error_code MoveIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails with ERROR_ALREADY_EXISTS when `to` is taken,
  // which becomes file_exists.
  return lastErrorOr(::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH));
}

bool PlayerMayWrite(const std::filesystem::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  // Only the read-only attribute is checked here; access-control rules on the file are not
  // consulted.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

bool SameName(const std::filesystem::path& a, const std::filesystem::path& b) {
  // CompareStringOrdinal with TRUE compares the two whole strings (-1 means null-terminated)
  // ignoring case.
  return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

}  // namespace tavrel

#endif
