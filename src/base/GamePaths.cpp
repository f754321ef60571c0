/*
 * Turns the game's configured location, which may be written Windows-style, into a path on this
 * computer. Elsewhere than on Windows, a drive letter maps to the matching drive folder of the
 * Wine prefix and backslashes become slashes. ResolveCaseInsensitive then walks the path part by
 * part and replaces each part that does not exist with a folder entry that differs only in case.
 * GamePath joins a location and a relative name through both steps, and ExecutablePath is GamePath
 * for zav.exe.
 */
#include "base/GamePaths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tavrel {
namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The entry of `folder` whose name matches `name` in any case, or nothing.
std::filesystem::path findIgnoringCase(const std::filesystem::path& folder, const std::string& name) {
  std::error_code error;
  // An empty folder is listed as ".", but the returned path keeps the bare name, so relative paths
  // stay relative.
  for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error)) {
    // When several entries differ only in case, the first in directory order wins.
    if (equalIgnoringCase(it->path().filename().string(), name)) return folder / it->path().filename();
  }
  return {};
}

bool isWindowsLocation(const std::string& location) {
  // "c:" at the start, or any backslash at all, marks the location as Windows-style.
  const bool driveLetter =
      location.size() >= 2 && std::isalpha(static_cast<unsigned char>(location[0])) && location[1] == ':';
  return driveLetter || location.find('\\') != std::string::npos;
}

// The folder a Windows drive letter stands for in the Wine prefix: c: is drive_c.
std::filesystem::path wineDrive(char letter) {
  const char* prefix = std::getenv("WINEPREFIX");
  const char* home = std::getenv("HOME");
  const std::filesystem::path root =
      prefix && *prefix ? std::filesystem::path(prefix) : std::filesystem::path(home ? home : "") / ".wine";
  return root / (std::string("drive_") + static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
}

}  // namespace

std::string HostGameLocation(const std::string& gameLocation) {
  // On Windows the separator is a backslash, so every location is returned as given there, as is a
  // location with no Windows marks.
  if (std::filesystem::path::preferred_separator == '\\' || !isWindowsLocation(gameLocation)) return gameLocation;
  std::string rest = gameLocation;
  std::string host;
  if (rest.size() >= 2 && rest[1] == ':') {
    host = wineDrive(rest[0]).string();
    rest = rest.substr(2);
    // Trace: "C:\zav\" gives the host root ~/.wine/drive_c and the rest "\zav\", which becomes
    // ".../drive_c/zav/"; "c:zav" has a backslash inserted and becomes ".../drive_c/zav".
    if (rest.empty() || rest[0] != '\\') rest.insert(rest.begin(), '\\');
  }
  std::replace(rest.begin(), rest.end(), '\\', '/');
  return host + rest;
}

std::filesystem::path ResolveCaseInsensitive(const std::filesystem::path& path) {
  std::error_code error;
  // A path that already exists is returned untouched, with no folders listed.
  if (std::filesystem::exists(path, error)) return path;
  std::filesystem::path resolved;
  for (const std::filesystem::path& part : path) {
    const std::string name = part.string();
    // Root names, root folders, "." and ".." are copied as they are and never matched against a
    // listing.
    if (name.empty() || part == path.root_name() || part == path.root_directory() || name == "." || name == "..") {
      resolved /= part;
      continue;
    }
    std::filesystem::path next = resolved / part;
    if (!std::filesystem::exists(next, error)) next = findIgnoringCase(resolved, name);
    // As soon as one part is found in no case at all, the path is returned exactly as it was
    // given.
    if (next.empty()) return path;
    resolved = std::move(next);
  }
  return resolved;
}

std::filesystem::path GamePath(const std::string& gameLocation, const std::string& relative) {
  std::string joined = HostGameLocation(gameLocation);
  // A location that ends in a separator, as the default "c:\\zav\\" does, takes no second one.
  const bool endsInSeparator = !joined.empty() && (joined.back() == '/' || joined.back() == '\\');
  if (!endsInSeparator) joined += static_cast<char>(std::filesystem::path::preferred_separator);
  joined += relative;
  return ResolveCaseInsensitive(std::filesystem::path(joined).make_preferred());
}

std::filesystem::path ExecutablePath(const std::string& gameLocation) { return GamePath(gameLocation, "zav.exe"); }

}  // namespace tavrel
