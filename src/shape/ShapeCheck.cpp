/*
 * Checks a decoded shape for problems that would keep it out of the game, and for oddities worth
 * reporting. CheckShape runs the layout, index and oddity checks, and the texture mapping check
 * for a car when a table is given, each appending to one list. It then orders that list by
 * severity. The layout checks rebuild each table's byte range from the header and the kind's table
 * offset, then test those ranges against the header, the kind's room and each other.
 * SummarisedProblems folds problems that share an ofMany text into one line. WhyNotWhole and
 * WriteBackWhole refuse a write on the first Error, and ShapeExtent gives how far the regions
 * reach.
 */
#include "shape/ShapeCheck.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "base/Format.h"
#include "base/Messages.h"
#include "shape/ElementFields.h"
#include "shape/ElementNames.h"
#include "shape/PartFile.h"
#include "shape/PlacementPoints.h"
#include "shape/PolygonCorners.h"
#include "shape/Shape.h"
#include "shape/ShapeLayout.h"
#include "textures/CarMappingTable.h"

namespace tavrel {
namespace {

// Elements are named as the tree lists them, so the player can find them there.
std::string connectionName(int i) { return format(names::kConnection, i + 1); }
// Connections are named from 1, the numbers polygon index lists use for them; polygons keep their
// 0-based command number.
std::string polygonName(int i) { return format(names::kPolygon, i); }

// One region of the image: where the header puts it, and how many records it
// holds (negative when it ends before it begins).
struct Region {
  const char* name;
  std::int64_t begin;
  std::int64_t count;
  // Bytes per record, so that end() is begin + count * recordSize; the scale table and the command
  // list count bytes and use 1, so a command list at 500 counting 40 ends at 540.
  int recordSize;

