#pragma once
// A new shape from a modeller's mesh file, the same for the program and
// tavrel-cli: read, made over a template, and stopped where the modeller most
// likely erred unless they insist.

#include <filesystem>
#include <optional>

#include "modeller/MeshCar.h"
#include "shape/ShapeKind.h"

namespace tavrel {

class Messages;
class Shape;

// What happens when the shape made looks like a modeller's mistake (its doubts):
// the player is asked (no by default), it is refused with each doubt shown, or
// it is taken, the doubts left in the shape made for the caller to show.
enum class Doubtful { Ask, Refuse, Take };

struct MeshImport {
  std::optional<MeshShape> made;  // none when nothing is to be written
  bool doubtsRefused = false;     // none made only for its doubts
};

// The shape the mesh file makes over `templateShape`, a whole shape of `kind`.
// A file that cannot be read, or makes no shape, is refused after a message that
// ends "; no KIND was made.". The warnings of a shape made are the caller's to show.
MeshImport ShapeFromMeshFile(const std::filesystem::path& mesh, const Shape& templateShape, ShapeKind kind,
                             Doubtful doubts, Messages& messages);

}  // namespace tavrel
