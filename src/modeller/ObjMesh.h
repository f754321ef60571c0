#pragma once
// What a modeller's WaveFront file says of a shape: its `v` lines, in order and
// rounded to whole units (each within the range a point holds), which vertices
// its faces and lines join, and its faces with their texture coordinates,
// materials and objects. Normals, groups, smoothing and comments are read past.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shape/ElementFields.h"
#include "shape/FileDialogKind.h"

namespace tavrel {

inline constexpr FileDialogKind kObjFileKind{"*.obj", "obj",
                                             "WaveFront Object Files (*.obj)|*.obj|All Files (*.*)|*.*|"};

// Two 0-based vertex numbers, the smaller first.
using VertexPair = std::pair<int, int>;

// A face as the file gives it: its corners in the file's order (a modeller's
// faces turn counter-clockwise seen from outside).
struct ObjFace {
  std::vector<int> corners;         // 0-based vertex numbers
  std::vector<int> textureCorners;  // 0-based texture coordinate numbers, one per corner; empty when it has none
  int material = -1;                // into ObjMesh::materials; -1 before any `usemtl`
  int line = 0;                     // the file's line it stands on, from 1
};

// The most of each thing a file may hold, counted as it is read so that a
// hostile file is refused before it costs more than a few times its size: twice
// the points a shape holds (vertices at one place are welded), 65,536 faces and
// objects (a shape holds 1,000 commands), and four million corners and texture
// coordinates in all.
inline constexpr std::size_t kMostObjVertices = 131072;
inline constexpr std::size_t kMostObjFaces = 65536;
inline constexpr std::size_t kMostObjObjects = 65536;
inline constexpr std::size_t kMostObjCorners = 4194304;

// A texture coordinate: u across, v up, 0 to 1 over the picture.
struct TextureCoord {
  double u = 0;
  double v = 0;
};

struct ObjMesh {
  std::vector<PointValues> vertices;
  // The object (`o`) each vertex was read in: into `objects`, -1 before any.
  std::vector<int> vertexObjects;
  std::vector<std::string> objects;
  std::vector<TextureCoord> textureCoords;
  std::vector<std::string> materials;  // as `usemtl` names them, each once, in order of first use
  std::vector<ObjFace> faces;
  // Every side of every face and every segment of every line, each pair once,
  // sorted; a line from a vertex to itself (a lone point) gives none.
  std::vector<VertexPair> edges;
  bool hasFacesOrLines = false;
  std::string refusal;  // empty when the text was read; else why not, naming the line
};

ObjMesh ReadObjMesh(std::string_view text);

// The same for a file; a file that cannot be read, or is longer than any
// modeller's car, is refused naming it.
ObjMesh ReadObjMeshFile(const std::filesystem::path& path);

// A pair with the smaller number first.
inline VertexPair Joining(int a, int b) { return a < b ? VertexPair{a, b} : VertexPair{b, a}; }

}  // namespace tavrel
