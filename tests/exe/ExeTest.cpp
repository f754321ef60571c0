/*
 * Tests importing a car, its named parts and its cameras from a sample executable, and patching
 * them back. Each test builds zav.exe from an ExeRecipe in a scratch folder and imports it with
 * ImportFromExe at the ExePositions of a patch level. It may then read the cameras, edit fields
 * and call a Patch function, and it compares the file byte for byte with its earlier contents and
 * the RecordingMessages with the exact texts and icons. A patch is expected to write only changed
 * bytes and to back up the executable under its own name before the first change. It is also
 * expected to refuse shapes that failed the magic check or lie where the patch level puts none,
 * and to leave the file untouched whenever it refuses. PatchFilesTest starts from a car already
 * imported with its cameras, for patches made from saved files.
 */
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>

#include <gtest/gtest.h>

#include "base/Backup.h"
#include "base/Files.h"
#include "demo/ExeBuilder.h"
#include "exe/ExeImport.h"
#include "exe/ExePatch.h"
#include "shape/CameraFile.h"
#include "shape/ShapeCheck.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

using test::Message;
using test::WrongLevelMessage;

// Image offset of a field of a sample shape's point record.
std::int64_t pointField(ShapeKind kind, int point, int field) {
  const ShapeRecipe recipe = SampleShapeRecipe(kind);
  const ShapeHeader header = ShapeHeaderFor(recipe);
  // Point records are 16 bytes of four 4-byte fields after the table start taken from the sample's
  // header; e.g. point 0, field 1 (the y that the tests below change) lies 4 bytes past the table
  // start.
  return header.OffsetOf(header.pointsBegin, recipe.tableOffset) + 16 * point + 4 * field;
}

// Build and Import report a failed build or a null import through EXPECT; Import reads at level
// 0's positions unless told otherwise.
class ExeTest : public ::testing::Test {
 protected:
  std::filesystem::path Build(const ExeRecipe& recipe) {
    EXPECT_TRUE(BuildExe(exe, recipe));
    return exe;
  }
  std::unique_ptr<Shape> Import(const ExePositions& positions = kOriginalPositions) {
    auto car = ImportFromExe(exe, positions, messages);
    EXPECT_NE(car, nullptr);
    return car;
  }

  ScratchFolder dir;
  std::filesystem::path exe = dir / "zav.exe";
  test::RecordingMessages messages;
};

TEST_F(ExeTest, ImportReadsTheCarAndItsNamedPartsAtTheirPositions) {
  Build(SampleExeRecipe(0));
  const auto car = Import();
  EXPECT_TRUE(messages.shown.empty()) << messages.texts().front();
  // Each shape is paired with its kind, used to look up the recipe it was built from, and with the
  // name the import gives it.
  const std::pair<const Shape*, std::pair<ShapeKind, const char*>> shapes[] = {
      {car.get(), {ShapeKind::Car, "Import From Exe"}},
      {car->m_Wheel.get(), {ShapeKind::Wheel, "Wheel"}},
      {car->m_Helmet.get(), {ShapeKind::Helmet, "Helmet"}},
      {car->m_Cockpit.get(), {ShapeKind::Cockpit, "Cockpit"}},
      {car->m_SteeringWheel.get(), {ShapeKind::SteeringWheel, "Steering Wheel"}},
  };
  for (const auto& [shape, expected] : shapes) {
    SCOPED_TRACE(expected.second);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetName(), expected.second);
    EXPECT_EQ(shape->m_Valid, 1);
    const ShapeRecipe recipe = SampleShapeRecipe(expected.first);
    ASSERT_EQ(shape->m_PointCount, 3);
    EXPECT_EQ(shape->m_Points[1].m_Y, recipe.points[1][1]);
    // The imported x is the negative of the recipe's, while y comes back as stored.
    EXPECT_EQ(shape->m_Points[0].m_X, -recipe.points[0][0]);
    EXPECT_EQ(shape->m_DataValues[0].m_Value, recipe.dataValues[0]);
  }
}

