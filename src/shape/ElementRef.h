#pragma once
// Where an element lives in a car: its shape (the car or a part), its kind and its
// position. Element pointers do not last (a part import decodes the part's tables
// anew), so whatever must outlast an edit (a history step, the selection) names
// its elements this way.

#include <optional>

#include "shape/ShapeElement.h"
#include "shape/ShapeKind.h"

namespace tavrel {

class Shape;

struct ElementRef {
  ShapeKind shape = ShapeKind::Car;
  ElementKind kind = kKindPoint;  // point, connection, command, data value or camera
  int index = 0;
  bool operator==(const ElementRef&) const = default;
};

// The shape of the car (the car itself or one of its parts), when it has it.
Shape* ShapeOf(Shape& car, ShapeKind kind);
const Shape* ShapeOf(const Shape& car, ShapeKind kind);
// How many elements of a kind the shape holds.
int ElementCount(const Shape& shape, ElementKind kind);
// Where an element of the car or its parts lives; none for other elements.
std::optional<ElementRef> RefOf(const Shape& car, const ShapeElement& element);
// The element a reference names; none when the car no longer has it.
ShapeElement* Resolve(Shape& car, const ElementRef& ref);
const ShapeElement* Resolve(const Shape& car, const ElementRef& ref);

}  // namespace tavrel
