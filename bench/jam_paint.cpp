// Painting a 256 x 256 JAM item from a photo-like picture (every pixel a colour
// of its own, few of them in the palette: the most searching a picture can
// cause), nearest colours included, plain and dithered; and a flat painted
// picture, as liveries mostly are. Counters: the mean CIEDE2000 between the
// picture and the colours it became, matched in CIELAB and in plain RGB.
#include <benchmark/benchmark.h>

#include "base/Messages.h"
#include "demo/JamWriter.h"
#include "scratch/PaintedPictures.h"
#include "textures/JAM.h"
#include "textures/JamPaint.h"

namespace {

constexpr int kSize = 256;

// One item of 256 x 256 whose Palette1 reaches every game palette colour.
tavrel::JAM& itemJam() {
  static tavrel::JAM jam("bench.jam");
  if (!jam.IsLoaded()) {
    tavrel::JamRecipe recipe;
    recipe.items = {tavrel::PatternItem(0, 0, kSize, kSize, 256, 1, 7)};
    recipe.canvas = tavrel::PatternCanvas(kSize);
    tavrel::SilentMessages silent;
    jam.LoadFromBytes(tavrel::BuildJamFile(recipe), false, silent);
  }
  return jam;
}

tavrel::RgbaPicture flatPicture() {
  tavrel::RgbaPicture picture{kSize, kSize, std::vector<std::uint8_t>(std::size_t{kSize} * kSize * 4, 255)};
  for (std::size_t p = 0; p < picture.rgba.size(); p += 4) picture.rgba[p + 1] = p < picture.rgba.size() / 2 ? 0 : 255;
  return picture;
}

void paint(benchmark::State& state, const tavrel::RgbaPicture& picture, bool dither) {
  tavrel::JAM& jam = itemJam();
  std::size_t changed = 0;
  for (auto _ : state) {
    const tavrel::ItemPaint result = tavrel::PaintItem(jam, 0, picture, {.dither = dither});
    changed = result.changes.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["changed"] = static_cast<double>(changed);
}

void BM_PaintPhoto(benchmark::State& state) {
  static const tavrel::RgbaPicture photo = tavrel::PhotoLikePicture(kSize, kSize);
  paint(state, photo, state.range(0) != 0);
  state.counters["meanDE2000_lab"] = tavrel::MeanPaletteError(photo, tavrel::ColourDistance::Perceptual);
  state.counters["meanDE2000_rgb"] = tavrel::MeanPaletteError(photo, tavrel::ColourDistance::Rgb);
}
BENCHMARK(BM_PaintPhoto)->ArgName("dither")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaintFlat(benchmark::State& state) { paint(state, flatPicture(), false); }
BENCHMARK(BM_PaintFlat)->Unit(benchmark::kMillisecond);

}  // namespace
