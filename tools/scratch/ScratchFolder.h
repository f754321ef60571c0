#pragma once
// A folder of a test's, fuzzing or benchmark run's own under the temporary
// folder (TMPDIR), made with the object and removed with it, files and all.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace tavrel {

class ScratchFolder {
 public:
  // A new folder "tavrel-<name>-<random number>": one that is there already is
  // someone else's, so another number is tried.
  explicit ScratchFolder(const std::string& name = "test") {
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      m_Path = temporary / ("tavrel-" + name + "-" + std::to_string(numbers()));
      std::error_code error;
      if (std::filesystem::create_directory(m_Path, error)) return;
      if (error) throw std::filesystem::filesystem_error("cannot make a scratch folder", m_Path, error);
    }
    throw std::filesystem::filesystem_error("cannot make a scratch folder", m_Path,
                                            std::make_error_code(std::errc::file_exists));
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  const std::filesystem::path& path() const { return m_Path; }
  std::filesystem::path operator/(const std::string& name) const { return m_Path / name; }

 private:
  std::filesystem::path m_Path;
};

}  // namespace tavrel
