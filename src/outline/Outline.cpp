/*
 * Builds and keeps the outline tree of a car. OutlineNode owns its children through unique_ptr and
 * keeps each child's row equal to its index. A node can also hold a producer that makes its
 * children the first time Children() asks for them. BuildOutline adds a shape's "Car:" item with
 * its point, connection, command, data value and camera groups, and writes each listed element's
 * m_Index as it goes. ListCar adds the car, its texture files and each part that exists as
 * siblings under one top node. ShapeItem and ElementItem walk only the children already made, so
 * they never run a producer.
 */
#include "outline/Outline.h"

#include <algorithm>
#include <cstdint>

#include "base/Format.h"
#include "outline/JamOutline.h"
#include "outline/OutlineLabels.h"
#include "shape/JamFile.h"
#include "shape/Shape.h"
#include "textures/CarMappingTable.h"

namespace tavrel {

using namespace outline;

OutlineNode::OutlineNode(std::string label, int imageIndex, ShapeElement* item, OutlineNode* above)
    : text(std::move(label)), image(imageIndex), element(item), parent(above) {}

OutlineNode& OutlineNode::Add(std::string label, int imageIndex, ShapeElement* item) {
  // The child's row is its index at the time it is added; Remove and Move keep that true, which
  // lets Move find a child without searching.
  auto& child = m_Children.emplace_back(std::make_unique<OutlineNode>(std::move(label), imageIndex, item, this));
  child->row = m_Children.size() - 1;
  return *child;
}

void OutlineNode::Remove(const OutlineNode& child) {
  const auto found = std::find_if(m_Children.begin(), m_Children.end(),
                                  [&](const std::unique_ptr<OutlineNode>& node) { return node.get() == &child; });
  if (found == m_Children.end()) return;
  // Erasing destroys the child and its whole subtree, and every later sibling moves down one
  // index. For example, removing row 1 of four children leaves rows 0, 1 and 2, with the old rows
  // 2 and 3 each decremented.
  for (auto later = m_Children.erase(found); later != m_Children.end(); ++later) --(*later)->row;
}

void OutlineNode::Move(const OutlineNode& child, std::size_t position) {
  const std::size_t from = child.row;
  // A child whose row is out of range or points at another node (one from another parent), or a
  // target position past the end, leaves the order unchanged.
  if (from >= m_Children.size() || m_Children[from].get() != &child || position >= m_Children.size()) return;
  const auto first = m_Children.begin();
  // Moving from 3 to 1 rotates [1,4) so the child lands at 1 and the old rows 1 and 2 shift to 2
  // and 3. Moving from 1 to 3 instead rotates [1,4) around 2, so the child lands at 3 and the old
  // rows 2 and 3 shift to 1 and 2.
  if (position < from)
    std::rotate(first + std::ptrdiff_t(position), first + std::ptrdiff_t(from), first + std::ptrdiff_t(from) + 1);
  else
    std::rotate(first + std::ptrdiff_t(from), first + std::ptrdiff_t(from) + 1, first + std::ptrdiff_t(position) + 1);
  // Only the rows between the two positions, both ends included, changed place, so only those are
  // renumbered.
  for (std::size_t i = std::min(from, position); i <= std::max(from, position); ++i) m_Children[i]->row = i;
}

const std::vector<std::unique_ptr<OutlineNode>>& OutlineNode::Children() {
  if (m_Producer && !m_Produced) {
    // Marked first: the producer runs once, even if it asks for children itself.
    m_Produced = true;
    // The producer fills m_Children through Add. After ReleaseChildren clears m_Produced, the next
    // call runs it again.
    m_Producer(*this);
  }
  return m_Children;
}

int RootImage(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Car:
      return kImageCar;
    case ShapeKind::Wheel:
      return kImageWheel;
    case ShapeKind::Helmet:
      return kImageHelmet;
    case ShapeKind::Cockpit:
      return kImageCockpit;
    case ShapeKind::SteeringWheel:
      return kImageSteeringWheel;
  }
  // Reached only for a value outside the listed enumerators.
  return kImageCar;
}

namespace {

// Argument words and index entries are shown as signed 16-bit numbers.
int signed16(std::int32_t word) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(word & 0xFFFF)); }

