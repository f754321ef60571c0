/*
 * Ownership of the handle travels with the object: a move leaves the source closed, and
 * destruction closes whatever is still open.
 */
#include "base/NativeFile.h"

#include <utility>

namespace tavrel {

NativeFile::NativeFile(NativeFile&& other) noexcept : m_Handle(std::exchange(other.m_Handle, kClosed)) {}

NativeFile& NativeFile::operator=(NativeFile&& other) noexcept {
  if (this != &other) {
    Close();
    m_Handle = std::exchange(other.m_Handle, kClosed);
  }
  return *this;
}

NativeFile::~NativeFile() { Close(); }

}  // namespace tavrel
