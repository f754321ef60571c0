#include "modeller/ObjMesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "base/Files.h"
#include "base/Format.h"
#include "base/TextLines.h"

namespace tavrel {
namespace {

std::string pastMost(int line, const char* what, std::size_t most) {
  return format("line %d: the file holds more than %zu %s, more than any shape is made of", line, most, what);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The next whitespace-separated word of a line, taken off its front; empty at its end.
std::string_view nextWord(std::string_view& line) {
  line = trimmed(line);
  std::size_t end = 0;
  while (end < line.size() && !isBlank(line[end])) ++end;
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end);
  return word;
}

// The words of a line, but no more than `most` + 1: a line longer than that is
// refused as it is, without keeping every word.
std::vector<std::string_view> wordsOf(std::string_view line, std::size_t most) {
  std::vector<std::string_view> words;
  for (std::string_view word = nextWord(line); !word.empty() && words.size() <= most; word = nextWord(line))
    words.push_back(word);
  return words;
}

// A whole word as a finite number, in any locale.
std::optional<double> numberOf(std::string_view word) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "v X Y Z", optionally followed by a weight or a colour, all numbers; each
// coordinate rounded into the range a point holds, as every reader takes it.
std::optional<std::string> readVertex(std::string_view row, int line, PointValues& point) {
  const std::vector<std::string_view> words = wordsOf(row, 6);
  if (words.size() != 3 && words.size() != 4 && words.size() != 6)
    return format("line %d is not a vertex of three coordinates", line);
  int* const coordinates[3] = {&point.x, &point.y, &point.z};
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::optional<double> value = numberOf(words[k]);
    if (!value) return format("line %d: \"%s\" is not a number", line, std::string(words[k]).c_str());
    if (k >= 3) continue;
    const double rounded = std::round(*value);
    if (rounded < kLowestCoordinate || rounded > kHighestCoordinate)
      return format("line %d: %s is outside the range a point holds (%d to %d)", line, std::string(words[k]).c_str(),
                    kLowestCoordinate, kHighestCoordinate);
    *coordinates[k] = static_cast<int>(rounded);
  }
  return std::nullopt;
}

// "vt U [V [W]]": U and V kept, a missing V is 0.
std::optional<std::string> readTextureCoord(std::string_view row, int line, TextureCoord& coord) {
  const std::vector<std::string_view> words = wordsOf(row, 3);
  if (words.empty() || words.size() > 3)
    return format("line %d is not a texture coordinate of one to three numbers", line);
  double* const values[2] = {&coord.u, &coord.v};
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::optional<double> value = numberOf(words[k]);
    if (!value) return format("line %d: \"%s\" is not a number", line, std::string(words[k]).c_str());
    if (k < 2) *values[k] = *value;
  }
  return std::nullopt;
}

// A 1-based number of a face's or line's corner (negative counts back from the
// last one so far) as a 0-based one, or none when it names none read so far.
std::optional<int> numbered(std::string_view word, std::size_t soFar) {
  int number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || end != word.data() + word.size() || number == 0) return std::nullopt;
  const long long index = number > 0 ? number - 1LL : static_cast<long long>(soFar) + number;
  if (index < 0 || index >= static_cast<long long>(soFar)) return std::nullopt;
  return static_cast<int>(index);
}

// Adds the sides of a face (closed) or the segments of a line (open): the
// row's words after the first ("7", "7/2", "7//3", "7/2/3"), read one at a
// time. A face whose every corner names a texture coordinate read so far keeps them.
std::optional<std::string> readJoins(bool face, std::string_view row, int line, int material, ObjMesh& mesh,
                                     std::size_t& cornersRead) {
  std::vector<int> corners;
  std::vector<int> textureCorners;
  for (std::string_view word = nextWord(row); !word.empty(); word = nextWord(row)) {
    if (++cornersRead > kMostObjCorners) return pastMost(line, "corners of faces and lines", kMostObjCorners);
    const std::size_t slash = word.find('/');
    const std::optional<int> vertex = numbered(word.substr(0, slash), mesh.vertices.size());
    if (!vertex) return format("line %d: \"%s\" names no vertex before it", line, std::string(word).c_str());
    corners.push_back(*vertex);
    // Texture numbers that name nothing leave the face untextured: the points
    // and joins of such a file are still what its modeller made.
    const std::string_view texture = slash == std::string_view::npos
                                         ? std::string_view()
                                         : word.substr(slash + 1, word.find('/', slash + 1) - slash - 1);
    if (const auto coord = numbered(texture, mesh.textureCoords.size())) textureCorners.push_back(*coord);
  }
  if (corners.size() < (face ? 3U : 2U))
    return format("line %d is not a %s of %s corners", line, face ? "face" : "line",
                  face ? "three or more" : "two or more");
  if (face && mesh.faces.size() == kMostObjFaces) return pastMost(line, "faces", kMostObjFaces);
  if (face)
    mesh.faces.push_back({corners,
                          textureCorners.size() == corners.size() ? std::move(textureCorners) : std::vector<int>{},
                          material, line});
  const std::size_t sides = face ? corners.size() : corners.size() - 1;
  for (std::size_t k = 0; k < sides; ++k) {
    const int a = corners[k];
    const int b = corners[(k + 1) % corners.size()];
    if (a != b) mesh.edges.push_back(Joining(a, b));
  }
  mesh.hasFacesOrLines = true;
  return std::nullopt;
}

