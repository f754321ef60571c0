/*
 * Reads a modeller's mesh file, makes a shape of the given kind over the template, and settles the
 * shape's doubts as the caller chose before returning it. A refusal while reading or making shows
 * a stop message, and nothing is returned.
 */
#include "modeller/MeshImport.h"

#include <string>

#include "base/Format.h"
#include "base/Messages.h"
#include "modeller/ObjMesh.h"

namespace tavrel {
namespace {

bool settleDoubts(const std::string& name, const MeshShape& made, ShapeKind kind, Doubtful doubts, Messages& messages) {
  // Refuse shows each doubt as a separate warning. Any other choice but Take falls through to a
  // single question that holds every doubt, and declining it (the default) refuses the shape.
  if (made.doubts.empty() || doubts == Doubtful::Take) return true;
  if (doubts == Doubtful::Refuse) {
    for (const std::string& doubt : made.doubts)
      messages.show(format("%s: %s", name.c_str(), doubt.c_str()), Icon::Warning);
    return false;
  }
  std::string question = name + ":";
  for (const std::string& doubt : made.doubts) question += "\n\n" + doubt;
  return messages.ask(question + "\n\nMake the " + ShapeName(kind) + " all the same?", Answer::No);
}

}  // namespace

MeshImport ShapeFromMeshFile(const std::filesystem::path& mesh, const Shape& templateShape, ShapeKind kind,
                             Doubtful doubts, Messages& messages) {
  const std::string name = std::filesystem::path(mesh).make_preferred().string();
  const std::string nothingMade = "; no " + ShapeName(kind) + " was made.";
  const ObjMesh read = ReadObjMeshFile(mesh);
  if (!read.refusal.empty()) {
    messages.show(read.refusal + nothingMade, Icon::Stop);
    return {};
  }
  MeshShape made = MakeMeshShape(read, templateShape, kind);
  if (!made.refusal.empty()) {
    messages.show(name + ": " + made.refusal + nothingMade, Icon::Stop);
    return {};
  }
  // doubtsRefused tells a shape dropped over its doubts apart from a failed read or make, whose
  // empty returns above leave it false.
  if (!settleDoubts(name, made, kind, doubts, messages)) return {std::nullopt, true};
  return {std::move(made), false};
}

}  // namespace tavrel
