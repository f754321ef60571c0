// File > New Car From Mesh...: a new unsaved car, textured through the mapping
// made with it; a refused mesh makes no document, and one that looks like a
// modelling mistake only when the player says so.

#include <QImage>

#include "AppFixture.h"
#include "app/CommandTable.h"
#include "document/Document.h"
#include "shape/PartFile.h"
#include "shape/PlacementPoints.h"
#include "view/CarView.h"

namespace tavrel::test {
namespace {

using namespace command;

class NewCarFromMesh : public AppFixture {};

TEST_F(NewCarFromMesh, MakesAnUnsavedCarTexturedThroughItsOwnMapping) {
  StartOnDemo();
  WriteText(dir / "box.obj", kBoxMesh);
  chooser.answers = {dir / "box.obj"};
  Trigger(kNewCarFromMesh);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
  ASSERT_EQ(app->DocumentCount(), 1u);
  Document& document = *app->ActiveDocument();
  EXPECT_TRUE(document.IsModified());
  EXPECT_TRUE(document.PathName().empty());
  EXPECT_EQ(document.Name(), "car1");
  const Shape& car = *document.GetCar();
  EXPECT_EQ(car.GetName(), (dir / "box.obj").string());  // what messages about the car call it
  EXPECT_EQ(car.m_PointCount, kFirstWheelPoint + kWheelCount);
  EXPECT_EQ(car.m_Points[kFirstWheelPoint + 3].m_X, 600);
  // The demo car's polygon positions hold the box's faces; only the top is mapped.
  EXPECT_EQ(document.Mapping().GetMapping(1).texture, 3);
  int mapped = 0;
  for (int position = 0; position < CarMappingTable::kEntryCount; ++position)
    mapped += document.Mapping().IsMapped(position) ? 1 : 0;
  EXPECT_EQ(mapped, 1);

  // It shows the demo's tyres, helmet and cockpit at its markers, as a car from the game does.
  for (const PartFileKind& kind : kPartFileKinds) EXPECT_NE(kind.PartOf(car), nullptr) << kind.name;
  CarView& view = *app->ActiveView();
  view.Flags().showTyres = view.Flags().showHelmet = true;
  const QImage withParts = view.GrabFrame();
  view.Flags().showTyres = view.Flags().showHelmet = false;
  EXPECT_NE(withParts, view.GrabFrame());
}

TEST_F(NewCarFromMesh, ARefusedMeshMakesNoDocument) {
  StartOnDemo();
  WriteText(dir / "flat.obj", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n");
  chooser.answers = {dir / "flat.obj"};
  Trigger(kNewCarFromMesh);
  EXPECT_EQ(app->DocumentCount(), 0u);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{(dir / "flat.obj").string() +
                                                     ": The mesh has no face to make a car of; no car was made."});
}

// The box turned round: its front tyres' markers behind the rear ones.
std::string TurnedRound() {
  std::string mesh = kBoxMesh;
  for (const char* side : {"left", "right"}) {
    const std::string front = std::string("front-") + side + "-tyre";
    const std::string rear = std::string("rear-") + side + "-tyre";
    mesh.replace(mesh.find(front), front.size(), "swap");
    mesh.replace(mesh.find(rear), rear.size(), front);
    mesh.replace(mesh.find("swap"), 4, rear);
  }
  return mesh;
}

TEST_F(NewCarFromMesh, AMeshThatLooksLikeAMistakeIsMadeOnlyWhenThePlayerSaysSo) {
  StartOnDemo();
  WriteText(dir / "round.obj", TurnedRound());
  chooser.answers = {dir / "round.obj"};
  Trigger(kNewCarFromMesh);
  EXPECT_EQ(app->DocumentCount(), 0u);
  ASSERT_EQ(messages.asked.size(), 1u);
  EXPECT_NE(messages.asked[0].find("The front tyres' markers lie behind the rear ones"), std::string::npos)
      << messages.asked[0];
  EXPECT_EQ(messages.defaults[0], Answer::No);

  messages.answers = {true};
  chooser.answers = {dir / "round.obj"};
  Trigger(kNewCarFromMesh);
  EXPECT_EQ(app->DocumentCount(), 1u);
}

}  // namespace
}  // namespace tavrel::test
