#include "support/CliRunner.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "base/Processes.h"
#include "support/TestSupport.h"

namespace tavrel::test {
namespace {

// One word for the system's shell: in single quotes for a POSIX shell, in
// double quotes for the Windows one (the tests' words hold none).
std::string quoted(const std::string& text) {
  if (kOnWindows) return '"' + text + '"';
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CliResult RunCli(const std::vector<std::string>& args) {
  const char* cli = std::getenv("TAVREL_CLI");
  if (cli == nullptr) return {};
  ScratchFolder dir;
  std::string command = quoted(cli);
  for (const std::string& arg : args) command += " " + quoted(arg);
  command += " >" + quoted((dir / "out").string()) + " 2>" + quoted((dir / "err").string());
  // The Windows shell drops a command line's outer quotes: a pair of its own keeps ours.
  if (kOnWindows) command = '"' + command + '"';
  const int raw = std::system(command.c_str());
  return {ExitStatusOf(raw), slurp(dir / "out"), slurp(dir / "err")};
}

}  // namespace tavrel::test
