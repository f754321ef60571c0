/*
 * Draws one frame of a car and the parts it shows through a Drawing interface, and in a separate
 * pass draws number labels. A FramePainter lives for one call and holds references to the drawing,
 * mapping table, display flags and selection taken from FrameInput. Draw sets the capability
 * state, then draws the axes, the car body, the cameras and each shown part at its place. It
 * finishes with the selected point markers, drawn with depth testing off. Labels draws point,
 * connection, polygon and camera numbers as the flags ask. Both entry points draw nothing when the
 * car is null.
 */
#include "scene/CarFrame.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "scene/CameraPose.h"
#include "scene/CarScene.h"
#include "scene/Drawing.h"
#include "scene/PartPlacement.h"
#include "shape/PolygonCorners.h"
#include "shape/Shape.h"
#include "textures/CarMappingTable.h"

namespace tavrel {
namespace {

constexpr DrawColour kBlack{0, 0, 0};
constexpr DrawColour kRed{1, 0, 0};
constexpr DrawColour kGreen{0, 1, 0};
constexpr DrawColour kBlue{0, 0, 1};
constexpr DrawColour kYellow{1, 1, 0};

// Polygon i of a shape is drawn in entry i mod 12.
constexpr std::array<DrawColour, 12> kPolygonColors{{{1, 0, 0},
                                                     {0, 1, 0},
                                                     {0, 0, 1},
                                                     {1, 1, 0},
                                                     {1, 0, 1},
                                                     {0, 1, 1},
                                                     {0.5, 0, 0},
                                                     {0, 0.5, 0},
                                                     {0, 0, 0.5},
                                                     {0.5, 0.5, 0},
                                                     {0.5, 0, 0.5},
                                                     {0, 0.5, 0.5}}};

// A point marker's cross spans 120 units in x and in y: 60 on each side of the point.
constexpr double kMarkerHalfWidth = 60;
// Camera axes are drawn inside the camera's turned frame, so they show its orientation; the frame
// axes are drawn from the world origin.
constexpr double kCameraAxisLength = 1350;
constexpr double kFrameAxisLength = 10;

bool hasEnds(const Shape& shape, const Connection& connection) {
  // A connection is drawn or numbered only when both of its point numbers resolve in the shape.
  return shape.PointAt(connection.m_From) != nullptr && shape.PointAt(connection.m_To) != nullptr;
}

class FramePainter {
 public:
  // The painter keeps only references, so the FrameInput must outlive it; each entry point builds
  // one for a single call.
  FramePainter(Drawing& drawing, const FrameInput& input)
      : m_Draw(drawing), m_Mapping(input.mapping), m_Flags(input.flags), m_Selection(input.selection) {}

  void Draw(const Shape& car, bool texturesMade) {
    BeginState();
    if (m_Flags.showAxis) Axes(kFrameAxisLength);
    if (m_Flags.showTexture) {
      m_Draw.Enable(Capability::Texturing);
      // Textures are made only when the caller reports they are not made yet; the painter does not
      // track this itself.
      if (!texturesMade) m_Draw.MakeTextures();
    } else {
      m_Draw.Disable(Capability::Texturing);
    }
    if (m_Flags.showCar) Body(car);
    if (m_Flags.showCameras) Cameras(car);
    // The placements are worked out once and used both for drawing the parts and for their
    // selected point markers.
    const std::vector<PlacedPart> parts = ShownParts(car);
    for (const PlacedPart& part : parts) Part(part);
    // Drawn after every part, so the markers lie over everything else.
    SelectedPointMarkers(car, parts);
  }

  void Labels(const Shape& car) {
    if (m_Flags.showPointNumbers && m_Flags.showCar) PointNumbers(car);
    if (m_Flags.showPointNumbers && m_Flags.showHelmet && car.m_Cockpit) PointNumbers(*car.m_Cockpit);
    if (m_Flags.showVertexNumbers && m_Flags.showCar) ConnectionNumbers(car);
    if (m_Flags.showPolygonNumbers && m_Flags.showCar) PolygonNumbers(car);
    // Camera numbers need the cameras shown as well as their own flag.
    if (m_Flags.showCameraNumbers && m_Flags.showCameras) CameraNumbers(car);
  }

