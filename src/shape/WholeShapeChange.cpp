/*
 * Describes in words a change to a whole shape between two lists of point positions. One check
 * looks for a uniform scaling, found from the lengths of joined point pairs. The other looks for a
 * turn, found from the axis along which the shape's extent is clearly longest or shortest. Each
 * check returns an empty string when it finds nothing, and WholeShapeChange joins the non-empty
 * results with "; ". The joins index both lists, which must be the same length.
 */
#include "shape/WholeShapeChange.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Format.h"

namespace tavrel {
namespace {

// A factor this close to 1 is an edit, not a change of units.
constexpr double kLargestEditScale = 1.1;
// Rounding to whole units moves a join's length by up to this much.
constexpr double kRoundingSlack = 2.0;
// The share of joins that must agree on one factor for the whole shape to
// have been scaled; scaling a part of it leaves the rest unchanged.
constexpr double kWholeShare = 0.9;
// An extent is the longest (shortest) only when clearly so.
constexpr double kClearlyLonger = 1.25;

double lengthOf(const PointValues& a, const PointValues& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y, static_cast<double>(a.z) - b.z);
}

// "1000", "2.5": two significant digits, as a player would say it.
std::string factorText(double factor) {
  // Keeps two significant digits. For 2.5, log10 is 0.40, digits is 0.1 and the text is "2.5". For
  // 1234, digits is 100 and the rounded 1200 prints without decimals.
  const double digits = std::pow(10.0, std::floor(std::log10(factor)) - 1);
  const double rounded = std::round(factor / digits) * digits;
  return rounded >= 10 ? format("%.0f", rounded) : format("%.1f", rounded);
}

std::string scaleChange(const std::vector<PointValues>& before, const std::vector<PointValues>& after,
                        const std::vector<VertexPair>& joined, std::string_view noun) {
  std::vector<std::pair<double, double>> lengths;  // before, after
  double cross = 0;
  double square = 0;
  for (const auto& [a, b] : joined) {
    const double was = lengthOf(before[static_cast<std::size_t>(a)], before[static_cast<std::size_t>(b)]);
    // A join of zero length before the change gives no ratio, so it is left out of both the fit
    // and the vote.
    if (was == 0) continue;
    const double is = lengthOf(after[static_cast<std::size_t>(a)], after[static_cast<std::size_t>(b)]);
    lengths.emplace_back(was, is);
    cross += was * is;
    square += was * was;
  }
  // With no usable join, there is nothing to measure.
  if (lengths.empty()) return {};
  // This is the least-squares factor for after = factor × before. Lengths 10→30 and 20→60 give
  // 1500 / 500 = 3.
  const double factor = cross / square;
  // Factors between 1/1.1 and 1.1 are treated as ordinary edits, not scaling.
  if (factor <= kLargestEditScale && factor >= 1 / kLargestEditScale) return {};
  const auto agrees = [factor](const std::pair<double, double>& length) {
    // A join agrees when its length is within 2 units or 5% of the predicted one. With factor 3
    // and a length of 10 before, the bound is max(2, 1.5) = 2.
    return std::fabs(length.second - factor * length.first) <= std::max(kRoundingSlack, 0.05 * factor * length.first);
  };
  const auto agreeing = std::count_if(lengths.begin(), lengths.end(), agrees);
  // If fewer than 90% of the joins agree, only part of the shape was scaled, so nothing is said.
  if (static_cast<double>(agreeing) < kWholeShare * static_cast<double>(lengths.size())) return {};
  const std::string name(noun);
  // A shrink is reported through 1/factor, so a factor of 0.4 reads "2.5 times smaller".
  return factor < 1 ? format("the whole %s is %s times smaller than before", name.c_str(), factorText(1 / factor).c_str())
                    : format("the whole %s is %s times larger than before", name.c_str(), factorText(factor).c_str());
}

std::array<double, 3> extentsOf(const std::vector<PointValues>& points) {
  std::array<double, 3> low{}, high{};
  low.fill(std::numeric_limits<double>::max());
  high.fill(std::numeric_limits<double>::lowest());
  for (const PointValues& p : points) {
    const std::array<double, 3> at{static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
    for (std::size_t axis = 0; axis < 3; ++axis) {
      low[axis] = std::min(low[axis], at[axis]);
      high[axis] = std::max(high[axis], at[axis]);
    }
  }
  return {high[0] - low[0], high[1] - low[1], high[2] - low[2]};
}

// The axis whose extent is clearly the longest (shortest with `shortest`), or -1.
int clearAxis(std::array<double, 3> extents, bool shortest) {
  std::array<int, 3> axes{0, 1, 2};
  // Sorts the axes by extent, longest first, or shortest first with `shortest`.
  std::sort(axes.begin(), axes.end(), [&](int a, int b) {
    return shortest ? extents[static_cast<std::size_t>(a)] < extents[static_cast<std::size_t>(b)]
                    : extents[static_cast<std::size_t>(a)] > extents[static_cast<std::size_t>(b)];
  });
  const double first = extents[static_cast<std::size_t>(axes[0])];
  const double second = extents[static_cast<std::size_t>(axes[1])];
  // For extents {400, 100, 130}, x is clearly longest because 400 ≥ 1.25 × 130, and y is clearly
  // shortest because 100 × 1.25 ≤ 130.
  const bool clear = shortest ? first * kClearlyLonger <= second : first >= second * kClearlyLonger;
  return clear ? axes[0] : -1;
}

std::string turnChange(const std::vector<PointValues>& before, const std::vector<PointValues>& after,
                       std::string_view noun) {
  const std::array<double, 3> was = extentsOf(before);
  const std::array<double, 3> is = extentsOf(after);
  constexpr const char* kAxisNames[] = {"x", "y", "z"};
  // The longest axis is checked first, and a change there is reported as the length. Otherwise a
  // change of the shortest axis is reported as the height.
  for (const bool shortest : {false, true}) {
    const int axisBefore = clearAxis(was, shortest);
    const int axisAfter = clearAxis(is, shortest);
    if (axisBefore >= 0 && axisAfter >= 0 && axisBefore != axisAfter)
      return format("the %s is turned: its %s lies along %s", std::string(noun).c_str(), shortest ? "height" : "length",
                    kAxisNames[axisAfter]);
  }
  return {};
}

}  // namespace

std::string WholeShapeChange(const std::vector<PointValues>& before, const std::vector<PointValues>& after,
                             const std::vector<VertexPair>& joined, std::string_view noun) {
  // An empty or mismatched pair of lists gives no message.
  if (before.empty() || before.size() != after.size()) return {};
  std::string change = scaleChange(before, after, joined, noun);
  const std::string turn = turnChange(before, after, noun);
  if (!turn.empty()) change += (change.empty() ? "" : "; ") + turn;
  return change;
}

}  // namespace tavrel
