#include "modeller/ObjExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "base/FileWrites.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "modeller/PointOrder.h"
#include "shape/PolygonCorners.h"
#include "shape/Shape.h"

namespace tavrel {
namespace {

constexpr const char* kPlainMaterial = "untextured";

// Six decimals and a point whatever the process's locale (a GUI toolkit sets
// it from the user's environment, where %f may write a comma).
void appendReal(std::string& text, double value) {
  char digits[64];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  text.append(digits, result.ptr);
}

std::string materialName(int slot) { return slot == 0 ? kPlainMaterial : format("slot%d", slot); }

struct Face {
  int command;  // its position in the command list
  int slot;     // 0: plain
  std::vector<PolygonCorner> corners;
};

// A polygon a modeller keeps: three or more corners, each a point of its own,
// and not the same corners as a face before it. Modellers delete the others,
// or trip over them.
bool isModellerFace(const std::vector<PolygonCorner>& corners, std::set<std::vector<int>>& seen) {
  if (corners.size() < 3) return false;
  std::vector<int> points;
  for (const PolygonCorner& corner : corners) points.push_back(corner.point);
  std::sort(points.begin(), points.end());
  if (std::adjacent_find(points.begin(), points.end()) != points.end()) return false;
  return seen.insert(points).second;
}

// The polygons as faces, each with the slot the textured view draws it with:
// a command whose mapping entry names a slot binds it, the others keep the
// slot bound before.
std::vector<Face> facesOf(const Shape& shape, const CarMappingTable* mapping) {
  std::vector<Face> faces;
  std::set<std::vector<int>> seen;
  int bound = 0;
  const int commands = std::min(shape.m_CommandCount, static_cast<int>(shape.m_Commands.size()));
  for (int i = 0; i < commands; ++i) {
    const TextureCmd& command = shape.m_Commands[static_cast<std::size_t>(i)];
    if (command.m_IndexCount <= 0) continue;
    if (mapping) {
      const int texture = mapping->GetMapping(i).texture;
      if (texture >= 1 && texture <= TextureSlots::kSlotCount) bound = texture;
    }
    std::vector<PolygonCorner> corners = PolygonCorners(shape, command);
    if (isModellerFace(corners, seen)) faces.push_back({i, bound, std::move(corners)});
  }
  return faces;
}

class ObjWriter {
 public:
  ObjWriter(const Shape& shape, const CarMappingTable* mapping) : m_Shape(shape), m_Mapping(mapping) {}

  std::string Text(const std::string& object, const std::string& mtlFile) {
    const std::vector<Face> faces = facesOf(m_Shape, m_Mapping);
    std::string text = "mtllib " + mtlFile + "\no " + object + "\n";
    AppendPoints(text);
    for (const Face& face : faces) AppendTextureCoordinates(text, face);
    for (const Face& face : faces) AppendFace(text, face);
    AppendLines(text, faces);
    return text;
  }

  const std::set<int>& SlotsUsed() const { return m_Slots; }

 private:
  int PointCount() const { return std::min(m_Shape.m_PointCount, static_cast<int>(m_Shape.m_Points.size())); }

  void AppendPoints(std::string& text) const {
    for (int i = 0; i < PointCount(); ++i) {
      const Point& point = m_Shape.m_Points[static_cast<std::size_t>(i)];
      text += 'v';
      for (const std::int32_t value : {point.m_X, point.m_Y, point.m_Z}) {
        text += ' ';
        appendReal(text, value);
      }
      text += '\n';
    }
  }

  // One `vt` per corner of a textured face, in the order the faces follow:
  // texels of 256 from the picture's top left, as WaveFront counts from its bottom.
  void AppendTextureCoordinates(std::string& text, const Face& face) const {
    if (face.slot == 0) return;
    const MappingEntry entry = m_Mapping->GetMapping(face.command);
    for (const PolygonCorner& corner : face.corners) {
      const auto k = static_cast<std::size_t>(corner.position);
      text += "vt ";
      appendReal(text, entry.u[k] / 256.0);
      text += ' ';
      appendReal(text, 1 - entry.v[k] / 256.0);
      text += '\n';
    }
  }