  std::int64_t end() const { return begin + count * recordSize; }
  // Negative counts are empty too, so the overlap test skips them; checkLayout reports them before
  // it tests for empty.
  bool empty() const { return count <= 0; }
};

// The command list as far as its commands were decoded: a command that starts
// before the end of the list is read whole, so the list may reach past it.
std::int64_t commandsEnd(const Shape& shape, const ShapeLayout& layout) {
  std::int64_t end = layout.commands;
  // Each decoded command takes two 16-bit words plus one per argument, so 2 * (2 + args) bytes: a
  // command with 3 arguments takes 10.
  for (int i = 0; i < shape.m_CommandCount; ++i)
    end += 2 * (2 + shape.m_Commands[static_cast<std::size_t>(i)].m_ArgCount);
  // The region reaches whichever end is further: the header's, or the last byte of the decoded
  // commands.
  return std::max(end, layout.commandsEnd);
}

std::vector<Region> regionsOf(const Shape& shape, ShapeKind kind) {
  const int tableOffset = tavrel::tableOffset(kind);
  const ShapeLayout layout = LayoutOf(*shape.m_Header, tableOffset);
  // A header whose end lies before its start keeps the negative difference, so checkLayout reports
  // it; otherwise the list is measured up to its decoded end.
  const std::int64_t commands = layout.commandsEnd < layout.commands ? layout.commandsEnd - layout.commands
                                                                     : commandsEnd(shape, layout) - layout.commands;
  return {
      {"scale table", tableOffset, layout.scaleTableEnd - tableOffset, 1},
      {"command list", layout.commands, commands, 1},
      {"points", layout.points, layout.pointCount, kPointRecordSize},
      {"connections", layout.connections, layout.connectionCount, kConnectionRecordSize},
      {"data values", layout.dataValues, layout.dataValueCount, kDataValueSize},
  };
}

// Two tables on the same bytes: an edit written to one changes the other.
void checkOverlaps(const std::vector<Region>& regions, std::vector<ShapeProblem>& problems) {
  // Each unordered pair is tested once.
  for (std::size_t i = 0; i < regions.size(); ++i)
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const Region& a = regions[i];
      const Region& b = regions[j];
      // The ranges are half-open, so tables that only touch do not overlap: a at 100 to 140 and b
      // at 140 to 200 pass, since b.begin >= a.end().
      if (a.empty() || b.empty() || a.begin >= b.end() || b.begin >= a.end()) continue;
      problems.push_back(
          {Severity::Error, format("its %s region (bytes %lld to %lld) overlaps its %s region (bytes "
                                   "%lld to %lld)",
                                   a.name, static_cast<long long>(a.begin), static_cast<long long>(a.end()), b.name,
                                   static_cast<long long>(b.begin), static_cast<long long>(b.end()))});
    }
}

// The decoder stops at a sequence break, an unknown opcode or a command too
// long to hold; the bytes after it are kept and written as they are, so the
// game reads them as before, but the view and the tree show only what came first.
void checkCommandsEnd(const Shape& shape, ShapeKind kind, std::vector<ShapeProblem>& problems) {
  const ShapeLayout layout = LayoutOf(*shape.m_Header, tavrel::tableOffset(kind));
  // The same byte count as commandsEnd, but kept apart from the header's end so the shortfall can
  // be told.
  std::int64_t decoded = layout.commands;
  for (int i = 0; i < shape.m_CommandCount; ++i)
    decoded += 2 * (2 + shape.m_Commands[static_cast<std::size_t>(i)].m_ArgCount);
  // With the header's end at 600 and the decoded commands reaching 560, the warning says 40 bytes.
  if (decoded < layout.commandsEnd)
    problems.push_back(
        {Severity::Warning, format("its command list stops after %d commands, %lld bytes before its "
                                   "end",
                                   shape.m_CommandCount, static_cast<long long>(layout.commandsEnd - decoded))});
}

void checkLayout(const Shape& shape, ShapeKind kind, std::vector<ShapeProblem>& problems) {
  const int tableOffset = tavrel::tableOffset(kind);
  const std::size_t room = ShapeRoom(kind);
  const std::vector<Region> regions = regionsOf(shape, kind);
  // begin() + 1 skips the scale table, so a shape holding only a scale table still counts as
  // empty.
  if (std::ranges::all_of(regions.begin() + 1, regions.end(), &Region::empty))
    problems.push_back({Severity::Error, "it holds no commands, points, connections or data values"});
  // The else-if chain gives each region at most one error, and the negative test must come first
  // because empty() also holds for negative counts.
  for (const Region& region : regions) {
    if (region.count < 0)
      problems.push_back({Severity::Error, format("its %s region ends before it begins", region.name)});
    else if (region.empty())
      continue;
    else if (region.begin < tableOffset)
      problems.push_back({Severity::Error, format("its %s region starts at byte %lld, inside its header (its tables "
                                                  "start at byte %d)",
                                                  region.name, static_cast<long long>(region.begin), tableOffset)});
    else if (region.end() > static_cast<std::int64_t>(room))
      problems.push_back(
          {Severity::Error, format("its %s region ends at byte %lld, past the %zu bytes a %s has", region.name,
                                   static_cast<long long>(region.end()), room, ShapeName(kind).c_str())});
  }
  // Overlaps and the early end of the command list are checked after the bounds, so their problems
  // follow the bounds errors within each severity.
  checkOverlaps(regions, problems);
  checkCommandsEnd(shape, kind, problems);
}

// A command counts as a polygon when its opcode is below 0x7F and it has an index list; every
// polygon check below uses this test.
bool isPolygon(const TextureCmd& command) { return command.m_Opcode < 0x7F && command.m_IndexCount > 0; }

void checkIndices(const Shape& shape, ShapeKind kind, std::vector<ShapeProblem>& problems) {
  const std::string label = ShapeName(kind);
  for (int i = 0; i < shape.m_ConnectionCount; ++i) {
    const Connection& connection = shape.m_Connections[static_cast<std::size_t>(i)];
    // Connection ends are 0-based point numbers, so they must lie in 0 to m_PointCount - 1.
    for (const int point : {connection.m_From, connection.m_To})
      if (point < 0 || point >= shape.m_PointCount)
        problems.push_back({Severity::IndexError,
                            format("connection %s names point %d, but the %s has %d points", connectionName(i).c_str(),
                                   point, label.c_str(), shape.m_PointCount),
                            format("connections name points the %s does not hold", label.c_str()), connectionName(i)});
  }
  for (int i = 0; i < shape.m_CommandCount; ++i) {
    const TextureCmd& command = shape.m_Commands[static_cast<std::size_t>(i)];
    if (!isPolygon(command)) continue;
    for (int k = 0; k < command.m_IndexCount; ++k) {
      // The sign only gives the direction, so the magnitude is compared with the count; numbers
      // are 1-based, so with 10 connections both 10 and -10 pass, and 11 is reported.
      const int connection = std::abs(command.m_Indices[static_cast<std::size_t>(k)]);
      if (connection > shape.m_ConnectionCount)
        problems.push_back({Severity::IndexError,
                            format("%s names connection %d, but the %s has %d connections", polygonName(i).c_str(),
                                   connection, label.c_str(), shape.m_ConnectionCount),
                            format("polygons name connections the %s does not hold", label.c_str()), polygonName(i)});
    }
  }
}

void checkMapping(const Shape& shape, const CarMappingTable& mapping, std::vector<ShapeProblem>& problems) {
  for (int i = 0; i < shape.m_CommandCount; ++i) {
    if (!isPolygon(shape.m_Commands[static_cast<std::size_t>(i)])) continue;
    // The mapping table is looked up by command number; an unmapped polygon gets one warning, and
    // its texture is not checked.
    if (!mapping.IsMapped(i)) {
      problems.push_back({Severity::Warning,
                          format("%s has no entry in the texture mapping table", polygonName(i).c_str()),
                          "polygons have no entry in the texture mapping table", polygonName(i)});
      continue;
    }
    const int texture = mapping.GetMapping(i).texture;
    if (texture < 1 || texture > 4)
      problems.push_back(
          {Severity::Warning,
           format("%s is mapped to texture %d; the textures are 1 to 4", polygonName(i).c_str(), texture),
           "polygons are mapped to a texture other than 1 to 4", polygonName(i)});
  }
}

// Points the game places parts at are used without a connection.
std::vector<bool> placementPoints(ShapeKind kind, int pointCount) {
  // Placement numbers at or past pointCount are not marked, so a shape with fewer points never
  // indexes past the vector.
  std::vector<bool> placement(static_cast<std::size_t>(pointCount), false);
  const auto mark = [&](int point) {
    if (point < pointCount) placement[static_cast<std::size_t>(point)] = true;
  };
  if (kind == ShapeKind::Car) {
    mark(kHelmetPoint);
    for (int wheel = 0; wheel < kWheelCount; ++wheel) mark(kFirstWheelPoint + wheel);
  }
  if (kind == ShapeKind::Cockpit) mark(kSteeringWheelPoint);
  return placement;
}

// Callers pass only numbers below m_PointCount, since both loops that call it run over vectors of
// that size.
PointValues valuesOf(const Shape& shape, int point) {
  return shape.m_Points[static_cast<std::size_t>(point)].Position();
}

// Where the game puts the parts. A point unused at one of these places stands
// for nothing: a shape made from a mesh of few points fills the numbers below
// the places with such copies.
std::vector<PointValues> placesOf(const Shape& shape, ShapeKind kind) {
  // Only the placement points the shape holds give a place.
  const std::vector<bool> placement = placementPoints(kind, shape.m_PointCount);
  std::vector<PointValues> places;
  for (std::size_t point = 0; point < placement.size(); ++point)
    if (placement[point]) places.push_back(valuesOf(shape, int(point)));
  return places;
}

void checkOddities(const Shape& shape, ShapeKind kind, std::vector<ShapeProblem>& problems) {
  for (int i = 0; i < shape.m_CommandCount; ++i) {
    const TextureCmd& command = shape.m_Commands[static_cast<std::size_t>(i)];
    if (!isPolygon(command)) continue;
    std::set<int> corners;
    // Corners are counted by point, so a polygon walking the same point twice may still have fewer
    // than three distinct corners.
    for (const PolygonCorner& corner : PolygonCorners(shape, command)) corners.insert(corner.point);
    if (corners.size() < 3)
      problems.push_back(
          {Severity::Warning,
           format("%s has %zu distinct corners, fewer than three", polygonName(i).c_str(), corners.size()),
           "polygons have fewer than three distinct corners", polygonName(i)});
  }
  // Placement points start out marked as used, so they are never reported for lacking a
  // connection.
  std::vector<bool> used = placementPoints(kind, shape.m_PointCount);
  for (int i = 0; i < shape.m_ConnectionCount; ++i) {
    const Connection& connection = shape.m_Connections[static_cast<std::size_t>(i)];
    if (connection.m_From == connection.m_To)
      problems.push_back({Severity::Warning,
                          format("connection %s runs from point %s to itself", connectionName(i).c_str(),
                                 format(names::kPoint, connection.m_From).c_str()),
                          "connections run from a point to itself", connectionName(i)});
    // Ends outside the point table were already reported by checkIndices; they are not marked
    // here.
    for (const int point : {connection.m_From, connection.m_To})
      if (point >= 0 && point < shape.m_PointCount) used[static_cast<std::size_t>(point)] = true;
  }
  const std::vector<PointValues> places = placesOf(shape, kind);
  for (std::size_t point = 0; point < used.size(); ++point) {
    // A point is also passed over when its position equals a placement point's position: a filler
    // copy of the helmet point, at the same x, y and z, is not reported.
    if (used[point] || std::ranges::find(places, valuesOf(shape, int(point))) != places.end()) continue;
    const std::string name = format(names::kPoint, int(point));
    problems.push_back({Severity::Warning, format("point %s is used by no connection", name.c_str()),
                        "points are used by no connection", name});
  }
}

}  // namespace