TEST_F(ExeTest, PatchLevelZeroUsesTheFirstPositionsAndEveryOtherLevelTheSecond) {
  struct Case {
    int built;
    int read;
    bool valid;
  };
  // Level 7 read at level 1's positions is valid, while 1 read at 0's, or 0 at 7's, gives invalid
  // shapes.
  for (const Case c :
       {Case{0, 0, true}, Case{1, 1, true}, Case{7, 7, true}, Case{7, 1, true}, Case{1, 0, false}, Case{0, 7, false}}) {
    SCOPED_TRACE(testing::Message() << "built " << c.built << " read " << c.read);
    messages.shown.clear();
    ExeRecipe recipe = SampleExeRecipe(c.built);
    recipe.size = kWholeImagesSize;  // every position of both levels lies inside
    Build(recipe);
    const auto car = Import(PositionsForPatchLevel(c.read));
    EXPECT_EQ(car->m_Valid, c.valid ? 1 : 0);
    EXPECT_EQ(car->m_Helmet->m_Valid, c.valid ? 1 : 0);
    EXPECT_EQ(ReadCamerasFromExe(*car, exe, PositionsForPatchLevel(c.read), messages), true);
    // Cameras read at the wrong level's place still return true, but their records hold zeros
    // instead of the sample's X of 10.
    EXPECT_EQ(car->m_Cameras[0].m_Record.X, c.valid ? 10 : 0);
  }
  EXPECT_EQ(kPatchedPositions.car - kOriginalPositions.car, 5524);
  EXPECT_EQ(kPatchedPositions.cameras - kOriginalPositions.cameras, 5528);
}

TEST_F(ExeTest, CamerasAreReadLoadedWithOwnerAndDegrees) {
  Build(SampleExeRecipe(1));
  const auto car = Import(kPatchedPositions);
  ASSERT_TRUE(ReadCamerasFromExe(*car, exe, kPatchedPositions, messages));
  // For the sample, camera i gives a direction of 10*(i+1) degrees and a pitch of -(i+1); e.g.
  // camera 2 gives 30 and -3.
  for (int i = 0; i < 9; ++i) {
    const Camera& camera = car->m_Cameras[static_cast<std::size_t>(i)];
    EXPECT_EQ(camera.m_Record, SampleExeRecipe(1).cameras[static_cast<std::size_t>(i)]);
    EXPECT_EQ(camera.m_Loaded, 1);
    EXPECT_EQ(camera.m_Owner, car.get());
    EXPECT_EQ(camera.m_DirectionDeg, 10 * (i + 1));
    EXPECT_EQ(camera.m_PitchDeg, -(i + 1));
  }
}

TEST_F(ExeTest, AMissingExecutableIsReportedWithTheStopIcon) {
  const std::string expected = "Cannot find ZAV.EXE  at path=\"" + exe.string() + "\" or (ZAV.EXE may be read only!)";
  EXPECT_EQ(ImportFromExe(exe, kOriginalPositions, messages), nullptr);
  Shape car;
  EXPECT_FALSE(ReadCamerasFromExe(car, exe, kOriginalPositions, messages));
  EXPECT_FALSE(PatchCameras(exe, car, kOriginalPositions, messages).ok);
  // One Stop message for each of the three calls, and none of them creates the file.
  EXPECT_EQ(messages.shown, std::vector<Message>(3, Message{expected, Icon::Stop}));
  EXPECT_FALSE(std::filesystem::exists(exe));
}

TEST_F(ExeTest, AFolderInPlaceOfTheExecutableIsMissing) {
  std::filesystem::create_directory(exe);
  // A folder at the executable's path counts as missing for import and patch alike; the second
  // message is the patch's.
  EXPECT_EQ(ImportFromExe(exe, kOriginalPositions, messages), nullptr);
  auto car = test::DecodedCar(SampleShapeRecipe(ShapeKind::Car));
  EXPECT_FALSE(PatchCar(exe, *car, kOriginalPositions, messages).ok);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1].text.rfind("Cannot find ZAV.EXE  at path=", 0), 0u);
}

