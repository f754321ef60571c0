/*
 * Builds outline trees for decoded shapes and checks each item's text, image, element link and
 * row. BuildOutline hangs one car item under a top node, with five groups below it: points,
 * connections, commands, data values and cameras. ShapeItem and ElementItem then find items back
 * from a shape or an element. ListCar places the car and each of its parts side by side under the
 * top item. The OutlineNode tests cover children made lazily by a producer, and row renumbering
 * after Remove and Move.
 */
#include "outline/Outline.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "textures/CarMappingTable.h"

namespace tavrel {
namespace {

using test::DecodedCar;

// Reads the text of each direct child in order, so one level of the tree can be compared as a
// single vector.
std::vector<std::string> ChildTexts(OutlineNode& node) {
  std::vector<std::string> texts;
  for (const auto& child : node.Children()) texts.push_back(child->text);
  return texts;
}

// Same walk as ChildTexts, but collects the image number each child was given.
std::vector<int> ChildImages(OutlineNode& node) {
  std::vector<int> images;
  for (const auto& child : node.Children()) images.push_back(child->image);
  return images;
}

// 2 points, 1 connection, 1 command, 10 data values.
ShapeRecipe SmallCar() {
  // Each point is four values, of which the fourth shows as U1. The single command has opcode 1
  // followed by its argument words, and the ten data values are enough to spill onto a second
  // outline line.
  ShapeRecipe recipe;
  recipe.points = {{5, 6, 7, 8}, {-1, 2, 3, 4}};
  recipe.connections = {{0, 1, 0, 0}};
  recipe.commands = {{1, 3, 4, 5, 0}};
  recipe.dataValues = {12, 34, 56, 1, 2, 3, 4, 5, 6, 7};
  return recipe;
}

TEST(Outline, SmallCarHasItsGroupsLinesAndCameras) {
  auto car = DecodedCar(SmallCar());
  car->SetName("small.cs3");
  OutlineNode top("All Cars", 0);
  OutlineNode& carItem = BuildOutline(top, *car, 0, CarMappingTable{});

  EXPECT_EQ(carItem.text, "Car:small.cs3");
  EXPECT_EQ(ShapeItem(top, *car), &carItem);
  EXPECT_EQ(ChildTexts(carItem),
            (std::vector<std::string>{"Verticies 2", "Connections 1", "TextureData 1", "UnkData 10", "Cameras 9"}));
  // Points and data values share image 1, while connections, commands and cameras each have an
  // image of their own.
  EXPECT_EQ(ChildImages(carItem), (std::vector<int>{1, 2, 3, 1, 5}));

  // The first stored coordinate shows with its sign flipped: 5 is listed as -5 and -1 as 1. The
  // fourth value appears as U1.
  EXPECT_EQ(ChildTexts(carItem.Child(0)), (std::vector<std::string>{"p[0] -5 6 7 (U1=8)", "p[1] 1 2 3 (U1=4)"}));
  // Connections are numbered from 1, so the first one shows as v[1] while commands and data values
  // start at [0].
  EXPECT_EQ(ChildTexts(carItem.Child(1)), (std::vector<std::string>{"v[1] 0-> 1  (U1=0 U2=0)"}));

  OutlineNode& command = carItem.Child(2).Child(0);
  EXPECT_EQ(command.text, "[0] 0 (0x1) Args=3 4 5 0 ");
  // The child lists three index entries, 3 4 5, while Args shows all four words including the
  // trailing 0.
  EXPECT_EQ(ChildTexts(command), (std::vector<std::string>{"Verticies=3 4 5 "}));
  EXPECT_EQ(command.Child(0).image, 3);
  EXPECT_EQ(command.Child(0).element, nullptr);

  // Data values go eight to a line, so the ten values make u[0] with values 0 to 7 and u[8] with
  // the remaining two.
  EXPECT_EQ(ChildTexts(carItem.Child(3)), (std::vector<std::string>{"u[0]12 34 56 1 2 3 4 5 ", "u[8]6 7 "}));

  OutlineNode& cameras = carItem.Child(4);
  // The recipe has no cameras, yet nine camera items appear, numbered c[1] to c[9] and all zero.
  ASSERT_EQ(cameras.ChildCount(), 9u);
  EXPECT_EQ(cameras.Child(0).text, "c[1] (0,0,0) (D=0 P=0 R=0) (0 0) (0 0)");
  EXPECT_EQ(cameras.Child(8).text, "c[9] (0,0,0) (D=0 P=0 R=0) (0 0) (0 0)");
}

TEST(Outline, EveryListedElementIsFoundAtItsItemWithItsPosition) {
  auto car = DecodedCar(SmallCar());
  OutlineNode top("All Cars", 0);
  OutlineNode& carItem = BuildOutline(top, *car, 0, CarMappingTable{});

  for (int i = 0; i < 2; ++i) {
    const Point& point = car->m_Points[static_cast<std::size_t>(i)];
    // Each point's item sits at the row equal to its index, and m_Index is set to that same row.
    EXPECT_EQ(ElementItem(top, point), &carItem.Child(0).Child(static_cast<std::size_t>(i)));
    EXPECT_EQ(ElementItem(top, point)->element, &point);
    EXPECT_EQ(point.m_Index, i);
  }
  EXPECT_EQ(ElementItem(top, car->m_Connections[0])->element, &car->m_Connections[0]);
  EXPECT_EQ(ElementItem(top, car->m_Commands[0]), &carItem.Child(2).Child(0));
  EXPECT_EQ(ElementItem(top, car->m_Commands[0])->element, &car->m_Commands[0]);

  // Only the first value of each line gets the line; the line carries it.
  OutlineNode& values = carItem.Child(3);
  EXPECT_EQ(ElementItem(top, car->m_DataValues[0]), &values.Child(0));
  EXPECT_EQ(values.Child(0).element, &car->m_DataValues[0]);
  EXPECT_EQ(ElementItem(top, car->m_DataValues[8]), &values.Child(1));
  EXPECT_EQ(car->m_DataValues[8].m_Index, 8);
  EXPECT_EQ(values.Child(1).element, &car->m_DataValues[8]);
  EXPECT_EQ(ElementItem(top, car->m_DataValues[1]), nullptr);

  for (int i = 0; i < Shape::kCameraCount; ++i) {
    const Camera& camera = car->m_Cameras[static_cast<std::size_t>(i)];
    EXPECT_EQ(ElementItem(top, camera), &carItem.Child(4).Child(static_cast<std::size_t>(i)));
    EXPECT_EQ(camera.m_Index, i);
  }
  // Group items stand for no element.
  for (const auto& group : carItem.Children()) EXPECT_EQ(group->element, nullptr);
  EXPECT_EQ(carItem.element, nullptr);
}

TEST(Outline, ArgumentWordsAndIndexEntriesShowAsSigned16Bit) {
  ShapeRecipe recipe;
  recipe.points = {{0, 0, 0, 0}, {0, 0, 0, 0}};
  recipe.connections = {{0, 1, 0, 0}, {1, 0, 0, 0}};
  recipe.commands = {{1, 0xFFFE, 2, 0x8000, 0}};
  auto car = DecodedCar(recipe);
  OutlineNode top("All Cars", 0);
  OutlineNode& command = BuildOutline(top, *car, 0, CarMappingTable{}).Child(2).Child(0);
  // Argument words print as signed 16-bit numbers: 0xFFFE shows as -2 and 0x8000 as -32768.
  EXPECT_EQ(command.text, "[0] 0 (0x1) Args=-2 2 -32768 0 ");
  EXPECT_EQ(command.Child(0).text, "Verticies=-2 2 -32768 ");
}

TEST(Outline, CamerasShowTheirRecordAndDegrees) {
  Shape car;
  CameraRecord record;
  record.X = -10;
  record.Y = 20;
  record.Z = 30;
  // Angles are written as multiples of 182, and the text gives the multiple back as degrees. 16380
  // shows D=90, -910 shows P=-5 and 182 shows R=1.
  record.Direction = 182 * 90;
  record.Pitch = -182 * 5;
  record.Roll = 182;
  record.Detail1 = 1;
  record.Detail2 = 2;
  record.RearWheel = 3;
  record.FrontWheel = -4;
  car.m_Cameras[2].SetRecord(record);
  OutlineNode top("All Cars", 0);
  OutlineNode& cameras = BuildOutline(top, car, 0, CarMappingTable{}).Child(4);
  // Camera slot 2 shows as c[3]. The text follows the position with D/P/R, then Detail1 and
  // Detail2, then RearWheel and FrontWheel.
  EXPECT_EQ(cameras.Child(2).text, "c[3] (-10,20,30) (D=90 P=-5 R=1) (1 2) (3 -4)");
}

TEST(Outline, EmptyCarHasZeroCountsAndNineCameras) {
  Shape car;
  car.SetName("Import From Exe");
  OutlineNode top("All Cars", 0);
  OutlineNode& carItem = BuildOutline(top, car, 0, CarMappingTable{});
  EXPECT_EQ(carItem.text, "Car:Import From Exe");
  EXPECT_EQ(ChildTexts(carItem),
            (std::vector<std::string>{"Verticies 0", "Connections 0", "TextureData 0", "UnkData 0", "Cameras 9"}));
  // Groups 0 to 3 (points, connections, commands, data) have no children. Only the camera group is
  // filled.
  for (std::size_t group = 0; group < 4; ++group) EXPECT_FALSE(carItem.Child(group).HasChildren());
  EXPECT_EQ(carItem.Child(4).ChildCount(), 9u);
}

TEST(Outline, MappedCommandsGetTheirOwnImage) {
  ShapeRecipe recipe;
  recipe.points = {{0, 0, 0, 0}, {0, 0, 0, 0}};
  recipe.connections = {{0, 1, 0, 0}};
  recipe.commands = {{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}};
  auto car = DecodedCar(recipe);
  ScratchFolder dir;
  // The single line starts with 1, and only command 1 then takes image 7. Commands 0 and 2 keep
  // the plain command image 3.
  test::WriteBytes(dir / "texture.cfg", {'1', ',', '2', ',', '0', '\n'});
  CarMappingTable mapping;
  mapping.ReadTextureCfg(dir.path());
  OutlineNode top("All Cars", 0);
  EXPECT_EQ(ChildImages(BuildOutline(top, *car, 0, mapping).Child(2)), (std::vector<int>{3, 7, 3}));
}

TEST(Outline, PartsStandNextToTheCarUnderTheTopItem) {
  auto car = DecodedCar(SmallCar());
  car->SetName("Import From Exe");
  ShapeRecipe partRecipe;
  partRecipe.tableOffset = 72;
  car->m_Wheel = DecodedCar(partRecipe);
  car->m_Wheel->SetName("Wheel");
  car->m_SteeringWheel = DecodedCar(partRecipe);
  car->m_SteeringWheel->SetName("Steering Wheel");
  partRecipe.tableOffset = 78;
  car->m_Helmet = DecodedCar(partRecipe);
  car->m_Helmet->SetName("Helmet");

  OutlineNode top("All Cars", 0);
  ListCar(top, *car, CarMappingTable{}, nullptr);
  EXPECT_EQ(ChildTexts(top),
            (std::vector<std::string>{"Car:Import From Exe", "Car:Helmet", "Car:Wheel", "Car:Steering Wheel"}));
  // The car item uses image 0, and each part kind gets its own image: helmet 6, wheel 11, steering
  // wheel 10.
  EXPECT_EQ(ChildImages(top), (std::vector<int>{0, 6, 11, 10}));
  EXPECT_EQ(ShapeItem(top, *car->m_Helmet), &top.Child(1));
  EXPECT_EQ(ShapeItem(top, *car->m_SteeringWheel), &top.Child(3));
  // Without texture files the car's outline ends with its cameras, like a part's.
  EXPECT_EQ(top.Child(0).ChildCount(), 5u);
  EXPECT_EQ(top.Child(1).ChildCount(), 5u);

  // Listing anew: the shapes' items go, the car is added again.
  for (Shape* shape : {car.get(), car->m_Helmet.get(), car->m_Wheel.get(), car->m_SteeringWheel.get()})
    top.Remove(*ShapeItem(top, *shape));
  EXPECT_EQ(top.ChildCount(), 0u);
  ListCar(top, *car, CarMappingTable{}, nullptr);
  EXPECT_EQ(top.ChildCount(), 4u);
  // After relisting, lookups point into the new items: car point 1 is found under group 0 at row
  // 1.
  EXPECT_EQ(ElementItem(top, car->m_Points[1]), &top.Child(0).Child(0).Child(1));
}

TEST(OutlineNode, ProducerMakesChildrenOnceWhenFirstAskedFor) {
  OutlineNode node("table", 30);
  int runs = 0;
  node.SetProducer([&runs](OutlineNode& self) {
    ++runs;
    self.Add("a", 30);
    self.Add("b", 30);
  });
  // Having a producer counts as having children before any are made, which lets a view show an
  // expander without running it.
  EXPECT_TRUE(node.HasChildren());
  EXPECT_EQ(node.MadeChildren().size(), 0u);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(node.ChildCount(), 2u);
  // The second ChildCount does not run the producer again; runs stays at 1.
  EXPECT_EQ(node.ChildCount(), 2u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(node.Child(1).parent, &node);
  EXPECT_EQ(node.Child(1).row, 1u);
}

TEST(OutlineNode, RemovingAChildRenumbersTheOnesAfterIt) {
  OutlineNode node("group", 1);
  node.Add("a", 1);
  OutlineNode& b = node.Add("b", 1);
  b.Add("b's child", 1);
  node.Add("c", 1);
  // Removing b also drops b's own child. Then c moves up to row 1.
  node.Remove(b);
  EXPECT_EQ(ChildTexts(node), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(node.Child(1).row, 1u);
  OutlineNode stranger("x", 1);
  // A node that is not among the children is ignored, and the count stays at 2.
  node.Remove(stranger);
  EXPECT_EQ(node.ChildCount(), 2u);
}

TEST(OutlineNode, MovingAChildRenumbersEveryChild) {
  OutlineNode node("group", 1);
  for (const char* label : {"a", "b", "c", "d"}) node.Add(label, 1);
  node.Move(node.Child(3), 1);
  EXPECT_EQ(ChildTexts(node), (std::vector<std::string>{"a", "d", "b", "c"}));
  // The place is counted after taking the child out: a leaves d b c, and inserting at 2 gives d b
  // a c.
  node.Move(node.Child(0), 2);
  EXPECT_EQ(ChildTexts(node), (std::vector<std::string>{"d", "b", "a", "c"}));
  for (std::size_t i = 0; i < node.ChildCount(); ++i) EXPECT_EQ(node.Child(i).row, i);
  OutlineNode stranger("x", 1);
  node.Move(stranger, 0);
  // Neither call changes the order: the stranger is not a child, and place 4 lies past the last
  // valid place, 3.
  node.Move(node.Child(0), 4);
  EXPECT_EQ(ChildTexts(node), (std::vector<std::string>{"d", "b", "a", "c"})) << "strangers and places past the end";
}

}  // namespace
}  // namespace tavrel
