// Finding a modeller's new vertex order back from the joins, on grids of
// points as large as a shape holds: the legacy importer's renumbering (the
// order reversed here) and a file in order, where only the joins are checked.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "modeller/ObjMesh.h"
#include "modeller/PointOrder.h"

namespace {

struct Grid {
  std::vector<tavrel::PointValues> points;
  std::vector<tavrel::VertexPair> joined;
};

// A side x side sheet of points 10 units apart, gently curved, joined to their neighbours.
Grid MakeGrid(int side) {
  Grid grid;
  for (int row = 0; row < side; ++row)
    for (int column = 0; column < side; ++column) {
      grid.points.push_back({column * 10, row * 10, (row * column) % 7});
      const int at = row * side + column;
      if (column > 0) grid.joined.push_back({at - 1, at});
      if (row > 0) grid.joined.push_back({at - side, at});
    }
  std::sort(grid.joined.begin(), grid.joined.end());
  return grid;
}

// The grid's vertices in reverse, its joins numbered to match.
tavrel::ObjMesh Reversed(const Grid& grid) {
  tavrel::ObjMesh mesh;
  const auto last = static_cast<int>(grid.points.size()) - 1;
  mesh.vertices.assign(grid.points.rbegin(), grid.points.rend());
  for (const auto& [a, b] : grid.joined) mesh.edges.push_back(tavrel::Joining(last - a, last - b));
  std::sort(mesh.edges.begin(), mesh.edges.end());
  mesh.hasFacesOrLines = true;
  return mesh;
}

void BM_RecoverReversedOrder(benchmark::State& state) {
  const Grid grid = MakeGrid(static_cast<int>(state.range(0)));
  const tavrel::ObjMesh mesh = Reversed(grid);
  for (auto _ : state) benchmark::DoNotOptimize(tavrel::RecoverPointOrder(grid.points, grid.joined, mesh));
  state.counters["points"] = static_cast<double>(grid.points.size());
}
BENCHMARK(BM_RecoverReversedOrder)->Arg(20)->Arg(90)->Arg(255)->Unit(benchmark::kMillisecond);

void BM_JoinsInOrder(benchmark::State& state) {
  const Grid grid = MakeGrid(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tavrel::JoinsAll(grid.joined, grid.joined));
  state.counters["points"] = static_cast<double>(grid.points.size());
}
BENCHMARK(BM_JoinsInOrder)->Arg(20)->Arg(90)->Arg(255)->Unit(benchmark::kMillisecond);

}  // namespace
