// The layers of the source tree include only downwards, nothing below the
// view layer includes a windowing or graphics header, and only base speaks to
// the operating system: its headers and the conditions on the system stay there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace tavrel::test {
namespace {

// Each layer and the layers it may include from besides itself. cli and view
// sit side by side, as do the demo and everything between shape and the
// programs, and the rooms above shape (exe, modeller, outline).
const std::map<std::string_view, std::set<std::string_view>> kMayInclude = {
    {"app", {"view", "document", "scene", "demo", "exe", "modeller", "outline", "shape", "textures", "base"}},
    {"cli", {"document", "scene", "demo", "exe", "modeller", "outline", "shape", "textures", "base"}},
    {"view", {"document", "scene", "exe", "modeller", "outline", "shape", "textures", "base"}},
    {"document", {"scene", "exe", "modeller", "outline", "shape", "textures", "base"}},
    {"scene", {"shape", "textures", "base"}},
    {"demo", {"exe", "shape", "textures", "base"}},
    {"exe", {"shape", "textures", "base"}},
    {"modeller", {"shape", "textures", "base"}},
    {"outline", {"shape", "textures", "base"}},
    {"shape", {"textures", "base"}},
    {"textures", {"base"}},
    {"base", {}},
};

// A folder is a layer only if it is a key of kMayInclude, so targets such as "vector" or
// "gtest/gtest.h" name no layer and escape the direction check.
bool isLayer(std::string_view folder) { return kMayInclude.contains(folder); }

// A folder may always include itself, even one that is no layer. Otherwise the folder must be a
// layer whose set lists the target: mayInclude("scene", "demo") is false because scene lists only
// shape, textures and base.
bool mayInclude(std::string_view from, std::string_view to) {
  return from == to || (isLayer(from) && kMayInclude.at(from).contains(to));
}

// Every folder but view, app and cli counts as below the view, including a folder that is no
// layer.
bool belowView(std::string_view layer) { return layer != "view" && layer != "app" && layer != "cli"; }

// One include line: the file it is in, that file's first folder under the root, and the text
// between the brackets or quotes.
struct Include {
  std::filesystem::path file;
  std::string layer;
  std::string target;
};

std::vector<Include> includesOf(const std::filesystem::path& sourceRoot) {
  // The text up to the closing > or " is captured, so `#include "shape/Shape.h"` gives
  // "shape/Shape.h". The ^ anchor skips includes behind `//`.
  static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<Include> includes;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot)) {
    if (!entry.is_regular_file()) continue;
    // The layer is the first part of the path under the root, so src/shape/Shape.h gives "shape".
    // A file directly in the root gives its own name, which the direction test then reports as in
    // no layer.
    const std::string layer = std::filesystem::relative(entry.path(), sourceRoot).begin()->string();
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string line; std::getline(in, line);)
      if (std::regex_search(line, match, includeLine)) includes.push_back({entry.path(), layer, match[1]});
  }
  return includes;
}

bool isWindowingOrGraphics(const std::string& header) {
  // Only a whole-name match counts. Q must be followed by a capital, as in QWidget, and
  // Qt-prefixed folders such as QtCore/ are taken whatever they hold.
  static const std::regex pattern(R"(^(Q[A-Z]\w*|Qt\w*/.*|GL/.*|GLES\d?/.*|EGL/.*|glad/.*|X11/.*))");
  return std::regex_match(header, pattern);
}

// The headers of one operating system's own interface (POSIX's or Windows's).
bool isSystemInterface(const std::string& header) {
  // icase lets "Windows.h" match windows\.h, and anything under sys/ counts.
  static const std::regex pattern(
      R"(^(unistd\.h|fcntl\.h|sys/.*|signal\.h|pthread\.h|dirent\.h|poll\.h|windows\.h|winbase\.h|io\.h|direct\.h)$)",
      std::regex::icase);
  return std::regex_match(header, pattern);
}

