#include "document/ElementValues.h"

#include "shape/Camera.h"
#include "shape/Shape.h"

namespace tavrel {
namespace {

constexpr std::array<ElementKind, 4> kEditable = {kKindPoint, kKindConnection, kKindDataValue, kKindCamera};

// The table of one kind in a shape, as a span of its elements.
template <typename Visit>
void withTable(Shape& shape, ElementKind kind, Visit visit) {
  switch (kind) {
    case kKindPoint:
      return visit(shape.m_Points, shape.m_PointCount);
    case kKindConnection:
      return visit(shape.m_Connections, shape.m_ConnectionCount);
    case kKindDataValue:
      return visit(shape.m_DataValues, shape.m_DataValueCount);
    case kKindCamera:
      return visit(shape.m_Cameras, static_cast<int>(shape.m_Cameras.size()));
    default:
      return;
  }
}

}  // namespace

ElementValues ValuesOf(const ShapeElement& element) {
  switch (element.m_Kind) {
    case kKindPoint: {
      const auto& p = static_cast<const Point&>(element);
      return PointEntry{p.Position(), p.m_U1};
    }
    case kKindConnection: {
      const auto& c = static_cast<const Connection&>(element);
      return ConnectionEntry{c.m_From, c.m_To, c.m_U1, c.m_U2};
    }
    case kKindCamera: {
      const auto& camera = static_cast<const Camera&>(element);
      return CameraEntry{camera.m_Record, camera.m_Loaded};
    }
    default:
      return DataValueEntry{static_cast<const DataValue&>(element).m_Value};
  }
}

void SetValues(ShapeElement& element, const ElementValues& values) {
  if (const auto* p = std::get_if<PointEntry>(&values); p && element.m_Kind == kKindPoint) {
    auto& point = static_cast<Point&>(element);
    point.MoveTo(p->position);
    point.m_U1 = p->u1;
  } else if (const auto* c = std::get_if<ConnectionEntry>(&values); c && element.m_Kind == kKindConnection) {
    auto& connection = static_cast<Connection&>(element);
    connection.m_From = c->from, connection.m_To = c->to, connection.m_U1 = c->u1, connection.m_U2 = c->u2;
  } else if (const auto* r = std::get_if<CameraEntry>(&values); r && element.m_Kind == kKindCamera) {
    auto& camera = static_cast<Camera&>(element);
    camera.SetRecord(r->record);
    camera.m_Loaded = r->loaded;
  } else if (const auto* d = std::get_if<DataValueEntry>(&values); d && element.m_Kind == kKindDataValue) {
    static_cast<DataValue&>(element).m_Value = d->value;
  }
}

Shape* ShapeOf(Shape& car, ShapeKind kind) {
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

std::optional<ElementRef> RefOf(Shape& car, const ShapeElement& element) {
  for (ShapeKind kind : kAllShapeKinds) {
    Shape* shape = ShapeOf(car, kind);
    if (shape == nullptr) continue;
    std::optional<ElementRef> found;
    withTable(*shape, static_cast<ElementKind>(element.m_Kind), [&](auto& table, int count) {
      const auto* first = table.data();
      const auto* at = static_cast<const std::remove_reference_t<decltype(table[0])>*>(&element);
      if (at >= first && at < first + count)
        found = ElementRef{kind, static_cast<ElementKind>(element.m_Kind), static_cast<int>(at - first)};
    });
    if (found) return found;
  }
  return std::nullopt;
}

ShapeElement* Resolve(Shape& car, const ElementRef& ref) {
  Shape* shape = ShapeOf(car, ref.shape);
  ShapeElement* element = nullptr;
  if (shape != nullptr)
    withTable(*shape, ref.kind, [&](auto& table, int count) {
      if (ref.index >= 0 && ref.index < count) element = &table[static_cast<std::size_t>(ref.index)];
    });
  return element;
}

ElementSnapshot TakeSnapshot(Shape& car) {
  ElementSnapshot snapshot;
  for (ShapeKind shapeKind : kAllShapeKinds) {
    Shape* shape = ShapeOf(car, shapeKind);
    if (shape == nullptr) continue;
    for (ElementKind kind : kEditable) {
      if (kind == kKindCamera && shapeKind != ShapeKind::Car) continue;  // only the car has cameras
      withTable(*shape, kind, [&](auto& table, int count) {
        for (int i = 0; i < count; ++i)
          snapshot.elements.push_back({{shapeKind, kind, i}, ValuesOf(table[static_cast<std::size_t>(i)])});
      });
    }
  }
  return snapshot;
}

}  // namespace tavrel