TEST_F(ExeTest, AReadOnlyExecutableImportsButIsNotPatched) {
  Build(SampleExeRecipe(0));
  auto car = Import();
  // Owner and group may only read, so an import still succeeds.
  std::filesystem::permissions(exe, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  EXPECT_EQ(Import()->m_Valid, 1);
  // If this process can still open the file for writing, the refusal cannot be seen and the test
  // stops here.
  if (std::ofstream(exe, std::ios::binary | std::ios::app)) GTEST_SKIP() << "this user writes to read-only files";
  car->m_Points[0].m_Y += 1;
  const PatchResult result = PatchCar(exe, *car, kOriginalPositions, messages);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(messages.shown,
            (std::vector<Message>{
                {"Cannot find ZAV.EXE  at path=\"" + exe.string() + "\" or (ZAV.EXE may be read only!)", Icon::Stop}}));
}

TEST_F(ExeTest, AFileEndingEarlyReadsWhatIsThereAndReportsWhatIsNot) {
  ExeRecipe recipe = SampleExeRecipe(0);
  // The file ends 100 bytes into the helmet image, leaving the wheel wholly outside.
  recipe.size = static_cast<std::uint64_t>(kOriginalPositions.helmet) + 100;  // ends within the helmet
  Build(recipe);
  const auto car = Import();
  // Only the wheel is reported; the helmet, which starts inside the file, is read in part without
  // a message.
  EXPECT_EQ(messages.texts(), std::vector<std::string>{"Failed to find Wheel Data"});
  EXPECT_EQ(car->m_Wheel->m_Valid, 0);
  EXPECT_EQ(car->m_Valid, 1);
  const Shape& helmet = *car->m_Helmet;
  // The helmet's image holds the 100 bytes the file has and zeros after them.
  EXPECT_TRUE(std::equal(helmet.m_Image.begin(), helmet.m_Image.begin() + 100, recipe.helmet.begin()));
  EXPECT_TRUE(std::all_of(helmet.m_Image.begin() + 100, helmet.m_Image.end(), [](auto b) { return b == 0; }));

  // The camera table lies past the end, so reading fails and camera 0 stays unloaded.
  EXPECT_FALSE(ReadCamerasFromExe(*car, exe, kOriginalPositions, messages));
  EXPECT_EQ(messages.texts().back(), "Failed to find Camera Data");
  EXPECT_EQ(car->m_Cameras[0].m_Loaded, 0);

  // A patch region that the file does not hold whole is not written at all.
  const auto before = *readFile(exe);
  car->m_Helmet->m_Points[0].m_Y += 1;
  // The helmet's patch region is not wholly inside the file, so the patch fails with "Failed to
  // find Object Data" before writing anything.
  EXPECT_FALSE(
      PatchPartOfKind(exe, *car->m_Helmet, *FindPartFileKind(ShapeKind::Helmet), kOriginalPositions, messages).ok);
  EXPECT_EQ(messages.texts().back(), "Failed to find Object Data");
  EXPECT_EQ(*readFile(exe), before);
}

TEST_F(ExeTest, ATruncatedCameraTableFillsTheRecordsItHolds) {
  ExeRecipe recipe = SampleExeRecipe(0);
  // Camera records are 20 bytes, so 30 bytes hold record 0 whole and the first 10 bytes of record
  // 1: its Pitch lies within them and its Detail1 past them.
  recipe.size = static_cast<std::uint64_t>(kOriginalPositions.cameras) + 30;
  Build(recipe);
  const auto car = Import();
  ASSERT_TRUE(ReadCamerasFromExe(*car, exe, kOriginalPositions, messages));
  EXPECT_EQ(car->m_Cameras[0].m_Record, recipe.cameras[0]);
  EXPECT_EQ(car->m_Cameras[1].m_Record.Detail1, 0);  // beyond the file's end
  EXPECT_EQ(car->m_Cameras[1].m_Record.Pitch, recipe.cameras[1].Pitch);
  // All nine cameras are still marked loaded, even those wholly past the end.
  EXPECT_EQ(car->m_Cameras[8].m_Loaded, 1);
}

// Every patch of a level-1 car just imported is ok with zero writes and zero changed bytes, so no
// backup is made.
TEST_F(ExeTest, PatchingWhatWasImportedWritesNothing) {
  Build(SampleExeRecipe(1));
  const auto before = *readFile(exe);
  auto car = Import(kPatchedPositions);
  ASSERT_TRUE(ReadCamerasFromExe(*car, exe, kPatchedPositions, messages));
  std::vector<PatchResult> results = {PatchCar(exe, *car, kPatchedPositions, messages),
                                      PatchCameras(exe, *car, kPatchedPositions, messages)};
  for (const PartFileKind& kind : kPartFileKinds)
    results.push_back(PatchPartOfKind(exe, *kind.PartOf(*car), kind, kPatchedPositions, messages));
  for (const PatchResult& result : results) {
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.writes, 0u);
    EXPECT_EQ(result.bytesChanged, 0u);
  }
  // The cameras end without a completion message.
  EXPECT_EQ(messages.texts(), std::vector<std::string>(5, "Finished Patching ZAV.EXE"));
  EXPECT_EQ(*readFile(exe), before);
  EXPECT_FALSE(std::filesystem::exists(dir / "zav.exe.bak"));
}

