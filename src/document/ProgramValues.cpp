/*
 * Stores the game location and the patch level in the settings' preferences section, with per-run
 * overrides that take precedence. Each change to the patch level made here ends in
 * SelectPositions, so the executable positions follow m_PatchLevel. While a patch-level override
 * is set, new levels go into the override and not the settings.
 */
#include "document/ProgramValues.h"

#include "base/Format.h"
#include "base/GamePaths.h"
#include "base/Messages.h"
#include "base/Settings.h"
#include "document/FileChooser.h"

namespace tavrel {
namespace {
const std::string kLocationKey = "ZavLocation";
const std::string kPatchLevelKey = "ZavPatchLevel";
constexpr int kNoPatchLevel = -1;
}  // namespace

std::string ProgramValues::GameLocation() const {
  if (m_GameLocationOverride) return *m_GameLocationOverride;
  return m_Settings.ReadString(kPreferences, kLocationKey, kDefaultGameLocation);
}

void ProgramValues::SetGameLocation(const std::string& location) {
  m_Settings.WriteString(kPreferences, kLocationKey, location);
}

void ProgramValues::EditGameLocation(FileChooser& chooser, Messages& messages) {
  const std::optional<std::filesystem::path> chosen =
      chooser.ChooseFolder("Select Zav Location", HostGameLocation(GameLocation()));
  // No value and an empty path get different messages, but both leave the stored location as it
  // was.
  if (!chosen) return messages.show("Failed to find Zav directory");
  if (chosen->empty()) return messages.show("Failed to Locate Zav directory");
  SetGameLocation(chosen->string());
}

bool ProgramValues::GameHasJams() const {
  std::error_code error;
  return std::filesystem::is_directory(GamePath(GameLocation(), "zavjams"), error);
}

void ProgramValues::OfferGameLocation(FileChooser& chooser, Messages& messages) {
  if (GameHasJams()) return;
  // make_preferred shows the folder with the host's separators in the question.
  const std::string folder = std::filesystem::path(HostGameLocation(GameLocation())).make_preferred().string();
  if (messages.ask(format("The game folder %s holds no JAM files, so cars are drawn without the game's "
                          "textures.\n\nChoose the game's folder now? (Later: Edit > \"Edit Zav Location...\")",
                          folder.c_str())))
    EditGameLocation(chooser, messages);
}

std::filesystem::path ProgramValues::ExecutablePath() const {
  return m_ExecutableOverride ? *m_ExecutableOverride : tavrel::ExecutablePath(GameLocation());
}

void ProgramValues::ReadPatchLevel(PatchLevelQuestion& question) {
  if (m_PatchLevelOverride) {
    m_PatchLevel = *m_PatchLevelOverride;
  } else {
    // The -1 default marks a level that was never stored, since 0 is a real level (the original
    // game).
    const int stored = m_Settings.ReadInt(kPreferences, kPatchLevelKey, kNoPatchLevel);
    if (stored == kNoPatchLevel)
      EditPatchLevel(question);
    else
      m_PatchLevel = stored;
  }
  SelectPositions();
}

void ProgramValues::EditPatchLevel(PatchLevelQuestion& question) {
  // A cancelled question keeps the current level, and that level is still written below, so the
  // next start-up does not ask again.
  if (const std::optional<int> chosen = question.Ask()) m_PatchLevel = *chosen;
  if (!m_PatchLevelOverride) m_Settings.WriteInt(kPreferences, kPatchLevelKey, m_PatchLevel);
  SelectPositions();
}

void ProgramValues::TakePatchLevel(int level) {
  // With an override, the new level replaces it for this run and the settings are left alone.
  if (m_PatchLevelOverride)
    m_PatchLevelOverride = level;
  else
    m_Settings.WriteInt(kPreferences, kPatchLevelKey, level);
  m_PatchLevel = level;
  SelectPositions();
}

void ProgramValues::UseStoredPatchLevel() {
  const int stored = m_Settings.ReadInt(kPreferences, kPatchLevelKey, kNoPatchLevel);
  // Goes through OverridePatchLevel, so later TakePatchLevel calls also write nothing to the
  // settings.
  OverridePatchLevel(stored == kNoPatchLevel ? 0 : stored);
}

void ProgramValues::OverridePatchLevel(int level) {
  m_PatchLevelOverride = level;
  m_PatchLevel = level;
  SelectPositions();
}

}  // namespace tavrel
