// The WaveFront files a hostile player could hand over, each as long as the
// reader takes (64 MB), made into a car: each is refused, and the counters say
// what refusing it cost. Counters: the peak heap the reading and making held
// beyond the text, as a share of the text's length (a file must cost less than
// ten times its length), and whether it was refused.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "CountedHeap.h"
#include "base/Messages.h"
#include "demo/DemoShapes.h"
#include "modeller/MeshCar.h"
#include "shape/Shape.h"
#include "shape/ShapeFile.h"

namespace {

constexpr std::size_t kFileLength = std::size_t{64} << 20;

// A text of lines `line(k)` for k = 0, 1, ..., after `head`, until the next line would pass 64 MB.
std::string Filled(const std::string& head, const std::function<std::string(std::size_t)>& line) {
  std::string text = head;
  text.reserve(kFileLength);
  for (std::size_t k = 0;; ++k) {
    const std::string next = line(k);
    if (text.size() + next.size() > kFileLength) return text;
    text += next;
  }
}

// A concave face of 64 corners, a comb, on vertices 1 to 64.
std::string Comb() {
  std::string text;
  for (int k = 0; k < 32; ++k)
    text += "v " + std::to_string(100 * k) + " 0 0\nv " + std::to_string(100 * k + 50) + " " +
            std::to_string(k % 2 == 0 ? 1000 : 300) + " 0\n";
  return text;
}

const std::string& HostileFile(int which) {
  static const std::string files[] = {
      // A material name of its own before every face.
      Filled("v 0 0 0\nv 1000 0 0\nv 0 1000 0\n",
             [](std::size_t k) { return "usemtl m" + std::to_string(k) + "\nf 1 2 3\n"; }),
      // Triangles on three vertices, over and over.
      Filled("v 0 0 0\nv 1000 0 0\nv 0 1000 0\n", [](std::size_t) { return std::string("f 1 2 3\n"); }),
      // One face line of ever more corners.
      Filled("v 0 0 0\nv 1000 0 0\nv 0 1000 0\nf", [](std::size_t k) { return " " + std::to_string(k % 3 + 1); }),
      // Vertices, each of its own.
      Filled("", [](std::size_t k) { return "v " + std::to_string(k) + " 1 2\n"; }),
      // Copies of one concave face of 64 corners.
      Filled(Comb(),
             [](std::size_t) {
               std::string face = "f";
               for (int k = 1; k <= 64; ++k) face += " " + std::to_string(k);
               return face + "\n";
             }),
  };
  return files[which];
}

const tavrel::Shape& DemoCar() {
  static const std::unique_ptr<tavrel::Shape> car = [] {
    tavrel::SilentMessages quiet;
    return tavrel::DecodeShape(tavrel::BuildShapeFile(tavrel::demo::MakeDemoCar().recipe), "demo",
                               tavrel::ShapeKind::Car, quiet);
  }();
  return *car;
}

void BM_HostileMesh(benchmark::State& state) {
  const std::string& text = HostileFile(static_cast<int>(state.range(0)));
  const tavrel::Shape& templateCar = DemoCar();
  long long peak = 0;
  bool refused = false;
  for (auto _ : state) {
    const long long before = counted_heap::Live();
    counted_heap::ResetPeak();
    const tavrel::ObjMesh mesh = tavrel::ReadObjMesh(text);
    refused = !mesh.refusal.empty();
    if (!refused) refused = !tavrel::MakeMeshShape(mesh, templateCar, tavrel::ShapeKind::Car).refusal.empty();
    peak = counted_heap::Peak() - before;
  }
  state.counters["peak_per_byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
  state.counters["refused"] = refused ? 1 : 0;
}
BENCHMARK(BM_HostileMesh)
    ->ArgName("file")  // 0 names, 1 triangles, 2 one face, 3 vertices, 4 concave faces
    ->DenseRange(0, 4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
