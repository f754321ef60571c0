#pragma once
// A shape of the game (the car or one of its parts): the raw shape image exactly
// as the game stores it, the element tables decoded from it, its selections and,
// for a car imported from the executable, its parts.

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Bytes.h"
#include "shape/Camera.h"
#include "shape/JamFile.h"
#include "shape/ShapeElement.h"
#include "shape/ShapeHeader.h"

namespace tavrel {

class Messages;

// The argument position a command's index list starts at: after the leading
// words its opcode (and, for some, its second word) calls for.
int IndexListStart(const TextureCmd& command);

// The first `count` entries of a table, as many as it holds.
template <class Table>
auto FirstOf(Table& table, int count) {
  return std::span(table).first(static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(count, 0, std::ssize(table))));
}

class Shape {
 public:
  static constexpr std::size_t kImageSize = 133952;
  static constexpr int kMaxCommands = 1000;
  static constexpr int kCameraCount = 9;

  Shape();
  ~Shape();
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;

  // Drops the point, connection and command selections; the camera stays selected.

  void SetName(std::string name) { m_Name = std::move(name); }
  const std::string& GetName() const { return m_Name; }

  // Rebuilds the header and the element tables from m_Image. A bad magic number
  // is reported and leaves the tables as they were, with m_Valid 0.
  void Decode(int tableOffset, Messages& messages);
  // What Decode shows for an image whose magic number is not a shape's.
  static std::string BadMagicMessage(std::int16_t magic);
  // Writes every decoded point, connection and data value back where it was
  // decoded from; nothing else in the image changes. False, with the image as
  // it was, when the image cannot hold them all: its tables overlap, so one
  // written over another would lose an edit.
  [[nodiscard]] bool WriteBack(int tableOffset);
  // What a writer says when WriteBack was refused for a file.
  static std::string OverlapRefusal(const std::filesystem::path& file);
  // Writes the whole image or nothing; false on failure, after a message that
  // names the file and starts "Cannot open file for writing" when it could not be made.
  bool SaveShapeFile(const std::filesystem::path& path, Messages& messages) const;

  // Little-endian access at an image offset; nothing is read or written outside.
  std::uint16_t Read16(std::int64_t offset) const { return readU16(m_Image, offset).value_or(0); }
  std::uint32_t Read32(std::int64_t offset) const { return readU32(m_Image, offset).value_or(0); }
  void Write16(std::int64_t offset, std::int32_t value) {
    writeU16(m_Image, offset, static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFF));
  }
  void Write32(std::int64_t offset, std::int32_t value) {
    writeU32(m_Image, offset, static_cast<std::uint32_t>(value));
  }

  // Each table as far as its count reaches and the table holds.
  std::span<Point> Points() { return FirstOf(m_Points, m_PointCount); }
  std::span<const Point> Points() const { return FirstOf(m_Points, m_PointCount); }
  std::span<Connection> Connections() { return FirstOf(m_Connections, m_ConnectionCount); }
  std::span<const Connection> Connections() const { return FirstOf(m_Connections, m_ConnectionCount); }
  std::span<TextureCmd> Commands() { return FirstOf(m_Commands, m_CommandCount); }
  std::span<const TextureCmd> Commands() const { return FirstOf(m_Commands, m_CommandCount); }
  std::span<const DataValue> DataValues() const { return FirstOf(m_DataValues, m_DataValueCount); }
  // Point `index`, or null when the shape holds none of that number.
  const Point* PointAt(int index) const {
    const auto points = Points();
    return index >= 0 && index < std::ssize(points) ? &points[static_cast<std::size_t>(index)] : nullptr;
  }

  std::vector<Point> m_Points;
  int m_PointCount = 0;
  std::vector<Connection> m_Connections;
  int m_ConnectionCount = 0;
  std::vector<TextureCmd> m_Commands;  // 1000 entries once decoded
  int m_CommandCount = 0;
  std::vector<DataValue> m_DataValues;
  int m_DataValueCount = 0;

  // Only a car imported from the game's executable has parts.
  std::unique_ptr<Shape> m_Wheel;
  std::unique_ptr<Shape> m_Helmet;
  std::unique_ptr<Shape> m_Cockpit;
  std::unique_ptr<Shape> m_SteeringWheel;

  std::int32_t m_Valid = 0;  // 1 after a decode found a good magic number

  std::array<std::uint8_t, kImageSize> m_Image{};
  std::optional<ShapeHeader> m_Header;
  std::string m_Name;
  std::array<Camera, kCameraCount> m_Cameras;
  // Texture files listed with the main car; empty in a part.
  std::array<JamFile, kCarJamSlots> m_CarJams;

 private:
  void DecodePoints(std::int64_t offset, int count);
  void DecodeConnections(std::int64_t offset, int count);
  void DecodeCommands(std::int64_t cursor, std::int64_t end);
  bool ReadArguments(TextureCmd& command, std::int64_t& cursor) const;
  void DecodeDataValues(std::int64_t offset, int count);
};

}  // namespace tavrel
