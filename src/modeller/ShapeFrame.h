#pragma once
// Where a shape's points lie as a whole: their bounding box, and the 24 quarter
// turns a modeller's axis options or an applied rotation give a shape.

#include <array>
#include <vector>

#include "base/Vec3.h"
#include "shape/ElementFields.h"

namespace tavrel {

struct Bounds {
  Vec3 low{};
  Vec3 high{};

  Vec3 Extents() const { return high - low; }
  Vec3 Centre() const { return (low + high) * 0.5; }
  double Diagonal() const;
};

// The box of the points; all zero for none.
Bounds BoundsOf(const std::vector<PointValues>& points);

// Each new axis is one old axis, signed, and the shape is not mirrored.
struct QuarterTurn {
  std::array<int, 3> from;  // new axis i takes old axis from[i] ...
  std::array<int, 3> sign;  // ... times sign[i]

  Vec3 Of(const Vec3& p) const;
  // The place a turned place came from.
  Vec3 Back(const Vec3& p) const;
  // The axis old axis `axis` lies along now.
  int Along(int axis) const;
  bool IsNone() const { return from == std::array{0, 1, 2} && sign == std::array{1, 1, 1}; }
};

// All 24, the turn that changes nothing first.
const std::vector<QuarterTurn>& QuarterTurns();

}  // namespace tavrel
