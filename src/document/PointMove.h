#pragma once
// Moving a point with the mouse, below any window. Grabbed, the point under the
// pointer becomes the selection; moved, it shows where the pointer takes it in
// every view, but is no step yet; dropped, it is one step "Move Point"; cancelled
// (Esc, the focus gone, the window closed), it goes back where it was grabbed.

#include <optional>

#include "scene/PointDrag.h"

namespace tavrel {

class Document;

class PointMove {
 public:
  explicit PointMove(Document& document) : m_Document(document) {}
  // A drag still going when its view goes puts the point back: the document
  // may live on in another window, and no change may stay that is not a step.
  ~PointMove() { Cancel(); }
  PointMove(const PointMove&) = delete;
  PointMove& operator=(const PointMove&) = delete;

  // Grabs the point PickPoint finds; false when none is that near.
  bool Grab(const PickShapes& shown, const ViewMatrices& view, double mouseX, double mouseY);
  void MoveTo(const ViewMatrices& view, double mouseX, double mouseY);
  // Holds the point to that one axis from where it was grabbed, as modellers do,
  // or frees it to the view's plane again when it was held to it already.
  void ToggleAxis(DragAxis axis, const ViewMatrices& view);
  void Drop();
  void Cancel();
  // The point's shape was listed anew: the point grabbed is gone, the drag just ends.
  void Forget() { m_Drag.reset(); }
  // The document changed under the drag (a save, an undo): a point still where
  // the drag put it goes back, one the change moved stays where it put it.
  void DocumentChanged();

  // The point being moved, or null.
  const Point* Grabbed() const { return m_Drag ? m_Drag->point : nullptr; }
  // The one axis the point moves along; none: the plane the view faces.
  std::optional<DragAxis> HeldAxis() const { return m_Drag ? m_Drag->axis : std::nullopt; }

 private:
  Document& m_Document;
  std::optional<PointDrag> m_Drag;
  PointValues m_DraggedTo;  // where the drag last put the point
};

}  // namespace tavrel
