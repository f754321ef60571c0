/*
 * Fills a car's mapping table from the first source that works, in this order: its own text, the
 * game folder's texture.cfg, the working folder's texture.cfg, then the built-in table. It also
 * reports which source was used, finds and reads the own mapping kept beside a car file, and backs
 * up an existing texture.cfg before it is changed.
 */
#include "textures/CarMappingSources.h"

#include "base/Backup.h"
#include "base/Files.h"
#include "base/GamePaths.h"
#include "base/Messages.h"

namespace tavrel {

MappingFound ReadCarMapping(CarMappingTable& table, const MappingPlaces& places) {
  if (places.own != nullptr) {
    table.ReadTextureCfgText(*places.own);
    return {MappingOrigin::Own, {}};
  }
  // Both file attempts share this string and it is never read, so a refused file simply falls
  // through to the next place.
  std::string refusal;
  if (!places.gameLocation.empty()) {
    const std::filesystem::path game = GameMappingPath(places.gameLocation);
    // A failed read leaves the table untouched, so the next source starts from the same state.
    if (table.ReadTextureCfgFile(game, refusal)) return {MappingOrigin::GameFolder, game};
  }
  const std::filesystem::path working = places.workingFolder / "texture.cfg";
  if (table.ReadTextureCfgFile(working, refusal)) return {MappingOrigin::WorkingFolder, working};
  table.ApplyBuiltInMapping();
  // A default MappingFound means the built-in origin with an empty path.
  return {};
}

std::string MappingNote(const MappingFound& found) {
  switch (found.origin) {
    case MappingOrigin::Own:
      return "its own mapping";
    case MappingOrigin::GameFolder:
      // The game folder's mapping is the expected one, so it gets no note.
      return {};
    case MappingOrigin::WorkingFolder:
      return "texture.cfg of the working folder";
    case MappingOrigin::BuiltIn:
      return "the built-in mapping";
  }
  return {};
}

std::filesystem::path OwnMappingPath(const std::filesystem::path& shapeFile) {
  std::filesystem::path path = shapeFile;
  // A path with no extension gets ".texture.cfg" appended.
  return path.replace_extension(".texture.cfg");
}

std::optional<std::string> ReadOwnMapping(const std::filesystem::path& shapeFile) {
  const BoundedRead file = readFileUpTo(OwnMappingPath(shapeFile), CarMappingTable::kLongestFile);
  if (file.status != BoundedRead::Status::Read) return std::nullopt;
  return std::string(file.bytes.begin(), file.bytes.end());
}

std::filesystem::path GameMappingPath(const std::string& gameLocation) { return GamePath(gameLocation, "texture.cfg"); }

bool BackUpMapping(const std::filesystem::path& cfg, Messages& messages) {
  // When the file has no size, for example because it is absent, there is nothing to back up, and
  // that counts as success.
  if (!fileSize(cfg)) return true;
  // 64 MiB, which is 67,108,864 bytes.
  constexpr std::uintmax_t kLongestKept = std::uintmax_t{64} << 20;
  const BoundedRead old = readFileUpTo(cfg, kLongestKept);
  if (old.status != BoundedRead::Status::Read) {
    messages.show(
        cfg.string() + " cannot be read to back it up" +
        (old.status == BoundedRead::Status::Unreadable ? std::string() : ": " + old.Refusal("a texture.cfg")));
    return false;
  }
  // The backup is made from the bytes just read.
  return EnsureBackup(cfg, std::nullopt, BackupOf(old.bytes), messages);
}

}  // namespace tavrel
