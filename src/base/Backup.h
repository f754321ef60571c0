#pragma once
// Players expect to get their original game files back, so the first write
// that changes one keeps a copy of it as it was, "<name>.bak" beside it, made
// once and never replaced.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "base/Bytes.h"

namespace tavrel {

class Messages;

// "<file's name>.bak" beside it.
std::filesystem::path BackupPath(const std::filesystem::path& original);

// Writes the copy at the temporary path it is given, following no link there.
using BackupWriter = std::function<std::error_code(const std::filesystem::path& temporary)>;

// A writer of `bytes`, the original as read.
BackupWriter BackupOf(ByteView bytes);

// Makes sure the backup of `original` is there before its first change. A new
// one is written under a temporary name and moved into place only when whole
// and only where nothing is, so two writers never replace each other's backup.
// One already there is kept when it is a regular file, of `size` bytes for a
// file whose length never changes (the executable, a JAM file; none for a
// texture.cfg): a folder, a link or a file of another length left by
// something else would leave the player without their original. False, after
// a message, when there is no backup: then nothing may be written.
bool EnsureBackup(const std::filesystem::path& original, std::optional<std::uintmax_t> size, const BackupWriter& write,
                  Messages& messages);

}  // namespace tavrel
