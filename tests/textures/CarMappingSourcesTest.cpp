// Where a car's mapping comes from: its own, then the game folder's
// texture.cfg, then the working folder's, then the built-in table.
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "textures/CarMappingSources.h"

namespace tavrel::test {
namespace {

// One combination of the three mapping files present or absent, with the source expected to win
// and the slot that source maps.
struct RuleCase {
  const char* name;
  bool own;
  bool gameFile;
  bool workingFile;
  MappingOrigin origin;
  int slotOfPosition0;  // each source maps position 0 to a slot of its own; 0 for the built-in table
};

class MappingRule : public ::testing::TestWithParam<RuleCase> {};

// Each source maps position 0 to its own slot, 1, 2 or 3, so the slot read back shows which source
// was taken.
TEST_P(MappingRule, TakesTheFirstSourceThereIs) {
  const RuleCase& c = GetParam();
  ScratchFolder game;
  ScratchFolder working;
  // Every file written holds a single mapping line; the game file's slot 2 differs from the
  // working file's slot 3.
  if (c.gameFile) WriteText(game / "TEXTURE.CFG", "0,2,0\n");  // spelt as a game copied from elsewhere may
  if (c.workingFile) WriteText(working / "texture.cfg", "0,3,0\n");
  const std::string own = "0,1,0\n";
  CarMappingTable table;
  // The car's own mapping is passed as a pointer to its text; null means the car has none.
  const MappingFound found = ReadCarMapping(table, {c.own ? &own : nullptr, game.path().string(), working.path()});
  EXPECT_EQ(found.origin, c.origin);
  EXPECT_EQ(table.GetMapping(0).texture, c.slotOfPosition0);
  EXPECT_TRUE(table.IsMapped(0));
  // Only a mapping taken from the game folder comes with no note.
  EXPECT_EQ(MappingNote(found).empty(), c.origin == MappingOrigin::GameFolder);
}

// Each case's name field names its test instance.
INSTANTIATE_TEST_SUITE_P(Sources, MappingRule,
                         testing::Values(RuleCase{"OwnBeforeAll", true, true, true, MappingOrigin::Own, 1},
                                         RuleCase{"GameBeforeWorking", false, true, true, MappingOrigin::GameFolder, 2},
                                         RuleCase{"WorkingWithoutGame", false, false, true,
                                                  MappingOrigin::WorkingFolder, 3},
                                         RuleCase{"BuiltInWithNoFile", false, false, false, MappingOrigin::BuiltIn, 0}),
                         [](const testing::TestParamInfo<RuleCase>& param) { return std::string(param.param.name); });

// A game file one byte longer than kLongestFile is passed over for the working folder's file,
// without being treated as an error.
TEST(MappingRule, AGameFileTooLongToReadFallsToTheNext) {
  ScratchFolder game;
  ScratchFolder working;
  WriteText(game / "texture.cfg", std::string(CarMappingTable::kLongestFile + 1, '#'));
  WriteText(working / "texture.cfg", "0,3,0\n");
  CarMappingTable table;
  EXPECT_EQ(ReadCarMapping(table, {nullptr, game.path().string(), working.path()}).origin,
            MappingOrigin::WorkingFolder);
}

// The own mapping sits beside the car, with ".cs3" replaced by ".texture.cfg". A missing file, or
// one over kLongestFile, reads as none.
TEST(OwnMapping, LivesBesideTheCarFileNamedForIt) {
  ScratchFolder dir;
  EXPECT_EQ(OwnMappingPath(dir / "new.cs3"), dir / "new.texture.cfg");
  EXPECT_FALSE(ReadOwnMapping(dir / "new.cs3"));
  WriteText(dir / "new.texture.cfg", "0,1,0\n");
  EXPECT_EQ(ReadOwnMapping(dir / "new.cs3"), "0,1,0\n");
  WriteText(dir / "new.texture.cfg", std::string(CarMappingTable::kLongestFile + 1, '#'));
  EXPECT_FALSE(ReadOwnMapping(dir / "new.cs3"));
}

}  // namespace
}  // namespace tavrel::test
