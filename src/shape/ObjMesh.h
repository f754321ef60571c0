#pragma once
// What a modeller's WaveFront file says of a shape: its `v` lines, in order and
// rounded to whole units, and which vertices its faces and lines join. Normals,
// texture coordinates, materials, groups and comments are read past.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shape/ElementFields.h"

namespace tavrel {

// Two 0-based vertex numbers, the smaller first.
using VertexPair = std::pair<int, int>;

struct ObjMesh {
  std::vector<PointValues> vertices;
  // Every side of every face and every segment of every line, each pair once,
  // sorted; a line from a vertex to itself (a lone point) gives none.
  std::vector<VertexPair> edges;
  bool hasFacesOrLines = false;
  std::string refusal;  // empty when the text was read; else why not, naming the line
};

ObjMesh ReadObjMesh(std::string_view text);

// A pair with the smaller number first.
inline VertexPair Joining(int a, int b) { return a < b ? VertexPair{a, b} : VertexPair{b, a}; }

}  // namespace tavrel
