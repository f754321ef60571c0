#pragma once
// The mistakes a modeller most often makes on the way from a modeller to a new
// shape, judged against the template before anything is written: the wrong
// export scale or axes, faces turned inwards, faces lost to rounding, and a car
// turned round or its helmet marked outside it. Each doubt names the likely
// cause and the fix; the shape is still made, and written only when the player
// insists.

#include <map>
#include <string>
#include <vector>

#include "modeller/ObjMesh.h"
#include "shape/ElementFields.h"
#include "shape/ShapeKind.h"

namespace tavrel {

class Shape;

// What a mesh gives a shape, for judging.
struct MeshMeasures {
  std::vector<PointValues> points;    // the shape's welded points, markers left out
  std::vector<const ObjFace*> faces;  // the faces that are the shape's
  int droppedFaces = 0;               // of those, the ones with no area once rounded
  int facesOnMarkers = 0;             // faces joining a marker's vertices to the shape's, left out
  std::map<int, PointValues> marked;  // the place each marker gives, by point number
};

std::vector<std::string> DoubtsAbout(const MeshMeasures& measures, const ObjMesh& mesh, const Shape& templateShape,
                                     ShapeKind kind);

}  // namespace tavrel
