// Trace, files and game paths.
#include <fstream>

#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/GamePaths.h"
#include "base/Trace.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

TEST(Trace, FormatsIntoTheInstalledSinkAndIsSilentWithout) {
  std::string captured;
  // Every formatted line goes to the sink installed here, which appends it to captured.
  setTraceSink([&](const std::string& line) { captured += line; });
  trace("Offset1 = %d 0x%x\n", 94, 94);
  // An empty function removes the sink, so the next trace goes nowhere.
  setTraceSink({});
  trace("lost %d\n", 1);
  // 94 printed with %d and %x gives 94 and 0x5e; the second line is missing from the result.
  EXPECT_EQ(captured, "Offset1 = 94 0x5e\n");
}

TEST(Files, AtomicWriteReplacesTheTargetAndLeavesNoTemporaryFile) {
  ScratchFolder dir;
  const auto target = dir / "car.cs3";
  // The old file is longer than the new bytes, so a replacement that only overwrote them would
  // leave stray bytes behind.
  test::WriteBytes(target, {9, 9, 9, 9, 9});
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  ASSERT_TRUE(writeFileAtomically(target, bytes));
  EXPECT_EQ(test::ReadBytes(target), bytes);
  // Exactly one entry shows that no temporary file was left next to the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Files, FailedWriteReportsFailure) {
  ScratchFolder dir;
  EXPECT_FALSE(writeFileAtomically(dir / "missing-folder" / "car.cs3", std::vector<std::uint8_t>{1}));
  EXPECT_FALSE(readFile(dir / "nothing").has_value());
  // A folder has no file size, so the call returns an empty optional.
  EXPECT_FALSE(fileSize(dir.path()).has_value());
}

TEST(GamePaths, JoinsWithOneSeparatorAndNeverTwo) {
  EXPECT_EQ(GamePath("/games/zav", "zavjams/Main/Chassis3.jam").string(),
            test::NativePath("/games/zav/zavjams/Main/Chassis3.jam"));
  // A trailing separator on the game folder must not double when the executable name is added.
  EXPECT_EQ(ExecutablePath("/games/zav/").string(), test::NativePath("/games/zav/zav.exe"));
  // The default location, a Windows one, in the Wine prefix elsewhere.
  const std::string fromDefault = GamePath("c:\\zav\\", "zavjams/Main/Chassis3.jam").string();
  EXPECT_TRUE(fromDefault.ends_with(test::NativePath("zav/zavjams/Main/Chassis3.jam"))) << fromDefault;
  // Neither kind of doubled separator may appear where the Windows-style folder meets the relative
  // path.
  EXPECT_EQ(fromDefault.find("//"), std::string::npos) << fromDefault;
  EXPECT_EQ(fromDefault.find("\\\\"), std::string::npos) << fromDefault;
}

TEST(GamePaths, ResolvesOtherCaseSpellingsOfAnExistingGame) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir / "ZAVJAMS" / "LIVERIES");
  std::ofstream(dir / "ZAV.EXE") << "x";
  std::ofstream(dir / "ZAVJAMS" / "LIVERIES" / "ARROWS98.JAM") << "x";
  const std::string location = dir.path().string();
  // The same files (a file system that ignores case finds them as they are asked for).
  const auto sameFile = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    // The error_code form returns false for a path that does not exist instead of throwing.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
  };
  EXPECT_TRUE(sameFile(ExecutablePath(location), dir / "ZAV.EXE"));
  EXPECT_TRUE(
      sameFile(GamePath(location, "zavjams/Liveries/Arrows98.jam"), dir / "ZAVJAMS" / "LIVERIES" / "ARROWS98.JAM"));
  // A file that exists in no spelling keeps the path as formed, for the message.
  EXPECT_EQ(GamePath(location, "zavjams/Main/Chassis3.jam").string(),
            test::NativePath(location + "/zavjams/Main/Chassis3.jam"));
}

}  // namespace
}  // namespace tavrel
