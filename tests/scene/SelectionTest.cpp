// What choosing in the tree and picking in the view select, per shape.
#include "scene/Selection.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

constexpr ElementRef kCarPoint{ShapeKind::Car, kKindPoint, 3};
constexpr ElementRef kCarCommand{ShapeKind::Car, kKindCommand, 0};
constexpr ElementRef kCamera{ShapeKind::Car, kKindCamera, 4};

// Choosing lets go of the shape's other kinds; the car's camera stays.
TEST(Selection, ChoosingKeepsOneKindPerShapeAndTheCamera) {
  Selection selection;
  selection.Choose(kCamera);
  selection.Choose(kCarCommand);
  EXPECT_EQ(selection.Of(ShapeKind::Car), (ShapeSelection{{}, {}, 0}));
  selection.Choose(kCarPoint);
  EXPECT_EQ(selection.Of(ShapeKind::Car), (ShapeSelection{3, {}, {}}));
  EXPECT_EQ(selection.Point(), kCarPoint);
  EXPECT_EQ(selection.Camera(), 4);
  selection.Choose({ShapeKind::Car, kKindConnection, 0});
  EXPECT_EQ(selection.Of(ShapeKind::Car), (ShapeSelection{{}, 0, {}}));
  EXPECT_FALSE(selection.Point());
  selection.Choose({ShapeKind::Car, kKindDataValue, 0});
  EXPECT_EQ(selection.Of(ShapeKind::Car), ShapeSelection{});
  EXPECT_EQ(selection.Camera(), 4);
}

// A part's point picked is the car's point; the car keeps its own selections.
TEST(Selection, APickInAPartIsTheCarsPointAndLeavesTheCarsOwn) {
  Selection selection;
  selection.Choose(kCarCommand);
  EXPECT_TRUE(selection.Pick(ShapeKind::Car, 3));
  EXPECT_EQ(selection.Of(ShapeKind::Car), (ShapeSelection{3, {}, 0}));
  EXPECT_FALSE(selection.Pick(ShapeKind::Car, 3));
  EXPECT_TRUE(selection.Pick(ShapeKind::Helmet, 7));
  EXPECT_EQ(selection.Point(), (ElementRef{ShapeKind::Helmet, kKindPoint, 7}));
  EXPECT_EQ(selection.Of(ShapeKind::Car).point, 3);
  selection.Forget(ShapeKind::Helmet);
  EXPECT_FALSE(selection.Point());
  EXPECT_EQ(selection.Of(ShapeKind::Car), (ShapeSelection{3, {}, 0}));
}

}  // namespace
}  // namespace tavrel
