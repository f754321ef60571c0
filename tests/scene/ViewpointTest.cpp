/*
 * Tests the view a Viewpoint gives, by driving it through its methods (zooms, fixed views, reset,
 * fitting, animation ticks, mouse turns) and checking its fields or the matrices built from it.
 * The Shown helper puts a model point through NormalModelview and ViewProjection into client
 * pixels. From these checks a fresh Viewpoint stands 8000 away with angles X -148, Y 131, Z 181.
 * The CameraViewTest fixture sets a camera view on a car, so ViewpointModelview must take the
 * chosen camera's pose instead of the normal view.
 */
#include "scene/Viewpoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shape/Shape.h"
#include "support/TestSupport.h"

namespace tavrel {
namespace {

// Matrices built by different paths can differ in rounding, so all 16 elements are compared within
// 1e-12 instead of exactly.
void ExpectSameMatrix(const Matrix4& actual, const Matrix4& expected) {
  for (std::size_t i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], 1e-12) << "element " << i;
}

// 4096 is 8000 times 0.8 cubed, and 7680 is 8000 times 0.8 then 1.2: each step scales the current
// distance, so zooming in and back out does not return to 8000.
TEST(ViewpointTest, ZoomHasNoMemoryOfWhereItStarted) {
  Viewpoint threeIn;
  for (int i = 0; i < 3; ++i) threeIn.ZoomIn();
  EXPECT_DOUBLE_EQ(threeIn.m_Distance, 4096);

  Viewpoint inThenOut;
  inThenOut.ZoomIn();
  inThenOut.ZoomOut();
  EXPECT_DOUBLE_EQ(inThenOut.m_Distance, 7680);
}

// Where a model point shows, in the view's logical pixels (y down).
std::pair<double, double> Shown(const Viewpoint& viewpoint, Vec3 point, ClientSize client) {
  // The viewport is the whole client; a point that does not project fails the test instead of
  // yielding a position.
  WindowPoint window;
  EXPECT_TRUE(ProjectPoint(point, NormalModelview(viewpoint), ViewProjection(client),
                           {0, 0, client.width, client.height}, window));
  // The window y counts upwards from the bottom, so it is flipped against the height to match the
  // pointer's y-down pixels.
  return {window.x, client.height - window.y};
}

// What lies under the pointer at the origin's depth stays under it; at the
// middle of the view the zoom is the plain one.
TEST(ViewpointTest, ZoomAtThePointerKeepsWhatIsUnderIt) {
  const ClientSize client{640, 480};
  for (const double factor : {Viewpoint::kZoomInFactor, Viewpoint::kZoomOutFactor}) {
    Viewpoint viewpoint;
    // With no turns, the model's z axis runs along the line of sight, so every (x, y, 0) lies in
    // the plane ZoomAt holds still.
    viewpoint.m_AngleX = viewpoint.m_AngleY = viewpoint.m_AngleZ = 0;  // the model's (x, y, 0) is at the origin's depth
    const Vec3 under{900, -400, 0};
    const auto [x, y] = Shown(viewpoint, under, client);
    viewpoint.ZoomAt(factor, x, y, client);
    const auto [afterX, afterY] = Shown(viewpoint, under, client);
    EXPECT_NEAR(afterX, x, 1e-6) << factor;
    EXPECT_NEAR(afterY, y, 1e-6) << factor;
    // The distance scales exactly as a plain zoom would, wherever the pointer stands.
    EXPECT_DOUBLE_EQ(viewpoint.m_Distance, 8000 * factor);
  }
  Viewpoint middle;
  // At the client centre (half of 640 by 480) the pointer is on the view axis, so no pan is
  // needed.
  middle.ZoomAt(Viewpoint::kZoomInFactor, 320, 240, client);
  EXPECT_EQ(middle.m_PanX, 0);
  EXPECT_EQ(middle.m_PanY, 0);
}

// Whatever the angles and the view's shape, every point shows inside the view
// and the car spans it from side to side or from top to bottom.
TEST(ViewpointTest, FitCarFillsTheViewWithTheWholeCarKeepingTheAngles) {
  Shape car;
  for (const Vec3& p : std::vector<Vec3>{
           {2000, 300, 100}, {6000, 300, 100}, {2000, 1800, 100}, {6000, 1800, 900}, {4000, 1000, -700}}) {
    Point& point = car.m_Points.emplace_back();
    point.m_X = int(p.x), point.m_Y = int(p.y), point.m_Z = int(p.z);
  }
  // The count is set too, since it decides how many of the stored points count.
  car.m_PointCount = int(car.m_Points.size());
  for (const ClientSize client : {ClientSize{800, 400}, ClientSize{300, 600}})
    for (const FixedView& angles : kFixedViews) {
      SCOPED_TRACE(std::string(angles.name) + " " + std::to_string(client.width));
      Viewpoint viewpoint;
      viewpoint.SetFixedView(angles);
      // A camera view is set first to check that FitCar leaves it for the normal view.
      viewpoint.m_CameraView = 3;
      FitCar(viewpoint, car, client);
      EXPECT_EQ(viewpoint.m_CameraView, Viewpoint::kNormalView);
      EXPECT_EQ(viewpoint.m_AngleZ, angles.angleZ);
      double spanX = 0;
      double spanY = 0;
      for (const Point& p : car.m_Points) {
        const auto [x, y] = Shown(viewpoint, {double(p.m_X), double(p.m_Y), double(p.m_Z)}, client);
        EXPECT_GT(x, 0);
        EXPECT_LT(x, client.width);
        EXPECT_GT(y, 0);
        EXPECT_LT(y, client.height);
        // The distance from the centre as a share of half the client: 0 at the centre, 1 at an
        // edge.
        spanX = std::max(spanX, std::abs(x - client.width / 2.0) / (client.width / 2.0));
        spanY = std::max(spanY, std::abs(y - client.height / 2.0) / (client.height / 2.0));
      }
      // Filling one direction is enough, because the other is limited by the car's proportions and
      // the client's shape.
      EXPECT_GT(std::max(spanX, spanY), 0.85) << "the car fills the view";
    }
}

TEST(ViewpointTest, ResetGivesTheStartingViewAndKeepsTheAnimation) {
  Viewpoint viewpoint;
  viewpoint.SetFixedView(*FixedViewNamed("top"));
  // The off-centre zoom pans as well as zooming, so Reset has pans, distance and angles to undo.
  viewpoint.ZoomAt(0.5, 10, 10, {640, 480});
  viewpoint.m_CameraView = 2;
  viewpoint.m_Animating = true;
  viewpoint.Reset();
  Viewpoint start;
  // The fresh view also animates, so only the reset's effect on the matrix and fields is compared.
  start.m_Animating = true;
  ExpectSameMatrix(NormalModelview(viewpoint), NormalModelview(start));
  EXPECT_EQ(viewpoint.m_CameraView, Viewpoint::kNormalView);
  EXPECT_TRUE(viewpoint.m_Animating);
}

TEST(ViewpointTest, FixedViewsSetTheAnglesAndLeaveACameraView) {
  Viewpoint viewpoint;
  viewpoint.m_CameraView = 4;
  viewpoint.ZoomIn();
  const FixedView* top = FixedViewNamed("top");
  ASSERT_NE(top, nullptr);
  viewpoint.SetFixedView(*top);
  EXPECT_EQ(viewpoint.m_AngleX, 0);
  EXPECT_EQ(viewpoint.m_AngleY, 0);
  EXPECT_EQ(viewpoint.m_AngleZ, -90);
  // The distance keeps the single ZoomIn (8000 times 0.8); a fixed view sets only the angles.
  EXPECT_DOUBLE_EQ(viewpoint.m_Distance, 6400);
  EXPECT_EQ(viewpoint.m_CameraView, Viewpoint::kNormalView);

  EXPECT_EQ(FixedViewNamed("back-right")->angleZ, 315);
  // The lookup matches names exactly: "top" is found, "Top" is not.
  EXPECT_EQ(FixedViewNamed("Top"), nullptr);
}

TEST(ViewpointTest, AnimationTurnsOneDegreeAboutYOnlyWhileRunning) {
  Viewpoint viewpoint;
  // Not running, a tick reports no change and leaves AngleY at its starting 131.
  EXPECT_FALSE(viewpoint.AnimationTick());
  EXPECT_EQ(viewpoint.m_AngleY, 131);
  viewpoint.m_Animating = true;
  EXPECT_TRUE(viewpoint.AnimationTick());
  EXPECT_TRUE(viewpoint.AnimationTick());
  // Two ticks lower AngleY from 131 to 129 and leave X and Z at their starting values.
  EXPECT_EQ(viewpoint.m_AngleY, 129);
  EXPECT_EQ(viewpoint.m_AngleX, -148);
  EXPECT_EQ(viewpoint.m_AngleZ, 181);
}

TEST(ViewpointTest, DragTurnsOneDegreePerPixelFromTheLastPosition) {
  struct Case {
    bool ctrl;
    double angleY;
    double angleZ;
  };
  // Two moves: by (5, -3), then by (-2, 4) from there.
  for (const Case& c : {Case{false, 131 + 3, 181}, Case{true, 131, 181 + 3}}) {
    Viewpoint viewpoint;
    MouseRotation drag;
    // Before any Press, a move turns nothing and reports no change.
    EXPECT_FALSE(drag.MoveTo(50, 50, viewpoint));  // no button down: nothing turns
    drag.Press(10, 10, c.ctrl);
    EXPECT_TRUE(drag.MoveTo(15, 7, viewpoint));
    // Each move counts from the one before: (5, -3) then (-2, 4) add up to (3, 1). So X gains 1,
    // and the 3 goes to Y, or to Z when ctrl was held.
    EXPECT_TRUE(drag.MoveTo(13, 11, viewpoint));
    EXPECT_EQ(viewpoint.m_AngleX, -148 + 1) << "ctrl " << c.ctrl;
    EXPECT_EQ(viewpoint.m_AngleY, c.angleY) << "ctrl " << c.ctrl;
    EXPECT_EQ(viewpoint.m_AngleZ, c.angleZ) << "ctrl " << c.ctrl;
    drag.Release();
    // After Release, moves are ignored again.
    EXPECT_FALSE(drag.MoveTo(100, 100, viewpoint));
    EXPECT_EQ(viewpoint.m_AngleX, -148 + 1);
  }
}

TEST(ViewpointTest, CtrlCountsOnlyAsTheDragBegins) {
  Viewpoint viewpoint;
  MouseRotation drag;
  drag.Press(0, 0, true);
  drag.Release();
  drag.Press(0, 0, false);
  // The ctrl from the earlier press does not carry over: this press was without it, so the 7
  // pixels turn Y.
  drag.MoveTo(7, 0, viewpoint);
  EXPECT_EQ(viewpoint.m_AngleY, 131 + 7);
  EXPECT_EQ(viewpoint.m_AngleZ, 181);
}

TEST(ViewpointTest, ProjectionAspectIsWidthOverHeightOrTheWidthAlone) {
  ExpectSameMatrix(ViewProjection({800, 400}), Perspective(45, 2.0, 100, 20000));
  // A zero height would divide by zero, so the width alone serves as the aspect; 3 by 4 shows the
  // ratio is not integer division.
  ExpectSameMatrix(ViewProjection({640, 0}), Perspective(45, 640, 100, 20000));
  ExpectSameMatrix(ViewProjection({3, 4}), Perspective(45, 0.75, 100, 20000));
}

TEST(ViewpointTest, NormalViewMovesAwayThenTurnsAboutXThenYThenZ) {
  Viewpoint viewpoint;
  viewpoint.m_AngleX = 90;
  viewpoint.m_AngleY = 90;
  viewpoint.m_AngleZ = 0;
  // y first takes (1, 0, 0) to (0, 0, -1), then x takes that to (0, 1, 0).
  EXPECT_TRUE(test::Near(TransformPoint(NormalModelview(viewpoint), {1, 0, 0}), {0, 1, -8000}));

  viewpoint.m_AngleY = 0;
  viewpoint.m_AngleZ = 90;
  // z takes (1, 0, 0) to (0, 1, 0), then x takes that to (0, 0, 1).
  EXPECT_TRUE(test::Near(TransformPoint(NormalModelview(viewpoint), {1, 0, 0}), {0, 0, 1 - 8000}));
}

// A default Viewpoint is in the normal view, so the car and its cameras do not change the matrix,
// and neither does a null car.
TEST(ViewpointTest, NormalViewIgnoresTheCarAndItsCameras) {
  Shape car;
  car.m_Cameras[0].m_Record.X = 100;
  Viewpoint viewpoint;
  ExpectSameMatrix(ViewpointModelview(viewpoint, &car), NormalModelview(viewpoint));
  ExpectSameMatrix(ViewpointModelview(viewpoint, nullptr), NormalModelview(viewpoint));
}

class CameraViewTest : public ::testing::Test {
 protected:
  CameraViewTest() {
    // Camera 3 of the menu is the car's third camera; the others stand elsewhere.
    Camera& camera = car.m_Cameras[2];
    camera.m_Record.X = 100;
    camera.m_Record.Z = 50;
    camera.m_Record.Y = 20;
    // Cameras 2 and 4 hold other positions, so taking the wrong index would move the eye.
    car.m_Cameras[1].m_Record.X = -300;
    car.m_Cameras[3].m_Record.Y = 700;
    viewpoint.m_CameraView = 3;
  }