// A kind with no part file entry gets kCarRoom.
std::size_t ShapeRoom(ShapeKind kind) {
  const PartFileKind* part = FindPartFileKind(kind);
  return part == nullptr ? kCarRoom : part->length;
}

std::vector<ShapeProblem> CheckShape(const Shape& shape, ShapeKind kind, const CarMappingTable* mapping) {
  // Without a header, or with a bad magic number, the layout cannot be rebuilt, so that single
  // error is the whole result.
  if (!shape.m_Header || shape.m_Valid == 0)
    return {{Severity::Error, shape.m_Header ? Shape::BadMagicMessage(shape.m_Header->magic) : "it holds no shape"}};
  std::vector<ShapeProblem> problems;
  checkLayout(shape, kind, problems);
  checkIndices(shape, kind, problems);
  checkOddities(shape, kind, problems);
  if (mapping != nullptr && kind == ShapeKind::Car) checkMapping(shape, *mapping, problems);
  // The sort is stable and goes by the enum's order, so Errors come first, then IndexErrors, then
  // Warnings, each in the order found.
  std::ranges::stable_sort(problems, {}, &ShapeProblem::severity);
  return problems;
}

std::vector<ShapeProblem> SummarisedProblems(const std::vector<ShapeProblem>& problems) {
  constexpr std::size_t kListed = 5;
  std::vector<ShapeProblem> summary;
  std::map<std::pair<Severity, std::string>, std::vector<const ShapeProblem*>> shared;
  // The first pass groups problems by severity and shared text, keeping pointers into the input
  // list.
  for (const ShapeProblem& problem : problems)
    if (!problem.ofMany.empty()) shared[{problem.severity, problem.ofMany}].push_back(&problem);
  for (const ShapeProblem& problem : problems) {
    const auto group = shared.find({problem.severity, problem.ofMany});
    // For a problem with no ofMany text, find returns end(); the || stops before group is read.
    if (problem.ofMany.empty() || group->second.size() < 2) {
      summary.push_back(problem);
      continue;
    }
    // Only the group's first member emits the summary, in its own place; the rest are dropped.
    if (group->second.front() != &problem) continue;
    const std::vector<const ShapeProblem*>& all = group->second;
    std::string elements;
    for (std::size_t k = 0; k < std::min(kListed, all.size()); ++k) elements += (k == 0 ? "" : ", ") + all[k]->element;
    // With 7 members, five element names are listed and then " and 2 more".
    if (all.size() > kListed) elements += format(" and %zu more", all.size() - kListed);
    summary.push_back({problem.severity, format("%zu %s: %s", all.size(), problem.ofMany.c_str(), elements.c_str())});
  }
  return summary;
}

