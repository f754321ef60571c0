#pragma once
// An element's editable values, one type per kind of table entry: what a history
// step keeps of an element it changed, beside the element's place in the car.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "shape/Camera.h"
#include "shape/ElementFields.h"
#include "shape/ElementRef.h"
#include "shape/ShapeElement.h"
#include "shape/ShapeKind.h"

namespace tavrel {

class Shape;

struct PointEntry {
  PointValues position;
  std::int32_t u1 = 0;
  bool operator==(const PointEntry&) const = default;
};
struct ConnectionEntry {
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::int32_t u1 = 0;
  std::int32_t u2 = 0;
  bool operator==(const ConnectionEntry&) const = default;
};
struct CameraEntry {
  CameraRecord record;
  std::int32_t loaded = 0;
  bool operator==(const CameraEntry&) const = default;
};
struct DataValueEntry {
  std::int32_t value = 0;
  bool operator==(const DataValueEntry&) const = default;
};
using ElementValues = std::variant<PointEntry, ConnectionEntry, CameraEntry, DataValueEntry>;

// The values of a point, connection, camera or data value.
ElementValues ValuesOf(const ShapeElement& element);
// Sets values of the element's own kind; others are ignored.
void SetValues(ShapeElement& element, const ElementValues& values);

// Every point, connection, data value and camera of the car and its parts with
// its values, taken before a change so that afterwards only what changed is kept.
struct ElementSnapshot {
  std::vector<std::pair<ElementRef, ElementValues>> elements;
};
ElementSnapshot TakeSnapshot(Shape& car);

}  // namespace tavrel
