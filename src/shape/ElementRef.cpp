/*
 * Turns element pointers into references by shape, kind and index, and back again. withTable hands
 * a visitor the element table of one kind as a contiguous table, which ElementCount, RefOf and
 * Resolve all share. A kind it does not list never calls the visitor, so it counts as zero
 * elements and can be neither found nor resolved.
 */
#include "shape/ElementRef.h"

#include <span>

#include "shape/Shape.h"

namespace tavrel {
namespace {

// The elements of one kind in a shape, each seen through `visit` as its base class.
template <typename Visit>
void withTable(const Shape& shape, ElementKind kind, Visit visit) {
  switch (kind) {
    case kKindPoint:
      return visit(shape.Points());
    case kKindConnection:
      return visit(shape.Connections());
    case kKindCommand:
      return visit(shape.Commands());
    case kKindDataValue:
      return visit(shape.DataValues());
    case kKindCamera:
      return visit(std::span(shape.m_Cameras));
    default:
      return;
  }
}

}  // namespace

// Reuses the const lookup; a part the car does not have yields null.
Shape* ShapeOf(Shape& car, ShapeKind kind) { return const_cast<Shape*>(ShapeOf(static_cast<const Shape&>(car), kind)); }

const Shape* ShapeOf(const Shape& car, ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Car:
      return &car;
    case ShapeKind::Wheel:
      return car.m_Wheel.get();
    case ShapeKind::Helmet:
      return car.m_Helmet.get();
    case ShapeKind::Cockpit:
      return car.m_Cockpit.get();
    case ShapeKind::SteeringWheel:
      return car.m_SteeringWheel.get();
  }
  return nullptr;
}

int ElementCount(const Shape& shape, ElementKind kind) {
  int count = 0;
  withTable(shape, kind, [&](auto table) { count = static_cast<int>(table.size()); });
  return count;
}

std::optional<ElementRef> RefOf(const Shape& car, const ShapeElement& element) {
  // The element's stored kind chooses which table each shape is searched in.
  const auto kind = static_cast<ElementKind>(element.m_Kind);
  for (ShapeKind shapeKind : kAllShapeKinds) {
    const Shape* shape = ShapeOf(car, shapeKind);
    if (shape == nullptr) continue;
    std::optional<ElementRef> found;
    withTable(*shape, kind, [&](auto table) {
      // Found by address: the element belongs to this table only if it lies within the table's
      // storage, and its index is its distance from the start.
      const auto* at = static_cast<const typename decltype(table)::element_type*>(&element);
      if (at >= table.data() && at < table.data() + table.size())
        found = ElementRef{shapeKind, kind, static_cast<int>(at - table.data())};
    });
    // Shapes are searched in kAllShapeKinds order, and the first one holding the element wins.
    if (found) return found;
  }
  return std::nullopt;
}

const ShapeElement* Resolve(const Shape& car, const ElementRef& ref) {
  const Shape* shape = ShapeOf(car, ref.shape);
  const ShapeElement* element = nullptr;
  if (shape != nullptr)
    withTable(*shape, ref.kind, [&](auto table) {
      // An index below 0 or past the end leaves the result null, for example after a part's table
      // has shrunk.
      if (ref.index >= 0 && ref.index < std::ssize(table)) element = &table[static_cast<std::size_t>(ref.index)];
    });
  return element;
}

ShapeElement* Resolve(Shape& car, const ElementRef& ref) {
  return const_cast<ShapeElement*>(Resolve(static_cast<const Shape&>(car), ref));
}

}  // namespace tavrel
