/*
 * Builds the matrices a car view draws with, from a Viewpoint's angles, distance and pan or from
 * one of the car's cameras, and changes a Viewpoint for fixed views, zooms, fits, the animation
 * and mouse drags. The normal view pans and pulls back the model after turning it with turn().
 * FitCar, ZoomAt and the projection share the same field of view through halfWidth and halfHeight,
 * so a fitted or zoomed car lands where the matrices then draw it. A MouseRotation needs Press
 * before MoveTo turns anything, and Release ends the drag.
 */
#include "scene/Viewpoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "shape/Shape.h"

namespace tavrel {
namespace {

constexpr double kFieldOfView = 45.0;  // degrees, vertically
constexpr double kNear = 100.0;
constexpr double kFar = 20000.0;

double aspectOf(ClientSize client) {
  // A zero height would divide by zero, so the width stands in as the aspect.
  return client.height == 0 ? client.width : static_cast<double>(client.width) / static_cast<double>(client.height);
}

// Half the view's height and width at depth 1.
double halfHeight() { return std::tan(kFieldOfView / 2 * std::numbers::pi / 180); }
double halfWidth(ClientSize client) { return halfHeight() * aspectOf(client); }

Matrix4 turn(const Viewpoint& viewpoint) {
  return Rotation(viewpoint.m_AngleX, 1, 0, 0) * Rotation(viewpoint.m_AngleY, 0, 1, 0) *
         Rotation(viewpoint.m_AngleZ, 0, 0, 1);
}

}  // namespace

const FixedView* FixedViewNamed(std::string_view name) {
  for (const FixedView& view : kFixedViews)
    if (view.name == name) return &view;
  return nullptr;
}

void Viewpoint::SetFixedView(const FixedView& view) {
  m_AngleX = view.angleX;
  m_AngleY = view.angleY;
  m_AngleZ = view.angleZ;
  m_CameraView = kNormalView;
}

void Viewpoint::ZoomAt(double factor, double x, double y, ClientSize client) {
  if (client.width <= 0 || client.height <= 0) return;
  // Maps the pixel to -1 at the left edge and 1 at the right; up runs from -1 at the bottom to 1
  // at the top.
  const double across = 2 * x / client.width - 1;
  const double up = 1 - 2 * y / client.height;
  // At depth distance a picture position is (p + pan) / (distance × half size), so keeping it
  // fixed moves the pan by position × half size × change in distance. Factor 0.8 at 8000 gives
  // -1600, and at the right edge the pan changes by halfWidth × -1600.
  const double nearer = m_Distance * factor - m_Distance;
  m_PanX += across * halfWidth(client) * nearer;
  m_PanY += up * halfHeight() * nearer;
  m_Distance *= factor;
}

void Viewpoint::Reset() {
  // The animation survives a reset; only the view itself goes back to its start.
  const bool animating = m_Animating;
  *this = Viewpoint{};
  m_Animating = animating;
}

// Centred on the turned points' box; then each point asks for a distance at
// which it lies inside the view's pyramid, and the furthest asked is taken.
void FitCar(Viewpoint& viewpoint, const Shape& car, ClientSize client) {
  if (car.Points().empty() || client.width <= 0 || client.height <= 0) return;
  viewpoint.m_CameraView = Viewpoint::kNormalView;
  const Matrix4 turned = turn(viewpoint);
  std::vector<Vec3> points;
  for (const Point& point : car.Points()) points.push_back(TransformPoint(turned, ToVec3(point.Position())));
  const auto [left, right] = std::ranges::minmax(points, {}, &Vec3::x);
  const auto [bottom, top] = std::ranges::minmax(points, {}, &Vec3::y);
  viewpoint.m_PanX = -(left.x + right.x) / 2;
  viewpoint.m_PanY = -(bottom.y + top.y) / 2;
  constexpr double kMargin = 0.92;  // of the view the car may take
  // Any point replaces this on the first pass, since the points are checked as non-empty above.
  double distance = -std::numeric_limits<double>::infinity();
  for (const Vec3& p : points) {
    const double sideways = std::abs(p.x + viewpoint.m_PanX) / (halfWidth(client) * kMargin);
    const double upwards = std::abs(p.y + viewpoint.m_PanY) / (halfHeight() * kMargin);
    // A point shows when distance − z ≥ its offset / (half size × margin); p.z + kNear also keeps
    // every point past the near plane.
    distance = std::max({distance, p.z + sideways, p.z + upwards, p.z + kNear});
  }
  viewpoint.m_Distance = distance;
}

bool Viewpoint::AnimationTick() {
  if (!m_Animating) return false;
  // One degree per timer tick, turning about y.
  m_AngleY -= 1.0;
  return true;
}

void MouseRotation::Press(int x, int y, bool ctrlDown) {
  m_Dragging = true;
  m_LastX = x;
  m_LastY = y;
  m_RotateZ = ctrlDown;
}

bool MouseRotation::MoveTo(int x, int y, Viewpoint& viewpoint) {
  if (!m_Dragging) return false;
  const int dx = x - m_LastX;
  const int dy = y - m_LastY;
  // Stored before turning, so each stretch of the move is counted once.
  m_LastX = x;
  m_LastY = y;
  viewpoint.m_AngleX += dy;
  (m_RotateZ ? viewpoint.m_AngleZ : viewpoint.m_AngleY) += dx;
  return true;
}

void MouseRotation::Release() {
  m_Dragging = false;
  m_RotateZ = false;
}

Matrix4 ViewProjection(ClientSize client) { return Perspective(kFieldOfView, aspectOf(client), kNear, kFar); }

Matrix4 NormalModelview(const Viewpoint& viewpoint) {
  return Translation(viewpoint.m_PanX, viewpoint.m_PanY, -viewpoint.m_Distance) * turn(viewpoint);
}

Matrix4 ViewpointModelview(const Viewpoint& viewpoint, const Shape* car) {
  const int camera = viewpoint.m_CameraView;
  // Any value outside 1 to kCameraCount falls back to the normal view; camera n is element n − 1.
  if (camera < 1 || camera > Shape::kCameraCount) return NormalModelview(viewpoint);
  if (car == nullptr) return Matrix4{};
  return CameraModelview(car->m_Cameras[static_cast<std::size_t>(camera - 1)]);
}

ViewMatrices ViewMatricesFor(const Viewpoint& viewpoint, const Shape* car, ClientSize client) {
  return {ViewpointModelview(viewpoint, car), ViewProjection(client), client};
}

}  // namespace tavrel
