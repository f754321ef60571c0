#pragma once
// Where a car's mapping table comes from, the one rule of every route that
// draws or writes a textured car. In this order:
// 1. the car's own mapping: made with it from a mesh, or kept beside its file
//    (car.cs3 beside car.texture.cfg);
// 2. texture.cfg in the game's folder;
// 3. texture.cfg in the working folder, where the game's tools have always
//    looked (for a player who starts the program in the game's folder, 2 and 3
//    are one);
// 4. the built-in table.

#include <filesystem>
#include <optional>
#include <string>

#include "textures/CarMappingTable.h"

namespace tavrel {

class Messages;

enum class MappingOrigin { Own, GameFolder, WorkingFolder, BuiltIn };

struct MappingPlaces {
  const std::string* own = nullptr;  // the car's own mapping as texture.cfg text; none when it has none
  std::string gameLocation;          // as the settings hold it; empty for no game folder
  std::filesystem::path workingFolder;
};

struct MappingFound {
  MappingOrigin origin = MappingOrigin::BuiltIn;
  std::filesystem::path file;  // the texture.cfg read; empty for an own mapping in memory and the built-in table
};

// Fills `table` by the rule (only its mapped flags are cleared first, as any
// reading of texture.cfg does).
MappingFound ReadCarMapping(CarMappingTable& table, const MappingPlaces& places);

// What a view says of its car's mapping when it is not the game folder's:
// "its own mapping", "texture.cfg of the working folder", "the built-in mapping".
std::string MappingNote(const MappingFound& found);

// Where a car file keeps its own mapping: beside it, named for it ("car.cs3":
// "car.texture.cfg").
std::filesystem::path OwnMappingPath(const std::filesystem::path& shapeFile);
// The own mapping beside a car file, as text; none when there is none or it
// cannot be read whole (a file past the length a texture.cfg may have).
std::optional<std::string> ReadOwnMapping(const std::filesystem::path& shapeFile);

// The game folder's texture.cfg, where the game looks up its car's mapping.
std::filesystem::path GameMappingPath(const std::string& gameLocation);

// A texture.cfg is the game's file more often than not: the one there is backed
// up before its first change (texture.cfg.bak), as the game's other files are.
// False, after a message, when it cannot be: then it may not be written.
bool BackUpMapping(const std::filesystem::path& cfg, Messages& messages);

}  // namespace tavrel
