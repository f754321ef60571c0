/*
 * Selecting an element records it in its owning shape as the selected point, connection or
 * command; an element without an owner changes nothing.
 */
#include "shape/ShapeElement.h"

#include "base/Format.h"
#include "shape/Shape.h"

namespace tavrel {

void Point::Select() {
  if (m_Owner != nullptr) m_Owner->m_SelectedPoint = this;
}

void Connection::Select() {
  if (m_Owner != nullptr) m_Owner->m_SelectedConnection = this;
}

void TextureCmd::Select() {
  if (m_Owner != nullptr) m_Owner->m_SelectedCommand = this;
}

}  // namespace tavrel
