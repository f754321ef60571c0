#pragma once
// Where a shape's points lie as a whole: their bounding box, and the 24 quarter
// turns a modeller's axis options or an applied rotation give a shape.

#include <array>
#include <vector>

#include "shape/ElementFields.h"

namespace tavrel {

using Place = std::array<double, 3>;

inline Place PlaceOf(const PointValues& p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
}

struct Bounds {
  Place low{};
  Place high{};

  Place Extents() const { return {high[0] - low[0], high[1] - low[1], high[2] - low[2]}; }
  Place Centre() const { return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2}; }
  double Diagonal() const;
};

// The box of the points; all zero for none.
Bounds BoundsOf(const std::vector<PointValues>& points);

// Each new axis is one old axis, signed, and the shape is not mirrored.
struct QuarterTurn {
  std::array<int, 3> from;  // new axis i takes old axis from[i] ...
  std::array<int, 3> sign;  // ... times sign[i]

  Place Of(const Place& p) const;
  // The place a turned place came from.
  Place Back(const Place& p) const;
  // The axis old axis `axis` lies along now.
  int Along(int axis) const;
  bool IsNone() const { return from == std::array{0, 1, 2} && sign == std::array{1, 1, 1}; }
};

// All 24, the turn that changes nothing first.
const std::vector<QuarterTurn>& QuarterTurns();

}  // namespace tavrel
