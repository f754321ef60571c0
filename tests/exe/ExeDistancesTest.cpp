/*
 * Tests the reading and writing of two kinds of values in a sample executable: a block of four RCR
 * distances, whose offset depends on the patch level, and one trigger distance at a fixed offset.
 * Each test builds the file with BuildExe from a SampleExeRecipe, sometimes cut short or sized to
 * reach both levels. It then reads values back, or writes them and compares the whole file byte
 * for byte with what it held before. RecordingMessages collects what the player would be shown, so
 * each test checks both the returned result and the exact text and icon. A write is expected to
 * change only the bytes whose value differs, and to leave the file untouched when it fails.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "demo/ExeBuilder.h"
#include "exe/ExeDistances.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

// Each test gets a fresh scratch folder; exe names a file there that does not exist until BuildExe
// writes it, which AMissingExecutableIsReported depends on.
class ExeDistancesTest : public ::testing::Test {
 protected:
  ScratchFolder dir;
  std::filesystem::path exe = dir / "zav.exe";
  test::RecordingMessages messages;
};

TEST_F(ExeDistancesTest, TheBlockIsReadAtTheOffsetOfThePatchLevel) {
  for (int level : {0, 1, 7}) {
    SCOPED_TRACE(level);
    ExeRecipe recipe = SampleExeRecipe(level);
    // -1 and 0x12345678 check that signed values and all four bytes of each value come back
    // unchanged.
    recipe.rcrDistances = {3840, 7680, -1, 0x12345678};
    ASSERT_TRUE(BuildExe(exe, recipe));
    EXPECT_EQ(ReadRcrDistances(exe, RcrBlockOffset(level), messages), recipe.rcrDistances);
    // Reading at the other level's offset (1 for a level-0 file, 0 otherwise) must give four
    // zeros, so the sample puts the block only at its own level's place.
    EXPECT_EQ(ReadRcrDistances(exe, RcrBlockOffset(level == 0 ? 1 : 0), messages), (RcrDistances{0, 0, 0, 0}));
    // The trigger value sits at kTriggerOffset whatever the level, and the sample stores 3200
    // there.
    EXPECT_EQ(ReadTriggerDistance(exe, kTriggerOffset, messages), 3200);
  }
  // 0x530308 - 0x52EF68 = 0x13A0, which is the 5024-byte gap between the block's two places.
  EXPECT_EQ(RcrBlockOffset(0), 0x52EF68);
  EXPECT_EQ(RcrBlockOffset(7), 0x530308);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ExeDistancesTest, WritingChangesOnlyTheBytesOfTheValues) {
  ASSERT_TRUE(BuildExe(exe, SampleExeRecipe(1)));
  const auto before = *readFile(exe);
  // Writing back the four values the sample already holds is ok with zero writes, so an unchanged
  // block never touches the file.
  const PatchResult same = WriteRcrDistances(exe, 1, {3840, 7680, 3840, 7680}, messages);
  EXPECT_TRUE(same.ok);
  EXPECT_EQ(same.writes, 0u);

  // Only the second value changes, from 7680 (0x00001E00) to -1 (0xFFFFFFFF); none of its four
  // bytes match, so all four count as changed.
  const PatchResult changed = WriteRcrDistances(exe, 1, {3840, -1, 3840, 7680}, messages);
  EXPECT_EQ(changed.bytesChanged, 4u);
  EXPECT_TRUE(WriteTriggerDistance(exe, kTriggerOffset, 10000, messages).ok);
  // Expected image: the first contents with just the second block value (offset + 4) and the
  // trigger value written in; any other changed byte fails the comparison.
  auto expected = before;
  writeU32(expected, RcrBlockOffset(1) + 4, 0xFFFFFFFF);
  writeU32(expected, kTriggerOffset, 10000);
  EXPECT_EQ(*readFile(exe), expected);
  EXPECT_EQ(ReadTriggerDistance(exe, kTriggerOffset, messages), 10000);
  EXPECT_TRUE(messages.shown.empty());
}

// The dialogs show 0 for a value the file ends before; the values tell it apart.
TEST_F(ExeDistancesTest, AFileTooShortReadsZerosAndIsNotWritten) {
  ExeRecipe recipe = SampleExeRecipe(0);
  recipe.size = static_cast<std::uint64_t>(RcrBlockOffset(0)) + 6;  // the first value and half the second
  ASSERT_TRUE(BuildExe(exe, recipe));
  // The second value is cut after two bytes and reads as 0, not as a partial number; the last two
  // lie wholly past the end.
  EXPECT_EQ(ReadRcrDistances(exe, RcrBlockOffset(0), messages), (RcrDistances{3840, 0, 0, 0}));
  // ReadRcrValues marks each value as found or not, which separates a missing value from a stored
  // zero.
  const auto values = ReadRcrValues(exe, RcrBlockOffset(0), messages);
  ASSERT_TRUE(values);
  EXPECT_TRUE((*values)[0].found);
  EXPECT_FALSE((*values)[1].found);
  // The trigger still reads 3200, so its offset lies within the first RcrBlockOffset(0) + 6 bytes.
  EXPECT_EQ(ReadTriggerDistance(exe, kTriggerOffset, messages), 3200);
  const auto before = *readFile(exe);
  // A write needs the whole block inside the file; here it fails as NotReachable and the two bytes
  // that are there stay as they were.
  const PatchResult rcr = WriteRcrDistances(exe, 0, {1, 2, 3, 4}, messages);
  EXPECT_FALSE(rcr.ok);
  EXPECT_EQ(rcr.failure, PatchFailure::NotReachable);
  EXPECT_EQ(*readFile(exe), before);
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Failed to find RCR Distance Data"});

  // The file now ends two bytes into the trigger value, so it reads 0 and is reported as not
  // found.
  recipe.size = static_cast<std::uint64_t>(kTriggerOffset) + 2;
  ASSERT_TRUE(BuildExe(exe, recipe));
  EXPECT_EQ(ReadTriggerDistance(exe, kTriggerOffset, messages), 0);
  EXPECT_FALSE(ReadTriggerValue(exe, kTriggerOffset, messages)->found);
  const PatchResult trigger = WriteTriggerDistance(exe, kTriggerOffset, 5, messages);
  EXPECT_FALSE(trigger.ok);
  EXPECT_EQ(trigger.failure, PatchFailure::NotReachable);
  EXPECT_EQ(messages.texts().back(), "Failed to find RCR Trigger Data");
}

// The block lies 5024 bytes apart at the two levels; written at the wrong one it
// would land in whatever the game keeps there. The car of the level shows it.
TEST_F(ExeDistancesTest, TheBlockIsNotWrittenWithoutTheCarOfThePatchLevel) {
  for (const auto& [built, patched] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{0, 7}}) {
    SCOPED_TRACE(testing::Message() << "built " << built << " patched " << patched);
    ExeRecipe recipe = SampleExeRecipe(built);
    // kWholeImagesSize reaches every position of both levels, so the refusal comes from the
    // missing car, not from the end of the file.
    recipe.size = kWholeImagesSize;
    ASSERT_TRUE(BuildExe(exe, recipe));
    const auto before = *readFile(exe);
    messages.shown.clear();
    const PatchResult result = WriteRcrDistances(exe, patched, {1, 2, 3, 4}, messages);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, PatchFailure::WrongPlace);
    EXPECT_EQ(messages.shown,
              (std::vector<test::Message>{{test::WrongLevelMessage("car", patched, built), Icon::Stop}}));
    EXPECT_EQ(*readFile(exe), before);
  }
}

// The trigger dialog stays open when the executable cannot be opened for update,
// but closes when it is too short for the value: the failure tells which.
TEST_F(ExeDistancesTest, AMissingExecutableIsReported) {
  // With no file, both reads give nullopt rather than zeros.
  EXPECT_EQ(ReadRcrDistances(exe, RcrBlockOffset(0), messages), std::nullopt);
  EXPECT_EQ(ReadTriggerValue(exe, kTriggerOffset, messages), std::nullopt);
  const PatchResult result = WriteTriggerDistance(exe, kTriggerOffset, 0, messages);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.failure, PatchFailure::CannotOpen);
  const test::Message expected{"Cannot find ZAV.EXE  at path=\"" + exe.string() + "\" or (ZAV.EXE may be read only!)",
                               Icon::Stop};
  // The two reads and the write each show the same Stop message once.
  EXPECT_EQ(messages.shown, std::vector<test::Message>(3, expected));
  // A failed write does not create the executable.
  EXPECT_FALSE(std::filesystem::exists(exe));
}

}  // namespace
}  // namespace tavrel
