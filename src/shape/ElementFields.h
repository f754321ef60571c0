#pragma once
// The values an element's editor shows and takes: a point's or connection's
// three numbers, a camera's ten fields.

#include <cstdint>

#include "base/Vec3.h"

namespace tavrel {

// What a point's coordinate holds, on every axis: its 32 bits.
inline constexpr int kLowestCoordinate = INT32_MIN;
inline constexpr int kHighestCoordinate = INT32_MAX;

// The file keeps a point's x negated, in the game's 32-bit arithmetic: the
// most negative value stays as it is.
constexpr std::int32_t NegatedX(std::int32_t x) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(x));
}

// A point's place as the shape stores it: whole numbers on each axis.
struct PointValues {
  int x = 0;
  int y = 0;
  int z = 0;
  bool operator==(const PointValues&) const = default;
};

// The same place as the view draws and picks it.
inline Vec3 ToVec3(const PointValues& p) { return {double(p.x), double(p.y), double(p.z)}; }

// The camera editor's ten fields; the angles in degrees.
struct CameraFields {
  int x = 0;
  int y = 0;
  int z = 0;
  int direction = 0;
  int pitch = 0;
  int roll = 0;
  int detail1 = 0;
  int detail2 = 0;
  int rearWheel = 0;
  int frontWheel = 0;
};

}  // namespace tavrel