TEST_F(ExeTest, AChangedPointWritesOnlyItsChangedBytesOneWritePerRun) {
  struct Case {
    std::int32_t y;
    std::size_t writes;
    std::vector<int> changedBytes;  // of the 32-bit value, little-endian order
  };
  // The sample's y is 200 (C8 00 00 00).
  for (const Case& c :
       {Case{201, 1, {0}}, Case{200 + 0x100, 1, {1}}, Case{0x010000C9, 2, {0, 3}}, Case{-1, 1, {0, 1, 2, 3}}}) {
    SCOPED_TRACE(c.y);
    Build(SampleExeRecipe(0));
    // Removing the backup lets each case make a fresh one equal to this build's bytes.
    std::filesystem::remove(dir / "zav.exe.bak");
    const auto before = *readFile(exe);
    auto car = Import();
    car->m_Points[0].m_Y = c.y;
    const PatchResult result = PatchCar(exe, *car, kOriginalPositions, messages);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.writes, c.writes);
    EXPECT_EQ(result.bytesChanged, c.changedBytes.size());
    std::vector<std::size_t> expected;
    for (int byte : c.changedBytes)
      expected.push_back(static_cast<std::size_t>(kOriginalPositions.car + pointField(ShapeKind::Car, 0, 1) + byte));
    EXPECT_EQ(test::ChangedOffsets(before, *readFile(exe)), expected);
    EXPECT_EQ(*readFile(dir / "zav.exe.bak"), before);
    EXPECT_EQ(messages.texts().back(), "Finished Patching ZAV.EXE");
  }
}

TEST_F(ExeTest, TheBackupKeepsTheFirstOriginal) {
  Build(SampleExeRecipe(0));
  const auto original = *readFile(exe);
  auto car = Import();
  // Two patches in a row; the backup holds the file as it was before the first of them, not
  // between them.
  for (int y : {1, 2}) {
    car->m_Points[0].m_Y = y;
    ASSERT_TRUE(PatchCar(exe, *car, kOriginalPositions, messages).ok);
  }
  EXPECT_EQ(*readFile(dir / "zav.exe.bak"), original);

  // A backup the player already has is never replaced.
  std::vector<std::uint8_t> players(original.size(), 0x5A);
  test::WriteBytes(dir / "zav.exe.bak", players);
  car->m_Points[0].m_Y = 3;
  ASSERT_TRUE(PatchCar(exe, *car, kOriginalPositions, messages).ok);
  EXPECT_EQ(*readFile(dir / "zav.exe.bak"), players);
}

