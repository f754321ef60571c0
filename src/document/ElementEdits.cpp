// The document's changes to single elements: an editor's OK and a point's drag.

#include "base/Format.h"
#include "base/Messages.h"
#include "document/Document.h"
#include "document/EditorHost.h"
#include "shape/Camera.h"
#include "shape/ElementNames.h"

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
std::optional<ElementValues> askNewValues(const ShapeElement& element, const std::string& what, EditorHost& editors,
                                          const ViewCenter& viewCenter) {
  ElementValues values = ValuesOf(element);
  const bool confirmed =
      std::visit(EditOf{[&](PointEntry& point) { return editors.EditPoint(what, point.position, viewCenter); },
                        [&](ConnectionEntry& connection) {
                          PointValues shown{connection.from, connection.to, connection.u1};
                          const std::string ends = what + ": X and Y are its end points, Z its U1";
                          if (!editors.EditPoint(ends, shown, viewCenter)) return false;
                          connection.from = shown.x, connection.to = shown.y, connection.u1 = shown.z;
                          return true;
                        },
                        [&](CameraEntry& camera) {
                          Camera edited = static_cast<const Camera&>(element);
                          CameraFields fields = edited.Fields();
                          if (!editors.EditCamera(what, fields)) return false;
                          edited.SetFields(fields);
                          camera.record = edited.m_Record;
                          return true;
                        },
                        [&](DataValueEntry& dataValue) { return editors.EditDataValue(what, dataValue.value); }},
                 values);
  return confirmed ? std::optional(values) : std::nullopt;
}

// A connection end beyond the shape's points would be refused at the next
// write: the player is asked, No first.
bool keepsConnectionEnds(const ElementValues& values, const Shape& shape, const ElementRef& ref, Messages& messages) {
  const auto* connection = std::get_if<ConnectionEntry>(&values);
  if (connection == nullptr) return true;
  for (const int point : {connection->from, connection->to})
    if (point < 0 || point >= shape.m_PointCount)
      return messages.ask(format("Connection %s would name point %d, but the %s has %d points. Keep it?",
                                 format(names::kConnection, ref.index + 1).c_str(), point, ShapeName(ref.shape).c_str(),
                                 shape.m_PointCount),
                          Answer::No);
  return true;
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
  Shape* shape = element.GetOwner();
  const ViewCenter viewCenter = [this] { UpdateAllViews(); };
  const std::string what = ElementName(element) + " of the " + ShapeName(ref->shape);
  const auto values = askNewValues(element, what, editors, viewCenter);
  if (!values || *values == ValuesOf(element)) return;
  if (shape != nullptr && !keepsConnectionEnds(*values, *shape, *ref, m_Messages)) return;
  Record({.name = editName(element), .elements = {{*ref, ValuesOf(element), *values}}});
}

void Document::ShowPointAt(Point& point, const PointValues& to) {
  point.MoveTo(to);
  UpdateAllViews();
}

void Document::MovePoint(Point& point, const PointValues& from) {
  const std::optional<ElementRef> ref = m_Car ? RefOf(*m_Car, point) : std::nullopt;
  if (!ref) return;
  const ElementValues after = ValuesOf(point);
  const ElementValues before = PointEntry{from, point.m_U1};
  if (before == after) return;
  SetValues(point, before);
  Record({.name = "Move Point", .elements = {{*ref, before, after}}});
}

}  // namespace tavrel
