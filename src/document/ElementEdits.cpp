// The document's changes to single elements: an editor's OK and a point's drag.

#include "document/Document.h"
#include "document/EditorHost.h"
#include "shape/Camera.h"

namespace tavrel {
namespace {

// The element's values after its editor, or none when the player cancelled.
std::optional<ElementValues> askNewValues(const ShapeElement& element, EditorHost& editors,
                                          const ViewCenter& viewCenter) {
  ElementValues values = ValuesOf(element);
  switch (element.m_Kind) {
    case kKindPoint:
    case kKindConnection: {
      PointValues shown{values[0], values[1], values[2]};
      if (!editors.EditPoint(shown, viewCenter)) return std::nullopt;
      values[0] = shown.x, values[1] = shown.y, values[2] = shown.z;
      return values;
    }
    case kKindCamera: {
      CameraFields fields = static_cast<const Camera&>(element).Fields();
      if (!editors.EditCamera(fields)) return std::nullopt;
      Camera edited = static_cast<const Camera&>(element);
      edited.SetFields(fields);
      return ValuesOf(edited);
    }
    case kKindDataValue: {
      int value = values[0];
      if (!editors.EditDataValue(value)) return std::nullopt;
      values[0] = value;
      return values;
    }
    default:
      return std::nullopt;
  }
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
  ElementValues before = after;
  before[0] = from.x, before[1] = from.y, before[2] = from.z;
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
