#pragma once
// The file operations the systems do differently, behind one face for both:
// an open file read and written at positions, flushed to the disk and locked
// against other copies of this program; the moves that put a written file in
// place; whether the player lets a file be written. Each system's half lives
// in its own source file; nothing above this names a system call.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/Bytes.h"

namespace tavrel {

class NativeFile {
 public:
  enum class Access { Read, Update };

  // An existing file, never created or emptied; a named pipe in its place
  // does not hang the open.
  static NativeFile OpenExisting(const std::filesystem::path& path, Access access, std::error_code& error);
  // A new file for writing; fails with file_exists when the name is taken.
  static NativeFile CreateNew(const std::filesystem::path& path, std::error_code& error);
  // A file for writing, made or emptied; a symbolic link at the path is
  // refused, not followed.
  static NativeFile CreateOrEmpty(const std::filesystem::path& path, std::error_code& error);

  NativeFile() = default;
  NativeFile(NativeFile&& other) noexcept;
  NativeFile& operator=(NativeFile&& other) noexcept;
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;
  ~NativeFile();  // closes the file, which ends its lock

  bool IsOpen() const { return m_Handle != kClosed; }
  // The size of a regular file; nothing for a folder, a device or a pipe.
  std::optional<std::int64_t> RegularFileSize() const;
  // Reads up to `into.size()` bytes at `position`; how many it read.
  std::size_t ReadAt(std::int64_t position, MutableByteView into) const;
  // Writes all of `bytes` at `position`, however the system splits the write.
  std::error_code WriteAt(std::int64_t position, ByteView bytes);
  // Sends what was written to the disk.
  std::error_code Flush();
  // Takes the file's exclusive lock, which only other copies of this program
  // ask for: waiting for it, or giving up at once when it is held.
  bool Lock(bool wait);
  // Gives a file that replaces `replaced` the old one's permissions, and its
  // owner where the system lets us.
  std::error_code TakePermissionsOf(const std::filesystem::path& replaced);
  std::error_code Close();

 private:
  static constexpr std::intptr_t kClosed = -1;
  explicit NativeFile(std::intptr_t handle) : m_Handle(handle) {}

  std::intptr_t m_Handle = kClosed;
};

// Moves `from` onto `to` in one step, replacing the file there.
std::error_code MoveReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves `from` to `to` in one step, only when nothing is at `to` (file_exists otherwise).
std::error_code MoveIfFree(const std::filesystem::path& from, const std::filesystem::path& to);

// Whether the system takes two paths, spelled out whole, for one name: names
// that differ only in case are one on Windows.
bool SameName(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether the player lets the program write the regular file at `path`: not
// made read-only, and writable by this user. The superuser may write any file,
// so the permission bits are read too.
bool PlayerMayWrite(const std::filesystem::path& path);

}  // namespace tavrel
