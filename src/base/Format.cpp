/*
 * Builds text the printf way: vsnprintf first measures the result, then writes it into a string of
 * exactly that size. Also formats a time in the local time zone with strftime.
 */
#include "base/Format.h"

#include <cstdarg>
#include <cstdio>

namespace tavrel {

std::string format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list copy;
  va_copy(copy, args);
  // Measuring consumes a va_list, so it uses a copy and leaves `args` fresh for the real write.
  const int length = std::vsnprintf(nullptr, 0, pattern, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  // The +1 lets vsnprintf write its terminating NUL into the slot std::string keeps after its last
  // character.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, pattern, args);
  va_end(args);
  return text;
}

std::string formatLocalTime(std::time_t time, const char* pattern) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &time);
#else
  localtime_r(&time, &local);
#endif
  char text[128];
  // strftime returns 0 when the result needs more than 128 bytes, which yields an empty string.
  const std::size_t length = std::strftime(text, sizeof text, pattern, &local);
  return std::string(text, length);
}

}  // namespace tavrel
