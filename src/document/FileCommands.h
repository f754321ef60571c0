#pragma once
// A document's commands that ask the player for a file, then read it into the
// car or write the car to it. The document itself never asks: its commands
// work on paths, so the command-line tool and tests drive it without a chooser.

#include <filesystem>
#include <optional>
#include <string>

#include "shape/FileDialogKind.h"
#include "textures/Picture.h"

namespace tavrel {

class Document;
class FileChooser;
struct FileExchange;
struct PartFileKind;

inline constexpr FileDialogKind kGltfFileKind{"unnamed.gltf", "gltf",
                                              "glTF Files (*.gltf)|*.gltf|All Files (*.*)|*.*|"};

class FileCommands {
 public:
  FileCommands(Document& document, FileChooser& chooser) : m_Document(document), m_Chooser(chooser) {}

  // Save writes to the document's own file, asking for a name only when it has
  // none; "Save As..." always asks. The path written, or none ("No Car
  // Loaded" for an empty document, as for every command that needs a car).
  std::optional<std::filesystem::path> Save();
  std::optional<std::filesystem::path> SaveAs();
  // Runs one of the file exchanges (document/Exchanges): asks for the file,
  // then reads or writes it; an import is one step ("No Car Loaded" without a car).
  void Exchange(const FileExchange& exchange);
  void ExportPart(const PartFileKind& kind);
  void ImportPart(const PartFileKind& kind);
  // "Export WaveFront (*.obj)": the car's points, faces and lines, its
  // texture coordinates, materials and the pictures of the livery the
  // document shows beside it.
  void ExportObj(const PngEncoder& encodePng);
  // "Export glTF...": the car and its parts as the textured view draws them, in
  // the livery the document shows, as glTF 2.0 with its buffer and pictures
  // beside it, all written or none. False when nothing was written.
  bool ExportGltf(const PngEncoder& encodePng);

 private:
  // A document no view has shown yet shows the default livery.
  void EnsureLivery();

  Document& m_Document;
  FileChooser& m_Chooser;
};

}  // namespace tavrel
