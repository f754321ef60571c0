// Lines end as any system's editor ends them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/TextLines.h"

namespace tavrel {
namespace {

// Splits the text by taking lines until the view is empty, so TakeLine must shorten the view on
// each call or this loop never ends.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) lines.emplace_back(TakeLine(text));
  return lines;
}

// A final ending adds no empty line, and \r\r\n is two endings, \r then \r\n, which leaves one
// empty line between a and b.
TEST(TextLines, EndInLineFeedCarriageReturnOrBoth) {
  const struct {
    std::string_view text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\r\nb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace tavrel
