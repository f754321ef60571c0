#include "modeller/MeshCar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "base/Format.h"
#include "base/Messages.h"
#include "modeller/MeshDoubts.h"
#include "modeller/MeshMarkers.h"
#include "modeller/MeshPolygons.h"
#include "shape/Shape.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"
#include "shape/ShapeImageBuilder.h"
#include "textures/CarMappingTable.h"
#include "textures/TextureSlots.h"

namespace tavrel {
namespace {

// Connections name their points in 16 bits, index lists their connections in
// 15 (the sign tells the way). Every point but the places is an end of a
// connection, so the connections' limit keeps the points within 65,536.
constexpr int kMostConnections = 32767;

// The name, or the name followed by "." or "_" and more: modellers add a
// number to a name taken twice, and some writers the mesh's name to the object's.
bool namedAs(const std::string& name, std::string_view base) {
  return name.starts_with(base) && (name.size() == base.size() || name[base.size()] == '.' || name[base.size()] == '_');
}

// A template command: an opcode and its leading words for a polygon, every
// word for the others, which are kept as they are.
struct TemplateCommand {
  std::vector<std::uint16_t> words;
  bool polygon = false;
  int mostCorners() const { return TextureCmd::kMaxArgs - (static_cast<int>(words.size()) - 1) - 1; }
};

std::vector<TemplateCommand> templateCommands(const Shape& shape) {
  std::vector<TemplateCommand> commands;
  for (int i = 0; i < shape.m_CommandCount; ++i) {
    const TextureCmd& command = shape.m_Commands[static_cast<std::size_t>(i)];
    TemplateCommand kept{{static_cast<std::uint16_t>(command.m_Opcode)}, command.m_IndexCount > 0};
    const int words = kept.polygon ? std::min(IndexListStart(command), command.m_ArgCount) : command.m_ArgCount;
    for (int k = 0; k < words; ++k) kept.words.push_back(static_cast<std::uint16_t>(command.m_Args[std::size_t(k)]));
    commands.push_back(std::move(kept));
  }
  return commands;
}

// The mesh's vertices that are the shape's, welded, and its markers.
struct MeshPoints {
  WeldedPoints welded;  // pointOfVertex is -1 for a marker's vertex
  FoundMarkers markers;
};

MeshPoints meshPoints(const ObjMesh& mesh, ShapeKind kind) {
  MeshPoints points{{}, FindMarkers(mesh, kind)};
  std::vector<PointValues> shapeVertices;
  std::vector<int> shapeVertexOf(mesh.vertices.size(), -1);
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    if (points.markers.markerVertex[v]) continue;
    shapeVertexOf[v] = static_cast<int>(shapeVertices.size());
    shapeVertices.push_back(mesh.vertices[v]);
  }
  WeldedPoints shapeOnly = WeldVertices(shapeVertices);
  points.welded.points = std::move(shapeOnly.points);
  for (int vertex : shapeVertexOf)
    points.welded.pointOfVertex.push_back(vertex < 0 ? -1 : shapeOnly.pointOfVertex[std::size_t(vertex)]);
  return points;
}

// Where each welded point goes among the shape's points: the places the game
// puts parts at keep their numbers, marked or taken from the template, and
// the welded points that polygons or lines use fill the numbers between them.
struct Numbering {
  std::vector<PointValues> points;
  std::vector<int> numberOfWelded;  // -1 for a point nothing uses
  std::vector<std::string> warnings;
};

Numbering numberPoints(const MeshPoints& mesh, const std::vector<bool>& used, const Shape& templateShape,
                       ShapeKind kind) {
  std::map<int, PointValues> places = mesh.markers.marked;
  Numbering numbering;
  std::string unmarked;
  for (const MarkerPlace& marker : MarkerPlaces(kind)) {
    if (places.contains(marker.point)) continue;
    const Point* kept = templateShape.PointAt(marker.point);
    places[marker.point] = kept != nullptr ? kept->Position() : PointValues{};
    unmarked += format("%s%s (point %d)", unmarked.empty() ? "" : ", ", marker.name, marker.point);
  }
  if (!unmarked.empty())
    numbering.warnings.push_back("The mesh marks no place for " + unmarked + ": the template's points are kept");
  std::vector<int> usedWelded;
  for (std::size_t point = 0; point < used.size(); ++point)
    if (used[point]) usedWelded.push_back(int(point));
  numbering.numberOfWelded.assign(used.size(), -1);
  std::size_t count = usedWelded.size() + places.size();
  if (!places.empty()) count = std::max(count, std::size_t(places.rbegin()->first) + 1);
  std::size_t next = 0;
  for (std::size_t number = 0; number < count; ++number) {
    if (const auto place = places.find(int(number)); place != places.end()) {
      numbering.points.push_back(place->second);
    } else if (next < usedWelded.size()) {
      numbering.points.push_back(mesh.welded.points[std::size_t(usedWelded[next])]);
      numbering.numberOfWelded[std::size_t(usedWelded[next++])] = int(number);
    } else {
      // A number below a place that the mesh has no more points for: a copy
      // of that place, which the check knows to stand for nothing.
      numbering.points.push_back(places.upper_bound(int(number))->second);
    }
  }
  return numbering;
}

// The slot a face or polygon is textured from, or 0.
template <typename Face>
int slotOf(const Face& face, const ObjMesh& mesh) {
  if (face.material < 0 || face.textureCorners.empty()) return 0;
  return SlotOfMaterial(mesh.materials[std::size_t(face.material)]);
}

// A command's words and the polygon it holds (-1 for a template's command kept).
struct LaidCommand {
  std::vector<std::uint16_t> words;
  int polygon;
};

// The commands in order: the template's polygon positions take the new
// polygons, the last of its polygons' heads serving those past its count; its
// other commands keep their order.
struct CommandLayout {
  explicit CommandLayout(std::vector<TemplateCommand> templateCommands) : kept(std::move(templateCommands)) {
    for (std::size_t i = 0; i < kept.size(); ++i)
      if (kept[i].polygon) polygonSlots.push_back(static_cast<int>(i));
  }

