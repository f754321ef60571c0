// tavrel-cli import-mesh MESH OUT [--template FILE] [--texture-cfg CFG] [--kind K] [--force]:
// a new shape made from a modeller's WaveFront mesh, written with the mapping
// table of its textured polygons.
#include <iostream>
#include <optional>

#include "base/Backup.h"
#include "base/FileWrites.h"
#include "base/Files.h"
#include "base/Messages.h"
#include "cli/Commands.h"
#include "cli/ShapeArgument.h"
#include "demo/DemoShapes.h"
#include "modeller/MeshImport.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"
#include "textures/CarMappingSources.h"

namespace tavrel::cli {
namespace {

struct ImportMeshOptions {
  std::string mesh;
  std::string out;
  std::optional<std::string> templateFile;
  std::optional<std::string> textureCfg;
  std::string kind = "car";
  bool force = false;
};

// The template file's shape, or the demo's shape of the kind; none, with the
// exit status to end with, when it is not whole.
LoadedShape loadTemplate(const ImportMeshOptions& options, ShapeKind kind, Messages& messages) {
  if (!options.templateFile) return {demo::DecodedDemoShape(kind), kSuccess};
  LoadedShape loaded = LoadShapeArgument(*options.templateFile, kind, messages);
  if (loaded.status != kSuccess) loaded.car.reset();
  if (!loaded.car) return loaded;
  if (const auto whyNot = WhyNotWhole(*loaded.car, kind)) {
    std::cerr << "The template " << *options.templateFile << " is not whole: " << *whyNot << '\n';
    return {nullptr, kFailed};
  }
  return loaded;
}

// All files or none, so a shape never meets a mapping table of another. A new
// car keeps its own mapping beside it (OUT's name, ending .texture.cfg);
// --texture-cfg writes a copy where asked, unless no face is textured.
int runImportMesh(const ImportMeshOptions& options) {
  StreamMessages messages(std::cerr);
  const ShapeKind kind = *kindFromName(options.kind);
  if (options.textureCfg && kind != ShapeKind::Car) {
    // The game's one mapping table is the car's: a part's would replace it.
    std::cerr << "--texture-cfg is for a car: a " << ShapeName(kind)
              << " has no mapping table of its own; nothing was written.\n";
    return kUsage;
  }
  const LoadedShape templateShape = loadTemplate(options, kind, messages);
  if (!templateShape.car) return templateShape.status;
  // What the modeller most likely got wrong stops the shape unless they insist.
  const MeshImport imported = ShapeFromMeshFile(options.mesh, *templateShape.car, kind,
                                                options.force ? Doubtful::Take : Doubtful::Refuse, messages);
  if (imported.doubtsRefused)
    std::cerr << "Nothing was written: --force makes the " << options.kind << " all the same.\n";
  if (!imported.made) return kFailed;
  const MeshShape& made = *imported.made;
  for (const std::string& doubt : made.doubts) std::cerr << "warning: " << options.mesh << ": " << doubt << '\n';
  for (const std::string& warning : made.warnings) std::cerr << "warning: " << warning << '\n';
  const bool writeMapping = options.textureCfg && made.texturedPolygons > 0;
  if (options.textureCfg && !writeMapping)
    std::cerr << "warning: the mesh has no textured faces (materials slot1 to slot4 with UVs): " << *options.textureCfg
              << " was not written\n";
  StagedFiles files;
  files.ReadFrom(options.mesh);
  if (options.templateFile) files.ReadFrom(*options.templateFile);
  WriteResult written = files.Stage(options.out, made.file);
  if (written && kind == ShapeKind::Car) written = files.Stage(OwnMappingPath(options.out), textBytes(made.textureCfg));
  if (written && writeMapping) written = files.Stage(*options.textureCfg, textBytes(made.textureCfg));
  if (written && writeMapping && !BackUpMapping(*options.textureCfg, messages)) {
    std::cerr << "Nothing was written.\n";
    return kFailed;
  }
  if (written) written = files.Commit();
  if (!written) {
    std::cerr << WriteFailureMessage(written) << '\n';
    return kFailed;
  }
  std::cout << options.out << ": " << made.points << " points, " << made.connections << " connections, "
            << made.commands << " commands, " << made.texturedPolygons << " textured\n";
  return kSuccess;
}

}  // namespace

void addImportMeshCommand(CLI::App& app) {
  auto options = std::make_shared<ImportMeshOptions>();
  CLI::App* command =
      app.add_subcommand("import-mesh", "Make a new shape from a modeller's WaveFront mesh and save it as a file");
  command->add_option("MESH", options->mesh, "WaveFront file (.obj), in the units and axes of export-obj")->required();
  command->add_option("OUT", options->out, "Shape file to write")->required();
  command->add_option("--template", options->templateFile,
                      "Shape file whose header, scale table, data values and command opcodes the new shape takes "
                      "(default: the demo's shape)");
  command->add_option("--texture-cfg", options->textureCfg,
                      "texture.cfg to write with the mapping of the textured polygons");
  command->add_option("--kind", options->kind, "Kind of shape, which fixes its table offset and file length")
      ->check(CLI::IsMember(ShapeKindNames()));
  command->add_flag("--force", options->force,
                    "Write the shape although the mesh looks like a modelling or export mistake (its size, axes, faces "
                    "turned inwards, a car turned round, markers named amiss)");
  command->footer(
      "Vertices at one place are one point; each face is a polygon, cut where it is not convex or has more corners "
      "than a command holds. Objects named helmet, front-left-tyre, front-right-tyre, rear-left-tyre and "
      "rear-right-tyre (steering-wheel in a cockpit) mark where the game puts the parts. Faces of the materials "
      "slot1 to slot4 are textured from that slot. A mesh past a limit of the format, or one that looks like a "
      "modelling or export mistake (without --force), writes nothing and exits 1. An existing CFG is backed up as "
      "CFG.bak before its first change.");
  command->callback([options] { exitStatus() = runImportMesh(*options); });
}

}  // namespace tavrel::cli
