/*
 * Finds the model positions of a car's parts from point positions in the car or cockpit shape,
 * falling back to the origin when the chosen point is missing or the related shape is not shown.
 */
#include "scene/PartPlacement.h"

#include "shape/Shape.h"

namespace tavrel {

// Dereferences PointAt without a check, so index must name an existing point.
Vec3 PointOf(const Shape& shape, int index) { return ToVec3(shape.PointAt(index)->Position()); }

std::vector<Vec3> TyrePositions(const Shape& car) {
  std::vector<Vec3> positions;
  // Only the last wheel point is tested before all four are read.
  if (car.PointAt(kFirstWheelPoint + kWheelCount - 1) == nullptr) return positions;
  for (int i = 0; i < kWheelCount; ++i) positions.push_back(PointOf(car, kFirstWheelPoint + i));
  return positions;
}

Vec3 HelmetOffset(const Shape& car, bool carShown) {
  return carShown && car.PointAt(kHelmetPoint) != nullptr ? PointOf(car, kHelmetPoint) : Vec3{0, 0, 0};
}

Vec3 SteeringWheelOffset(const Shape& car, bool cockpitShown) {
  const Shape* cockpit = car.m_Cockpit.get();
  return cockpitShown && cockpit != nullptr && cockpit->PointAt(kSteeringWheelPoint) != nullptr
             ? PointOf(*cockpit, kSteeringWheelPoint)
             : Vec3{0, 0, 0};
}

}  // namespace tavrel
