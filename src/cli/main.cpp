// tavrel-cli: the headless batch tool over Tavrel's core.
#include <string>

#include "base/StandardStreams.h"
#include "cli/Commands.h"

int main(int argc, char** argv) {
  tavrel::PrintLinesAsWritten();
  CLI::App app{"Tavrel command-line tool: reads and writes Zav's car shapes, executables and textures."};
  app.set_version_flag("--version", std::string("tavrel-cli ") + TAVREL_VERSION);
  // Exactly one subcommand must be given; none or two throw a ParseError, which ends as kUsage.
  app.require_subcommand(1);
  tavrel::cli::addDumpCommand(app);
  tavrel::cli::addCheckCommand(app);
  tavrel::cli::addExeCommand(app);
  tavrel::cli::addRcrCommand(app);
  tavrel::cli::addTriggerCommand(app);
  tavrel::cli::addOutlineCommand(app);
  tavrel::cli::addJamCommands(app);
  // Must come after addJamCommands, because it looks up the jam subcommand that call creates.
  tavrel::cli::addJamOutlineCommand(app);
  tavrel::cli::addTransferCommands(app);
  tavrel::cli::addImportMeshCommand(app);
  tavrel::cli::addTextureCfgCommand(app);
  tavrel::cli::addTexturesCommand(app);
  tavrel::cli::addMakeDemoCommand(app);
  tavrel::cli::addExportGltfCommand(app);
  tavrel::cli::addFrameCommand(app);
  tavrel::cli::addPickCommand(app);
  try {
    // Subcommand callbacks run inside parse and store their result in exitStatus(), which main
    // returns afterwards.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests are printed by app.exit, and its return code is passed on
    // unchanged.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    // Other parse errors are reported by app.exit, but the tool's own usage status replaces that
    // call's code.
    return tavrel::cli::kUsage;
  }
  return tavrel::cli::exitStatus();
}
