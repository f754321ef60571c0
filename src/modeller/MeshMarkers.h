#pragma once
// The objects of a modeller's mesh that mark where the game puts a part: the
// helmet and the four tyres of a car, the steering wheel of a cockpit. A name
// is read as a modeller writes it: case, "_", "-", blanks and capitals between
// words, "tyre", "tire" or "wheel", front/rear and left/right in either order,
// and Blender's ".001" ending are all the same marker. The whole name must be
// the marker's, but for an object of lone vertices (no face or line), whose
// name may end in "_" and the mesh's name, as some writers put it.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modeller/ObjMesh.h"
#include "shape/ElementFields.h"
#include "shape/ShapeKind.h"

namespace tavrel {

struct MarkerPlace {
  ShapeKind kind;
  const char* name;  // as the README spells it
  int point;         // the shape's point the game puts the part at
};

// The places a shape of `kind` has markers for; none for a wheel, helmet or
// steering wheel.
std::span<const MarkerPlace> MarkerPlaces(ShapeKind kind);

// The place an object's name marks in a shape of `kind`, or none.
const MarkerPlace* MarkerNamed(std::string_view object, ShapeKind kind);

// The markers among a mesh's objects: the middle of each one's vertices is its
// place. An object of lone vertices whose name looks like a marker's but is
// none, or two objects for one place, are named in `doubts`: the modeller meant
// a marker, and the part would go elsewhere than they think.
struct FoundMarkers {
  std::map<int, PointValues> marked;  // each place's point number and where the mesh puts it
  std::vector<bool> markerVertex;     // per vertex of the mesh
  std::vector<std::string> doubts;
};
FoundMarkers FindMarkers(const ObjMesh& mesh, ShapeKind kind);

}  // namespace tavrel
