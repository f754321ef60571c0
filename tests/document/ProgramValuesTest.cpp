// The game location and the patch level: what is stored, what is asked, and
// what a run's own values override.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/GamePaths.h"
#include "base/Settings.h"
#include "document/ProgramValues.h"
#include "support/AnsweredPatchLevel.h"
#include "support/AnsweringChooser.h"
#include "support/Environment.h"
#include "support/TestSupport.h"

namespace tavrel::test {
namespace {

// The question is put only when nothing is stored; after the read, the level, the positions and
// the stored value agree.
TEST(ProgramValuesTest, PatchLevelIsAskedOnlyAtTheFirstStart) {
  struct Case {
    const char* name;
    std::optional<int> stored;
    std::optional<int> answer;
    int asked;
    int level;
    int storedAfter;
  };
  // With nothing stored, Cancel leaves level 0 and stores it, so the next start is not asked; with
  // a value stored, the answer given is never used.
  const Case cases[] = {
      {"first start, OK", std::nullopt, 1, 1, 1, 1},
      {"first start, Cancel keeps 0 and stores it", std::nullopt, std::nullopt, 1, 0, 0},
      {"second start", 0, 1, 0, 0, 0},
      {"second start, patched", 1, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySettings settings;
    if (c.stored) settings.WriteInt(kPreferences, "ZavPatchLevel", *c.stored);
    ProgramValues program(settings);
    AnsweredPatchLevel question(c.answer);
    program.ReadPatchLevel(question);
    EXPECT_EQ(question.asked, c.asked);
    EXPECT_EQ(program.PatchLevel(), c.level);
    // Positions follow the level that was read, compared by their car member.
    EXPECT_EQ(program.Positions().car, PositionsForPatchLevel(c.level).car);
    EXPECT_EQ(settings.ReadInt(kPreferences, "ZavPatchLevel", -1), c.storedAfter);
  }
}

TEST(ProgramValuesTest, EditingThePatchLevelStoresItAndTakesEffectAtOnce) {
  MemorySettings settings;
  settings.WriteInt(kPreferences, "ZavPatchLevel", 0);
  ProgramValues program(settings);
  AnsweredPatchLevel cancelled;
  // A default AnsweredPatchLevel has no answer; here 0 is stored, so it is read without asking.
  program.ReadPatchLevel(cancelled);

  AnsweredPatchLevel patched(1);
  program.EditPatchLevel(patched);
  EXPECT_EQ(program.PatchLevel(), 1);
  EXPECT_EQ(settings.ReadInt(kPreferences, "ZavPatchLevel", -1), 1);
  EXPECT_EQ(program.Positions().car, kPatchedPositions.car) << "the next import or export uses the new level";

  // The setting is changed behind the program's back, so a cancelled edit is seen to write the
  // program's own level 1 over the 7.
  settings.WriteInt(kPreferences, "ZavPatchLevel", 7);
  program.EditPatchLevel(cancelled);
  EXPECT_EQ(settings.ReadInt(kPreferences, "ZavPatchLevel", -1), 1) << "Cancel still writes the current level";
}

TEST(ProgramValuesTest, RunOverridesAreNeitherAskedNorStored) {
  MemorySettings settings;
  ProgramValues program(settings);
  // Overrides stand in for stored values for this run only: the patch level question is skipped
  // and nothing is written, so -1 and "none" come back as the read defaults.
  program.OverridePatchLevel(1);
  program.OverrideGameLocation("/games/zav");
  AnsweredPatchLevel question(0);
  program.ReadPatchLevel(question);
  EXPECT_EQ(question.asked, 0);
  EXPECT_EQ(program.PatchLevel(), 1);
  EXPECT_EQ(program.Positions().car, kPatchedPositions.car);
  EXPECT_EQ(settings.ReadInt(kPreferences, "ZavPatchLevel", -1), -1);
  EXPECT_EQ(program.GameLocation(), "/games/zav");
  EXPECT_EQ(settings.ReadString(kPreferences, "ZavLocation", "none"), "none");
}

TEST(ProgramValuesTest, GameLocationIsReadAtEveryUse) {
  MemorySettings settings;
  ProgramValues program(settings);
  // With nothing stored, the default location is returned.
  EXPECT_EQ(program.GameLocation(), "c:\\zav\\");
  program.SetGameLocation("/srv/zav");
  EXPECT_EQ(settings.ReadString(kPreferences, "ZavLocation", ""), "/srv/zav");
  // Writing the setting directly changes what GameLocation returns next, so the location is not
  // cached.
  settings.WriteString(kPreferences, "ZavLocation", "/elsewhere");
  EXPECT_EQ(program.GameLocation(), "/elsewhere");
  // ExecutablePath appends zav.exe to the current location.
  EXPECT_EQ(program.ExecutablePath(), std::filesystem::path("/elsewhere/zav.exe"));
}

// On Windows a Windows location is the system's own; elsewhere it lies in the Wine prefix.
TEST(GamePathsTest, WindowsLocationsLieInTheWinePrefix) {
  // On Windows each location comes back unchanged and the Wine cases below do not run.
  if (kOnWindows) {
    for (const char* location : {"c:\\zav\\", "D:\\Games\\Zav", "\\\\server\\zav"})
      EXPECT_EQ(HostGameLocation(location), location);
    return;
  }
  // A drive letter maps to drive_<letter> in lower case under WINEPREFIX, with backslashes turned
  // to slashes; a path already in host form stays as it is.
  SetEnvironment("WINEPREFIX", "/home/p/.wine");
  const std::pair<const char*, const char*> cases[] = {
      {"c:\\zav\\", "/home/p/.wine/drive_c/zav/"},
      {"C:\\Games\\Zav", "/home/p/.wine/drive_c/Games/Zav"},
      {"d:", "/home/p/.wine/drive_d/"},
      {"/opt/zav", "/opt/zav"},
  };
  for (const auto& [location, host] : cases) EXPECT_EQ(HostGameLocation(location), host) << location;
  SetEnvironment("WINEPREFIX", nullptr);
  // HOME is saved so it can be put back; with WINEPREFIX unset, the prefix falls back to
  // HOME/.wine.
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  SetEnvironment("HOME", "/home/q");
  EXPECT_EQ(HostGameLocation("c:\\zav"), "/home/q/.wine/drive_c/zav");
  SetEnvironment("HOME", home.c_str());
}

// The browser opens at the game's folder as it stands.
TEST(ProgramValuesTest, TheGameLocationIsTheFolderChosen) {
  const std::string before = "/games/before";
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> chosen;
    std::string location;
    std::vector<test::Message> said;
  };
  // A cancel and an empty path each keep the earlier location and warn, with differently worded
  // warnings.
  for (const Case& c : {
           Case{"a folder", "/games/zav", "/games/zav", {}},
           Case{"cancelled", std::nullopt, before, {{"Failed to find Zav directory", Icon::Warning}}},
           Case{"not of this machine", "", before, {{"Failed to Locate Zav directory", Icon::Warning}}},
       }) {
    MemorySettings settings;
    ProgramValues program(settings);
    program.SetGameLocation(before);
    AnsweringChooser chooser;
    chooser.answers = {c.chosen};
    RecordingMessages messages;
    program.EditGameLocation(chooser, messages);
    ASSERT_EQ(chooser.foldersAsked.size(), 1u) << c.name;
    EXPECT_EQ(chooser.foldersAsked[0].title, "Select Zav Location") << c.name;
    // The folder browser starts at the host form of the location set before it.
    EXPECT_EQ(chooser.foldersAsked[0].start, HostGameLocation(before)) << c.name;
    EXPECT_EQ(program.GameLocation(), c.location) << c.name;
    EXPECT_EQ(messages.shown, c.said) << c.name;
  }
}

}  // namespace
}  // namespace tavrel::test
