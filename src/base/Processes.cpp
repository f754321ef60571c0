#include "base/Processes.h"

#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <limits>
#include <string>
#endif

namespace tavrel {

#ifdef _WIN32

long long OwnProcessId() { return ::GetCurrentProcessId(); }

bool IsProcessRunning(long long id) {
  if (id <= 0 || id > 0xFFFFFFFFLL) return false;
  HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  // A process we may not look at is there all the same.
  if (!process) return ::GetLastError() == ERROR_ACCESS_DENIED;
  const bool running = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  ::CloseHandle(process);
  return running;
}

int ExitStatusOf(int systemResult) { return systemResult; }

#else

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

int ExitStatusOf(int systemResult) { return WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1; }

#endif

}  // namespace tavrel