 private:
  void BeginState() {
    // Each frame starts from black and sets every capability from its flag, so state left by the
    // previous frame does not carry over.
    SetColor(kBlack);
    Switch(Capability::Texturing, m_Flags.showTexture);
    Switch(Capability::Lighting, m_Flags.showLighting);
    Switch(Capability::Culling, m_Flags.showCulling);
  }

  struct PlacedPart {
    const Shape* shape;
    ShapeKind kind;
    Vec3 at;
    SceneMaterial look;  // its plain colour in the textured view
  };

  // The parts the flags show, each where it is drawn: a tyre at each wheel position.
  std::vector<PlacedPart> ShownParts(const Shape& car) const {
    std::vector<PlacedPart> parts;
    // The one wheel shape is added once for each tyre position.
    if (m_Flags.showTyres && car.m_Wheel)
      for (const Vec3& at : TyrePositions(car))
        parts.push_back({car.m_Wheel.get(), ShapeKind::Wheel, at, SceneMaterial::Tyre});
    if (m_Flags.showHelmet && car.m_Helmet)
      parts.push_back(
          {car.m_Helmet.get(), ShapeKind::Helmet, HelmetOffset(car, m_Flags.showCar), SceneMaterial::Helmet});
    if (m_Flags.showCockpit && car.m_Cockpit)
      parts.push_back({car.m_Cockpit.get(), ShapeKind::Cockpit, {0, 0, 0}, SceneMaterial::Cockpit});
    if (m_Flags.showSWheel && car.m_SteeringWheel)
      parts.push_back({car.m_SteeringWheel.get(), ShapeKind::SteeringWheel,
                       SteeringWheelOffset(car, m_Flags.showCockpit), SceneMaterial::SteeringWheel});
    return parts;
  }

  // Last and over everything, so no polygon hides the point being worked on.
  void SelectedPointMarkers(const Shape& car, const std::vector<PlacedPart>& parts) {
    // Texturing stays off afterwards; only depth testing is turned back on.
    m_Draw.Disable(Capability::Texturing);
    m_Draw.Disable(Capability::DepthTest);
    // A part's point picked is the car's selection too; its own marker is at the part's place.
    const std::optional<ElementRef> carPoint = m_Selection.Point();
    // The car's own marker needs the body shown and the selected point to belong to the car.
    if (m_Flags.showCar && carPoint && carPoint->shape == ShapeKind::Car) PointMarker(car, carPoint->index, {0, 0, 0});
    for (const PlacedPart& part : parts)
      if (const std::optional<int> point = m_Selection.Of(part.kind).point) PointMarker(*part.shape, *point, part.at);
    m_Draw.Enable(Capability::DepthTest);
  }

  void Body(const Shape& car) {
    // No part look is passed, so the body's polygons use the car's mapping and texture
    // coordinates.
    Polygons(car, m_Selection.Of(ShapeKind::Car).command, {0, 0, 0}, std::nullopt);
    // The points and lines after the polygons are drawn untextured.
    if (m_Flags.showTexture) m_Draw.Disable(Capability::Texturing);
    SetColor(kBlack);
    if (m_Flags.showPoints) {
      m_Draw.PointSize(2);
      m_Draw.Begin(DrawMode::Points);
      SetColor(kRed);
      for (int i = 0; i < std::ssize(car.Points()); ++i) Vertex(PointOf(car, i));
      m_Draw.End();
    }
    if (m_Flags.showLines) Connections(car, {0, 0, 0});
  }

  // A part's polygons and connections (whatever showLines says), at its place.
  void Part(const PlacedPart& part) {
    // Parts always draw their connections, whatever showLines says.
    Polygons(*part.shape, m_Selection.Of(part.kind).command, part.at, part.look);
    Connections(*part.shape, part.at);
  }