// The name's place in the list, added at its end the first time; -1 when the
// list holds as many as a file may.
struct NameList {
  std::vector<std::string>& names;
  std::unordered_map<std::string, int> numbers;

  int IndexOf(std::string_view name) {
    if (names.size() == kMostObjFaces && !numbers.contains(std::string(name))) return -1;
    const auto [found, added] = numbers.try_emplace(std::string(name), static_cast<int>(names.size()));
    if (added) names.emplace_back(name);
    return found->second;
  }
};

}  // namespace

ObjMesh ReadObjMesh(std::string_view text) {
  ObjMesh mesh;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  NameList materials{mesh.materials, {}};
  std::size_t corners = 0;
  int line = 0;
  int object = -1;
  int material = -1;
  while (!text.empty()) {
    std::string_view row = TakeLine(text);
    ++line;
    const std::string_view kind = nextWord(row);
    std::optional<std::string> refusal;
    if (kind == "v") {
      PointValues point;
      refusal = mesh.vertices.size() == kMostObjVertices ? pastMost(line, "vertices", kMostObjVertices)
                                                         : readVertex(row, line, point);
      mesh.vertices.push_back(point);
      mesh.vertexObjects.push_back(object);
    } else if (kind == "vt") {
      refusal = mesh.textureCoords.size() == kMostObjCorners
                    ? pastMost(line, "texture coordinates", kMostObjCorners)
                    : readTextureCoord(row, line, mesh.textureCoords.emplace_back());
    } else if (kind == "f" || kind == "l") {
      refusal = readJoins(kind == "f", row, line, material, mesh, corners);
    } else if (kind == "o") {
      if (mesh.objects.size() == kMostObjObjects) refusal = pastMost(line, "objects", kMostObjObjects);
      object = static_cast<int>(mesh.objects.size());
      mesh.objects.emplace_back(trimmed(row));
    } else if (kind == "usemtl") {
      material = materials.IndexOf(trimmed(row));
      if (material < 0) refusal = pastMost(line, "material names", kMostObjFaces);
    }
    if (refusal) {
      ObjMesh refused;
      refused.refusal = std::move(*refusal);
      return refused;
    }
  }
  std::sort(mesh.edges.begin(), mesh.edges.end());
  mesh.edges.erase(std::unique(mesh.edges.begin(), mesh.edges.end()), mesh.edges.end());
  return mesh;
}

ObjMesh ReadObjMeshFile(const std::filesystem::path& path) {
  // An edited car is a few hundred kilobytes; a modeller's file with normals
  // and faces for every point stays far below this.
  constexpr std::uintmax_t kLongestObjFile = std::uintmax_t{64} << 20;
  const BoundedRead file = readFileUpTo(path, kLongestObjFile);
  ObjMesh mesh;
  if (file.status != BoundedRead::Status::Read) {
    const std::string why =
        file.status == BoundedRead::Status::Unreadable ? std::string() : ": " + file.Refusal("a WaveFront file");
    mesh.refusal = format("Cannot read the WaveFront file %s%s", path.string().c_str(), why.c_str());
    return mesh;
  }
  mesh = ReadObjMesh(std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
  if (!mesh.refusal.empty()) mesh.refusal = path.string() + ": " + mesh.refusal;
  return mesh;
}

}  // namespace tavrel
