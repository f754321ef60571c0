/*
 * Formats an element's label from its kind and index: points and data values use their index,
 * connections and cameras one higher, so connection 0 is "v[1]"; any other kind gets an empty
 * name.
 */
#include "shape/ElementNames.h"

#include "base/Format.h"
#include "shape/ShapeElement.h"

namespace tavrel {

std::string ElementName(const ShapeElement& element) {
  switch (element.m_Kind) {
    case kKindPoint:
      return format(names::kPoint, element.m_Index);
    case kKindConnection:
      return format(names::kConnection, element.m_Index + 1);
    case kKindCamera:
      return format(names::kCamera, element.m_Index + 1);
    case kKindDataValue:
      return format(names::kDataValue, element.m_Index);
    default:
      return {};
  }
}

}  // namespace tavrel