  // The car's polygons (no `partLook`) are textured through its mapping; a
  // part's show the part's plain colour in the textured view, the same on
  // every car, as the mapping is the car body's alone.
  void Polygons(const Shape& shape, std::optional<int> selectedCommand, const Vec3& offset,
                std::optional<SceneMaterial> partLook) {
    // The offset is pushed and popped so it does not carry into later drawing.
    m_Draw.PushMatrix();
    m_Draw.Translate(offset.x, offset.y, offset.z);
    for (int i = 0; i < std::ssize(shape.Commands()); ++i) {
      const TextureCmd& command = shape.m_Commands[static_cast<std::size_t>(i)];
      // A command with no indices draws nothing but keeps its position i, so colour and mapping
      // still line up with the tree's numbering.
      if (command.m_IndexCount > 0) Polygon(shape, command, i, selectedCommand == i, partLook);
    }
    m_Draw.PopMatrix();
  }

  void Polygon(const Shape& shape, const TextureCmd& command, int position, bool selected,
               std::optional<SceneMaterial> partLook) {
    // The colour comes first from selection (yellow), then from the single-colour flag (red), then
    // from the palette. For example, polygon 13 takes entry 13 mod 12 = 1, green.
    SetColor(selected                  ? kYellow
             : m_Flags.showSingleColor ? kRed
                                       : kPolygonColors[static_cast<std::size_t>(position) % kPolygonColors.size()]);
    // With filling off, only the selected polygon is drawn; the others set a colour and stop
    // before any normal or marker.
    if (!m_Flags.showFilled && !selected) return;
    // A part takes a value-initialised entry instead of the car's mapping and gets no texture
    // coordinates.
    const MappingEntry mapping = partLook ? MappingEntry{} : m_Mapping.GetMapping(position);
    const bool withTexCoords = !partLook;
    if (m_Flags.showTexture) {
      TextureOf(mapping);
      // In the textured view, an unmapped polygon that is not selected shows the plain colour of
      // the part's material, or of Untextured for the car.
      if (!mapping.mapped && !selected) SetColor(PlainColour(partLook.value_or(SceneMaterial::Untextured)));
    }
    const std::vector<PolygonCorner> corners = PolygonCorners(shape, command);
    std::vector<Vec3> points;
    for (const PolygonCorner& corner : corners) points.push_back(PointOf(shape, corner.point));
    // A normal needs three listed indices and three resolved corners; otherwise none is set or
    // drawn.
    const bool hasNormal = command.m_IndexCount >= 3 && points.size() >= 3;
    Vec3 normal{};
    if (hasNormal) {
      normal = Normal(points[0], points[1], points[2]);
      m_Draw.Normal(normal.x, normal.y, normal.z);
    }
    m_Draw.Begin(DrawMode::Polygon);
    Vec3 centre{0, 0, 0};
    for (std::size_t c = 0; c < corners.size(); ++c) {
      const auto k = static_cast<std::size_t>(corners[c].position);
      // Each corner's position in the command's list picks its u and v. These are divided by 256,
      // with v flipped, so u = 128 and v = 64 give (0.5, 0.75).
      if (withTexCoords) m_Draw.TexCoord(mapping.u[k] / 256.0, 1 - mapping.v[k] / 256.0);
      Vertex(points[c]);
      centre = centre + points[c];
    }
    m_Draw.End();
    if (m_Flags.showNormals && hasNormal) {
      const double n = static_cast<double>(points.size());
      // The normal line starts at the average of the corners and runs the length of the scaled
      // normal.
      centre = {centre.x / n, centre.y / n, centre.z / n};
      SetColor(kBlack);
      Line(centre, centre + normal);
    }
    // The selected polygon also gets a start marker over its first two entries.
    if (selected) StartMarker(shape, corners);
  }

  // A polygon its entry maps binds the entry's slot (any other number leaves
  // the slot bound before); one it does not map, and a part's, are not textured.
  void TextureOf(const MappingEntry& mapping) {
    // An unmapped entry turns texturing off and binds nothing.
    if (!mapping.mapped) return m_Draw.Disable(Capability::Texturing);
    m_Draw.Enable(Capability::Texturing);
    // Only texture numbers 1 to 4 are bound.
    if (mapping.texture >= 1 && mapping.texture <= 4) m_Draw.BindTexture(mapping.texture);
  }

