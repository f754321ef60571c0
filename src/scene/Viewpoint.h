#pragma once
// Where a car view looks from: the normal view turned by three angles and seen
// from a distance, or the view from one of the car's nine in-car cameras; the
// fixed views, zoom, the animation's spin and the turn of a mouse drag. The view
// loads the matrices made here, so drawing, picking and labels agree.

#include <array>
#include <string_view>

#include "scene/CameraPose.h"
#include "scene/Matrix4.h"

namespace tavrel {

class Shape;

// One of the ten fixed views: sets the three angles and nothing else.
struct FixedView {
  std::string_view name;  // the spelling the command line takes; the commands name their view by it
  double angleX;
  double angleY;
  double angleZ;
};

inline constexpr std::array<FixedView, 10> kFixedViews{{
    {"right", -70, 0, 270},
    {"left", -70, 0, 90},
    {"front", -90, 0, 180},
    {"bottom", 180, 0, 90},
    {"top", 0, 0, -90},
    {"back", -90, 0, 0},
    {"front-left", -70, 0, 135},
    {"front-right", -70, 0, 225},
    {"back-left", -70, 0, 45},
    {"back-right", -70, 0, 315},
}};

// The fixed view of that name, or none.
const FixedView* FixedViewNamed(std::string_view name);

// The view's client area in logical pixels; the frame's viewport covers it whole.
struct ClientSize {
  int width = 0;
  int height = 0;
};

// One car view's viewpoint. Not stored: every new view starts like this.
struct Viewpoint {
  static constexpr int kNormalView = 0;
  static constexpr double kZoomInFactor = 0.8;
  static constexpr double kZoomOutFactor = 1.2;

  double m_AngleX = -148;  // degrees
  double m_AngleY = 131;
  double m_AngleZ = 181;
  double m_Distance = 8000;  // of the eye from the model origin, in the normal view
  // How far the turned model is moved sideways and up in the picture, in model
  // units: a fit or a zoom at the pointer moves it; the turns stay about its origin.
  double m_PanX = 0;
  double m_PanY = 0;
  int m_CameraView = kNormalView;  // 1 to 9: the view from camera 1 to 9
  bool m_Animating = false;

  // Leaves a camera view for the normal view, seen from the fixed view's angles.
  void SetFixedView(const FixedView& view);
  // No limits either way: in then out gives 7680 from 8000, not 8000.
  void ZoomIn() { m_Distance *= kZoomInFactor; }
  void ZoomOut() { m_Distance *= kZoomOutFactor; }
  // Zooms by `factor` keeping what lies at logical pixel (x, y) of the view
  // where it is, as far as it lies as deep as the model's origin.
  void ZoomAt(double factor, double x, double y, ClientSize client);
  // "Reset View": the normal view with the starting angles and distance.
  void Reset();
  // One timer tick of the animation; false (nothing turned) when it is not running.
  bool AnimationTick();
};

// "Fit Car": the normal view, at its angles, moved and brought as near as lets
// every point of the car show in the view, a small margin around them.
void FitCar(Viewpoint& viewpoint, const Shape& car, ClientSize client);

// The turn of a left-button drag: one degree per pixel, dy about x and dx about
// y, or about z when Ctrl was down as the drag began. Positions are the view's
// logical pixels.
struct MouseRotation {
  bool m_Dragging = false;
  int m_LastX = 0;
  int m_LastY = 0;
  bool m_RotateZ = false;

  void Press(int x, int y, bool ctrlDown);
  // Turns the viewpoint by the move since the last position; false when no drag is on.
  bool MoveTo(int x, int y, Viewpoint& viewpoint);
  void Release();
};

// Everything a frame, its labels and its pick are projected with.
struct ViewMatrices {
  Matrix4 modelview;
  Matrix4 projection;
  ClientSize client;

  Viewport viewport() const { return {0, 0, client.width, client.height}; }
};

// 45 degrees vertically, aspect width / height (the width when the height is 0),
// near 100, far 20000.
Matrix4 ViewProjection(ClientSize client);
// Moved away by the distance and sideways by the pan, then turned about x, y
// and z in that order.
Matrix4 NormalModelview(const Viewpoint& viewpoint);
// The modelview of the viewpoint's view; a camera view with no car is the identity.
Matrix4 ViewpointModelview(const Viewpoint& viewpoint, const Shape* car);
ViewMatrices ViewMatricesFor(const Viewpoint& viewpoint, const Shape* car, ClientSize client);

}  // namespace tavrel