TEST_F(ExeTest, EachExecutableHasABackupOfItsOwnName) {
  const std::filesystem::path other = dir / "ZAV-copy.EXE";
  Build(SampleExeRecipe(0));
  std::filesystem::copy_file(exe, other);
  const auto original = *readFile(exe);
  for (const std::filesystem::path& path : {exe, other}) {
    auto car = ImportFromExe(path, kOriginalPositions, messages);
    car->m_Points[0].m_Y += 1;
    ASSERT_TRUE(PatchCar(path, *car, kOriginalPositions, messages).ok) << path;
  }
  // The backup's name is the executable's whole file name, case kept, with ".bak" after it.
  EXPECT_EQ(BackupPath(other), dir / "ZAV-copy.EXE.bak");
  EXPECT_EQ(*readFile(dir / "zav.exe.bak"), original);
  EXPECT_EQ(*readFile(dir / "ZAV-copy.EXE.bak"), original);
  // Nothing is left under a temporary name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

// Only a regular file of the executable's size can be a copy of it; anything
// else in the backup's place would leave the player without their original.
TEST_F(ExeTest, SomethingElseInTheBackupsPlaceStopsThePatch) {
  const std::filesystem::path backup = dir / "zav.exe.bak";
  // An empty file, three bytes, one byte more than the executable, and a folder; each is refused.
  std::vector<std::function<void()>> makes = {
      [&] { test::WriteBytes(backup, {}); },
      [&] {
        test::WriteBytes(backup, {1, 2, 3});
      },
      [&] { test::WriteBytes(backup, std::vector<std::uint8_t>(*fileSize(exe) + 1, 0)); },
      [&] { std::filesystem::create_directory(backup); },
  };
  if (!test::kOnWindows) {  // where a program may make a symbolic link
    // A symbolic link to an exact copy is refused too, even though its contents match.
    makes.emplace_back([&] {
      std::filesystem::copy_file(exe, dir / "elsewhere");
      std::filesystem::create_symlink(dir / "elsewhere", backup);
    });
  }
  for (std::size_t i = 0; i < makes.size(); ++i) {
    SCOPED_TRACE(i);
    Build(SampleExeRecipe(0));
    std::filesystem::remove_all(backup);
    // Each case clears what the one before left at the backup's name and at "elsewhere".
    std::filesystem::remove(dir / "elsewhere");
    makes[i]();
    const auto before = *readFile(exe);
    auto car = Import();
    car->m_Points[0].m_Y += 1;
    messages.shown.clear();
    const PatchResult result = PatchCar(exe, *car, kOriginalPositions, messages);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.failure, PatchFailure::NoBackup);
    EXPECT_EQ(*readFile(exe), before);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].icon, Icon::Stop);
    EXPECT_EQ(messages.shown[0].text.rfind("\"" + backup.string() + "\" is not a backup of zav.exe", 0), 0u)
        << messages.shown[0].text;
  }
}

// A patch holds the executable locked from its first read to its last
// read-back, so no other patch reads it half written or backs up patched bytes.
TEST_F(ExeTest, APatchWaitsForTheOneUnderWay) {
  Build(SampleExeRecipe(0));
  const auto original = *readFile(exe);
  auto car = Import();
  car->m_Points[0].m_Y += 1;
  // Opening the executable for update holds the lock that a patch also takes.
  auto held = ExeFile::Open(exe, ExeFile::Mode::Update, messages);
  ASSERT_TRUE(held);
  auto patch = std::async(std::launch::async, [&] { return PatchCar(exe, *car, kOriginalPositions, messages); });
  // After 300 ms the patch has not finished, and neither the file nor a backup has changed.
  EXPECT_EQ(patch.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  EXPECT_EQ(*readFile(exe), original);
  EXPECT_FALSE(std::filesystem::exists(dir / "zav.exe.bak"));
  // Releasing the lock lets the patch go on; its backup holds the unpatched bytes.
  held.reset();
  EXPECT_TRUE(patch.get().ok);
  EXPECT_EQ(*readFile(dir / "zav.exe.bak"), original);
}

TEST_F(ExeTest, NothingIsPatchedWhenTheBackupCannotBeMade) {
  Build(SampleExeRecipe(0));
  const auto before = *readFile(exe);
  auto car = Import();
  // The copy is made under this temporary name first; a folder there stops it,
  // even for root.
  std::filesystem::path temporary = dir / "zav.exe.bak";
  // The temporary name carries this process's id, so the test computes the same name.
  temporary += ".tavrel-" + std::to_string(::getpid()) + ".tmp";
  // A folder with something inside cannot be replaced by the copy.
  std::filesystem::create_directories(temporary / "inside");
  car->m_Points[0].m_Y += 1;
  const PatchResult result = PatchCar(exe, *car, kOriginalPositions, messages);
  EXPECT_FALSE(result.ok);
  // Refused with zero writes; the executable is unchanged and no backup is left behind.
  EXPECT_EQ(result.writes, 0u);
  EXPECT_EQ(*readFile(exe), before);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].icon, Icon::Stop);
  EXPECT_EQ(messages.shown[0].text.rfind(
                "Cannot make the backup copy \"" + (dir / "zav.exe.bak").string() + "\" of zav.exe", 0),
            0u);
  EXPECT_FALSE(std::filesystem::exists(dir / "zav.exe.bak"));
}

