#include "shape/ObjMesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/Format.h"
#include "shape/Observer.h"

namespace tavrel {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The whitespace-separated words of a line.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  while (!(line = trimmed(line)).empty()) {
    std::size_t end = 0;
    while (end < line.size() && !isBlank(line[end])) ++end;
    words.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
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

// "v X Y Z", optionally followed by a weight or a colour, all numbers.
std::optional<std::string> readVertex(const std::vector<std::string_view>& words, int line, PointValues& point) {
  if (words.size() != 4 && words.size() != 5 && words.size() != 7)
    return format("line %d is not a vertex of three coordinates", line);
  int* const coordinates[3] = {&point.x, &point.y, &point.z};
  for (std::size_t k = 1; k < words.size(); ++k) {
    const std::optional<double> value = numberOf(words[k]);
    if (!value) return format("line %d: \"%s\" is not a number", line, std::string(words[k]).c_str());
    if (k > 3) continue;
    const double rounded = std::round(*value);
    if (std::fabs(rounded) > kLargestCoordinate)
      return format("line %d: %s is outside the range a point holds (-%d to %d)", line, std::string(words[k]).c_str(),
                    kLargestCoordinate, kLargestCoordinate);
    *coordinates[k - 1] = static_cast<int>(rounded);
  }
  return std::nullopt;
}

// A corner of a face or line ("7", "7/2", "7//3", "7/2/3"; negative counts back
// from the last vertex so far) as a 0-based vertex number, or none when it names
// no vertex read so far.
std::optional<int> cornerVertex(std::string_view word, int verticesSoFar) {
  word = word.substr(0, word.find('/'));
  int number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
  if (error != std::errc() || end != word.data() + word.size() || number == 0) return std::nullopt;
  const long long vertex = number > 0 ? number - 1LL : static_cast<long long>(verticesSoFar) + number;
  if (vertex < 0 || vertex >= verticesSoFar) return std::nullopt;
  return static_cast<int>(vertex);
}

// Adds the sides of a face (closed) or the segments of a line (open).
std::optional<std::string> readJoins(const std::vector<std::string_view>& words, int line, ObjMesh& mesh) {
  const bool face = words.front() == "f";
  if (words.size() < (face ? 4U : 3U))
    return format("line %d is not a %s of %s corners", line, face ? "face" : "line",
                  face ? "three or more" : "two or more");
  std::vector<int> corners;
  for (std::size_t k = 1; k < words.size(); ++k) {
    const std::optional<int> vertex = cornerVertex(words[k], static_cast<int>(mesh.vertices.size()));
    if (!vertex) return format("line %d: \"%s\" names no vertex before it", line, std::string(words[k]).c_str());
    corners.push_back(*vertex);
  }
  const std::size_t sides = face ? corners.size() : corners.size() - 1;
  for (std::size_t k = 0; k < sides; ++k) {
    const int a = corners[k];
    const int b = corners[(k + 1) % corners.size()];
    if (a != b) mesh.edges.push_back(Joining(a, b));
  }
  mesh.hasFacesOrLines = true;
  return std::nullopt;
}

}  // namespace

ObjMesh ReadObjMesh(std::string_view text) {
  ObjMesh mesh;
  int line = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view row = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++line;
    const std::vector<std::string_view> words = wordsOf(row);
    if (words.empty()) continue;
    std::optional<std::string> refusal;
    if (words.front() == "v") {
      PointValues point;
      refusal = readVertex(words, line, point);
      mesh.vertices.push_back(point);
    } else if (words.front() == "f" || words.front() == "l") {
      refusal = readJoins(words, line, mesh);
    }
    if (refusal) return ObjMesh{{}, {}, false, std::move(*refusal)};
  }
  std::sort(mesh.edges.begin(), mesh.edges.end());
  mesh.edges.erase(std::unique(mesh.edges.begin(), mesh.edges.end()), mesh.edges.end());
  return mesh;
}

}  // namespace tavrel
