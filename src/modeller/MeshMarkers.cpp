/*
 * Finds which mesh objects are markers by splitting names into lower-case words and comparing
 * them, in any order, with each place's own name. The middle of a marker's vertices becomes where
 * the game puts that part. FindMarkers works out which objects are lone, gives each object its
 * place, and pools vertices per place. It then adds doubts for places claimed twice and for lone
 * objects whose words resemble a marker's.
 */
#include "modeller/MeshMarkers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <set>

#include "base/Format.h"
#include "shape/PlacementPoints.h"

namespace tavrel {
namespace {

// Keep each kind's places side by side: MarkerPlaces returns the run from a kind's first entry,
// and duplicate doubts follow this order.
constexpr std::array kPlaces{
    MarkerPlace{ShapeKind::Car, "helmet", kHelmetPoint},
    MarkerPlace{ShapeKind::Car, "front-left-tyre", kFirstWheelPoint},
    MarkerPlace{ShapeKind::Car, "front-right-tyre", kFirstWheelPoint + 1},
    MarkerPlace{ShapeKind::Car, "rear-left-tyre", kFirstWheelPoint + 2},
    MarkerPlace{ShapeKind::Car, "rear-right-tyre", kFirstWheelPoint + 3},
    MarkerPlace{ShapeKind::Cockpit, "steering-wheel", kSteeringWheelPoint},
};

bool isLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// "tire" and "wheel" are said for "tyre".
std::string spelled(const std::string& word) { return word == "tire" || word == "wheel" ? "tyre" : word; }

// The name's words in lower case: split at anything but letters and digits,
// where a capital follows a small letter, and between letters and digits;
// numbers (Blender's ".001") are left out.
std::vector<std::string> wordsOf(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  const auto endWord = [&] {
    // A word that starts with a digit is a number, because digits always split from letters. So
    // "FrontLeftTire.001" gives front, left and tyre, and drops 001.
    if (!word.empty() && !isDigit(word.front())) words.push_back(spelled(word));
    word.clear();
  };
  for (std::size_t k = 0; k < name.size(); ++k) {
    const char c = name[k];
    const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
    if (!letter && !isDigit(c)) {
      endWord();
      continue;
    }
    // A capital after a small letter starts a new word, but one capital after another does not, so
    // "FL" stays the single word "fl".
    if (k > 0 && ((isUpper(c) && isLower(name[k - 1])) || (isDigit(c) != isDigit(name[k - 1])))) endWord();
    word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  endWord();
  return words;
}

// Whether the name's words are the place's, in any order.
bool marks(std::vector<std::string> words, const MarkerPlace& place) {
  // Sorting both lists makes order irrelevant, yet every word still counts: "tyre left front"
  // marks the front left tyre, while "front left tyre tyre" marks nothing.
  std::vector<std::string> own = wordsOf(place.name);
  std::ranges::sort(own);
  std::ranges::sort(words);
  return words == own;
}

// A word that only a marker's name would have in a lone vertex's.
bool markerWord(const std::string& word) {
  // The places of every kind are searched, so "helmet" still looks like a marker in a cockpit.
  return std::ranges::any_of(kPlaces, [&](const MarkerPlace& place) {
    const std::vector<std::string> words = wordsOf(place.name);
    return std::ranges::find(words, word) != words.end();
  });
}

PointValues middleOf(const std::vector<PointValues>& points) {
  // Needs at least one point; FindMarkers calls it only for places that were given vertices.
  PointValues low = points.front();
  PointValues high = points.front();
  for (const PointValues& p : points) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  // This is the middle of the bounding box, not the average of the points. The sum is taken in 64
  // bits so it cannot overflow, and division truncates toward zero, so -3 and 4 give 0.
  const auto middle = [](int a, int b) { return static_cast<int>((std::int64_t{a} + b) / 2); };
  return {middle(low.x, high.x), middle(low.y, high.y), middle(low.z, high.z)};
}

// "a", "a and b", "a, b and c" (or "or").
std::string listed(const std::vector<std::string>& items, const std::string& last = " and ") {
  std::string text;
  // {a, b, c} gives "a, b and c"; a single item is left bare.
  for (std::size_t k = 0; k < items.size(); ++k) text += (k == 0 ? "" : k + 1 == items.size() ? last : ", ") + items[k];
  return text;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Whether each vertex is a corner of a face or an end of a line.
std::vector<bool> joinedVertices(const ObjMesh& mesh) {
  std::vector<bool> joined(mesh.vertices.size(), false);
  for (const ObjFace& face : mesh.faces)
    for (int corner : face.corners) joined[std::size_t(corner)] = true;
  for (const auto& [a, b] : mesh.edges) joined[std::size_t(a)] = joined[std::size_t(b)] = true;
  return joined;
}

std::string lookAlikeDoubt(const std::string& object, ShapeKind kind) {
  std::vector<std::string> names;
  for (const MarkerPlace& place : MarkerPlaces(kind)) names.emplace_back(place.name);
  if (names.empty())
    return format("The object %s looks like a marker, but a %s has none: it is left out", quoted(object).c_str(),
                  ShapeName(kind).c_str());
  return format("The object %s looks like a marker but marks no place: name it %s", quoted(object).c_str(),
                listed(names, " or ").c_str());
}

}  // namespace

std::span<const MarkerPlace> MarkerPlaces(ShapeKind kind) {
  const auto first = std::ranges::find(kPlaces, kind, &MarkerPlace::kind);
  const auto end = std::find_if(first, kPlaces.end(), [kind](const MarkerPlace& p) { return p.kind != kind; });
  return {first, end};
}

const MarkerPlace* MarkerNamed(std::string_view object, ShapeKind kind) {
  // The pointer is into the static table, and the first place whose words match wins.
  const std::vector<std::string> words = wordsOf(object);
  for (const MarkerPlace& place : MarkerPlaces(kind))
    if (marks(words, place)) return &place;
  return nullptr;
}

// The place a lone object's name marks with a writer's ending after "_" (the
// mesh's name after the object's): an object with faces is the shape's, named
// "helmet_visor" or not.
const MarkerPlace* markerBeforeEnding(const std::string& object, ShapeKind kind) {
  // Tries each "_" from the last one backwards, so "rear_left_tyre_Body" is cut to
  // "rear_left_tyre" first. A "_" at the very start is never used as a cut.
  for (std::size_t end = object.rfind('_'); end != std::string::npos && end > 0; end = object.rfind('_', end - 1))
    if (const MarkerPlace* place = MarkerNamed(std::string_view(object).substr(0, end), kind)) return place;
  return nullptr;
}

FoundMarkers FindMarkers(const ObjMesh& mesh, ShapeKind kind) {
  const std::vector<bool> joined = joinedVertices(mesh);
  // An object is lone until one of its vertices is a face corner or a line end. An object with no
  // vertices stays lone but gives no place.
  std::vector<bool> loneObject(mesh.objects.size(), true);
  std::vector<bool> hasVertices(mesh.objects.size(), false);
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
    if (const int object = mesh.vertexObjects[v]; object >= 0) {
      hasVertices[std::size_t(object)] = true;
      if (joined[v]) loneObject[std::size_t(object)] = false;
    }
  std::vector<const MarkerPlace*> placeOf;
  for (std::size_t o = 0; o < mesh.objects.size(); ++o) {
    const MarkerPlace* place = MarkerNamed(mesh.objects[o], kind);
    // Only a lone object may carry a writer's ending; an object with faces must match by its whole
    // name.
    placeOf.push_back(place != nullptr || !loneObject[o] ? place : markerBeforeEnding(mesh.objects[o], kind));
  }
  FoundMarkers found;
  std::map<int, std::vector<PointValues>> placeVertices;
  std::map<int, std::set<std::string>> placeObjects;
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    const int object = mesh.vertexObjects[v];
    const MarkerPlace* place = object < 0 ? nullptr : placeOf[std::size_t(object)];
    found.markerVertex.push_back(place != nullptr);
    if (!place) continue;
    placeVertices[place->point].push_back(mesh.vertices[v]);
    placeObjects[place->point].insert(mesh.objects[std::size_t(object)]);
  }
  // Several objects on one place pool their vertices into a single middle, in addition to the
  // doubt below.
  for (const auto& [point, vertices] : placeVertices) found.marked[point] = middleOf(vertices);
  for (const MarkerPlace& place : MarkerPlaces(kind)) {
    const auto objects = placeObjects.find(place.point);
    // Names are gathered in a set, so two objects with the same name count as one.
    if (objects == placeObjects.end() || objects->second.size() < 2) continue;
    std::vector<std::string> names;
    for (const std::string& name : objects->second) names.push_back(quoted(name));
    found.doubts.push_back(
        format("The objects %s each mark the %s's place: keep one", listed(names).c_str(), place.name));
  }
  // A doubt needs an unplaced, lone object with vertices and at least one word from any marker's
  // name. For example, an object named just "tyre" in a car gives one.
  for (std::size_t o = 0; o < mesh.objects.size(); ++o)
    if (!placeOf[o] && hasVertices[o] && loneObject[o] && std::ranges::any_of(wordsOf(mesh.objects[o]), markerWord))
      found.doubts.push_back(lookAlikeDoubt(mesh.objects[o], kind));
  return found;
}

}  // namespace tavrel
