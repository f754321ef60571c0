// Decoding and writing back a full car image.
#include <benchmark/benchmark.h>

#include "FullCarRecipe.h"
#include "base/Messages.h"
#include "shape/Shape.h"
#include "shape/ShapeImageBuilder.h"

namespace {

// Copies the built image into the car's image without decoding it, so each benchmark decides when
// the decode happens.
std::unique_ptr<tavrel::Shape> FullCar() {
  const tavrel::ShapeRecipe recipe = tavrel::FullCarRecipe();
  auto car = std::make_unique<tavrel::Shape>();
  const auto image = tavrel::BuildShapeImage(recipe);
  std::copy(image.begin(), image.end(), car->m_Image.begin());
  return car;
}

// The same image is decoded again on every iteration; reading m_CommandCount keeps the decode's
// result in use.
void BM_Decode(benchmark::State& state) {
  auto car = FullCar();
  tavrel::SilentMessages messages;
  for (auto _ : state) {
    car->Decode(94, messages);
    benchmark::DoNotOptimize(car->m_CommandCount);
  }
}
BENCHMARK(BM_Decode);

// The car is decoded once before the loop, so only WriteBack is timed; ClobberMemory makes its
// writes count on each iteration.
void BM_WriteBack(benchmark::State& state) {
  auto car = FullCar();
  tavrel::SilentMessages messages;
  car->Decode(94, messages);
  for (auto _ : state) {
    benchmark::DoNotOptimize(car->WriteBack(94));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WriteBack);

}  // namespace
