#pragma once
// How much memory the programs this test started took at their peak, where the
// system keeps count of it (not Windows: nothing there).

#include <cstdint>
#include <optional>

namespace tavrel::test {

std::optional<std::int64_t> LargestChildKilobytes();

}  // namespace tavrel::test
