// A process that has ended but is not yet collected, which only POSIX systems have.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "base/Processes.h"

namespace tavrel::test {
namespace {

// A copy that was killed while its parent had not yet collected it (the parent
// waiting for another copy) is gone, though the system still knows its number.
TEST(Processes, AKilledProcessIsNotRunningBeforeItsParentCollectsIt) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  EXPECT_TRUE(IsProcessRunning(child));
  ::kill(child, SIGKILL);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (IsProcessRunning(child) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(IsProcessRunning(child));
  EXPECT_EQ(::kill(child, 0), 0) << "not yet collected: the system still knows the number";
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_FALSE(IsProcessRunning(child));
}

}  // namespace
}  // namespace tavrel::test
