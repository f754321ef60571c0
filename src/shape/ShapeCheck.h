#pragma once
// Whether a car or part is whole enough to be patched into the game, and what a
// modder wants to know about it before it is. One check serves the program's
// "Export To Exe...", tavrel-cli's exe patch and tavrel-cli check.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "shape/ShapeKind.h"

namespace tavrel {

class Shape;
class CarMappingTable;
class Messages;

enum class Severity {
  Error,       // the shape is not whole: never patched
  IndexError,  // an element names one the tables do not hold: patched only when the player insists
  Warning,     // odd, but the game and the view cope with it
};

struct ShapeProblem {
  Severity severity;
  std::string text;
  // For a problem that many elements can have: what is said of them all
  // ("points are used by no connection") and the element this one names.
  std::string ofMany = {};
  std::string element = {};
  // The same problem is the same thing said.
  bool operator==(const ShapeProblem& other) const { return severity == other.severity && text == other.text; }
};

// The bytes a shape may fill where the game keeps it: the car up to the first
// part after it (the same under every patch level), a part its part file's length.
inline constexpr std::size_t kCarRoom = 93472;
std::size_t ShapeRoom(ShapeKind kind);

// Every problem of the decoded shape (its current elements, edits included), in
// order of severity and, within one, of where it lies. A whole shape decodes,
// and each of its regions lies between its header and the end of its room.
// Texture mapping warnings are given for a car when a mapping table is.
std::vector<ShapeProblem> CheckShape(const Shape& shape, ShapeKind kind, const CarMappingTable* mapping = nullptr);

// The problems with those that many elements share said once, in the first
// one's place: the count and the first few elements.
std::vector<ShapeProblem> SummarisedProblems(const std::vector<ShapeProblem>& problems);

bool HasProblem(const std::vector<ShapeProblem>& problems, Severity severity);
// The first problem of that severity; there must be one.
const ShapeProblem& FirstProblem(const std::vector<ShapeProblem>& problems, Severity severity);

// Why the shape is not whole (the check's first error), or nothing when it is.
std::optional<std::string> WhyNotWhole(const Shape& shape, ShapeKind kind);
// The same for an image of that kind, as it would decode.
std::optional<std::string> WhyNotWhole(ByteView image, ShapeKind kind);

// Writes the shape's edits back into its image, for `file`, when it is whole
// and its tables lie apart; otherwise the image stays as it was and the player
// is told why, naming the file. Every write of a shape to a file goes through here.
[[nodiscard]] bool WriteBackWhole(Shape& shape, ShapeKind kind, const std::filesystem::path& file, Messages& messages);

// The image's bytes from its start to the furthest end of its own regions: what
// a patch of a whole shape writes.
std::size_t ShapeExtent(const Shape& shape, ShapeKind kind);

}  // namespace tavrel
