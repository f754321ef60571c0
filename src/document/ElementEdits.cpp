// The document's changes to single elements: an editor's OK and a point's drag.

#include "document/Document.h"
#include "document/EditorHost.h"
#include "shape/Camera.h"

namespace tavrel {
namespace {

template <typename... Edits>
struct EditOf : Edits... {
  using Edits::operator()...;
};
template <typename... Edits>
EditOf(Edits...) -> EditOf<Edits...>;

// The element's values after its editor, or none when the player cancelled. A
// point and a data value are edited as they are; the point editor shows a
// connection's ends and U1 as X, Y and Z, the camera editor a camera's angles
// in degrees.
std::optional<ElementValues> askNewValues(const ShapeElement& element, EditorHost& editors,
                                          const ViewCenter& viewCenter) {
  ElementValues values = ValuesOf(element);
  const bool confirmed =
      std::visit(EditOf{[&](PointEntry& point) { return editors.EditPoint(point.position, viewCenter); },
                        [&](ConnectionEntry& connection) {
                          PointValues shown{connection.from, connection.to, connection.u1};
                          if (!editors.EditPoint(shown, viewCenter)) return false;
                          connection.from = shown.x, connection.to = shown.y, connection.u1 = shown.z;
                          return true;
                        },
                        [&](CameraEntry& camera) {
                          Camera edited = static_cast<const Camera&>(element);
                          CameraFields fields = edited.Fields();
                          if (!editors.EditCamera(fields)) return false;
                          edited.SetFields(fields);
                          camera.record = edited.m_Record;
                          return true;
                        },
                        [&](DataValueEntry& dataValue) { return editors.EditDataValue(dataValue.value); }},
                 values);
  return confirmed ? std::optional(values) : std::nullopt;
}

const char* editName(const ShapeElement& element) {
  switch (element.m_Kind) {
    case kKindPoint:
      return "Point Edit";
    case kKindConnection:
      return "Connection Edit";
    case kKindCamera:
      return "Camera Edit";
    default:
      return "Data Value Edit";
  }
}

}  // namespace

void Document::EditElement(ShapeElement& element, EditorHost& editors) {
  if (!m_Car) return;
  const std::optional<ElementRef> ref = RefOf(*m_Car, element);
  if (!ref) return;
  Object3D* shape = element.GetOwner();
  const ViewCenter viewCenter = [this, shape](const PointValues& values) {
    if (shape != nullptr) SetViewCenter(*shape, values);
  };
  const auto values = askNewValues(element, editors, viewCenter);
  if (!values || *values == ValuesOf(element)) return;
  Record({editName(element), {{*ref, ValuesOf(element), *values}}, nullptr});
}

void Document::ShowPointAt(Point& point, const PointValues& to) {
  point.m_X = to.x, point.m_Y = to.y, point.m_Z = to.z;
  UpdateAllViews();
}

void Document::MovePoint(Point& point, const PointValues& from) {
  const std::optional<ElementRef> ref = m_Car ? RefOf(*m_Car, point) : std::nullopt;
  if (!ref) return;
  const ElementValues after = ValuesOf(point);
  const ElementValues before = PointEntry{from, point.m_U1};
  if (before == after) return;
  SetValues(point, before);
  Record({"Move Point", {{*ref, before, after}}, nullptr});
}

void Document::SetViewCenter(Object3D& shape, const PointValues& values) {
  shape.m_ViewCenter.m_From = values.x;
  shape.m_ViewCenter.m_To = values.y;
  shape.m_ViewCenter.m_U1 = values.z;
  UpdateAllViews();
}

}  // namespace tavrel