TEST_F(ExeTest, AShapeThatFailedTheMagicCheckIsNeverPatched) {
  ExeRecipe recipe = SampleExeRecipe(0);
  // Four bytes replace the car image, so the import marks the car invalid.
  recipe.car = {1, 2, 3, 4};
  Build(recipe);
  const auto before = *readFile(exe);
  auto car = Import();
  ASSERT_EQ(car->m_Valid, 0);
  messages.shown.clear();
  const PatchResult result = PatchCar(exe, *car, kOriginalPositions, messages);
  EXPECT_FALSE(result.ok);
  // The message passes on the check's reason and states that nothing was written.
  EXPECT_EQ(messages.shown,
            (std::vector<Message>{
                {"Cannot patch \"Import From Exe\" into ZAV.EXE: Bad magic number 201 in the shape image. Nothing was "
                 "written.",
                 Icon::Stop}}));
  EXPECT_EQ(*readFile(exe), before);
}

// A shape written where the patch level puts none would overwrite whatever the
// game keeps there; the cameras are found with the car of the same level.
TEST_F(ExeTest, NothingIsWrittenWhereThePatchLevelPutsNoShape) {
  struct Case {
    int built;
    int patched;
  };
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{0, 7}}) {
    SCOPED_TRACE(testing::Message() << "built " << c.built << " patched " << c.patched);
    ExeRecipe recipe = SampleExeRecipe(c.built);
    recipe.size = kWholeImagesSize;  // every position of both levels lies inside
    Build(recipe);
    const auto before = *readFile(exe);
    auto car = Import(PositionsForPatchLevel(c.built));
    ASSERT_TRUE(ReadCamerasFromExe(*car, exe, PositionsForPatchLevel(c.built), messages));
    const ExePositions wrong = PositionsForPatchLevel(c.patched);
    // Six patches per pairing: the car, the cameras and the four named parts; each must fail as
    // WrongPlace with a message naming that part.
    std::vector<std::pair<std::string, std::function<PatchResult()>>> patches = {
        {"car", [&] { return PatchCar(exe, *car, wrong, messages); }},
        {"car", [&] { return PatchCameras(exe, *car, wrong, messages); }},
    };
    const std::pair<ShapeKind, const char*> parts[] = {{ShapeKind::Helmet, "helmet"},
                                                       {ShapeKind::Cockpit, "cockpit"},
                                                       {ShapeKind::Wheel, "wheel"},
                                                       {ShapeKind::SteeringWheel, "steering wheel"}};
    for (const auto& [kind, name] : parts) {
      const PartFileKind& partKind = *FindPartFileKind(kind);
      patches.push_back(
          {name, [&] { return PatchPartOfKind(exe, *partKind.PartOf(*car), partKind, wrong, messages); }});
    }
    for (const auto& [name, patch] : patches) {
      messages.shown.clear();
      const PatchResult result = patch();
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.failure, PatchFailure::WrongPlace);
      EXPECT_EQ(messages.shown, (std::vector<Message>{{WrongLevelMessage(name, c.patched, c.built), Icon::Stop}}));
    }
    EXPECT_EQ(*readFile(exe), before);
    // Nothing was written, so no backup was made either.
    EXPECT_FALSE(std::filesystem::exists(dir / "zav.exe.bak"));
  }
}

