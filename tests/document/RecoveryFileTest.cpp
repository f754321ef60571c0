// The recovery file: a car, its parts, cameras and own mapping come back byte
// for byte, a file of the version before is read, and a file that is not whole
// gives nothing.
#include <gtest/gtest.h>

#include "demo/DemoGame.h"
#include "document/RecoveryFile.h"
#include "exe/ExeImport.h"
#include "support/TestSupport.h"

namespace tavrel::test {
namespace {

std::unique_ptr<Shape> DemoCar(const ScratchFolder& game) {
  RecordingMessages messages;
  EXPECT_TRUE(demo::MakeDemoGame(game.path(), {}, messages));
  auto car = ImportFromExe(game / "zav.exe", kOriginalPositions, messages);
  EXPECT_TRUE(ReadCamerasFromExe(*car, game / "zav.exe", kOriginalPositions, messages));
  return car;
}

TEST(RecoveryFile, GivesBackTheCarItsPartsNamesAndCameras) {
  ScratchFolder game;
  auto car = DemoCar(game);
  car->m_Points[3].m_X = 1234;
  car->m_Helmet->m_Points[0].m_Z = -77;
  car->m_Cameras[4].m_Loaded = 0;
  const auto bytes = RecoveryBytes(*car, "/cars/mine.cs3", "mine.cs3", std::nullopt);
  auto recovered = ReadRecovery(bytes);
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->file, "/cars/mine.cs3");
  EXPECT_EQ(recovered->name, "mine.cs3");
  EXPECT_EQ(CarBytes(*recovered->car), CarBytes(*car));
  EXPECT_EQ(recovered->car->m_Helmet->GetName(), "Helmet");
  EXPECT_EQ(recovered->car->m_Cameras[4].m_Loaded, 0);
  EXPECT_EQ(recovered->car->m_Cameras[5].m_Loaded, 1);
  EXPECT_FALSE(recovered->ownMapping);
}

TEST(RecoveryFile, KeepsTheCarsOwnMapping) {
  ScratchFolder game;
  auto car = DemoCar(game);
  const std::string mapping = "// made from a mesh\n0,1,3,0,0,255,0,255,163\n" + std::string(8000, '#') + "\n";
  auto recovered = ReadRecovery(RecoveryBytes(*car, "", "car1", mapping));
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->ownMapping, mapping);
}

// A program of the version before left files without the mapping's byte.
TEST(RecoveryFile, ReadsAFileOfTheVersionBefore) {
  ScratchFolder game;
  auto car = DemoCar(game);
  auto bytes = RecoveryBytes(*car, "", "car1", std::nullopt);
  bytes.pop_back();
  const std::string_view before = "Tavrel recovery 1\n";
  std::ranges::copy(before, bytes.begin());
  auto recovered = ReadRecovery(bytes);
  ASSERT_TRUE(recovered);
  EXPECT_EQ(CarBytes(*recovered->car), CarBytes(*car));
  EXPECT_FALSE(recovered->ownMapping);
}

TEST(RecoveryFile, AFileThatIsNotWholeGivesNothing) {
  ScratchFolder game;
  auto car = DemoCar(game);
  const auto bytes = RecoveryBytes(*car, "", "car1", "0,1,3,0,0,255,0,255,163\n");
  for (std::size_t cut : {std::size_t{0}, std::size_t{10}, std::size_t{40}, bytes.size() / 2, bytes.size() - 1})
    EXPECT_FALSE(ReadRecovery(ByteView(bytes).first(cut))) << cut;
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(ReadRecovery(longer));
  auto otherSignature = bytes;
  otherSignature[0] = 't';
  EXPECT_FALSE(ReadRecovery(otherSignature));
  auto badFlag = bytes;
  badFlag[bytes.size() - 4 - 24 - 1] = 2;  // the mapping's byte, before its length and text
  EXPECT_FALSE(ReadRecovery(badFlag));
}

}  // namespace
}  // namespace tavrel::test
