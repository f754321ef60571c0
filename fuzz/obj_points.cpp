// Arbitrary text as a modeller's WaveFront file taken into a small car's points:
// a refused file changes nothing, an accepted one only the points, which are
// the file's vertices in some order, and what was taken decodes again
// unchanged after the write-back.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "ScratchInput.h"
#include "base/Messages.h"
#include "modeller/ObjImport.h"
#include "modeller/ObjMesh.h"
#include "shape/Shape.h"

namespace {

std::vector<std::tuple<int, int, int>> sortedPlaces(const std::vector<tavrel::PointValues>& points) {
  std::vector<std::tuple<int, int, int>> places;
  for (const tavrel::PointValues& p : points) places.emplace_back(p.x, p.y, p.z);
  std::sort(places.begin(), places.end());
  return places;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile scratch(".obj");
  scratch.Write(data, size);
  tavrel::Shape& car = fuzz::FreshSmallCar();
  tavrel::SilentMessages messages;
  const std::vector<std::int32_t> before = fuzz::GeometryOf(car);

  const tavrel::WholeChange whole = size % 2 ? tavrel::WholeChange::Take : tavrel::WholeChange::Ask;
  if (tavrel::ImportObjPoints(scratch.path, car, tavrel::ShapeKind::Car, whole, messages) != tavrel::ObjImport::Taken) {
    if (fuzz::GeometryOf(car) != before) __builtin_trap();
    return 0;
  }
  const tavrel::ObjMesh read = tavrel::ReadObjMesh(std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<tavrel::PointValues> taken;
  for (const tavrel::Point& p : car.m_Points) taken.push_back({p.m_X, p.m_Y, p.m_Z});
  if (sortedPlaces(taken) != sortedPlaces(read.vertices)) __builtin_trap();
  const std::vector<std::int32_t> imported = fuzz::GeometryOf(car);
  if (!car.WriteBack(fuzz::kSmallCarTableOffset)) __builtin_trap();
  car.Decode(fuzz::kSmallCarTableOffset, messages);
  if (fuzz::GeometryOf(car) != imported) __builtin_trap();
  return 0;
}
