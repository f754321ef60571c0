#pragma once
// Lines of the text files players edit, whichever system's editor wrote them:
// a line ends in LF (Linux), CR LF (Windows) or a lone CR (old Macintosh
// editors), and the last one needs no end.

#include <string_view>

namespace tavrel {

// Takes the first line off `text` and gives it without its end.
inline std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  const std::size_t next = end == std::string_view::npos       ? text.size()
                           : text.compare(end, 2, "\r\n") == 0 ? end + 2
                                                               : end + 1;
  text.remove_prefix(next);
  return line;
}

}  // namespace tavrel
