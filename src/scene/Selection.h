#pragma once
// What the player has selected in a car, by place rather than by pointer, so that
// it outlasts an edit that decodes a shape's tables anew: in the car and in each
// part its point, connection and command; of the car its camera; and which
// shape's point is the car's selected point, the one a double click edits.

#include <array>
#include <optional>

#include "shape/ElementRef.h"
#include "shape/ShapeKind.h"

namespace tavrel {

struct ShapeSelection {
  std::optional<int> point;
  std::optional<int> connection;
  std::optional<int> command;
  bool operator==(const ShapeSelection&) const = default;
};

class Selection {
 public:
  const ShapeSelection& Of(ShapeKind shape) const { return m_Shapes[static_cast<std::size_t>(shape)]; }
  std::optional<int> Camera() const { return m_Camera; }
  // The point last chosen in the tree or picked in the view, in the car or a part.
  std::optional<ElementRef> Point() const;

  // Chosen in the tree: the element becomes its shape's selection and the shape's
  // other kinds are let go; the car's camera stays until another is chosen.
  void Choose(const ElementRef& element);
  // Picked in the view: the point becomes its shape's selected point and the car's;
  // false when it already was its shape's.
  bool Pick(ShapeKind shape, int point);
  // Lets go of a shape's selection, for its tables were decoded anew.
  void Forget(ShapeKind shape);

 private:
  ShapeSelection& OfShape(ShapeKind shape) { return m_Shapes[static_cast<std::size_t>(shape)]; }

  std::array<ShapeSelection, kAllShapeKinds.size()> m_Shapes{};
  std::optional<ShapeKind> m_PointShape;
  std::optional<int> m_Camera;
};

}  // namespace tavrel