// Opens the file for reading and writing so the bytes overwrite in place without truncating; the
// file must already exist.
void writeAt(const std::filesystem::path& path, std::int64_t position, ByteView bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(position);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Two bytes that begin like a car at the other level's place are not a car: the
// patch is refused naming the level whose car is whole. A car that is not whole
// at its own place, with none whole at the other, is the player's to mend.
TEST_F(ExeTest, ThePatchLevelIsJudgedByAWholeCar) {
  constexpr std::array<std::uint8_t, 2> kCarMagic = {0x02, 0x80};
  for (const int built : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "built " << built);
    ExeRecipe recipe = SampleExeRecipe(built);
    recipe.size = kWholeImagesSize;
    Build(recipe);
    const int planted = OtherPatchLevel(built);
    // Only the car's leading two bytes are planted at the other level's place, so HoldsWholeCarAt
    // must check more than those bytes to reject it.
    writeAt(exe, PositionsForPatchLevel(planted).car, kCarMagic);
    ASSERT_TRUE(HoldsWholeCarAt(exe, PositionsForPatchLevel(built)));
    EXPECT_FALSE(HoldsWholeCarAt(exe, PositionsForPatchLevel(planted)));
    const auto before = *readFile(exe);
    auto car = Import(PositionsForPatchLevel(built));
    car->m_Points[0].m_X += 5;
    messages.shown.clear();
    // Patching at the planted level is refused, and the message names the level whose car is
    // whole.
    EXPECT_EQ(PatchCar(exe, *car, PositionsForPatchLevel(planted), messages).failure, PatchFailure::WrongPlace);
    EXPECT_EQ(messages.shown, (std::vector<Message>{{WrongLevelMessage("car", planted, built), Icon::Stop}}));
    EXPECT_EQ(*readFile(exe), before);
  }

  Build(SampleExeRecipe(0));
  auto car = Import();
  const ShapeHeader header = *car->m_Header;
  std::array<std::uint8_t, 4> pointsInTheHeader{};
  // The header's points field is made to point inside the header, so the level-0 car is no longer
  // whole and no level has a whole car.
  writeU32(pointsInTheHeader, 0, header.scaleBegin - 84);  // image offset 10
  writeAt(exe, kOriginalPositions.car + 16, pointsInTheHeader);
  ASSERT_FALSE(HoldsWholeCarAt(exe, kOriginalPositions));
  // The car was imported before the damage, so its patch writes its own header back and the car is
  // whole again.
  EXPECT_TRUE(PatchCar(exe, *car, kOriginalPositions, messages).ok);
  EXPECT_TRUE(HoldsWholeCarAt(exe, kOriginalPositions));
}

TEST_F(ExeTest, EachLoadedCameraIsWrittenInItsOwnSlot) {
  Build(SampleExeRecipe(0));
  const auto before = *readFile(exe);
  auto car = Import();
  // Before ReadCamerasFromExe no camera is loaded, so nothing is written.
  EXPECT_EQ(PatchCameras(exe, *car, kOriginalPositions, messages).writes, 0u);  // none loaded yet

  ASSERT_TRUE(ReadCamerasFromExe(*car, exe, kOriginalPositions, messages));
  CameraRecord changed = car->m_Cameras[2].m_Record;
  changed.X = 0x7777;
  car->m_Cameras[2].SetRecord(changed);
  car->m_Cameras[1].m_Loaded = 0;
  // Camera 1 is cleared but unloaded, so it is skipped; only camera 2 is written, in one write.
  car->m_Cameras[1].SetRecord({});  // unloaded: its slot keeps the executable's bytes
  const PatchResult result = PatchCameras(exe, *car, kOriginalPositions, messages);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.writes, 1u);
  const auto slot = static_cast<std::size_t>(kOriginalPositions.cameras) + 2 * 20;
  // Records are 20 bytes, so slot 2 starts 40 bytes in; X's change to 0x7777 alters just its first
  // two bytes.
  EXPECT_EQ(test::ChangedOffsets(before, *readFile(exe)), (std::vector<std::size_t>{slot, slot + 1}));
  EXPECT_TRUE(messages.shown.empty());
}

