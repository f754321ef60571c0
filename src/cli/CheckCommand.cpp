// tavrel-cli check FILE [--kind K] [--json] [--verbose]: whether a shape file is whole
// enough to patch into the game, and what is odd about it.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Files.h"
#include "base/Messages.h"
#include "cli/Commands.h"
#include "cli/ShapeArgument.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"
#include "textures/CarMappingTable.h"

namespace tavrel::cli {
namespace {

// The fields are filled in by CLI11 from the parsed command line; kind starts as "car" when --kind
// is not given.
struct CheckOptions {
  std::string file;
  std::string kind = "car";
  bool json = false;
  bool verbose = false;
};

// A file refused before it is decoded (of the wrong length, say) has that one
// problem: the message the program would show.
class FirstMessage : public Messages {
 public:
  using Messages::ask;
  using Messages::choose;
  // Only the first message is kept, because a failed load is reported as that single problem.
  void show(const std::string& text, Icon) override {
    if (first.empty()) first = text;
  }
  // Every question is answered no, so a check never agrees to anything a loader asks.
  bool ask(const std::string&, Answer) override { return false; }
  Choice choose(const std::string&, const ChoiceButtons&) override { return Choice::No; }
  std::string first;
};

std::vector<ShapeProblem> problemsOf(const CheckOptions& options) {
  const ShapeKind kind = *kindFromName(options.kind);
  FirstMessage messages;
  const auto shape = LoadShapeFile(options.file, messages, kind);
  // When the load fails, the check yields one Error holding the loader's first message, so the
  // exit status is kFailed.
  if (!shape) return {{Severity::Error, messages.first}};
  CarMappingTable mapping;
  // Only a car file's own name is passed for its mapping; every other kind passes no file.
  ReadMappingOf(mapping, kind == ShapeKind::Car ? options.file : "");
  return CheckShape(*shape, kind, &mapping);
}

// The return after the switch covers a value outside the enum, which is reported as an error.
const char* severityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::IndexError:
      return "index error";
    case Severity::Warning:
      return "warning";
  }
  return "error";
}

// The JSON form prints the whole array on one line, so the output stays one line per run.
void print(const std::vector<ShapeProblem>& problems, bool json) {
  if (!json) {
    for (const ShapeProblem& problem : problems)
      std::cout << severityName(problem.severity) << ": " << problem.text << '\n';
    return;
  }
  nlohmann::json list = nlohmann::json::array();
  for (const ShapeProblem& problem : problems)
    list.push_back({{"severity", severityName(problem.severity)}, {"text", problem.text}});
  std::cout << list.dump() << '\n';
}

int runCheck(const CheckOptions& options) {
  // An unreadable file ends the command with kUsage before any decoding is attempted.
  if (!fileSize(options.file)) {
    std::cerr << "Cannot read " << options.file << '\n';
    return kUsage;
  }
  const std::vector<ShapeProblem> problems = problemsOf(options);
  // Without --verbose, SummarisedProblems merges the problems before printing; the exit status
  // still depends on the full list.
  print(options.verbose ? problems : SummarisedProblems(problems), options.json);
  // Warnings alone do not refuse a file: only an Error or an IndexError gives kFailed.
  const bool refused = HasProblem(problems, Severity::Error) || HasProblem(problems, Severity::IndexError);
  return refused ? kFailed : kSuccess;
}

}  // namespace

void addCheckCommand(CLI::App& app) {
  // The options live in a shared_ptr so that the fields CLI11 writes into and the callback outlive
  // this function.
  auto options = std::make_shared<CheckOptions>();
  CLI::App* check = app.add_subcommand(
      "check",
      "List what stops a shape file from being patched into the game (errors, index errors), then what is "
      "odd about it (warnings), one a line; exit 1 when there is an error");
  check->add_option("FILE", options->file, "Shape or part file")->required();
  check->add_option("--kind", options->kind, "Kind of shape, which fixes its table offset and file length")
      ->check(CLI::IsMember(ShapeKindNames()));
  check->add_flag("--json", options->json, "Print the problems as a JSON array of {\"severity\", \"text\"}");
  check->add_flag("--verbose", options->verbose,
                  "One line for each element with a problem; without it, a problem many elements share is one line "
                  "with their count and the first five");
  // The callback runs after parsing, when the options hold the command line's values, and it sets
  // the program's exit status.
  check->callback([options] { exitStatus() = runCheck(*options); });
}

}  // namespace tavrel::cli
