#pragma once
// Makes writes fail part way, as on a full disk: while the object lives, no
// file this process or a program it starts writes may grow past `bytes`
// ("File too large"). The signal the limit raises is ignored meanwhile, so
// the failing write returns an error rather than ending the process. Windows
// has no such limit: there the object does nothing and Available() is false.

#include <cstdint>
#include <memory>

namespace tavrel::test {

class FileSizeLimit {
 public:
  static bool Available();

  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> m_Saved;
};

}  // namespace tavrel::test
