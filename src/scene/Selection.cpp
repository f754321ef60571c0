/*
 * Keeps each shape's selection by index in an array indexed by shape kind, plus the shape whose
 * point is the car's selected point and the car's camera. Choose and Pick write these, Point reads
 * the selected point back through that shape, and Forget clears a single shape.
 */
#include "scene/Selection.h"

namespace tavrel {

std::optional<ElementRef> Selection::Point() const {
  // Forget or a Choose of another kind may have cleared that shape's point since it was set, so
  // the point is looked up again.
  if (!m_PointShape) return std::nullopt;
  const std::optional<int> point = Of(*m_PointShape).point;
  if (!point) return std::nullopt;
  return ElementRef{*m_PointShape, kKindPoint, *point};
}

void Selection::Choose(const ElementRef& element) {
  ShapeSelection& shape = OfShape(element.shape);
  // Cleared even for a camera, so that element's shape keeps nothing but the new kind.
  shape = {};
  switch (element.kind) {
    case kKindPoint:
      shape.point = element.index;
      m_PointShape = element.shape;
      return;
    case kKindConnection:
      shape.connection = element.index;
      return;
    case kKindCommand:
      shape.command = element.index;
      return;
    case kKindCamera:
      m_Camera = element.index;
      return;
    default:
      return;
  }
}

bool Selection::Pick(ShapeKind shape, int point) {
  // Compared before the write, so the result says whether the pick moved the shape's point.
  const bool changed = Of(shape).point != point;
  OfShape(shape).point = point;
  m_PointShape = shape;
  return changed;
}

void Selection::Forget(ShapeKind shape) { OfShape(shape) = {}; }

}  // namespace tavrel