  std::vector<TemplateCommand> kept;
  std::vector<int> polygonSlots;  // positions in `kept` that are polygons
  std::vector<MeshPolygon> polygons;

  const TemplateCommand& headOf(std::size_t polygon) const {
    return kept[std::size_t(polygonSlots[std::min(polygon, polygonSlots.size() - 1)])];
  }

  // The face's polygons, cut so that each fits the head it will be given.
  FaceCut Add(const ObjFace& face, const WeldedPoints& welded) {
    int mostCorners = headOf(polygons.size()).mostCorners();
    for (;;) {
      FacePolygons cut = GamePolygons(face, welded, mostCorners);
      int fits = mostCorners;
      for (std::size_t k = 0; k < cut.polygons.size(); ++k)
        if (int(cut.polygons[k].corners.size()) > headOf(polygons.size() + k).mostCorners())
          fits = std::min(fits, headOf(polygons.size() + k).mostCorners());
      if (fits == mostCorners) {
        polygons.insert(polygons.end(), cut.polygons.begin(), cut.polygons.end());
        return cut.cut;
      }
      mostCorners = fits;
    }
  }

  std::vector<LaidCommand> Commands(const MeshConnections& connections) const {
    std::vector<LaidCommand> commands;
    const auto polygonCommand = [&](std::size_t polygon) {
      std::vector<std::uint16_t> words = headOf(polygon).words;
      for (int index : connections.indexLists[polygon]) words.push_back(static_cast<std::uint16_t>(index));
      words.push_back(0);
      commands.push_back({std::move(words), static_cast<int>(polygon)});
    };
    std::size_t next = 0;
    for (const TemplateCommand& command : kept) {
      if (!command.polygon)
        commands.push_back({command.words, -1});
      else if (next < polygons.size())
        polygonCommand(next++);
    }
    while (next < polygons.size()) polygonCommand(next++);
    return commands;
  }

