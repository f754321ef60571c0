#pragma once
// Point positions back from a modeller: the `v` lines of a WaveFront file as a
// shape's new points, each coordinate rounded to the nearest whole unit, once
// the file shows it is still this shape. Connections, polygons and everything
// else keep what they were.

#include <filesystem>

#include "shape/ShapeKind.h"

namespace tavrel {

class Messages;
class Shape;

// What happens when the file changes the shape as a whole (a scale, a turn):
// the player is asked (no by default), or it is refused.
enum class WholeChange { Ask, Refuse, Take };

enum class ObjImport {
  Taken,
  Refused,             // not this shape, or unreadable
  WholeChangeRefused,  // this shape, scaled or turned as a whole
};

// Takes the file's points when it has one `v` line for each of the shape's
// points and, where it has faces or lines, they join every pair of points the
// shape's connections join: in the file's order, or in the shape's order found
// back from them. Otherwise, after a message naming the file and the first
// point that differs, nothing is changed.
ObjImport ImportObjPoints(const std::filesystem::path& path, Shape& shape, ShapeKind kind, WholeChange whole,
                          Messages& messages);

}  // namespace tavrel
