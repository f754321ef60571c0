#pragma once
// Sets the environment variable `name` to `value` for this process and the
// programs it starts; a null value removes it.

namespace tavrel::test {

void SetEnvironment(const char* name, const char* value);

}  // namespace tavrel::test
