#include "modeller/MeshDoubts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

#include "base/Format.h"
#include "base/Vec3.h"
#include "modeller/MeshMarkers.h"
#include "shape/PlacementPoints.h"
#include "shape/Shape.h"

namespace tavrel {
namespace {

// Far from the template's size: a third to three times its length is a car
// of another class, anything past it a unit or scale mistake.
constexpr double kSizeFactor = 3;
// An axis is a shape's length (or height) only when it is clearly its longest
// (or shortest); a round wheel has none.
constexpr double kClearlyLonger = 1.2;
// Which way the faces turn is judged on a closed mesh only: a steering
// wheel's plate or a spoiler encloses nothing. Most of the edges must join two
// faces (a car left open underneath still counts), and the enclosed volume
// must be a real part of the bounding box's.
constexpr double kLeastClosedShare = 0.9;
constexpr double kLeastVolumeShare = 0.01;

constexpr std::array<char, 3> kAxisNames = {'x', 'y', 'z'};

struct Bounds {
  Vec3 low;
  Vec3 high;
  std::array<double, 3> spans() const { return {high.x - low.x, high.y - low.y, high.z - low.z}; }
  Vec3 middle() const { return (low + high) * 0.5; }
  double volume() const { return (high.x - low.x) * (high.y - low.y) * (high.z - low.z); }
};

Vec3 asVec3(const PointValues& p) { return {double(p.x), double(p.y), double(p.z)}; }

Bounds boundsOf(const std::vector<PointValues>& points) {
  Bounds bounds{asVec3(points.front()), asVec3(points.front())};
  for (const PointValues& p : points) {
    bounds.low = {std::min(bounds.low.x, double(p.x)), std::min(bounds.low.y, double(p.y)),
                  std::min(bounds.low.z, double(p.z))};
    bounds.high = {std::max(bounds.high.x, double(p.x)), std::max(bounds.high.y, double(p.y)),
                   std::max(bounds.high.z, double(p.z))};
  }
  return bounds;
}

// The template's points but those the game puts parts at, which lie outside
// the body (the tyres) or above it (the helmet).
std::vector<PointValues> templateBody(const Shape& shape, ShapeKind kind) {
  std::vector<PointValues> points;
  const auto all = shape.Points();
  for (int i = 0; i < std::ssize(all); ++i)
    if (std::ranges::none_of(MarkerPlaces(kind), [i](const MarkerPlace& place) { return place.point == i; }))
      points.push_back(all[std::size_t(i)].Position());
  return points;
}

// The axis of the longest span, or -1 when none is clearly longest.
int longestAxis(const std::array<double, 3>& spans) {
  const auto longest = std::ranges::max_element(spans);
  for (std::size_t k = 0; k < 3; ++k)
    if (&spans[k] != &*longest && spans[k] * kClearlyLonger > *longest) return -1;
  return static_cast<int>(longest - spans.begin());
}

// The axis of the shortest span, or -1 when none is clearly shortest.
int shortestAxis(const std::array<double, 3>& spans) {
  const auto shortest = std::ranges::min_element(spans);
  for (std::size_t k = 0; k < 3; ++k)
    if (&spans[k] != &*shortest && *shortest * kClearlyLonger > spans[k]) return -1;
  return static_cast<int>(shortest - spans.begin());
}

// "1,000" for a power of ten, else one decimal: the factor as a modeller's scale option shows it.
std::string factorText(double factor, bool powerOfTen) {
  if (!powerOfTen) return format("%.1f", factor);
  const std::string digits = format("%.0f", factor);
  std::string grouped;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    if (k > 0 && (digits.size() - k) % 3 == 0) grouped += ',';
    grouped += digits[k];
  }
  return grouped;
}

// Game units, which are millimetres, as metres without trailing zeros: "0.005", "4.82", "4820".
std::string metres(double units) {
  std::string text = format("%.3f", units / 1000);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::optional<std::string> sizeDoubt(const Bounds& mesh, const Bounds& shape, const std::string& name) {
  const double meshLength = std::ranges::max(mesh.spans());
  const double templateLength = std::ranges::max(shape.spans());
  if (templateLength <= 0) return std::nullopt;
  const double factor = meshLength / templateLength;
  if (factor >= 1 / kSizeFactor && factor <= kSizeFactor) return std::nullopt;
  const bool smaller = factor < 1;
  const double times = smaller ? (meshLength > 0 ? 1 / factor : templateLength) : factor;
  const double decades = std::log10(times);
  const bool powerOfTen = std::abs(decades - std::round(decades)) < 0.15;
  const std::string size =
      format("The mesh is %s times %s than the template %s (%s m long against %s m)",
             factorText(powerOfTen ? std::pow(10, std::round(decades)) : times, powerOfTen).c_str(),
             smaller ? "smaller" : "larger", name.c_str(), metres(meshLength).c_str(), metres(templateLength).c_str());
  if (smaller) return size + ": was it exported without Scale 1000? Model in metres and export with Scale 1000";
  return size +
         ": was it modelled in millimetres, or exported at Scale 1000 twice? Model in metres (a game unit is a "
         "millimetre) and export with Scale 1000";
}

std::vector<std::string> axisDoubts(const Bounds& mesh, const Bounds& shape, ShapeKind kind) {
  const std::string name = ShapeName(kind);
  const bool car = kind == ShapeKind::Car;
  std::vector<std::string> doubts;
  const auto differ = [&](int (*axis)(const std::array<double, 3>&), const char* what) {
    const int meshAxis = axis(mesh.spans());
    const int templateAxis = axis(shape.spans());
    if (meshAxis < 0 || templateAxis < 0 || meshAxis == templateAxis) return;
    doubts.push_back(format("The %s's %s lies along %c, the template %s's along %c: export with Forward -Y, Up Z",
                            name.c_str(), what, kAxisNames[std::size_t(meshAxis)], name.c_str(),
                            kAxisNames[std::size_t(templateAxis)]));
  };
  differ(longestAxis, car ? "length" : "longest span");
  if (doubts.empty()) differ(shortestAxis, car ? "height" : "thinnest span");
  return doubts;
}

// The share of the faces' edges that join two faces.
double closedShare(const MeshMeasures& measures, const ObjMesh& mesh) {
  std::map<std::array<int, 6>, int> faceSides;
  for (const ObjFace* face : measures.faces)
    for (std::size_t k = 0; k < face->corners.size(); ++k) {
      const PointValues& a = mesh.vertices[std::size_t(face->corners[k])];
      const PointValues& b = mesh.vertices[std::size_t(face->corners[(k + 1) % face->corners.size()])];
      std::array<int, 6> edge = {a.x, a.y, a.z, b.x, b.y, b.z};
      if (std::tie(b.x, b.y, b.z) < std::tie(a.x, a.y, a.z)) edge = {b.x, b.y, b.z, a.x, a.y, a.z};
      ++faceSides[edge];
    }
  const auto joining = std::ranges::count_if(faceSides, [](const auto& side) { return side.second == 2; });
  return faceSides.empty() ? 0 : double(joining) / double(faceSides.size());
}

// A modeller's faces turn counter-clockwise seen from outside, so the volume
// they enclose is positive; faces turned inwards enclose a negative one.
std::optional<std::string> inwardsDoubt(const MeshMeasures& measures, const ObjMesh& mesh, const Bounds& bounds) {
  if (closedShare(measures, mesh) < kLeastClosedShare) return std::nullopt;
  const Vec3 middle = bounds.middle();
  double volume = 0;
  int facingIn = 0;
  for (const ObjFace* face : measures.faces) {
    const auto corner = [&](std::size_t k) { return asVec3(mesh.vertices[std::size_t(face->corners[k])]) - middle; };
    Vec3 normal;
    Vec3 centre;
    for (std::size_t k = 0; k < face->corners.size(); ++k) {
      normal = normal + cross(corner(k), corner((k + 1) % face->corners.size()));
      centre = centre + corner(k);
      if (k >= 2) volume += dot(corner(0), cross(corner(k - 1), corner(k))) / 6;
    }
    if (dot(normal, centre) < 0) ++facingIn;
  }
  if (volume >= 0 || -volume < kLeastVolumeShare * bounds.volume()) return std::nullopt;
  return format(
      "The mesh's faces are turned inwards: the volume they enclose is negative, and %d of its %zu faces "
      "face its middle. In Blender, select all in Edit Mode and use Mesh > Normals > Recalculate Outside",
      facingIn, measures.faces.size());
}

std::optional<std::string> droppedDoubt(const MeshMeasures& measures) {
  if (measures.droppedFaces * 2 <= static_cast<int>(measures.faces.size())) return std::nullopt;
  return format(
      "%d of the mesh's %zu faces have no area once rounded to whole millimetres and are left out: was it "
      "exported without Scale 1000?",
      measures.droppedFaces, measures.faces.size());
}

// The middle of the marked places among `points` along an axis, or none when
// none of them is marked.
std::optional<double> middleAlong(const std::map<int, PointValues>& places, std::initializer_list<int> points,
                                  int PointValues::*axis) {
  double sum = 0;
  int count = 0;
  for (int point : points)
    if (const auto place = places.find(point); place != places.end()) {
      sum += place->second.*axis;
      ++count;
    }
  if (count == 0) return std::nullopt;
  return sum / count;
}

std::map<int, PointValues> templatePlaces(const Shape& shape, ShapeKind kind) {
  std::map<int, PointValues> places;
  for (const MarkerPlace& place : MarkerPlaces(kind))
    if (const Point* point = shape.PointAt(place.point)) places[place.point] = point->Position();
  return places;
}

// Whether the mesh's markers put `first` on the other side of `second` along
// the axis than the template's places do.
bool turnedAround(const std::map<int, PointValues>& marked, const std::map<int, PointValues>& kept,
                  std::initializer_list<int> first, std::initializer_list<int> second, int PointValues::*axis) {
  const auto meshFirst = middleAlong(marked, first, axis);
  const auto meshSecond = middleAlong(marked, second, axis);
  const auto templateFirst = middleAlong(kept, first, axis);
  const auto templateSecond = middleAlong(kept, second, axis);
  if (!meshFirst || !meshSecond || !templateFirst || !templateSecond) return false;
  return (*meshFirst - *meshSecond) * (*templateFirst - *templateSecond) < 0;
}

std::vector<std::string> carMarkerDoubts(const MeshMeasures& measures, const Bounds& bounds, const Shape& shape) {
  constexpr int kFrontLeft = kFirstWheelPoint;
  constexpr int kFrontRight = kFirstWheelPoint + 1;
  constexpr int kRearLeft = kFirstWheelPoint + 2;
  constexpr int kRearRight = kFirstWheelPoint + 3;
  std::vector<std::string> doubts;
  const std::map<int, PointValues> kept = templatePlaces(shape, ShapeKind::Car);
  if (turnedAround(measures.marked, kept, {kFrontLeft, kFrontRight}, {kRearLeft, kRearRight}, &PointValues::y))
    doubts.emplace_back(
        "The front tyres' markers lie behind the rear ones: the car is turned round (its nose goes along Blender's -Y "
        "axis; export with Forward -Y, Up Z), or the markers' names are swapped");
  else if (turnedAround(measures.marked, kept, {kFrontLeft, kRearLeft}, {kFrontRight, kRearRight}, &PointValues::x))
    doubts.emplace_back(
        "The left tyres' markers lie on the car's right: the car is mirrored (its right side goes along Blender's -X "
        "axis), or the markers' names are swapped");
  if (const auto helmet = measures.marked.find(kHelmetPoint); helmet != measures.marked.end()) {
    const PointValues& at = helmet->second;
    if (at.x < bounds.low.x || at.x > bounds.high.x || at.y < bounds.low.y || at.y > bounds.high.y)
      doubts.push_back(
          format("The helmet's marker (x %d, y %d) lies outside the car (x %.0f to %.0f, y %.0f to "
                 "%.0f): put it in the cockpit",
                 at.x, at.y, bounds.low.x, bounds.high.x, bounds.low.y, bounds.high.y));
  }
  return doubts;
}

}  // namespace

std::vector<std::string> DoubtsAbout(const MeshMeasures& measures, const ObjMesh& mesh, const Shape& templateShape,
                                     ShapeKind kind) {
  std::vector<std::string> doubts;
  const std::vector<PointValues> body = templateBody(templateShape, kind);
  if (measures.points.empty() || body.empty()) return doubts;
  const std::string name = ShapeName(kind);
  const Bounds bounds = boundsOf(measures.points);
  const Bounds templateBounds = boundsOf(body);
  if (auto doubt = sizeDoubt(bounds, templateBounds, name)) doubts.push_back(std::move(*doubt));
  const std::vector<std::string> axes = axisDoubts(bounds, templateBounds, kind);
  doubts.insert(doubts.end(), axes.begin(), axes.end());
  if (auto doubt = droppedDoubt(measures)) doubts.push_back(std::move(*doubt));
  if (auto doubt = inwardsDoubt(measures, mesh, bounds)) doubts.push_back(std::move(*doubt));
  // On the wrong axes the markers lie wrong too: the axes are what to mend.
  if (kind == ShapeKind::Car && axes.empty())
    for (std::string& doubt : carMarkerDoubts(measures, bounds, templateShape)) doubts.push_back(std::move(doubt));
  return doubts;
}

}  // namespace tavrel
