#pragma once
// Where the car view puts a car's parts: the tyres at car points 37 to 40, the
// helmet at car point 0, the cockpit at the origin, the steering wheel at
// cockpit point 84. The car view and the glTF export both place them here.

#include <vector>

#include "base/Vec3.h"
#include "shape/PlacementPoints.h"
#include "shape/Shape.h"

namespace tavrel {

// The point's model coordinates; the shape must have it (Shape::PointAt).
Vec3 PointOf(const Shape& shape, int index);

// The four wheel positions in order; none when the car has fewer than 41 points.
std::vector<Vec3> TyrePositions(const Shape& car);
// Car point 0 while the car is shown and has it, else the origin.
Vec3 HelmetOffset(const Shape& car, bool carShown);
// Cockpit point 84 while the cockpit is shown and has it, else the origin.
Vec3 SteeringWheelOffset(const Shape& car, bool cockpitShown);

}  // namespace tavrel