// Lines that choose code by the system it is built for.
std::vector<std::string> systemConditionsIn(const std::filesystem::path& file) {
  // Only conditional directives count, with the system macro anywhere after the keyword. __MINGW
  // has no end anchor, so it covers every name it begins.
  static const std::regex condition(
      R"(^\s*#\s*(ifdef|ifndef|if|elif)\b.*(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|_MSC_VER|__MINGW))");
  std::vector<std::string> found;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, condition)) found.push_back(line);
  return found;
}

TEST(LayersTest, OnlyBaseSpeaksToTheOperatingSystem) {
  // The macro must expand to a string literal, so that it joins "/src" at compile time.
  const std::filesystem::path sourceRoot = TAVREL_SOURCE_DIR "/src";
  for (const Include& include : includesOf(sourceRoot))
    if (include.layer != "base") {
      EXPECT_FALSE(isSystemInterface(include.target)) << include.file << " includes " << include.target;
    }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot))
    if (entry.is_regular_file() && std::filesystem::relative(entry.path(), sourceRoot).begin()->string() != "base") {
      EXPECT_EQ(systemConditionsIn(entry.path()), std::vector<std::string>{}) << entry.path();
    }
}

TEST(LayersTest, IncludesPointDownAndStayFreeOfWindowsBelowTheView) {
  const auto includes = includesOf(TAVREL_SOURCE_DIR "/src");
  // Without this, a wrong root would yield no includes and every check below would pass vacuously.
  ASSERT_FALSE(includes.empty());
  for (const Include& include : includes) {
    // Without a slash, find gives npos and substr keeps the whole name: "vector" stays "vector",
    // which is no layer and so is not checked for direction.
    const std::string targetLayer = include.target.substr(0, include.target.find('/'));
    EXPECT_TRUE(isLayer(include.layer)) << include.file << " is in no layer";
    if (isLayer(targetLayer)) {
      EXPECT_TRUE(mayInclude(include.layer, targetLayer)) << include.file << " includes " << include.target;
    }
    if (belowView(include.layer)) {
      EXPECT_FALSE(isWindowingOrGraphics(include.target)) << include.file << " includes " << include.target;
    }
  }
}

// What serves tests only stays out of the programs.
TEST(LayersTest, ProgramsIncludeNothingFromToolsOrTests) {
  const std::filesystem::path root = TAVREL_SOURCE_DIR;
  // Each target is tried against every folder's root. An include of "support/X.h" fails if
  // tools/support/X.h or tests/support/X.h exists there.
  for (const Include& include : includesOf(root / "src"))
    for (const char* folder : {"tools", "tests", "bench", "fuzz"})
      EXPECT_FALSE(std::filesystem::exists(root / folder / include.target))
          << include.file << " includes " << include.target;
}

// Checks each rule both ways. cli may include demo but not view, since the two sit side by side.
TEST(LayersTest, TheRulesCatchWhatTheyAreFor) {
  EXPECT_FALSE(mayInclude("shape", "document"));
  EXPECT_FALSE(mayInclude("base", "textures"));
  EXPECT_FALSE(mayInclude("document", "view"));
  EXPECT_TRUE(mayInclude("app", "view"));
  EXPECT_TRUE(mayInclude("shape", "textures"));
  EXPECT_TRUE(mayInclude("cli", "demo"));
  EXPECT_FALSE(mayInclude("scene", "demo"));
  EXPECT_FALSE(mayInclude("demo", "document"));
  EXPECT_FALSE(mayInclude("cli", "view"));
  for (const char* header : {"QWidget", "QtCore/QString", "GL/gl.h"}) EXPECT_TRUE(isWindowingOrGraphics(header));
  for (const char* header : {"shape/Shape.h", "vector", "cstdint"}) EXPECT_FALSE(isWindowingOrGraphics(header));
  for (const char* header : {"unistd.h", "sys/stat.h", "Windows.h"}) EXPECT_TRUE(isSystemInterface(header));
  for (const char* header : {"system_error", "cstdio", "base/Processes.h"}) EXPECT_FALSE(isSystemInterface(header));
}

}  // namespace
}  // namespace tavrel::test
