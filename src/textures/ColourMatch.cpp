#include "textures/ColourMatch.h"

#include <cmath>
#include <limits>

namespace tavrel {
namespace {

constexpr std::size_t kCacheSize = 1 << 14;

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
  return static_cast<float>(t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0);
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
    if (!usable[b]) continue;
    bool repeated = false;
    for (const std::uint8_t earlier : m_Bytes) repeated = repeated || m_Shown[earlier] == shown[b];
    if (repeated) continue;
    m_Bytes.push_back(static_cast<std::uint8_t>(b));
    m_X.push_back(m_Points[b].x);
    m_Y.push_back(m_Points[b].y);
    m_Z.push_back(m_Points[b].z);
  }
}

const ColourMatcher::Match& ColourMatcher::Lookup(Rgb wanted) {
  const std::uint32_t key = keyOf(wanted);
  // Fibonacci hashing: the product's top 14 bits.
  Match& match = m_Cache[(key * 2654435761u) >> 18];
  if (match.key == key) return match;
  match.key = key;
  match.point = PointOf(wanted, m_Distance);
  match.distance = std::numeric_limits<float>::infinity();
  for (std::size_t k = 0; k < m_Bytes.size(); ++k) {
    const float dx = m_X[k] - match.point.x;
    const float dy = m_Y[k] - match.point.y;
    const float dz = m_Z[k] - match.point.z;
    const float d = dx * dx + dy * dy + dz * dz;
    if (d < match.distance) {
      match.distance = d;
      match.byte = m_Bytes[k];
    }
  }
  return match;
}

std::uint8_t ColourMatcher::Nearest(Rgb wanted, std::uint8_t current) {
  if (m_Shown[current] == wanted) return current;
  const Match& match = Lookup(wanted);
  if (match.distance == std::numeric_limits<float>::infinity()) return current;  // no byte may be written
  return SquaredDistance(match.point, m_Points[current]) <= match.distance ? current : match.byte;
}

}  // namespace tavrel
