/*
 * Maps model points to client-area pixels and chooses the point under the mouse. PickPoint picks
 * one shape with ShapeToPick, tests it at each place the frame draws it using PlacedView and
 * FindPointAt, and keeps the nearest hit; ScreenPosition and WindowPosition convert between GL
 * window and client coordinates.
 */
#include "scene/PointPicking.h"

#include <cmath>
#include <utility>
#include <vector>

#include "scene/PartPlacement.h"
#include "shape/Shape.h"

namespace tavrel {

Shape* ShapeToPick(Shape& car, const PickShapes& shown) {
  // When the car is shown it always wins; otherwise parts are tried in fixed order, and a part
  // that is shown but missing from the car is skipped.
  if (shown.showCar) return &car;
  const std::pair<bool, Shape*> parts[] = {{shown.showHelmet, car.m_Helmet.get()},
                                           {shown.showCockpit, car.m_Cockpit.get()},
                                           {shown.showTyres, car.m_Wheel.get()},
                                           {shown.showSWheel, car.m_SteeringWheel.get()}};
  for (const auto& [isShown, part] : parts)
    if (isShown && part != nullptr) return part;
  return nullptr;
}

ScreenPoint ScreenPosition(WindowPoint window, ClientSize client) {
  // The centre in whole pixels.
  const int centreX = client.width / 2;
  // Integer division: a width of 801 gives a centre x of 400.
  const int centreY = client.height / 2;
  const double cx = centreX;
  const double cy = centreY;
  // Truncation rounds toward the centre, and y flips because window y grows upwards: with a
  // 800×600 client, window (410.7, 100.2) gives (410, 499).
  return {cx + std::trunc(window.x - cx), cy - std::trunc(window.y - cy)};
}

WindowPoint WindowPosition(ScreenPoint screen, ClientSize client, double depth) {
  const int centreY = client.height / 2;
  // Reverses the y flip only: screen y 499 in a 600-high client gives window y 101.
  return {screen.x, 2.0 * centreY - screen.y, depth};
}

std::optional<ScreenPoint> ScreenPositionOf(Vec3 point, const ViewMatrices& view) {
  WindowPoint window;
  if (!ProjectPoint(point, view.modelview, view.projection, view.viewport(), window)) return std::nullopt;
  // Outside the depth range the frame clips the point away; behind the eye it
  // would come out mirrored onto the screen.
  const bool drawn = window.z >= 0 && window.z <= 1 && std::isfinite(window.x) && std::isfinite(window.y);
  if (!drawn) return std::nullopt;
  return ScreenPosition(window, view.client);
}

std::optional<int> FindPointAt(const Shape& shape, const ViewMatrices& view, double mouseX, double mouseY) {
  // Starting at the radius admits only points strictly nearer, and the strict comparison keeps the
  // lower index on a tie.
  double bestDistance = kPickRadius;
  std::optional<int> best;
  for (int i = 0; i < std::ssize(shape.Points()); ++i) {
    const Vec3 p = PointOf(shape, i);
    const auto screen = ScreenPositionOf(p, view);
    if (!screen) continue;
    const double distance = std::hypot(mouseX - screen->x, mouseY - screen->y);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

namespace {

// Where the frame draws the shape a pick tests: a tyre at each wheel, a part
// at its offset, the car at the origin.
std::vector<Vec3> placementsOf(const Shape& car, const Shape& shape, const PickShapes& shown) {
  // Identifies the part by address; a tyre is drawn once per wheel position.
  if (&shape == car.m_Wheel.get()) return TyrePositions(car);
  if (&shape == car.m_Helmet.get()) return {HelmetOffset(car, shown.showCar)};
  if (&shape == car.m_SteeringWheel.get()) return {SteeringWheelOffset(car, shown.showCockpit)};
  // Anything else, the car and the cockpit, is drawn at the origin.
  return {{0, 0, 0}};
}

}  // namespace

ViewMatrices PlacedView(const ViewMatrices& view, Vec3 placement) {
  ViewMatrices moved = view;
  // Multiplying on the right applies the translation to model coordinates before the view
  // transform.
  moved.modelview = view.modelview * Translation(placement.x, placement.y, placement.z);
  return moved;
}

std::optional<PickedPoint> PickPoint(Shape& car, const PickShapes& shown, const ViewMatrices& view, double mouseX,
                                     double mouseY) {
  Shape* shape = ShapeToPick(car, shown);
  if (shape == nullptr) return std::nullopt;
  std::optional<PickedPoint> best;
  double bestDistance = kPickRadius;
  for (const Vec3& placement : placementsOf(car, *shape, shown)) {
    const ViewMatrices placedView = PlacedView(view, placement);
    const std::optional<int> hit = FindPointAt(*shape, placedView, mouseX, mouseY);
    if (!hit) continue;
    WindowPoint window;
    // FindPointAt gives only an index, so the point is projected again to get its depth and its
    // distance for comparing places.
    if (!ProjectPoint(PointOf(*shape, *hit), placedView.modelview, placedView.projection, placedView.viewport(),
                      window))
      continue;
    const ScreenPoint screen = ScreenPosition(window, view.client);
    const double distance = std::hypot(mouseX - screen.x, mouseY - screen.y);
    // Using >= means the first place is kept when two places are equally near.
    if (best && distance >= bestDistance) continue;
    best = PickedPoint{shape, *hit, placement, window.z};
    bestDistance = distance;
  }
  return best;
}

}  // namespace tavrel