  // How many of the first polygons lie within the first `positions`
  // commands, however many polygons there are: the template's other commands
  // keep their positions among them.
  int PolygonsWithin(int positions) const {
    int count = 0;
    int position = 0;
    for (const TemplateCommand& command : kept) {
      if (position == positions) return count;
      count += command.polygon ? 1 : 0;
      ++position;
    }
    return count + (positions - position);
  }
};

// A texture coordinate in whole texels of a slot picture, clamped to its edges
// before it is rounded, so that no coordinate overflows.
int texel(double coordinate) {
  return static_cast<int>(std::lround(std::clamp(coordinate, 0.0, 1.0) * TextureSlots::kSize));
}

// "position,slot,corners" and each corner's u,v in whole texels from the
// slot picture's top left.
std::string mappingLine(int position, const MeshPolygon& polygon, const ObjMesh& mesh) {
  std::string line = format("%d,%d,%zu", position, slotOf(polygon, mesh), polygon.corners.size());
  for (int k : polygon.textureCorners) {
    const TextureCoord& coord = mesh.textureCoords[std::size_t(k)];
    line += format(",%d,%d", texel(coord.u), texel(1 - coord.v));
  }
  return line + '\n';
}

// The template's header bytes up to its scale table, with the new addresses.
void keepTemplateHead(std::vector<std::uint8_t>& file, const Shape& templateShape, const ShapeRecipe& recipe,
                      int tableOffset) {
  std::copy_n(templateShape.m_Image.begin(), tableOffset, file.begin());
  ShapeHeader header = *templateShape.m_Header;
  const ShapeHeader built = ShapeHeaderFor(recipe);
  header.scaleBegin = built.scaleBegin;
  header.scaleEnd = built.scaleEnd;
  header.textureBegin = built.textureBegin;
  header.textureEnd = built.textureEnd;
  header.pointsBegin = built.pointsBegin;
  header.pointsEnd = built.pointsEnd;
  header.vertexEnd = built.vertexEnd;
  header.fileEnd = built.fileEnd;
  header.Write(file);
}

ShapeRecipe templateRecipe(const Shape& templateShape, ShapeKind kind) {
  ShapeRecipe recipe;
  recipe.magic = templateShape.m_Header->magic;
  recipe.baseAddress = templateShape.m_Header->scaleBegin;
  recipe.tableOffset = tableOffset(kind);
  const auto scaleBytes =
      static_cast<std::size_t>(templateShape.m_Header->scaleEnd - templateShape.m_Header->scaleBegin);
  const auto scale = templateShape.m_Image.begin() + recipe.tableOffset;
  recipe.scaleTable.assign(scale, scale + static_cast<std::ptrdiff_t>(scaleBytes));
  for (int i = 0; i < templateShape.m_DataValueCount; ++i)
    recipe.dataValues.push_back(static_cast<std::uint16_t>(templateShape.m_DataValues[std::size_t(i)].m_Value));
  return recipe;
}

// The new shape decoded as the program and the game will read it: the same
// elements as built, and whole.
std::optional<std::string> readBack(const MeshShape& made, ShapeKind kind, const ShapeRecipe& recipe) {
  SilentMessages quiet;
  const std::unique_ptr<Shape> decoded = DecodeShape(made.file, "", kind, quiet);
  const Shape& shape = *decoded;
  if (shape.m_PointCount != made.points || shape.m_ConnectionCount != made.connections ||
      shape.m_CommandCount != made.commands)
    return format(
        "The new %s does not read back as built: %d points, %d connections and %d commands read, %d, "
        "%d and %d made",
        ShapeName(kind).c_str(), shape.m_PointCount, shape.m_ConnectionCount, shape.m_CommandCount, made.points,
        made.connections, made.commands);
  for (int i = 0; i < shape.m_CommandCount; ++i) {
    const TextureCmd& command = shape.m_Commands[std::size_t(i)];
    if (command.m_ArgCount + 1 != static_cast<int>(recipe.commands[std::size_t(i)].size()))
      return format("The new %s does not read back as built: its command %d reads as %d words, %zu made",
                    ShapeName(kind).c_str(), i, command.m_ArgCount + 1, recipe.commands[std::size_t(i)].size());
  }
  if (auto whyNot = WhyNotWhole(shape, kind)) return "The new " + ShapeName(kind) + " is not whole: " + *whyNot;
  return std::nullopt;
}

// Every face that is the shape's, textured ones first, so that as many as can
// be are within the texture table; which they are and how many had no area.
// None when a face cannot be cut, or the faces give more polygons than a shape
// holds commands: then why, as soon as it is known.
std::optional<std::string> layOutFaces(const ObjMesh& mesh, const WeldedPoints& welded, CommandLayout& layout,
                                       MeshMeasures& measures) {
  for (const ObjFace& face : mesh.faces) {
    const auto marker = [&](int v) { return welded.pointOfVertex[std::size_t(v)] < 0; };
    if (std::ranges::none_of(face.corners, marker))
      measures.faces.push_back(&face);
    else if (!std::ranges::all_of(face.corners, marker))
      ++measures.facesOnMarkers;
  }
  std::stable_partition(measures.faces.begin(), measures.faces.end(),
                        [&](const ObjFace* face) { return slotOf(*face, mesh) > 0; });
  for (const ObjFace* face : measures.faces) {
    switch (layout.Add(*face, welded)) {
      case FaceCut::Cut:
        break;
      case FaceCut::NoArea:
        ++measures.droppedFaces;
        break;
      case FaceCut::CrossesItself:
        return format(
            "The face on line %d crosses itself, so no polygons cover it as it is: split it into faces whose "
            "sides do not cross",
            face->line);
      case FaceCut::TooManyCorners:
        return format(
            "The face on line %d is not convex and has %zu corners, more than %zu: cut into triangles, it "
            "would give more polygons than a shape holds commands; split it",
            face->line, face->corners.size(), kMostCutCorners);
    }
    if (layout.polygons.size() > std::size_t(Shape::kMaxCommands))
      return format(
          "The faces up to line %d give %zu polygons, more than a shape holds commands (%d): decimate the "
          "mesh",
          face->line, layout.polygons.size(), Shape::kMaxCommands);
  }
  return std::nullopt;
}

// Every edge of the mesh between two distinct points of the shape, as welded points.
std::vector<VertexPair> weldedLines(const ObjMesh& mesh, const WeldedPoints& welded) {
  std::vector<VertexPair> lines;
  for (const auto& [a, b] : mesh.edges) {
    const int from = welded.pointOfVertex[std::size_t(a)];
    const int to = welded.pointOfVertex[std::size_t(b)];
    if (from >= 0 && to >= 0 && from != to) lines.push_back({from, to});
  }
  return lines;
}

// The welded points a polygon or a line uses: the others would be points of
// the shape that nothing draws.
std::vector<bool> usedPoints(const WeldedPoints& welded, const std::vector<MeshPolygon>& polygons,
                             const std::vector<VertexPair>& lines) {
  std::vector<bool> used(welded.points.size(), false);
  for (const MeshPolygon& polygon : polygons)
    for (int corner : polygon.corners) used[std::size_t(corner)] = true;
  for (const auto& [from, to] : lines) used[std::size_t(from)] = used[std::size_t(to)] = true;
  return used;
}

// Textured faces that reach below the rows a slot's picture is painted in
// show the built-in picture there, whatever the livery.
std::optional<std::string> unpaintableWarning(const MeshMeasures& measures, const ObjMesh& mesh) {
  int textured = 0;
  int outside = 0;
  for (const ObjFace* face : measures.faces) {
    if (slotOf(*face, mesh) == 0) continue;
    ++textured;
    if (std::ranges::any_of(face->textureCorners, [&](int k) {
          return texel(1 - mesh.textureCoords[std::size_t(k)].v) > TextureSlots::kCopyHeight;
        }))
      ++outside;
  }
  if (outside == 0) return std::nullopt;
  return format(
      "%d of the %d textured faces %s below row %d of their slot's picture, which no livery paints (they "
      "show the built-in picture there): keep their UVs in the top %d/%d of the UV square (v from %.2f to 1)",
      outside, textured, outside == 1 ? "reaches" : "reach", TextureSlots::kCopyHeight, TextureSlots::kCopyHeight,
      TextureSlots::kSize, 1 - double(TextureSlots::kCopyHeight) / TextureSlots::kSize);
}

// The texture.cfg text of the textured polygons at their command positions.
struct Mapping {
  std::string text;
  int polygons = 0;
};

Mapping textureMapping(const std::vector<LaidCommand>& commands, const std::vector<MeshPolygon>& polygons,
                       const ObjMesh& mesh) {
  Mapping mapping;
  for (std::size_t position = 0; position < commands.size(); ++position) {
    const int polygon = commands[position].polygon;
    if (polygon < 0 || slotOf(polygons[std::size_t(polygon)], mesh) == 0) continue;
    ++mapping.polygons;
    mapping.text += mappingLine(static_cast<int>(position), polygons[std::size_t(polygon)], mesh);
  }
  // A car with no textured face has a mapping all the same: one that maps nothing.
  mapping.text =
      "// Texture mapping: command position, texture slot, corner count, then u,v of each corner.\n" + mapping.text;
  return mapping;
}

// Nothing but why not.
MeshShape refused(std::string why) {
  MeshShape none;
  none.refusal = std::move(why);
  return none;
}

}  // namespace

