#pragma once
// All-or-nothing writes: each file is written whole under a temporary name
// beside its target and then renamed over it, so a crash or a full disk never
// leaves a half-written file. A target reached through symbolic links is
// written where the links lead, and the links stay.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/Bytes.h"
#include "base/NativeFile.h"

namespace tavrel {

// How a write ended: true on success, otherwise the step that failed, on which
// file (as the caller named it) and the system's reason, for WriteFailureMessage.
struct WriteResult {
  enum class Failure { None, NotAFile, Open, Write, Replace, SameFile };

  explicit operator bool() const { return failure == Failure::None; }

  Failure failure = Failure::None;
  std::filesystem::path path;
  std::error_code cause;             // empty when the step gave no reason
  std::filesystem::path other = {};  // for SameFile: the file written or read already that `path` is
};

// Whether two paths are one file: by identity when both are there (links and
// hard links followed), else by their names with links resolved; names that
// differ only in case are one on Windows.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// The wording every writer tells the user, naming the file and what failed:
// `openText` (the writer's own words) when the file could not be made, as in
// "Cannot open file for writing: PATH (No such file or directory)";
// "Cannot write file PATH: No space left on device" when writing it failed;
// "Cannot write file PATH: it is the same file as OTHER" when two of a
// command's files are one.
std::string WriteFailureMessage(const WriteResult& result, std::string_view openText = "Cannot open file for writing");

// Writes the file, whole or not at all; on failure the target is untouched.
// A target that exists but is not a regular file (a folder, a device, a pipe)
// is refused, and so is a file the player made read-only. A replaced file
// keeps its permissions (and its owner, where the system allows).
WriteResult writeFileAtomically(const std::filesystem::path& path, ByteView bytes);

// The same for a file of the program's own making (a recovery file), which no
// link may lead away from: a symbolic link at its path is refused, not followed.
WriteResult writeOwnFileAtomically(const std::filesystem::path& path, ByteView bytes);

// The same for text, written byte for byte: no line ends are translated.
inline WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view text) {
  return writeFileAtomically(path, textBytes(text));
}

// Files that belong together, written whole under temporary names first and
// moved into place together by Commit: a failure anywhere leaves none of them
// new, so a reader never finds a new file beside an old one it refers to. Two
// of them that are one file, or one that is a file they are made from, are
// refused when staged: the second would land on the first.
class StagedFiles {
 public:
  StagedFiles() = default;
  StagedFiles(const StagedFiles&) = delete;
  StagedFiles& operator=(const StagedFiles&) = delete;
  ~StagedFiles();  // removes whatever was staged and not committed

  // A file the staged ones are made from, which none of them may replace.
  void ReadFrom(const std::filesystem::path& input) { m_Inputs.push_back(input); }

  WriteResult Stage(const std::filesystem::path& path, ByteView bytes);
  // Refuses a symbolic link at the path instead of following it.
  WriteResult StageOwn(const std::filesystem::path& path, ByteView bytes);
  // For writers that make their file themselves at a path they are given:
  // `make` writes the temporary file there (into that file, not by moving
  // another over it) and returns false when it could not.
  WriteResult StageMadeBy(const std::filesystem::path& path,
                          const std::function<bool(const std::filesystem::path&)>& make);

  // Moves the files into place in the order they were staged. On failure the
  // ones already moved are undone: replaced files come back, new ones go.
  WriteResult Commit();

 private:
  struct File {
    std::filesystem::path named;      // as the caller gave it, for messages
    std::filesystem::path target;     // where its links lead
    std::filesystem::path temporary;  // the new bytes, until moved onto the target
    std::filesystem::path kept;       // the replaced file while a later one may fail
    bool placed = false;
  };

  // Writes the temporary file, open as the file given; false, with the
  // system's reason where there is one, on failure.
  using Writer = std::function<bool(const std::filesystem::path& temporary, NativeFile& file, std::error_code& cause)>;

  WriteResult stage(const std::filesystem::path& path, const Writer& write, bool followLinks = true);
  WriteResult place(File& file, bool keepReplaced);
  void undo();
  // The refusal of a target that is a file staged or read already.
  WriteResult sameAsAnother(const std::filesystem::path& named, const std::filesystem::path& target) const;

  std::vector<File> m_Files;
  std::vector<std::filesystem::path> m_Inputs;
};

}  // namespace tavrel
