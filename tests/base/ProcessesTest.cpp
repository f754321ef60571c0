// Whether another copy of the program still runs, as the recovery files ask it.

#include <gtest/gtest.h>

#include "base/Processes.h"

namespace tavrel::test {
namespace {

TEST(Processes, NumbersThatNameNoProcessAreNotRunning) {
  EXPECT_TRUE(IsProcessRunning(OwnProcessId()));
  for (long long id : {0LL, -1LL, 1LL << 40}) EXPECT_FALSE(IsProcessRunning(id)) << id;
}

}  // namespace
}  // namespace tavrel::test
