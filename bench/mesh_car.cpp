// A modeller's mesh made a car: the text read, its vertices welded, its faces
// turned and cut, their sides connected, the image laid out, decoded and
// checked. The mesh is a closed, gently bumpy tube of quads, as a car body is,
// with a third of its faces given as the two triangles a modeller's export
// often makes. The template is the demo car without its marker commands, so
// that a thousand faces make the thousand commands a car may hold.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "base/Messages.h"
#include "demo/DemoShapes.h"
#include "modeller/MeshCar.h"
#include "shape/Shape.h"
#include "shape/ShapeFile.h"

namespace {

// A tube of `rings` rings of 25 vertices: 25 quad faces between each pair of rings.
std::string TubeObj(int rings) {
  constexpr int kAround = 25;
  std::string obj;
  for (int ring = 0; ring < rings; ++ring)
    for (int k = 0; k < kAround; ++k) {
      const double angle = 2 * std::numbers::pi * k / kAround;
      const double radius = 600 + 40 * std::sin(ring * 0.7 + k);
      obj += "v " + std::to_string(std::lround(radius * std::cos(angle))) + " " + std::to_string(ring * 120) + " " +
             std::to_string(std::lround(radius * std::sin(angle))) + "\n";
    }
  for (int ring = 0; ring + 1 < rings; ++ring)
    for (int k = 0; k < kAround; ++k) {
      const int a = ring * kAround + k + 1;
      const int b = ring * kAround + (k + 1) % kAround + 1;
      const int c = b + kAround;
      const int d = a + kAround;
      if (k % 3 == 0)
        obj += "f " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + "\nf " +
               std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(d) + "\n";
      else
        obj += "f " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d) +
               "\n";
    }
  return obj;
}

std::unique_ptr<tavrel::Shape> PolygonsOnlyTemplate() {
  tavrel::ShapeRecipe recipe = tavrel::demo::MakeDemoCar().recipe;
  std::erase_if(recipe.commands, [](const std::vector<std::uint16_t>& words) { return words.front() >= 0x7F; });
  tavrel::SilentMessages quiet;
  return tavrel::DecodeShape(tavrel::BuildShapeFile(recipe), "template", tavrel::ShapeKind::Car, quiet);
}

void BM_MeshToCar(benchmark::State& state) {
  // Nine of the 25 places round a ring hold two triangles: 34 faces between two rings.
  const std::string obj = TubeObj(static_cast<int>(state.range(0)) / 34 + 1);
  const std::unique_ptr<tavrel::Shape> templateCar = PolygonsOnlyTemplate();
  tavrel::MeshShape made;
  std::size_t faces = 0;
  for (auto _ : state) {
    const tavrel::ObjMesh mesh = tavrel::ReadObjMesh(obj);
    made = tavrel::MakeMeshShape(mesh, *templateCar, tavrel::ShapeKind::Car);
    faces = mesh.faces.size();
  }
  if (!made.refusal.empty()) state.SkipWithError(made.refusal.c_str());
  state.counters["faces"] = static_cast<double>(faces);
  state.counters["commands"] = made.commands;
}
BENCHMARK(BM_MeshToCar)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