  // Gives eye coordinates: the eye sits at the origin, looking down negative z, with y up.
  Vec3 Seen(Vec3 model) const { return TransformPoint(ViewpointModelview(viewpoint, &car), model); }

  Shape car;
  Viewpoint viewpoint;
};

// The eye stands where the marker stands, at (-8 X, 8 Z, 8 Y), and what lies
// ahead of the camera lies ahead of the eye, up above.
TEST_F(CameraViewTest, LooksFromTheMarkerTheWayTheCameraFaces) {
  const Vec3 at = PoseOf(car.m_Cameras[2]).position;
  // Record (X 100, Z 50, Y 20) gives (-800, 400, 160).
  EXPECT_EQ(at, (Vec3{-800, 400, 160}));
  struct Case {
    const char* name;
    std::int16_t direction, pitch, roll;
    Vec3 ahead;  // model axes
    Vec3 up;
  };
  const Case cases[] = {
      {"level", 0, 0, 0, {0, 1000, 0}, {0, 0, 1000}},          {"looking back", 180, 0, 0, {0, -1000, 0}, {0, 0, 1000}},
      {"looking right", 90, 0, 0, {1000, 0, 0}, {0, 0, 1000}}, {"looking down", 0, -90, 0, {0, 0, -1000}, {0, 1000, 0}},
      {"on its side", 0, 0, 90, {0, 1000, 0}, {1000, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera& camera = car.m_Cameras[2];
    camera.m_DirectionDeg = c.direction;
    camera.m_PitchDeg = c.pitch;
    camera.m_RollDeg = c.roll;
    // The marker's own position must map onto the eye, whatever the three angles.
    EXPECT_TRUE(test::Near(Seen(at), {0, 0, 0}));
    EXPECT_TRUE(test::Near(Seen(at + c.ahead), {0, 0, -1000}));
    EXPECT_TRUE(test::Near(Seen(at + c.up), {0, 1000, 0}));
  }
}

// The marker is drawn through the same pose: its cone's axis is the line of sight.
TEST_F(CameraViewTest, TheMarkersAxisIsTheLineOfSight) {
  Camera& camera = car.m_Cameras[2];
  camera.m_DirectionDeg = 30;
  camera.m_PitchDeg = -12;
  camera.m_RollDeg = 5;
  const Matrix4 marker = PoseMatrix(PoseOf(camera));
  // Local z of the marker pose runs along the line of sight, and its local y points up on the
  // screen.
  EXPECT_TRUE(test::Near(Seen(TransformPoint(marker, {0, 0, 300})), {0, 0, -300}));
  EXPECT_TRUE(test::Near(Seen(TransformPoint(marker, {0, 300, 0})), {0, 300, 0}));
}

TEST_F(CameraViewTest, ZoomLeavesItAndAFixedViewReturnsToTheNormalView) {
  const Matrix4 before = ViewpointModelview(viewpoint, &car);
  viewpoint.ZoomOut();
  // Zooming changes only the distance, which the camera modelview does not use.
  ExpectSameMatrix(ViewpointModelview(viewpoint, &car), before);
  ExpectSameMatrix(before, CameraModelview(car.m_Cameras[2]));

  viewpoint.SetFixedView(*FixedViewNamed("front"));
  EXPECT_EQ(viewpoint.m_CameraView, Viewpoint::kNormalView);
  ExpectSameMatrix(ViewpointModelview(viewpoint, &car), NormalModelview(viewpoint));
}

TEST_F(CameraViewTest, WithoutACarTheModelviewStaysAsItWas) {
  // With a camera view chosen but no car to take it from, the result is a default-constructed
  // Matrix4.
  ExpectSameMatrix(ViewpointModelview(viewpoint, nullptr), Matrix4{});
}

}  // namespace
}  // namespace tavrel
