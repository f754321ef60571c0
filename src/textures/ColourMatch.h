#pragma once
// Finding the canvas byte whose colour is nearest a painted one. Distances are
// measured in CIELAB by default: equal steps there are about equally visible,
// where equal steps of red, green and blue are not (the eye tells greens and
// dark shades apart far better than the screen's numbers suggest).

#include <array>
#include <cstdint>
#include <vector>

#include "textures/GamePalette.h"

namespace tavrel {

enum class ColourDistance {
  Perceptual,  // Euclidean in CIELAB (D65 white, sRGB screen colours)
  Rgb,         // Euclidean in red, green and blue: what plain matching does
};

// A colour in the space distances are measured in.
struct ColourPoint {
  float x = 0;
  float y = 0;
  float z = 0;
};

ColourPoint PointOf(Rgb colour, ColourDistance distance);
float SquaredDistance(const ColourPoint& a, const ColourPoint& b);

class ColourMatcher {
 public:
  // `shown[b]` is the colour canvas byte b shows; only bytes with `usable[b]`
  // set are ever chosen. Of several bytes that show the same colour the lowest
  // is chosen, unless the byte that is there already shows it.
  ColourMatcher(const std::array<Rgb, 256>& shown, const std::array<bool, 256>& usable,
                ColourDistance distance = ColourDistance::Perceptual);

  // The byte whose colour is nearest `wanted`; `current` whenever its own colour
  // is as near as any, so a colour the item shows already keeps its byte.
  std::uint8_t Nearest(Rgb wanted, std::uint8_t current);
  const Rgb& Shown(std::uint8_t byte) const { return m_Shown[byte]; }

 private:
  struct Match {
    std::uint32_t key = 0;  // the colour as 0xRRGGBB plus 1 << 24 once filled
    ColourPoint point;
    std::uint8_t byte = 0;
    float distance = 0;
  };
  struct Candidate {
    ColourPoint point;
    std::uint8_t byte;
  };
  static float Coordinate(const ColourPoint& point, int axis) {
    return axis == 0 ? point.x : axis == 1 ? point.y : point.z;
  }
  static void Consider(const Candidate& candidate, Match& match);
  void Build(std::size_t begin, std::size_t end, int axis);
  void Search(std::size_t begin, std::size_t end, int axis, Match& match) const;
  const Match& Lookup(Rgb wanted);

  ColourDistance m_Distance;
  std::array<Rgb, 256> m_Shown;
  std::array<ColourPoint, 256> m_Points;  // of each byte's colour
  // The candidates, one byte per distinct colour, as a tree that splits the
  // space on each coordinate in turn: a search looks at a few dozen, not all.
  std::vector<Candidate> m_Tree;
  std::uint8_t m_LastMatch = 0;
  // Painted pictures repeat their colours: each search is kept, by colour.
  std::vector<Match> m_Cache;
};

}  // namespace tavrel