bool HasProblem(const std::vector<ShapeProblem>& problems, Severity severity) {
  return std::ranges::any_of(problems, [severity](const ShapeProblem& p) { return p.severity == severity; });
}

const ShapeProblem& FirstProblem(const std::vector<ShapeProblem>& problems, Severity severity) {
  return *std::ranges::find(problems, severity, &ShapeProblem::severity);
}

std::optional<std::string> WhyNotWhole(const Shape& shape, ShapeKind kind) {
  const std::vector<ShapeProblem> problems = CheckShape(shape, kind);
  if (!HasProblem(problems, Severity::Error)) return std::nullopt;
  // Only Errors make a shape not whole; IndexErrors and Warnings do not stop a write here.
  return FirstProblem(problems, Severity::Error).text;
}

std::optional<std::string> WhyNotWhole(ByteView image, ShapeKind kind) {
  // make_unique keeps the large image array off the stack; the fresh image is zeroed, so a shorter
  // input leaves the rest at zero.
  const auto shape = std::make_unique<Shape>();
  std::copy_n(image.begin(), std::min(image.size(), shape->m_Image.size()), shape->m_Image.begin());
  // Decode's own messages are suppressed; a bad magic number comes back as the check's first error
  // instead.
  SilentMessages silent;
  shape->Decode(tableOffset(kind), silent);
  return WhyNotWhole(*shape, kind);
}

bool WriteBackWhole(Shape& shape, ShapeKind kind, const std::filesystem::path& file, Messages& messages) {
  // The whole-shape check runs before WriteBack, so an image is never changed for a shape with
  // errors; both refusals show a stop message.
  if (const auto why = WhyNotWhole(shape, kind)) {
    messages.show(format("%s was not written: the %s is not whole: %s.", file.string().c_str(), ShapeName(kind).c_str(),
                         why->c_str()),
                  Icon::Stop);
    return false;
  }
  if (shape.WriteBack(tableOffset(kind))) return true;
  messages.show(Shape::OverlapRefusal(file), Icon::Stop);
  return false;
}

std::size_t ShapeExtent(const Shape& shape, ShapeKind kind) {
  // Starting at the table offset means the header is always included; with no header the extent is
  // just that offset.
  std::int64_t extent = tableOffset(kind);
  if (shape.m_Header)
    for (const Region& region : regionsOf(shape, kind))
      if (!region.empty()) extent = std::max(extent, region.end());
  // Regions ending at 30000 and 41000 give 41000, which is clamped to at most kImageSize.
  return static_cast<std::size_t>(std::clamp<std::int64_t>(extent, 0, Shape::kImageSize));
}

}  // namespace tavrel
