/*
 * Computes the box around a set of points, and applies and lists the rotations that map each axis
 * onto another. QuarterTurns builds its table once, on its first call, and every later call
 * returns that same vector.
 */
#include "modeller/ShapeFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrel {

double Bounds::Diagonal() const {
  const Vec3 extents = Extents();
  return std::hypot(extents[0], extents[1], extents[2]);
}

Bounds BoundsOf(const std::vector<PointValues>& points) {
  if (points.empty()) return {};
  Bounds bounds;
  // The low corner starts at the largest double and the high corner at its negative, so the first
  // point sets both.
  constexpr double kMost = std::numeric_limits<double>::max();
  bounds.low = {kMost, kMost, kMost};
  bounds.high = {-kMost, -kMost, -kMost};
  for (const PointValues& p : points) {
    const Vec3 at = ToVec3(p);
    for (std::size_t axis = 0; axis < 3; ++axis) {
      bounds.low[axis] = std::min(bounds.low[axis], at[axis]);
      bounds.high[axis] = std::max(bounds.high[axis], at[axis]);
    }
  }
  return bounds;
}

Vec3 QuarterTurn::Of(const Vec3& p) const {
  Vec3 turned{};
  for (std::size_t i = 0; i < 3; ++i) turned[i] = sign[i] * p[static_cast<std::size_t>(from[i])];
  return turned;
}

Vec3 QuarterTurn::Back(const Vec3& p) const {
  Vec3 back{};
  // Back writes each value into the old slot from[i]; multiplying by sign again undoes it, e.g.
  // from {1,2,0}, sign {1,-1,1} turns (a,b,c) into (b,-c,a), and Back returns (a,b,c).
  for (std::size_t i = 0; i < 3; ++i) back[static_cast<std::size_t>(from[i])] = sign[i] * p[i];
  return back;
}

int QuarterTurn::Along(int axis) const {
  return static_cast<int>(std::find(from.begin(), from.end(), axis) - from.begin());
}

const std::vector<QuarterTurn>& QuarterTurns() {
  static const std::vector<QuarterTurn> turns = [] {
    std::vector<QuarterTurn> all;
    std::array<int, 3> from{0, 1, 2};
    do {
      // An odd order of axes mirrors, unless one sign (or all three) turns it back.
      const bool even = from == std::array{0, 1, 2} || from == std::array{1, 2, 0} || from == std::array{2, 0, 1};
      // Each of the eight values of signs is one sign pattern; half keep the shape unmirrored, so
      // six axis orders give 24 turns, identity first.
      for (int signs = 0; signs < 8; ++signs) {
        const QuarterTurn turn{from, {signs & 1 ? -1 : 1, signs & 2 ? -1 : 1, signs & 4 ? -1 : 1}};
        if ((turn.sign[0] * turn.sign[1] * turn.sign[2] > 0) == even) all.push_back(turn);
      }
    } while (std::next_permutation(from.begin(), from.end()));
    return all;
  }();
  return turns;
}

}  // namespace tavrel
