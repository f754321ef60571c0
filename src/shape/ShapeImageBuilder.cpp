/*
 * Builds a shape image from a ShapeRecipe in two passes that must agree. ShapeHeaderFor turns the
 * recipe's element counts into each section's game address, and BuildShapeImage writes the
 * sections in that same order and with those same sizes. BuildShapeFile then brings the image to a
 * kind's file length.
 */
#include "shape/ShapeImageBuilder.h"

#include "base/Bytes.h"
#include "shape/ShapeFile.h"

namespace tavrel {
namespace {

// Each command takes a sequence word plus its opcode and argument words, two bytes each. Commands
// {op, a, b} and {op} make (1+3)+(1+1) = 6 words, which is 12 bytes.
std::uint32_t commandBytes(const ShapeRecipe& recipe) {
  std::size_t words = 0;
  for (const auto& command : recipe.commands) words += 1 + command.size();  // sequence + opcode + args
  return static_cast<std::uint32_t>(2 * words);
}

}  // namespace

ShapeHeader ShapeHeaderFor(const ShapeRecipe& recipe) {
  ShapeHeader h;
  h.magic = recipe.magic;
  h.scaleBegin = recipe.baseAddress;
  h.scaleEnd = h.scaleBegin + static_cast<std::uint32_t>(recipe.scaleTable.size());
  h.textureBegin = h.scaleEnd;
  h.textureEnd = h.textureBegin + commandBytes(recipe);
  h.pointsBegin = h.textureEnd;
  // Sixteen bytes per point (four 32-bit values), plus the 8 trailing bytes that BuildShapeImage
  // writes after the points.
  h.pointsEnd = h.pointsBegin + static_cast<std::uint32_t>(16 * recipe.points.size() + 8);
  h.vertexEnd = h.pointsEnd + static_cast<std::uint32_t>(8 * recipe.connections.size());
  h.fileEnd = h.vertexEnd + static_cast<std::uint32_t>(2 * recipe.dataValues.size());
  return h;
}

std::vector<std::uint8_t> BuildShapeImage(const ShapeRecipe& recipe) {
  const ShapeHeader header = ShapeHeaderFor(recipe);
  // The image is zero-filled up to tableOffset before the header is written, so the scale table
  // always starts at tableOffset.
  std::vector<std::uint8_t> image(static_cast<std::size_t>(recipe.tableOffset), 0);
  header.Write(image);
  image.insert(image.end(), recipe.scaleTable.begin(), recipe.scaleTable.end());
  // Sequence numbers start at 0 and rise by one per command, in recipe order.
  std::uint16_t sequence = 0;
  for (const auto& command : recipe.commands) {
    appendU16(image, sequence++);
    for (std::uint16_t word : command) appendU16(image, word);
  }
  for (const auto& point : recipe.points)
    for (std::int32_t value : point) appendU32(image, static_cast<std::uint32_t>(value));
  image.insert(image.end(), 8, 0);
  for (const auto& connection : recipe.connections)
    for (std::uint16_t value : connection) appendU16(image, value);
  for (std::uint16_t value : recipe.dataValues) appendU16(image, value);
  return image;
}

std::vector<std::uint8_t> BuildShapeFile(const ShapeRecipe& recipe, ShapeKind kind) {
  std::vector<std::uint8_t> image = BuildShapeImage(recipe);
  // resize pads a short image with zeros and also cuts one longer than the kind's file length.
  image.resize(ShapeFileLength(kind), 0);
  return image;
}

}  // namespace tavrel