template <typename Values, typename Show>
std::string listText(const char* prefix, const Values& values, int count, Show show) {
  std::string text = prefix;
  // Each value is followed by one blank, so a prefix of "Args=" with the values 3 and -1 gives
  // "Args=3 -1 ".
  for (int k = 0; k < count; ++k) text += format(kListEntry, show(values[static_cast<std::size_t>(k)]));
  return text;
}

std::string pointLabel(const Point& point) {
  return format(kPoint, point.m_Index, point.m_X, point.m_Y, point.m_Z, point.m_U1);
}

std::string connectionLabel(const Connection& c) {
  // Connections are shown numbered from 1, while points keep their 0-based index.
  return format(kConnection, c.m_Index + 1, c.m_From, c.m_To, c.m_U1, c.m_U2);
}

std::string cameraLabel(const Camera& camera) {
  const CameraRecord& r = camera.m_Record;
  // Cameras are shown numbered from 1, like connections.
  return format(kCamera, camera.m_Index + 1, r.X, r.Y, r.Z, camera.m_DirectionDeg, camera.m_PitchDeg, camera.m_RollDeg,
                r.Detail1, r.Detail2, r.RearWheel, r.FrontWheel);
}

// Each element knows its position before its item is labelled.
template <typename Element, typename Label>
void listElement(OutlineNode& group, Element& element, int index, int image, Label label) {
  element.m_Index = index;
  group.Add(label(element), image, &element);
}

void listPoints(OutlineNode& carItem, Shape& car) {
  OutlineNode& group = carItem.Add(format(kPoints, car.m_PointCount), kImagePoints);
  for (int i = 0; i < car.m_PointCount; ++i)
    listElement(group, car.m_Points[static_cast<std::size_t>(i)], i, kImagePoints, pointLabel);
}

void listConnections(OutlineNode& carItem, Shape& car) {
  OutlineNode& group = carItem.Add(format(kConnections, car.m_ConnectionCount), kImageConnections);
  for (int i = 0; i < car.m_ConnectionCount; ++i)
    listElement(group, car.m_Connections[static_cast<std::size_t>(i)], i, kImageConnections, connectionLabel);
}

void listCommands(OutlineNode& carItem, Shape& car, const CarMappingTable& mapping) {
  OutlineNode& group = carItem.Add(format(kCommands, car.m_CommandCount), kImageCommands);
  for (int i = 0; i < car.m_CommandCount; ++i) {
    TextureCmd& command = car.m_Commands[static_cast<std::size_t>(i)];
    command.m_Index = i;
    // A negative count lists no arguments, and a count above kMaxArgs lists only kMaxArgs of them.
    const int argumentCount = std::clamp(command.m_ArgCount, 0, TextureCmd::kMaxArgs);
    const std::string arguments = listText(kArguments, command.m_Args, argumentCount, signed16);
    // A command that the mapping table maps gets its own image, so mapped polygons stand out in
    // the tree.
    const int image = mapping.IsMapped(i) ? kImageMappedCommand : kImageCommands;
    OutlineNode& item =
        group.Add(format(kCommand, i, command.m_Sequence, command.m_Opcode, arguments.c_str()), image, &command);
    const int entryCount = std::clamp(command.m_IndexCount, 0, TextureCmd::kMaxArgs);
    // The index list goes on a child line of the command item, and that line has no element.
    item.Add(listText(kIndexList, command.m_Indices, entryCount, signed16), kImageCommands);
  }
}

// Eight values to a line. The line carries its first value, so that value's
// editor can be opened from the tree.
void listDataValues(OutlineNode& carItem, Shape& car) {
  constexpr int kPerLine = 8;
  OutlineNode& group = carItem.Add(format(kDataValues, car.m_DataValueCount), kImageDataValues);
  for (int i = 0; i < car.m_DataValueCount; i += kPerLine) {
    // The last line takes what is left. For example, 19 values give lines at 0, 8 and 16 holding
    // 8, 8 and 3 values.
    const int count = std::min(kPerLine, car.m_DataValueCount - i);
    DataValue* first = &car.m_DataValues[static_cast<std::size_t>(i)];
    const std::string label =
        listText(format(kDataValueLine, i).c_str(), first, count, [](const DataValue& value) { return value.m_Value; });
    // Only the first value of each line gets its index and an item. The other values on the line
    // have no item of their own, so ElementItem returns null for them.
    first->m_Index = i;
    group.Add(label, kImageDataValues, first);
  }
}

