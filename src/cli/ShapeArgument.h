#pragma once
// A shape file named on the command line, loaded for a subcommand.

#include <memory>
#include <string>
#include <vector>

#include "shape/Shape.h"
#include "shape/ShapeKind.h"
#include "textures/CarMappingSources.h"

namespace tavrel {
class Messages;
}

namespace tavrel::cli {

struct LoadedShape {
  std::unique_ptr<Shape> car;  // none when the file gave no car
  int status;                  // the exit status the load alone calls for
};

// The spellings --kind takes: car, wheel, helmet, cockpit, steering-wheel.
std::vector<std::string> ShapeKindNames();

// A file that cannot be read is a usage error ("Cannot read FILE" on stderr); one
// the program refuses, or whose magic number is bad, a failure with its message
// on stderr. A car with a bad magic number is still given, for commands that
// show it as the program would.
LoadedShape LoadShapeArgument(const std::string& file, ShapeKind kind, Messages& messages);

// The mapping a car is drawn through, by the program's rule: the car file's own
// beside it (none for a car from the executable), the game folder's texture.cfg
// when a game folder is given, the working folder's, the built-in table.
MappingFound ReadMappingOf(CarMappingTable& table, const std::string& carFile, const std::string& gameDir = {});

}  // namespace tavrel::cli