  void AppendFace(std::string& text, const Face& face) {
    if (face.slot != m_Material) {
      text += "usemtl " + materialName(face.slot) + "\n";
      m_Material = face.slot;
      if (face.slot != 0) m_Slots.insert(face.slot);
    }
    text += 'f';
    // The game's corners turn clockwise seen from the front.
    for (std::size_t k = face.corners.size(); k-- > 0;) {
      const std::size_t corner = (k + 1) % face.corners.size();
      text += format(" %d", face.corners[corner].point + 1);
      if (face.slot != 0) text += format("/%d", m_NextTextureCoordinate + static_cast<int>(corner));
    }
    if (face.slot != 0) m_NextTextureCoordinate += static_cast<int>(face.corners.size());
    text += '\n';
  }

  // Connections that are no face's side, then points nothing names.
  void AppendLines(std::string& text, const std::vector<Face>& faces) const {
    std::set<VertexPair> sides;
    std::vector<bool> named(static_cast<std::size_t>(PointCount()));
    for (const Face& face : faces)
      for (std::size_t k = 0; k < face.corners.size(); ++k) {
        const int a = face.corners[k].point;
        sides.insert(Joining(a, face.corners[(k + 1) % face.corners.size()].point));
        named[static_cast<std::size_t>(a)] = true;
      }
    for (const auto& [a, b] : JoinedPoints(m_Shape)) {
      if (sides.count({a, b})) continue;
      text += format("l %d %d\n", a + 1, b + 1);
      named[static_cast<std::size_t>(a)] = named[static_cast<std::size_t>(b)] = true;
    }
    for (std::size_t i = 0; i < named.size(); ++i)
      if (!named[i]) text += format("l %zu %d\n", i + 1, NearestOtherPoint(static_cast<int>(i)) + 1);
  }

  // What a lone point is tied to: modellers drop a vertex nothing uses, and
  // delete an edge from a vertex to itself. The tie is an edge the shape does
  // not have, which the way back allows. A shape of one point ties it to itself.
  int NearestOtherPoint(int lone) const {
    const Point& from = m_Shape.m_Points[static_cast<std::size_t>(lone)];
    int nearest = lone;
    double shortest = 0;
    for (int i = 0; i < PointCount(); ++i) {
      const Point& to = m_Shape.m_Points[static_cast<std::size_t>(i)];
      const double distance = std::hypot(static_cast<double>(to.m_X) - from.m_X, static_cast<double>(to.m_Y) - from.m_Y,
                                         static_cast<double>(to.m_Z) - from.m_Z);
      if (i != lone && (nearest == lone || distance < shortest)) {
        nearest = i;
        shortest = distance;
      }
    }
    return nearest;
  }

  const Shape& m_Shape;
  const CarMappingTable* m_Mapping;
  int m_Material = -1;
  int m_NextTextureCoordinate = 1;
  std::set<int> m_Slots;
};

std::string mtlText(const std::set<int>& slots, const std::string& baseName) {
  std::string text = format("newmtl %s\nKd 0.6 0.6 0.6\n", kPlainMaterial);
  for (const int slot : slots)
    text += format("\nnewmtl %s\nKd 1 1 1\nmap_Kd %s-slot%d.png\n", materialName(slot).c_str(), baseName.c_str(), slot);
  return text;
}

}  // namespace

ObjFiles MakeObjFiles(const Shape& shape, const std::string& object, const CarMappingTable* mapping,
                      const std::string& baseName) {
  ObjFiles files;
  files.mtlFile = baseName + ".mtl";
  ObjWriter writer(shape, mapping);
  files.obj = writer.Text(object, files.mtlFile);
  files.mtl = mtlText(writer.SlotsUsed(), baseName);
  for (const int slot : writer.SlotsUsed())
    files.pictures.push_back({slot, format("%s-slot%d.png", baseName.c_str(), slot)});
  return files;
}

bool ExportObj(const std::filesystem::path& path, const Shape& shape, const std::string& object,
               const ObjTextures* textures, const std::filesystem::path& source, Messages& messages) {
  const ObjFiles files = MakeObjFiles(shape, object, textures ? &textures->mapping : nullptr, path.stem().string());
  const std::filesystem::path folder = path.parent_path();
  StagedFiles staged;
  if (!source.empty()) staged.ReadFrom(source);
  WriteResult written = staged.Stage(path, textBytes(files.obj));
  if (written) written = staged.Stage(folder / files.mtlFile, textBytes(files.mtl));
  for (auto picture = files.pictures.begin(); written && picture != files.pictures.end(); ++picture)
    written = StageSlotPicture(staged, folder / picture->file, textures->slots, picture->slot, textures->encodePng);
  if (written) written = staged.Commit();
  if (!written) messages.show(WriteFailureMessage(written, "Cannot create the WaveFront file"));
  return static_cast<bool>(written);
}

}  // namespace tavrel