void listCameras(OutlineNode& carItem, Shape& car) {
  // The group's count and loop come from the fixed Shape::kCameraCount, not from a count stored in
  // the shape.
  OutlineNode& group = carItem.Add(format(kCameras, Shape::kCameraCount), kImageCameras);
  for (int i = 0; i < Shape::kCameraCount; ++i)
    listElement(group, car.m_Cameras[static_cast<std::size_t>(i)], i, kImageCameras, cameraLabel);
}

}  // namespace

std::optional<std::string> ItemLabel(const ShapeElement& element) {
  switch (element.m_Kind) {
    case kKindPoint:
      return pointLabel(static_cast<const Point&>(element));
    case kKindConnection:
      return connectionLabel(static_cast<const Connection&>(element));
    case kKindCamera:
      return cameraLabel(static_cast<const Camera&>(element));
    default:
      // Commands, data values and every other kind have no label that is rebuilt after an edit.
      return std::nullopt;
  }
}

OutlineNode& BuildOutline(OutlineNode& parent, Shape& car, int rootImage, const CarMappingTable& mapping) {
  OutlineNode& carItem = parent.Add(format(kCar, car.GetName().c_str()), rootImage);
  // Setting shape is what lets ShapeItem and RenameShape find this item again.
  carItem.shape = &car;
  listPoints(carItem, car);
  listConnections(carItem, car);
  listCommands(carItem, car, mapping);
  listDataValues(carItem, car);
  listCameras(carItem, car);
  return carItem;
}

void ListCar(OutlineNode& top, Shape& car, const CarMappingTable& mapping, const CarJamSource* jams) {
  OutlineNode& carItem = BuildOutline(top, car, RootImage(ShapeKind::Car), mapping);
  // The texture files go under the car's own item, before any part is listed.
  if (jams != nullptr) ListCarJams(carItem, car, *jams);
  const std::pair<Shape*, ShapeKind> parts[] = {{car.m_Helmet.get(), ShapeKind::Helmet},
                                                {car.m_Cockpit.get(), ShapeKind::Cockpit},
                                                {car.m_Wheel.get(), ShapeKind::Wheel},
                                                {car.m_SteeringWheel.get(), ShapeKind::SteeringWheel}};
  // A part that does not exist is skipped. Parts are listed under `top` beside the car, not under
  // the car's item.
  for (const auto& [part, kind] : parts)
    if (part != nullptr) BuildOutline(top, *part, RootImage(kind), mapping);
}

OutlineNode* ShapeItem(OutlineNode& top, const Shape& shape) {
  // Only items already made are searched; top's direct children are the shape items.
  for (const auto& item : top.MadeChildren())
    if (item->shape == &shape) return item.get();
  return nullptr;
}

OutlineNode* ElementItem(OutlineNode& top, const ShapeElement& element) {
  for (const auto& shapeItem : top.MadeChildren()) {
    // An element with an owner is searched for only under its owner's item, while one without an
    // owner is searched for under every shape item. The search goes exactly two levels down, group
    // then item, so deeper lines such as a JAM's are never matched.
    if (element.m_Owner != nullptr && shapeItem->shape != element.m_Owner) continue;
    for (const auto& group : shapeItem->MadeChildren())
      for (const auto& item : group->MadeChildren())
        if (item->element == &element) return item.get();
  }
  return nullptr;
}

void RenameShape(OutlineNode* top, Shape& shape, const std::string& name) {
  // The shape is renamed even when the tree is absent or does not list it; only then is the label
  // left alone.
  shape.SetName(name);
  if (OutlineNode* item = top != nullptr ? ShapeItem(*top, shape) : nullptr) item->text = format(kCar, name.c_str());
}

ShapeElement* ElementSelectedBy(const OutlineNode& node) {
  if (node.element != nullptr) return node.element;
  // A row with no element of its own selects the nearest texture file above it. A group row has no
  // such ancestor and returns null.
  for (const OutlineNode* above = node.parent; above != nullptr; above = above->parent)
    if (above->element != nullptr && above->element->m_Kind == kKindJamFile) return above->element;
  return nullptr;
}

}  // namespace tavrel
