/*
 * Turns a shape file named on the command line into a loaded car plus an exit status, lists the
 * --kind spellings from the kind table, and reads a car's mapping with the car's own file tried
 * first. Callers test car for null before using it, since kUsage and refused loads give none.
 */
#include "cli/ShapeArgument.h"

#include <iostream>

#include "base/Files.h"
#include "cli/ExitStatus.h"
#include "shape/ShapeFile.h"

namespace tavrel::cli {

std::vector<std::string> ShapeKindNames() {
  std::vector<std::string> names;
  for (ShapeKind kind : kAllShapeKinds) names.emplace_back(kindName(kind));
  return names;
}

LoadedShape LoadShapeArgument(const std::string& file, ShapeKind kind, Messages& messages) {
  const auto size = fileSize(file);
  if (!size) {
    std::cerr << "Cannot read " << file << '\n';
    return {nullptr, kUsage};
  }
  auto car = LoadShapeFile(file, messages, kind);
  // A file of the wrong length was read and refused; one that gave nothing was unreadable.
  if (!car) return {nullptr, *size != ShapeFileLength(kind) ? kFailed : kUsage};
  // Any nonzero m_Valid counts as valid; zero keeps the car but still calls for kFailed.
  const int status = car->m_Valid ? kSuccess : kFailed;
  return {std::move(car), status};
}

MappingFound ReadMappingOf(CarMappingTable& table, const std::string& carFile, const std::string& gameDir) {
  const std::optional<std::string> own = carFile.empty() ? std::nullopt : ReadOwnMapping(carFile);
  // The car's own mapping goes as a null source when carFile is empty or ReadOwnMapping finds
  // none.
  return ReadCarMapping(table, {own ? &*own : nullptr, gameDir, std::filesystem::current_path()});
}

}  // namespace tavrel::cli
