// What the tests need of the system, on Windows: what it lacks says so.
#include "support/ChildMemory.h"
#include "support/FileSizeLimit.h"

namespace tavrel::test {

struct FileSizeLimit::Saved {};

bool FileSizeLimit::Available() { return false; }

FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() = default;

std::optional<std::int64_t> LargestChildKilobytes() { return std::nullopt; }

}  // namespace tavrel::test
