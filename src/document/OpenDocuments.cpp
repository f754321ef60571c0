/*
 * Keeps the recent-file list in the settings as the numbered keys File1 to File4 under one
 * section, and rewrites all four on every change. Builds document and window titles from a
 * document's name, modified state and mapping note. DocumentWithFile compares normalised paths, so
 * two spellings of one file match.
 */
#include "document/OpenDocuments.h"

#include <algorithm>

#include "base/Settings.h"
#include "document/Document.h"

namespace tavrel {
namespace {

const std::string kRecentFileSection = "Recent File List";
constexpr std::string_view kProgramTitle = "Zav Tavrel";

std::string RecentFileKey(int number) { return "File" + std::to_string(number); }

std::filesystem::path SameFileName(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  // weakly_canonical resolves links and dots for the part of the path that exists. If it fails,
  // the absolute form is compared instead, so a relative name can still match.
  return error ? std::filesystem::absolute(path, error) : canonical;
}

}  // namespace

std::vector<std::string> RecentFiles::Paths() const {
  std::vector<std::string> paths;
  for (int number = 1; number <= kCount; ++number) {
    std::string path = m_Settings.ReadString(kRecentFileSection, RecentFileKey(number), "");
    if (!path.empty()) paths.push_back(std::move(path));
  }
  return paths;
}

void RecentFiles::Add(const std::string& path) {
  std::vector<std::string> paths = Paths();
  // Erasing first keeps each path once: adding a path that is already third moves it to the front
  // rather than listing it twice.
  std::erase(paths, path);
  paths.insert(paths.begin(), path);
  Write(paths);
}

void RecentFiles::Remove(const std::string& path) {
  std::vector<std::string> paths = Paths();
  std::erase(paths, path);
  Write(paths);
}

void RecentFiles::Write(const std::vector<std::string>& paths) {
  for (int number = 1; number <= kCount; ++number) {
    const auto index = static_cast<std::size_t>(number - 1);
    // Keys beyond the list are written empty, and Paths skips empty keys. After an Add to a full
    // list the fifth path is dropped, and after a Remove the last key is cleared.
    m_Settings.WriteString(kRecentFileSection, RecentFileKey(number), index < paths.size() ? paths[index] : "");
  }
}

std::string DocumentTitle(const Document& document) {
  return document.IsModified() ? document.Name() + " *" : document.Name();
}

std::string WindowTitle(const Document& document, std::size_t index, std::size_t count, std::string_view jamName) {
  std::string text = document.Name();
  if (count > 1) text += ":" + std::to_string(index + 1);
  if (document.IsModified()) text += " *";
  const std::string about = jamName.empty() ? document.MappingNote() : std::string(jamName);
  if (!about.empty()) text += " - " + about;
  return text;
}

std::string MainWindowTitle(const Document* active) {
  std::string title(kProgramTitle);
  if (active != nullptr) title += " - " + DocumentTitle(*active);
  return title;
}

Document* DocumentWithFile(std::span<Document* const> open, const std::filesystem::path& path) {
  const std::filesystem::path wanted = SameFileName(path);
  const auto found = std::ranges::find_if(open, [&wanted](const Document* document) {
    // Untitled documents have an empty path and never match.
    return !document->PathName().empty() && SameFileName(document->PathName()) == wanted;
  });
  return found == open.end() ? nullptr : *found;
}

}  // namespace tavrel
