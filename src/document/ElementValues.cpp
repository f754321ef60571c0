/*
 * Converts a shape element to and from its editable values, and copies every editable element of a
 * car into a snapshot. ValuesOf reads an element by its m_Kind; SetValues writes values back only
 * when the variant's alternative matches that kind. TakeSnapshot walks each shape kind and each
 * editable element kind, reaching elements through ElementCount and Resolve. A history step can
 * compare ValuesOf before and after a change and restore the old values with SetValues.
 */
#include "document/ElementValues.h"

#include "shape/Camera.h"
#include "shape/Shape.h"

namespace tavrel {
namespace {

// The kinds a snapshot walks, in this order: within each shape its points first, then connections,
// data values and cameras.
constexpr std::array<ElementKind, 4> kEditable = {kKindPoint, kKindConnection, kKindDataValue, kKindCamera};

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
    // Any kind other than point, connection or camera is cast to DataValue, so only the four
    // editable kinds may be passed.
    default:
      return DataValueEntry{static_cast<const DataValue&>(element).m_Value};
  }
}

void SetValues(ShapeElement& element, const ElementValues& values) {
  // Each branch needs both the matching alternative and the matching m_Kind, so a ConnectionEntry
  // given to a point changes nothing.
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

ElementSnapshot TakeSnapshot(Shape& car) {
  ElementSnapshot snapshot;
  for (ShapeKind shapeKind : kAllShapeKinds) {
    Shape* shape = ShapeOf(car, shapeKind);
    if (shape == nullptr) continue;
    for (ElementKind kind : kEditable) {
      if (kind == kKindCamera && shapeKind != ShapeKind::Car) continue;  // only the car has cameras
      // The count is read once per kind, and each index is resolved back through the car, so the
      // snapshot holds values and not pointers.
      for (int i = 0, count = ElementCount(*shape, kind); i < count; ++i) {
        const ElementRef ref{shapeKind, kind, i};
        snapshot.elements.push_back({ref, ValuesOf(*Resolve(car, ref))});
      }
    }
  }
  return snapshot;
}

}  // namespace tavrel
