#include "document/PointMove.h"

#include "document/Document.h"
#include "shape/Shape.h"

namespace tavrel {

bool PointMove::Grab(const PickShapes& shown, const ViewMatrices& view, double mouseX, double mouseY) {
  Shape* car = m_Document.GetCar();
  if (car == nullptr) return false;
  m_Drag = GrabPoint(*car, shown, view, mouseX, mouseY);
  if (!m_Drag) return false;
  // The grabbed point is the selection, as a pick makes it, so its marker moves with it.
  m_Document.SelectPickedPoint(*m_Drag->point);
  m_DraggedTo = m_Drag->start;
  return true;
}

void PointMove::MoveTo(const ViewMatrices& view, double mouseX, double mouseY) {
  if (!m_Drag) return;
  m_Drag->pointer = {mouseX, mouseY};
  const std::optional<PointValues> to = DraggedTo(*m_Drag, view, mouseX, mouseY);
  if (!to) return;
  m_DraggedTo = *to;
  m_Document.ShowPointAt(*m_Drag->point, *to);
}

void PointMove::ToggleAxis(DragAxis axis, const ViewMatrices& view) {
  if (!m_Drag) return;
  m_Drag->axis = m_Drag->axis == axis ? std::nullopt : std::optional(axis);
  MoveTo(view, m_Drag->pointer.x, m_Drag->pointer.y);
}

// The drag is over before the document hears of it: the step it makes comes back as a change.
void PointMove::Drop() {
  if (!m_Drag) return;
  const PointDrag drag = *m_Drag;
  m_Drag.reset();
  m_Document.MovePoint(*drag.point, drag.start);
}

void PointMove::Cancel() {
  if (!m_Drag) return;
  const PointDrag drag = *m_Drag;
  m_Drag.reset();
  m_Document.ShowPointAt(*drag.point, drag.start);
}

void PointMove::DocumentChanged() {
  if (!m_Drag) return;
  if (m_Drag->point->Position() == m_DraggedTo) return Cancel();
  m_Drag.reset();
}

}  // namespace tavrel
