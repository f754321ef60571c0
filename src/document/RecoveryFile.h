#pragma once
// A recovery file: what a document with unsaved changes holds, written after
// every step so that a program that dies does not take the player's work with
// it. It keeps the file the document saves to, its name, the car and its parts
// with their edits and names, the cameras, and the car's own mapping when it
// has one. Files of the version before, which had no mapping, are read too.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "shape/Shape.h"

namespace tavrel {

// Far more than a car, its four parts, its cameras and its mapping take: a longer file is none of ours.
inline constexpr std::uintmax_t kLongestRecoveryFile = 1 << 22;

struct RecoveredCar {
  std::filesystem::path file;  // where the document saves; empty for an imported car
  std::string name;            // what the question names: the document's title
  std::unique_ptr<Shape> car;
  std::optional<std::string> ownMapping = {};  // texture.cfg text
};

// The file's bytes; the car's and its parts' edits are written back first.
std::vector<std::uint8_t> RecoveryBytes(Shape& car, const std::filesystem::path& file, const std::string& name,
                                        const std::optional<std::string>& ownMapping);

// The car a recovery file holds, decoded; none when the bytes are not one
// whole recovery file.
std::optional<RecoveredCar> ReadRecovery(ByteView bytes);

// A new recovery file's path in the folder, named for this process.
std::filesystem::path NewRecoveryPath(const std::filesystem::path& folder);
// The recovery files in the folder whose program is no longer running: it
// died, or was killed, with unsaved changes. Only names of the program's own
// form (<process id>-<n>.recovery) are recovery files.
std::vector<std::filesystem::path> OrphanedRecoveryFiles(const std::filesystem::path& folder);

// Moves a recovery file the program cannot read (cut short, of another
// version) into the folder "unreadable" beside it: it may hold the only copy
// of a player's work. Where it went, or none when it could not be moved.
std::optional<std::filesystem::path> SetAsideUnreadable(const std::filesystem::path& file);

}  // namespace tavrel