// Patching files: the car imported, edited and saved as files first.
class PatchFilesTest : public ExeTest {
 protected:
  void SetUp() override {
    Build(SampleExeRecipe(0));
    car = Import();
    // The car and its cameras are loaded so that the files saved from them hold real content.
    ASSERT_TRUE(ReadCamerasFromExe(*car, exe, kOriginalPositions, messages));
  }
  std::unique_ptr<Shape> car;
};

// The files of a patch of several items are all read and checked before the
// first byte is written: one unusable file, and nothing is patched.
TEST_F(PatchFilesTest, PatchingFilesRefusesAllForOneOfTheWrongSizeOrAnEmptyCameraFile) {
  car->m_Points[0].m_Y += 1;
  // The changed y is written back into the car's image before the car is saved as car.cs3.
  EXPECT_TRUE(car->WriteBack(tableOffset(ShapeKind::Car)));
  ASSERT_TRUE(car->SaveShapeFile(dir / "car.cs3", messages));
  ASSERT_TRUE(WritePartFile(dir / "wheel.ty3", *car->m_Wheel, *FindPartFileKind(ShapeKind::Wheel), messages));
  test::WriteBytes(dir / "helmet.ch3", {});
  test::WriteBytes(dir / "one.st3", {0x03});
  test::WriteBytes(dir / "empty.cam", {});
  ASSERT_TRUE(SaveCameras(dir / "cameras.cam", *car, messages));
  const auto before = *readFile(exe);
  const auto path = [&](const char* name) { return (dir / name).string(); };
  // Every case starts from the valid car file and sets one other item, so each patch has exactly
  // two items.
  const auto withCar = [&](auto fill) {
    ExePatchFiles files;
    files.car = dir / "car.cs3";
    fill(files);
    return files;
  };
  struct Case {
    ExePatchFiles files;
    Message message;
  };
  const Case cases[] = {
      {withCar([&](ExePatchFiles& f) { f.parts[0] = dir / "wheel.ty3"; }),
       {"\"" + path("wheel.ty3") +
            "\" is 27764 bytes long, but a Helmet part file is 7764 bytes long, so it was not read",
        Icon::Warning}},
      {withCar([&](ExePatchFiles& f) { f.parts[0] = dir / "helmet.ch3"; }),
       {"\"" + path("helmet.ch3") + "\" is 0 bytes long, but a Helmet part file is 7764 bytes long, so it was not read",
        Icon::Warning}},
      {withCar([&](ExePatchFiles& f) { f.parts[3] = dir / "one.st3"; }),
       {"\"" + path("one.st3") +
            "\" is 1 bytes long, but a Steering Wheel part file is 496 bytes long, so it was not "
            "read",
        Icon::Warning}},
      {withCar([&](ExePatchFiles& f) { f.cameras = dir / "empty.cam"; }),
       {"\"" + path("empty.cam") + "\" is 0 bytes long, but a camera file is 180 bytes long, so it was not read",
        Icon::Warning}},
      {withCar([&](ExePatchFiles& f) {
         // A wheel part file given as the car is refused by its size even when the camera file
         // beside it is valid.
         f.car = dir / "wheel.ty3";
         f.cameras = dir / "cameras.cam";
       }),
       {"\"" + path("wheel.ty3") +
            "\" is 27764 bytes long, but a car shape file is 133952 bytes long, so it was not "
            "read",
        Icon::Warning}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.text);
    messages.shown.clear();
    const auto steps = PatchFilesIntoExe(exe, c.files, kOriginalPositions, messages);
    // Each of the two steps fails as InvalidSource, the valid car file too, and only one Warning
    // is shown.
    EXPECT_EQ(steps.size(), 2u);
    for (const ExportStep& step : steps) EXPECT_EQ(step.result.failure, PatchFailure::InvalidSource) << step.item;
    EXPECT_EQ(messages.shown, std::vector<Message>{c.message});
    EXPECT_EQ(*readFile(exe), before);
  }
  // No case wrote a byte, so no backup was ever made.
  EXPECT_FALSE(std::filesystem::exists(dir / "zav.exe.bak"));
}

}  // namespace
}  // namespace tavrel
