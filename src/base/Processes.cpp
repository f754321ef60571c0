#include "base/Processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <string>

namespace tavrel {
namespace {

// The state letter of /proc/<id>/stat ("123 (name) S ..."), or none where
// there is no such file. The name may hold spaces and brackets: the state
// follows the last ')'.
char processState(long long id) {
  std::ifstream stat("/proc/" + std::to_string(id) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return '\0';
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
}

}  // namespace

long long OwnProcessId() { return ::getpid(); }

bool IsProcessRunning(long long id) {
  if (id <= 0 || id > std::numeric_limits<pid_t>::max()) return false;
  if (::kill(static_cast<pid_t>(id), 0) != 0 && errno != EPERM) return false;
  const char state = processState(id);
  return state != 'Z' && state != 'X';
}

}  // namespace tavrel
