#include "shape/ObjMesh.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "base/Format.h"

namespace tavrel {
namespace {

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
// coordinate rounded into what a point's 32 bits hold, as every reader takes it.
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
    constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();
    if (rounded < kLowest || rounded > kHighest)
      return format("line %d: %s is outside the range a point holds (%d to %d)", line, std::string(words[k]).c_str(),
                    kLowest, kHighest);
    *coordinates[k] = static_cast<int>(rounded);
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

// Adds the sides of a face (closed) or the segments of a line (open): the
// row's words after the first, read one at a time.
std::optional<std::string> readJoins(bool face, std::string_view row, int line, ObjMesh& mesh) {
  std::vector<int> corners;
  for (std::string_view word = nextWord(row); !word.empty(); word = nextWord(row)) {
    const std::optional<int> vertex = cornerVertex(word, static_cast<int>(mesh.vertices.size()));
    if (!vertex) return format("line %d: \"%s\" names no vertex before it", line, std::string(word).c_str());
    corners.push_back(*vertex);
  }
  if (corners.size() < (face ? 3U : 2U))
    return format("line %d is not a %s of %s corners", line, face ? "face" : "line",
                  face ? "three or more" : "two or more");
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
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  int line = 0;
  while (!text.empty()) {
    // Lines end in LF, CR LF or CR alone.
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view row = text.substr(0, end);
    const std::size_t next = end == std::string_view::npos       ? text.size()
                             : text.compare(end, 2, "\r\n") == 0 ? end + 2
                                                                 : end + 1;
    text.remove_prefix(next);
    ++line;
    const std::string_view kind = nextWord(row);
    std::optional<std::string> refusal;
    if (kind == "v") {
      PointValues point;
      refusal = readVertex(row, line, point);
      mesh.vertices.push_back(point);
    } else if (kind == "f" || kind == "l") {
      refusal = readJoins(kind == "f", row, line, mesh);
    }
    if (refusal) return ObjMesh{{}, {}, false, std::move(*refusal)};
  }
  std::sort(mesh.edges.begin(), mesh.edges.end());
  mesh.edges.erase(std::unique(mesh.edges.begin(), mesh.edges.end()), mesh.edges.end());
  return mesh;
}

}  // namespace tavrel