  // ((p2 - p0) x (p1 - p0)) / 1000
  static Vec3 Normal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    const Vec3 n = cross(p2 - p0, p1 - p0);
    // For p2 - p0 = (1000,0,0) and p1 - p0 = (0,1000,0), the cross product is (0,0,1000000), which
    // is scaled to (0,0,1000).
    return {n.x / 1000, n.y / 1000, n.z / 1000};
  }

  // The selected command's first two list entries, red then blue, wide.
  void StartMarker(const Shape& shape, const std::vector<PolygonCorner>& corners) {
    m_Draw.LineWidth(4);
    m_Draw.Begin(DrawMode::Lines);
    const DrawColour colors[2] = {kRed, kBlue};
    // All corners at position 0 are emitted in red, then all at position 1 in blue, in one Lines
    // batch. When each position occurs once, this makes a single line from the first entry to the
    // second.
    for (int k = 0; k < 2; ++k) {
      SetColor(colors[k]);
      for (const PolygonCorner& corner : corners)
        if (corner.position == k) Vertex(PointOf(shape, corner.point));
    }
    m_Draw.End();
    // Width is set back to 1 for the thin lines drawn after it.
    m_Draw.LineWidth(1);
  }

  // One black line per connection whose two points exist.
  void Connections(const Shape& shape, const Vec3& offset) {
    SetColor(kBlack);
    m_Draw.LineWidth(1);
    for (int i = 0; i < std::ssize(shape.Connections()); ++i) {
      const Connection& connection = shape.m_Connections[static_cast<std::size_t>(i)];
      if (hasEnds(shape, connection))
        Line(PointOf(shape, connection.m_From) + offset, PointOf(shape, connection.m_To) + offset);
    }
  }

  // A blue cross in the x-y plane under a red point of size 7; none for a point the shape does not hold.
  void PointMarker(const Shape& shape, int index, const Vec3& offset) {
    const tavrel::Point* at = shape.PointAt(index);
    if (at == nullptr) return;
    const tavrel::Point& point = *at;
    const auto moved = [](std::int32_t coordinate, double by) {
      // The sum is truncated toward zero through a 64-bit integer, so 10 + 0.7 gives 10 and -10 -
      // 0.7 gives -10.
      return static_cast<double>(static_cast<std::int64_t>(coordinate + by));
    };
    const double x = moved(point.m_X, offset.x);
    const double y = moved(point.m_Y, offset.y);
    const double z = moved(point.m_Z, offset.z);
    SetColor(kBlue);
    const double w = kMarkerHalfWidth;
    // The two diagonals form an X in the x-y plane at the point's z.
    Line({x - w, y - w, z}, {x + w, y + w, z});
    Line({x + w, y - w, z}, {x - w, y + w, z});
    m_Draw.PointSize(7);
    SetColor(kRed);
    m_Draw.Begin(DrawMode::Points);
    m_Draw.Vertex(x, y, z);
    m_Draw.End();
  }

  void Cameras(const Shape& car) {
    for (std::size_t k = 0; k < car.m_Cameras.size(); ++k) {
      // The selected camera is drawn red and the others green.
      SetColor(static_cast<int>(k) == m_Selection.Camera() ? kRed : kGreen);
      CameraMarker(car.m_Cameras[k]);
    }
  }

  void CameraMarker(const Camera& camera) {
    const CameraPose pose = PoseOf(camera);
    m_Draw.PushMatrix();
    m_Draw.Translate(pose.position.x, pose.position.y, pose.position.z);
    // The turns are applied in the order the pose lists them, after moving to its position.
    for (const Turn& turn : pose.turns) m_Draw.Rotate(turn.degrees, turn.x, turn.y, turn.z);
    m_Draw.Cylinder(150, 100, 300, 4, 1);
    // The axes are drawn in the camera's turned frame, before the matrix is popped.
    if (m_Flags.showAxis) Axes(kCameraAxisLength);
    m_Draw.PopMatrix();
  }

