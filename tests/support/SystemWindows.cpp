// What the tests need of the system, on Windows: what it lacks says so.
#include <cstdlib>

#include "support/ChildMemory.h"
#include "support/Environment.h"
#include "support/FileSizeLimit.h"

namespace tavrel::test {

struct FileSizeLimit::Saved {};

bool FileSizeLimit::Available() { return false; }

FileSizeLimit::FileSizeLimit(std::uint64_t) {}

FileSizeLimit::~FileSizeLimit() = default;

std::optional<std::int64_t> LargestChildKilobytes() { return std::nullopt; }

// An empty value removes a variable on Windows.
void SetEnvironment(const char* name, const char* value) { _putenv_s(name, value ? value : ""); }

}  // namespace tavrel::test
