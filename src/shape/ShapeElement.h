#pragma once
// The elements of a decoded shape. Every element knows its shape and its position.

#include <array>
#include <cstdint>
#include <string>

#include "shape/ElementFields.h"

namespace tavrel {

class Shape;

// Element kinds as the tree panel tells them apart (2 and 6 are not used).
enum ElementKind : std::int32_t {
  kKindConnection = 0,
  kKindPoint = 1,
  kKindCamera = 3,
  kKindDataValue = 4,
  kKindCommand = 5,
  kKindJamFile = 7,
};

class ShapeElement {
 public:
  explicit ShapeElement(std::int32_t kind) : m_Kind(kind) {}
  virtual ~ShapeElement() = default;
  ShapeElement(const ShapeElement&) = default;
  ShapeElement& operator=(const ShapeElement&) = default;

  Shape* GetOwner() const { return m_Owner; }

  std::int32_t m_Kind;
  Shape* m_Owner = nullptr;
  int m_Index = 0;
};

// A point. m_X holds the stored x negated: the model's x axis mirrors the image's.

class Point : public ShapeElement {
 public:
  Point() : ShapeElement(kKindPoint) {}
  PointValues Position() const { return {m_X, m_Y, m_Z}; }
  void MoveTo(const PointValues& to) { m_X = to.x, m_Y = to.y, m_Z = to.z; }

  std::int32_t m_X = 0;
  std::int32_t m_Y = 0;
  std::int32_t m_Z = 0;
  std::int32_t m_U1 = 0;
};

// A connection between two points (0-based point numbers), with two extra words.
class Connection : public ShapeElement {
 public:
  Connection() : ShapeElement(kKindConnection) {}

  std::int32_t m_From = 0;
  std::int32_t m_To = 0;
  std::int32_t m_U1 = 0;
  std::int32_t m_U2 = 0;
};

// One command of the shape's command list with its index list: signed, 1-based
// connection numbers, negative for a connection walked from its end to its start.
class TextureCmd : public ShapeElement {
 public:
  static constexpr int kMaxArgs = 20;

  TextureCmd() : ShapeElement(kKindCommand) {}

  std::int32_t m_Sequence = 0;
  std::int32_t m_Opcode = -1;
  std::array<std::int32_t, kMaxArgs> m_Args{};
  int m_ArgCount = 0;
  std::array<std::int16_t, kMaxArgs> m_Indices{};
  int m_IndexCount = 0;
};

// One 16-bit word of the data-value region.
class DataValue : public ShapeElement {
 public:
  DataValue() : ShapeElement(kKindDataValue) {}

  std::int32_t m_Value = 0;
};

}  // namespace tavrel
