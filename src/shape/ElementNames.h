#pragma once
// How messages name an element: as its item's label in the tree begins.
// Connections count from 1, as polygons name them.

#include <string>

namespace tavrel {

class ShapeElement;

// An element's name as its item's label begins: "p[12]", "v[3]"; empty for a
// kind that is not edited alone.
std::string ElementName(const ShapeElement& element);

namespace names {

inline constexpr char kPoint[] = "p[%d]";
inline constexpr char kConnection[] = "v[%d]";
inline constexpr char kCamera[] = "c[%d]";
inline constexpr char kDataValue[] = "u[%d]";
inline constexpr char kPolygon[] = "polygon [%d]";

}  // namespace names
}  // namespace tavrel
