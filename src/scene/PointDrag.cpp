#include "scene/PointDrag.h"

#include <algorithm>
#include <cmath>

#include "shape/Shape.h"

namespace tavrel {
namespace {

int wholeCoordinate(double value) {
  return static_cast<int>(std::lround(std::clamp(value, double{kLowestCoordinate}, double{kHighestCoordinate})));
}

std::size_t indexOf(DragAxis axis) { return static_cast<std::size_t>(axis); }

// The line under the pointer, from the near plane to the far, in the placed shape's coordinates.
struct Ray {
  Vec3 from;
  Vec3 direction;
};

std::optional<Ray> pointerRay(const ViewMatrices& placed, ScreenPoint pointer) {
  const auto at = [&](double depth) {
    return UnprojectPoint(WindowPosition(pointer, placed.client, depth), placed.modelview, placed.projection,
                          placed.viewport());
  };
  const std::optional<Vec3> near = at(0);
  const std::optional<Vec3> far = at(1);
  if (!near || !far) return std::nullopt;
  return Ray{*near, *far - *near};
}

// Where the ray meets the plane through `through` square to `axis`; none when it runs along the plane.
std::optional<Vec3> onPlane(const Ray& ray, Vec3 through, std::size_t axis) {
  const double along = ray.direction[axis];
  if (std::abs(along) <= 1e-12 * std::sqrt(dot(ray.direction, ray.direction))) return std::nullopt;
  return ray.from + ray.direction * ((through[axis] - ray.from[axis]) / along);
}

// The place on the line through `through` along `axis` nearest the ray; none when the ray runs along it.
std::optional<Vec3> onAxis(const Ray& ray, Vec3 through, std::size_t axis) {
  Vec3 unit{};
  unit[axis] = 1;
  const Vec3 between = through - ray.from;
  const double cosine = dot(unit, ray.direction);
  const double length2 = dot(ray.direction, ray.direction);
  const double denominator = length2 - cosine * cosine;
  if (denominator <= 1e-12 * length2) return std::nullopt;
  Vec3 nearest = through;
  nearest[axis] += (cosine * dot(ray.direction, between) - length2 * dot(unit, between)) / denominator;
  return nearest;
}

}  // namespace

std::optional<PointDrag> GrabPoint(Shape& car, const PickShapes& shown, const ViewMatrices& view, double mouseX,
                                   double mouseY) {
  const std::optional<PickedPoint> hit = PickPoint(car, shown, view, mouseX, mouseY);
  if (!hit) return std::nullopt;
  Point& point = hit->shape->m_Points[static_cast<std::size_t>(hit->index)];
  return PointDrag{hit->shape, &point, hit->index, hit->placement, point.Position(), {mouseX, mouseY}, std::nullopt};
}

DragAxis FacingAxis(const ViewMatrices& view) {
  // The eye looks down its -z: in model coordinates, along the modelview's third row.
  std::size_t facing = 0;
  for (std::size_t axis = 1; axis < 3; ++axis)
    if (std::abs(view.modelview.at(2, int(axis))) > std::abs(view.modelview.at(2, int(facing)))) facing = axis;
  return static_cast<DragAxis>(facing);
}

std::optional<PointValues> DraggedTo(const PointDrag& drag, const ViewMatrices& view, double mouseX, double mouseY) {
  const std::optional<Ray> ray = pointerRay(PlacedView(view, drag.placement), {mouseX, mouseY});
  if (!ray) return std::nullopt;
  const Vec3 start = ToVec3(drag.start);
  const std::optional<Vec3> at =
      drag.axis ? onAxis(*ray, start, indexOf(*drag.axis)) : onPlane(*ray, start, indexOf(FacingAxis(view)));
  if (!at || !std::isfinite(at->x) || !std::isfinite(at->y) || !std::isfinite(at->z)) return std::nullopt;
  return PointValues{wholeCoordinate(at->x), wholeCoordinate(at->y), wholeCoordinate(at->z)};
}

}  // namespace tavrel
