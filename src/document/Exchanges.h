#pragma once
// The file exchanges that read the car's elements from a file the player picks,
// or write them to one: one row each, all run by FileCommands::Exchange. An import
// is one step of the history, named by its row.

#include <filesystem>

#include "document/FileChooser.h"
#include "shape/FileDialogKind.h"

namespace tavrel {

class Shape;
class Messages;

struct FileExchange {
  FileAction action;  // Open reads the file into the car, Save writes the car to it
  const FileDialogKind& dialog;
  void (*run)(const std::filesystem::path& file, Shape& car, Messages& messages);
  const char* stepName;  // the step an import makes; null for an export
  bool needsWholeCar;    // an import the car could never be saved with is refused first
};

extern const FileExchange kCameraExport;
extern const FileExchange kCameraImport;
extern const FileExchange kCtfExport;
extern const FileExchange kCtfImport;
extern const FileExchange kObjPointsImport;

}  // namespace tavrel