  // Red x, green y and blue z from the origin, in one batch.
  void Axes(double length) {
    m_Draw.Begin(DrawMode::Lines);
    const std::pair<DrawColour, Vec3> axes[3] = {
        {kRed, {length, 0, 0}}, {kGreen, {0, length, 0}}, {kBlue, {0, 0, length}}};
    for (const auto& [colour, end] : axes) {
      SetColor(colour);
      Vertex({0, 0, 0});
      Vertex(end);
    }
    m_Draw.End();
  }

  void PointNumbers(const Shape& shape) {
    for (int i = 0; i < std::ssize(shape.Points()); ++i) Label(i, PointOf(shape, i));
  }

  // Numbered from 1, at the midpoint in whole units.
  void ConnectionNumbers(const Shape& shape) {
    const auto mid = [](std::int32_t a, std::int32_t b) {
      // The sum is taken in 64 bits so two large 32-bit coordinates cannot overflow it. Division
      // truncates toward zero: 3 and 4 give 3, and -3 and -4 give -3.
      const std::int64_t wholeUnits = (static_cast<std::int64_t>(a) + b) / 2;
      return static_cast<double>(wholeUnits);
    };
    for (int i = 0; i < std::ssize(shape.Connections()); ++i) {
      const Connection& connection = shape.m_Connections[static_cast<std::size_t>(i)];
      if (!hasEnds(shape, connection)) continue;
      // The points are read directly by index once hasEnds has accepted both ends.
      const tavrel::Point& a = shape.m_Points[static_cast<std::size_t>(connection.m_From)];
      const tavrel::Point& b = shape.m_Points[static_cast<std::size_t>(connection.m_To)];
      Label(i + 1, {mid(a.m_X, b.m_X), mid(a.m_Y, b.m_Y), mid(a.m_Z, b.m_Z)});
    }
  }

  // Numbered from 0 as the tree lists the commands, at the average of their corners.
  void PolygonNumbers(const Shape& shape) {
    for (int i = 0; i < std::ssize(shape.Commands()); ++i) {
      const std::vector<PolygonCorner> corners = PolygonCorners(shape, shape.m_Commands[static_cast<std::size_t>(i)]);
      // A command with no corners gets no label, but the numbers of the others are unchanged.
      if (corners.empty()) continue;
      Vec3 sum{0, 0, 0};
      for (const PolygonCorner& corner : corners) sum = sum + PointOf(shape, corner.point);
      const double n = static_cast<double>(corners.size());
      Label(i, {sum.x / n, sum.y / n, sum.z / n});
    }
  }

  // Numbered from 1 as the tree lists the cameras, at their markers.
  void CameraNumbers(const Shape& car) {
    for (std::size_t k = 0; k < car.m_Cameras.size(); ++k)
      Label(static_cast<int>(k) + 1, PoseOf(car.m_Cameras[k]).position);
  }

  void Switch(Capability capability, bool on) {
    if (on)
      m_Draw.Enable(capability);
    else
      m_Draw.Disable(capability);
  }
  // The three components of a DrawColour are passed in order as red, green and blue.
  void SetColor(const DrawColour& color) { m_Draw.Color(color[0], color[1], color[2]); }
  void Vertex(const Vec3& p) { m_Draw.Vertex(p.x, p.y, p.z); }
  void Line(const Vec3& from, const Vec3& to) {
    m_Draw.Begin(DrawMode::Lines);
    Vertex(from);
    Vertex(to);
    m_Draw.End();
  }
  void Label(int number, const Vec3& at) { m_Draw.Label(std::to_string(number), at.x, at.y, at.z); }

  Drawing& m_Draw;
  const CarMappingTable& m_Mapping;
  const DisplayFlags& m_Flags;
  const Selection& m_Selection;
};

}  // namespace

bool DrawCarFrame3D(Drawing& drawing, const FrameInput& input) {
  // False means nothing was drawn because there was no car.
  if (input.car == nullptr) return false;
  FramePainter(drawing, input).Draw(*input.car, input.texturesMade);
  return true;
}

void FrameLabels(Drawing& drawing, const FrameInput& input) {
  // There is no return value, so a null car simply draws no labels.
  if (input.car != nullptr) FramePainter(drawing, input).Labels(*input.car);
}

}  // namespace tavrel
