// Moving a point with the mouse, without a window: what each end of a drag
// leaves in the document.

#include "document/DemoDocumentTest.h"
#include "document/PointMove.h"
#include "scene/PartPlacement.h"
#include "scene/PointPicking.h"
#include "shape/Shape.h"

namespace tavrel::test {
namespace {

class PointMoveTest : public DemoDocumentTest {
 protected:
  void SetUp() override {
    DemoDocumentTest::SetUp();
    ASSERT_TRUE(document.Open(Game() / "cars" / "demo.cs3"));
    car = document.GetCar();
    view = ViewMatricesFor(Viewpoint{}, car, {800, 600});
    at = *ScreenPositionOf(PointOf(*car, 100), view);
  }

  // Grabs the point under `at` and moves it 30 pixels to the right.
  const Point& GrabAndMove(PointMove& move) {
    EXPECT_TRUE(move.Grab(PickShapes{}, view, at.x, at.y));
    EXPECT_NE(move.Grabbed(), nullptr);
    start = move.Grabbed()->Position();
    move.MoveTo(view, at.x + 30, at.y);
    return *move.Grabbed();
  }

  Shape* car = nullptr;
  ViewMatrices view;
  ScreenPoint at;
  PointValues start;
};

// Grabbed, the point is the selection; moved, it is shown elsewhere but is no
// step; dropped, it is one step "Move Point", which undo takes back.
TEST_F(PointMoveTest, ADropIsOneStep) {
  PointMove move(document);
  const Point& point = GrabAndMove(move);
  EXPECT_EQ(document.SelectedPoint(), &point);
  EXPECT_NE(point.Position(), start);
  EXPECT_FALSE(document.IsModified());
  const PointValues moved = point.Position();
  move.Drop();
  EXPECT_EQ(move.Grabbed(), nullptr);
  EXPECT_EQ(document.UndoName(), "Move Point");
  EXPECT_EQ(point.Position(), moved);
  document.Undo();
  EXPECT_EQ(point.Position(), start);
  EXPECT_FALSE(document.IsModified());
}

// Every other end puts the point back and makes no step of its own: Esc, the
// view gone, a change under the drag that left the point where the drag put
// it. A change that moved the point itself keeps it where the change put it.
TEST_F(PointMoveTest, OtherEndsMakeNoStep) {
  enum class End { Cancel, ViewGone, ChangedElsewhere, ChangedUnder };
  for (const End end : {End::Cancel, End::ViewGone, End::ChangedElsewhere, End::ChangedUnder}) {
    SCOPED_TRACE(int(end));
    ASSERT_TRUE(document.Open(Game() / "cars" / "demo.cs3"));
    car = document.GetCar();
    auto move = std::make_unique<PointMove>(document);
    const Point& point = GrabAndMove(*move);
    PointValues expected = start;
    switch (end) {
      case End::Cancel:
        move->Cancel();
        break;
      case End::ViewGone:
        move.reset();
        break;
      case End::ChangedElsewhere:
        document.Change("Edit", [](Shape& changed) { changed.m_Points[0].m_X = 7; });
        move->DocumentChanged();
        break;
      case End::ChangedUnder:
        document.Change("Edit", [&point](Shape&) { const_cast<Point&>(point).m_X = 7; });
        move->DocumentChanged();
        expected = point.Position();
        break;
    }
    if (move) {
      EXPECT_EQ(move->Grabbed(), nullptr);
    }
    EXPECT_EQ(point.Position(), expected);
    EXPECT_EQ(document.CanUndo(), end == End::ChangedElsewhere || end == End::ChangedUnder);
  }
}

TEST_F(PointMoveTest, NothingNearGrabsNothing) {
  PointMove move(document);
  EXPECT_FALSE(move.Grab(PickShapes{}, view, -1000, -1000));
  EXPECT_EQ(move.Grabbed(), nullptr);
  EXPECT_EQ(document.SelectedPoint(), nullptr);
}

}  // namespace
}  // namespace tavrel::test
