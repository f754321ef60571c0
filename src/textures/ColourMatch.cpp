#include "textures/ColourMatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavrel {
namespace {

constexpr std::size_t kCacheSize = 1 << 12;

// sRGB's transfer curve undone: light, 0 to 1, of each 8-bit level.
const std::array<float, 256>& linearLevels() {
  static const auto levels = [] {
    std::array<float, 256> table{};
    for (std::size_t v = 0; v < table.size(); ++v) {
      const double c = static_cast<double>(v) / 255.0;
      table[v] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return table;
  }();
  return levels;
}

float labCurve(double t) {
  constexpr double kDelta = 6.0 / 29.0;
  return t > kDelta * kDelta * kDelta ? std::cbrt(static_cast<float>(t))
                                      : static_cast<float>(t / (3 * kDelta * kDelta) + 4.0 / 29.0);
}

ColourPoint labOf(Rgb colour) {
  const auto& level = linearLevels();
  const double r = level[colour.red];
  const double g = level[colour.green];
  const double b = level[colour.blue];
  // XYZ over the D65 white point.
  const float fx = labCurve((0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047);
  const float fy = labCurve(0.2126729 * r + 0.7151522 * g + 0.0721750 * b);
  const float fz = labCurve((0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

std::uint32_t keyOf(Rgb colour) {
  return (1u << 24) | (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) | colour.blue;
}

}  // namespace

ColourPoint PointOf(Rgb colour, ColourDistance distance) {
  if (distance == ColourDistance::Rgb)
    return {static_cast<float>(colour.red), static_cast<float>(colour.green), static_cast<float>(colour.blue)};
  return labOf(colour);
}

float SquaredDistance(const ColourPoint& a, const ColourPoint& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

ColourMatcher::ColourMatcher(const std::array<Rgb, 256>& shown, const std::array<bool, 256>& usable,
                             ColourDistance distance)
    : m_Distance(distance), m_Shown(shown), m_Cache(kCacheSize) {
  for (std::size_t b = 0; b < shown.size(); ++b) {
    m_Points[b] = PointOf(shown[b], distance);
    const auto sameColour = [&](const Candidate& earlier) { return m_Shown[earlier.byte] == shown[b]; };
    if (usable[b] && std::ranges::none_of(m_Tree, sameColour))
      m_Tree.push_back({m_Points[b], static_cast<std::uint8_t>(b)});
  }
  Build(0, m_Tree.size(), 0);
}

// The median along the axis in the middle of the range, the smaller ones
// before it and the larger after, each half split on the next axis in turn.
void ColourMatcher::Build(std::size_t begin, std::size_t end, int axis) {
  if (end - begin < 2) return;
  const std::size_t middle = (begin + end) / 2;
  const auto tree = m_Tree.begin();
  std::nth_element(tree + static_cast<std::ptrdiff_t>(begin), tree + static_cast<std::ptrdiff_t>(middle),
                   tree + static_cast<std::ptrdiff_t>(end), [axis](const Candidate& a, const Candidate& b) {
                     return Coordinate(a.point, axis) < Coordinate(b.point, axis);
                   });
  Build(begin, middle, (axis + 1) % 3);
  Build(middle + 1, end, (axis + 1) % 3);
}

void ColourMatcher::Consider(const Candidate& candidate, Match& match) {
  const float d = SquaredDistance(candidate.point, match.point);
  // Of two colours equally near, the lower byte: the same answer in whatever order they are met.
  if (d < match.distance || (d == match.distance && candidate.byte < match.byte)) {
    match.distance = d;
    match.byte = candidate.byte;
  }
}

// The near half first; the far one only when the splitting plane is no farther
// than the best match so far.
void ColourMatcher::Search(std::size_t begin, std::size_t end, int axis, Match& match) const {
  if (begin >= end) return;
  const std::size_t middle = (begin + end) / 2;
  const Candidate& split = m_Tree[middle];
  Consider(split, match);
  const float along = Coordinate(match.point, axis) - Coordinate(split.point, axis);
  const int next = (axis + 1) % 3;
  if (along < 0) {
    Search(begin, middle, next, match);
    if (along * along <= match.distance) Search(middle + 1, end, next, match);
  } else {
    Search(middle + 1, end, next, match);
    if (along * along <= match.distance) Search(begin, middle, next, match);
  }
}

const ColourMatcher::Match& ColourMatcher::Lookup(Rgb wanted) {
  const std::uint32_t key = keyOf(wanted);
  // Fibonacci hashing: the product's top 12 bits.
  Match& match = m_Cache[(key * 2654435761u) >> 20];
  if (match.key == key) return match;
  match.key = key;
  match.point = PointOf(wanted, m_Distance);
  match.distance = std::numeric_limits<float>::infinity();
  // The last match, most often a neighbour's, bounds the search from the start.
  Consider({m_Points[m_LastMatch], m_LastMatch}, match);
  Search(0, m_Tree.size(), 0, match);
  m_LastMatch = match.byte;
  return match;
}

std::uint8_t ColourMatcher::Nearest(Rgb wanted, std::uint8_t current) {
  // With no byte that may be written, every pixel keeps its own.
  if (m_Shown[current] == wanted || m_Tree.empty()) return current;
  const Match& match = Lookup(wanted);
  return SquaredDistance(match.point, m_Points[current]) <= match.distance ? current : match.byte;
}

}  // namespace tavrel
