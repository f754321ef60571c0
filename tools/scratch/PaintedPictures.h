#pragma once
// What painting measurements share: a photo-like picture to match against the
// game palette, and CIEDE2000, the colour difference the matching is judged by
// (a judge other than the distance either matcher minimises).

#include <cmath>
#include <cstdint>
#include <numbers>

#include "textures/ColourMatch.h"
#include "textures/Picture.h"

namespace tavrel {

// Smooth shading over three hues with a little grain, as a photograph of a
// painted car has: many colours, few of them in the palette. Opaque.
inline RgbaPicture PhotoLikePicture(int width, int height) {
  RgbaPicture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
  std::uint32_t grain = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      grain = grain * 1103515245u + 12345u;
      const double noise = static_cast<double>((grain >> 16) % 17) - 8;
      const double u = static_cast<double>(x) / width;
      const double v = static_cast<double>(y) / height;
      const double light = 0.35 + 0.6 * std::sin(std::numbers::pi * v) * (0.6 + 0.4 * std::cos(3 * u));
      const auto channel = [&](double hue) {
        return static_cast<std::uint8_t>(
            std::clamp(255 * light * (0.5 + 0.5 * std::sin(2 * std::numbers::pi * (u + hue))) + noise, 0.0, 255.0));
      };
      std::uint8_t* pixel = &picture.rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
      pixel[0] = channel(0.0);
      pixel[1] = channel(1.0 / 3);
      pixel[2] = channel(2.0 / 3);
      pixel[3] = 255;
    }
  }
  return picture;
}

// CIEDE2000 between two colours given as CIELAB points (x: L*, y: a*, z: b*).
inline double Ciede2000(const ColourPoint& first, const ColourPoint& second) {
  using std::atan2, std::cos, std::exp, std::hypot, std::pow, std::sin, std::sqrt;
  constexpr double kDegree = std::numbers::pi / 180;
  const double c1 = hypot(first.y, first.z);
  const double c2 = hypot(second.y, second.z);
  const double cMean = (c1 + c2) / 2;
  const double g = 0.5 * (1 - sqrt(pow(cMean, 7) / (pow(cMean, 7) + pow(25.0, 7))));
  const double a1 = (1 + g) * first.y;
  const double a2 = (1 + g) * second.y;
  const double c1p = hypot(a1, first.z);
  const double c2p = hypot(a2, second.z);
  const auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = atan2(b, a) / kDegree;
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(first.z, a1);
  const double h2 = hue(second.z, a2);
  const double dL = second.x - first.x;
  const double dC = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) dh = h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 < -180 ? h2 - h1 + 360 : h2 - h1;
  const double dH = 2 * sqrt(c1p * c2p) * sin(dh / 2 * kDegree);
  const double lMean = (first.x + second.x) / 2;
  const double cpMean = (c1p + c2p) / 2;
  double hMean = h1 + h2;
  if (c1p * c2p != 0)
    hMean = std::abs(h1 - h2) <= 180 ? hMean / 2 : (hMean < 360 ? (hMean + 360) / 2 : (hMean - 360) / 2);
  const double t = 1 - 0.17 * cos((hMean - 30) * kDegree) + 0.24 * cos(2 * hMean * kDegree) +
                   0.32 * cos((3 * hMean + 6) * kDegree) - 0.20 * cos((4 * hMean - 63) * kDegree);
  const double dTheta = 30 * exp(-pow((hMean - 275) / 25, 2));
  const double rC = 2 * sqrt(pow(cpMean, 7) / (pow(cpMean, 7) + pow(25.0, 7)));
  const double sL = 1 + 0.015 * pow(lMean - 50, 2) / sqrt(20 + pow(lMean - 50, 2));
  const double sC = 1 + 0.045 * cpMean;
  const double sH = 1 + 0.015 * cpMean * t;
  const double rT = -sin(2 * dTheta * kDegree) * rC;
  return sqrt(pow(dL / sL, 2) + pow(dC / sC, 2) + pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

// The mean CIEDE2000 between each pixel of `picture` and the colour the
// full game palette (every byte its own index) gives it, matched by `distance`.
inline double MeanPaletteError(const RgbaPicture& picture, ColourDistance distance) {
  std::array<Rgb, 256> shown{};
  std::array<bool, 256> usable{};
  for (std::size_t b = 0; b < 256; ++b) shown[b] = kGamePalette[b];
  usable.fill(true);
  ColourMatcher matcher(shown, usable, distance);
  double sum = 0;
  const std::size_t pixels = picture.rgba.size() / 4;
  for (std::size_t p = 0; p < pixels; ++p) {
    const Rgb wanted{picture.rgba[p * 4], picture.rgba[p * 4 + 1], picture.rgba[p * 4 + 2]};
    // Start from a byte no pixel is: the keep rule must not favour either matcher.
    const std::uint8_t byte = matcher.Nearest(wanted, 0);
    sum += Ciede2000(PointOf(wanted, ColourDistance::Perceptual), PointOf(shown[byte], ColourDistance::Perceptual));
  }
  return pixels == 0 ? 0 : sum / static_cast<double>(pixels);
}

}  // namespace tavrel
