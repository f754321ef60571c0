#pragma once
// printf-style formatting into a std::string (GCC 12 has no std::format).

#include <ctime>
#include <string>

namespace tavrel {

// Checks printf-style arguments against the pattern. On Windows the runtime's
// printf is the standard one, not the system's older one, so the checks are
// the standard's there too.
#ifdef _WIN32
#define TAVREL_PRINTF_LIKE(pattern, first) __attribute__((format(gnu_printf, pattern, first)))
#else
#define TAVREL_PRINTF_LIKE(pattern, first) __attribute__((format(printf, pattern, first)))
#endif

std::string format(const char* pattern, ...) TAVREL_PRINTF_LIKE(1, 2);

// `time` in this computer's time zone as strftime writes it with `pattern`.
std::string formatLocalTime(std::time_t time, const char* pattern);

}  // namespace tavrel
