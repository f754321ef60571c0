// What the tests need of a POSIX system.
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "support/ChildMemory.h"
#include "support/Environment.h"
#include "support/FileSizeLimit.h"

namespace tavrel::test {

// Holds the file size limit and the SIGXFSZ handler in force before construction, so the
// destructor can put both back.
struct FileSizeLimit::Saved {
  rlimit limit{};
  void (*handler)(int) = SIG_DFL;
};

bool FileSizeLimit::Available() { return true; }

// SIGXFSZ is ignored before the limit is lowered, so no write can hit the new limit while the
// default handler would still end the process.
FileSizeLimit::FileSizeLimit(std::uint64_t bytes) : m_Saved(std::make_unique<Saved>()) {
  ::getrlimit(RLIMIT_FSIZE, &m_Saved->limit);
  m_Saved->handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit lowered = m_Saved->limit;
  // Only the soft limit is lowered; the hard limit is kept, so the destructor may raise the soft
  // limit again without privilege.
  lowered.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &lowered);
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &m_Saved->limit);
  std::signal(SIGXFSZ, m_Saved->handler);
}

// Reads ru_maxrss for children that have already been waited for; gives nullopt when getrusage
// fails.
std::optional<std::int64_t> LargestChildKilobytes() {
  rusage usage{};
  if (::getrusage(RUSAGE_CHILDREN, &usage) != 0) return std::nullopt;
  return usage.ru_maxrss;
}

void SetEnvironment(const char* name, const char* value) {
  // setenv with overwrite 1 replaces any value the variable already has.
  if (value)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

}  // namespace tavrel::test
