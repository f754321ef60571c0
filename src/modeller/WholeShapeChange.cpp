#include "modeller/WholeShapeChange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "base/Format.h"
#include "modeller/ShapeFrame.h"

namespace tavrel {
namespace {

// A factor this close to 1 is an edit, not a change of units.
constexpr double kLargestEditScale = 1.1;
// Rounding to whole units moves a join's length by up to this much.
constexpr double kRoundingSlack = 2.0;
constexpr std::size_t kFewestJoins = 3;
// The share of joins that must agree on one factor for the whole shape to
// have been scaled; scaling a part of it leaves the rest unchanged.
constexpr double kWholeShare = 0.9;
// How far from the turned points, as a share of the shape's size, the points
// may lie for a turn to fit: rounding a shape scaled to metres moves them far.
constexpr double kTurnMisfit = 0.2;

double lengthOf(const PointValues& a, const PointValues& b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y, static_cast<double>(a.z) - b.z);
}

// "1000", "2.5": a power of ten when it is near one (a change of units, its
// digits lost to rounding), else two significant digits.
std::string factorText(double factor) {
  const double tens = std::pow(10.0, std::round(std::log10(factor)));
  if (tens >= 10 && std::fabs(factor / tens - 1) < 0.25) return format("%.0f", tens);
  const double digits = std::pow(10.0, std::floor(std::log10(factor)) - 1);
  const double rounded = std::round(factor / digits) * digits;
  return rounded >= 10 ? format("%.0f", rounded) : format("%.1f", rounded);
}

// The factor every join's length changed by, when most of them agree on one
// far from 1; none for an edit.
std::optional<double> wholeScale(const std::vector<PointValues>& before, const std::vector<PointValues>& after,
                                 const std::vector<VertexPair>& joined) {
  std::vector<std::pair<double, double>> lengths;  // before, after
  double cross = 0;
  double square = 0;
  for (const auto& [a, b] : joined) {
    const double was = lengthOf(before[static_cast<std::size_t>(a)], before[static_cast<std::size_t>(b)]);
    if (was == 0) continue;
    const double is = lengthOf(after[static_cast<std::size_t>(a)], after[static_cast<std::size_t>(b)]);
    lengths.emplace_back(was, is);
    cross += was * is;
    square += was * was;
  }
  if (lengths.empty() || cross <= 0) return std::nullopt;
  const double factor = cross / square;
  if (factor <= kLargestEditScale && factor >= 1 / kLargestEditScale) return std::nullopt;
  const auto agrees = [factor](const std::pair<double, double>& length) {
    return std::fabs(length.second - factor * length.first) <= std::max(kRoundingSlack, 0.05 * factor * length.first);
  };
  const auto agreeing = std::count_if(lengths.begin(), lengths.end(), agrees);
  if (static_cast<double>(agreeing) < kWholeShare * static_cast<double>(lengths.size())) return std::nullopt;
  return factor;
}

std::string scaleText(double factor, std::string_view noun) {
  const std::string name(noun);
  return factor < 1
             ? format("the whole %s is %s times smaller than before", name.c_str(), factorText(1 / factor).c_str())
             : format("the whole %s is %s times larger than before", name.c_str(), factorText(factor).c_str());
}

// The mean square distance of the points after from the points before, turned and scaled.
double misfit(const std::vector<PointValues>& before, const std::vector<PointValues>& after, const QuarterTurn& turn,
              double factor) {
  double sum = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const Vec3 turned = turn.Of(ToVec3(before[i]));
    const double dx = after[i].x - factor * turned[0];
    const double dy = after[i].y - factor * turned[1];
    const double dz = after[i].z - factor * turned[2];
    sum += dx * dx + dy * dy + dz * dz;
  }
  return sum / static_cast<double>(before.size());
}

// A turn fits when the points after lie close to the points before turned,
// and far closer than to the points not turned; a part moved, or the whole
// shape mirrored, fits none.
std::string turnChange(const std::vector<PointValues>& before, const std::vector<PointValues>& after, double factor,
                       std::string_view noun) {
  const Bounds bounds = BoundsOf(before);
  const Vec3 extents = bounds.Extents();
  const double size = factor * bounds.Diagonal();
  const std::vector<QuarterTurn>& turns = QuarterTurns();
  const QuarterTurn* best = &turns.front();
  double bestMisfit = misfit(before, after, *best, factor);
  const double unturned = bestMisfit;
  for (const QuarterTurn& turn : turns)
    if (const double m = misfit(before, after, turn, factor); m < bestMisfit) {
      best = &turn;
      bestMisfit = m;
    }
  if (best->IsNone() || bestMisfit > kTurnMisfit * kTurnMisfit * size * size || bestMisfit * 16 > unturned) return {};
  const std::array spans{extents.x, extents.y, extents.z};
  const int longest = static_cast<int>(std::ranges::max_element(spans) - spans.begin());
  const int shortest = static_cast<int>(std::ranges::min_element(spans) - spans.begin());
  constexpr const char* kNames[] = {"x", "y", "z"};
  const std::string name(noun);
  if (best->Along(longest) != longest)
    return format("the %s is turned: its length lies along %s", name.c_str(), kNames[best->Along(longest)]);
  if (best->Along(shortest) != shortest)
    return format("the %s is turned: its height lies along %s", name.c_str(), kNames[best->Along(shortest)]);
  return format("the %s is turned round", name.c_str());
}

}  // namespace

std::string WholeShapeChange(const std::vector<PointValues>& before, const std::vector<PointValues>& after,
                             const std::vector<VertexPair>& joined, std::string_view noun) {
  // A shape of one or two joins changes "as a whole" with any edit.
  if (joined.size() < kFewestJoins || before.size() != after.size()) return {};
  const std::optional<double> factor = wholeScale(before, after, joined);
  std::string change = factor ? scaleText(*factor, noun) : std::string();
  const std::string turn = turnChange(before, after, factor.value_or(1), noun);
  if (!turn.empty()) change += (change.empty() ? "" : "; ") + turn;
  return change;
}

}  // namespace tavrel
