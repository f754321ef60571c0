#pragma once
// A new shape from a modeller's mesh. The mesh gives the points, connections
// and polygons; a template shape of the same kind gives what nobody knows how
// the game uses: the header's base address and spare fields, the scale table,
// the data values, and the commands' opcodes and leading words by position.
//
// - Points: the mesh's vertices that a face or line uses, welded by position.
//   Objects named as a place the game puts a part at (MeshMarkers) are no part
//   of the shape: the middle of their vertices is that place's point. A place
//   the mesh does not mark keeps the template's point.
// - Polygons: one command per face, textured faces first, faces over the
//   corner limit or not convex cut up; the template's commands that are no
//   polygon keep their positions.
// - Textures: a face whose material is "slot1" to "slot4" (or such a name
//   followed by "." or "_" and more) and that has texture coordinates is
//   textured from that slot; the mapping table for those positions is given as
//   the text of a texture.cfg.

#include <cstdint>
#include <string>
#include <vector>

#include "modeller/ObjMesh.h"
#include "shape/ShapeKind.h"

namespace tavrel {

class Shape;

struct MeshShape {
  std::string refusal;             // empty when the shape was made; else why not, naming the limit and the count
  std::vector<std::uint8_t> file;  // the shape file's bytes
  std::string textureCfg;          // a comment, then a line per textured polygon
  std::vector<std::string> warnings;
  // What the modeller most likely got wrong (MeshDoubts, and markers named
  // amiss): the shape is made, but written only when the player insists.
  std::vector<std::string> doubts;
  int points = 0;
  int connections = 0;
  int commands = 0;
  int texturedPolygons = 0;
};

// The shape of `kind` the mesh makes over `templateShape`, a whole decoded
// shape of that kind. Nothing is made when any limit is passed, and the shape
// made is decoded and checked before it is given.
MeshShape MakeMeshShape(const ObjMesh& mesh, const Shape& templateShape, ShapeKind kind);

// The texture slot (1 to 4) a material name selects, or 0.
int SlotOfMaterial(const std::string& material);

}  // namespace tavrel
