// Arbitrary text as a modeller's mesh made a car over the demo car, its
// markers read and the mesh judged: either a refusal and no bytes or doubts, or a car file that decodes whole with the
// counts it was made with, and a mapping table whose every line is read and names a command position the table holds.
#include <cstdint>
#include <string_view>

#include "base/Messages.h"
#include "demo/DemoShapes.h"
#include "modeller/MeshCar.h"
#include "shape/ShapeCheck.h"
#include "shape/ShapeFile.h"
#include "textures/CarMappingTable.h"

namespace {

const tavrel::Shape& demoCar() {
  static const std::unique_ptr<tavrel::Shape> car = [] {
    tavrel::SilentMessages quiet;
    return tavrel::DecodeShape(tavrel::BuildShapeFile(tavrel::demo::MakeDemoCar().recipe), "demo",
                               tavrel::ShapeKind::Car, quiet);
  }();
  return *car;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const tavrel::ObjMesh mesh = tavrel::ReadObjMesh(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!mesh.refusal.empty()) return 0;
  const tavrel::MeshShape made = tavrel::MakeMeshShape(mesh, demoCar(), tavrel::ShapeKind::Car);
  if (!made.refusal.empty()) {
    if (!made.file.empty() || !made.textureCfg.empty() || !made.doubts.empty()) __builtin_trap();
    return 0;
  }
  tavrel::SilentMessages quiet;
  const auto car = tavrel::DecodeShape(made.file, "made", tavrel::ShapeKind::Car, quiet);
  if (made.file.size() != tavrel::Shape::kImageSize || tavrel::WhyNotWhole(*car, tavrel::ShapeKind::Car) ||
      car->m_PointCount != made.points || car->m_CommandCount != made.commands)
    __builtin_trap();
  tavrel::CarMappingTable mapping;
  mapping.ReadTextureCfgText(made.textureCfg);
  int mapped = 0;
  for (int position = 0; position < tavrel::CarMappingTable::kEntryCount; ++position)
    mapped += mapping.IsMapped(position) ? 1 : 0;
  if (mapped != made.texturedPolygons) __builtin_trap();
  return 0;
}