int SlotOfMaterial(const std::string& material) {
  for (int slot = 1; slot <= 4; ++slot)
    if (namedAs(material, format("slot%d", slot))) return slot;
  return 0;
}

MeshShape MakeMeshShape(const ObjMesh& mesh, const Shape& templateShape, ShapeKind kind) {
  CommandLayout layout(templateCommands(templateShape));
  if (layout.polygonSlots.empty() || layout.headOf(0).mostCorners() < 3)
    return refused("The template has no polygon whose opcode the new polygons could take");
  const MeshPoints found = meshPoints(mesh, kind);
  MeshMeasures measures;
  if (auto refusal = layOutFaces(mesh, found.welded, layout, measures)) return refused(*refusal);
  if (layout.polygons.empty()) return refused("The mesh has no face to make a " + ShapeName(kind) + " of");

  std::vector<VertexPair> lines = weldedLines(mesh, found.welded);
  const std::vector<bool> used = usedPoints(found.welded, layout.polygons, lines);
  Numbering numbering = numberPoints(found, used, templateShape, kind);
  for (std::size_t point = 0; point < used.size(); ++point)
    if (used[point]) measures.points.push_back(found.welded.points[point]);
  measures.marked = found.markers.marked;
  for (MeshPolygon& polygon : layout.polygons)
    for (int& corner : polygon.corners) corner = numbering.numberOfWelded[std::size_t(corner)];
  for (auto& [from, to] : lines)
    std::tie(from, to) =
        Joining(numbering.numberOfWelded[std::size_t(from)], numbering.numberOfWelded[std::size_t(to)]);
  const MeshConnections connections = ConnectPolygons(layout.polygons, lines);
  const auto commands = layout.Commands(connections);
  if (connections.connections.size() > std::size_t(kMostConnections))
    return refused(format("The mesh gives %zu connections, %zu more than a shape holds (%d): decimate the mesh",
                          connections.connections.size(), connections.connections.size() - kMostConnections,
                          kMostConnections));
  if (commands.size() > std::size_t(Shape::kMaxCommands))
    return refused(
        format("The mesh gives %zu commands (%zu polygons, its faces after cutting, and the template's %zu "
               "other commands), %zu more than a shape holds (%d): decimate the mesh",
               commands.size(), layout.polygons.size(), commands.size() - layout.polygons.size(),
               commands.size() - Shape::kMaxCommands, Shape::kMaxCommands));

  MeshShape made;
  const Mapping mapping = textureMapping(commands, layout.polygons, mesh);
  const int texturedFit = layout.PolygonsWithin(CarMappingTable::kEntryCount);
  if (mapping.polygons > texturedFit)
    return refused(
        format("The mesh gives %d textured polygons, its textured faces after cutting; %d fit in the texture "
               "table beside the template's own commands: decimate the mesh, or leave %d of them "
               "untextured",
               mapping.polygons, texturedFit, mapping.polygons - texturedFit));
  made.textureCfg = mapping.text;
  made.texturedPolygons = mapping.polygons;

  ShapeRecipe recipe = templateRecipe(templateShape, kind);
  for (const PointValues& p : numbering.points) recipe.points.push_back({NegatedX(p.x), p.y, p.z, 0});
  for (const auto& [from, to] : connections.connections)
    recipe.connections.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to), 0, 0});
  for (const LaidCommand& command : commands) recipe.commands.push_back(command.words);
  const ShapeHeader header = ShapeHeaderFor(recipe);
  const auto extent = static_cast<std::size_t>(header.OffsetOf(header.fileEnd, recipe.tableOffset));
  if (extent > ShapeRoom(kind))
    return refused(
        format("The new %s's tables would end %zu bytes into its image; the %s has room for %zu, %zu bytes "
               "less: decimate the mesh",
               ShapeName(kind).c_str(), extent, ShapeName(kind).c_str(), ShapeRoom(kind), extent - ShapeRoom(kind)));
  if (const std::size_t templateExtent = ShapeExtent(templateShape, kind); extent > templateExtent)
    numbering.warnings.push_back(
        format("The new %s's tables end %zu bytes in, past the template's %zu: the game may "
               "never have been given a longer %s",
               ShapeName(kind).c_str(), extent, templateExtent, ShapeName(kind).c_str()));
  if (auto warning = unpaintableWarning(measures, mesh)) numbering.warnings.push_back(std::move(*warning));
  if (measures.droppedFaces > 0)
    numbering.warnings.push_back(format("%d %s with no area %s left out", measures.droppedFaces,
                                        measures.droppedFaces == 1 ? "face" : "faces",
                                        measures.droppedFaces == 1 ? "was" : "were"));
  if (measures.facesOnMarkers > 0)
    numbering.warnings.push_back(
        format("%d %s a marker's vertices to the %s's and %s left out: a marker is no part "
               "of the %s",
               measures.facesOnMarkers, measures.facesOnMarkers == 1 ? "face joins" : "faces join",
               ShapeName(kind).c_str(), measures.facesOnMarkers == 1 ? "was" : "were", ShapeName(kind).c_str()));

  made.file = BuildShapeFile(recipe, kind);
  keepTemplateHead(made.file, templateShape, recipe, recipe.tableOffset);
  made.points = static_cast<int>(recipe.points.size());
  made.connections = static_cast<int>(recipe.connections.size());
  made.commands = static_cast<int>(recipe.commands.size());
  made.warnings = std::move(numbering.warnings);
  made.doubts = found.markers.doubts;
  for (std::string& doubt : DoubtsAbout(measures, mesh, templateShape, kind)) made.doubts.push_back(std::move(doubt));
  if (auto wrong = readBack(made, kind, recipe)) return refused(*wrong);
  return made;
}

}  // namespace tavrel
