// Speed of the blitters: a full-screen raw picture (keyed and blended), a crowd of small
// run-length sprites, a doubled effect and mask layers. Items are drawn pixels, so the
// report shows the cost per pixel.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Display.h"
#include "engine/SpriteFile.h"
#include "engine/SpriteSet.h"
#include "platform/HeadlessHost.h"
#include "tools/datakit/Placeholder.h"
#include "tools/datakit/SpriteWriter.h"
#include "bench/BenchSupport.h"

namespace {

using namespace bench;

using datakit::SpriteKind;

void BM_RawFullScreen(benchmark::State& state) {
  Screen screen(layoutOf(state));
  const int mode = static_cast<int>(state.range(1));
  auto image = imageOf(picture(640, 480, mode == kSpriteAlpha), SpriteKind::kRaw);
  for (auto _ : state) {
    SpriteSet::draw(1, 0, 0, mode, image.get(), screen.pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_RawFullScreen)->ArgsProduct({{555, 565}, {kSpriteKeyed, kSpriteAlpha}});

// Forty characters of 96 x 128 a frame, partly off the screen, as the board and the battle
// draw them.
void BM_RleSmallSprites(benchmark::State& state) {
  Screen screen(layoutOf(state));
  const int mode = static_cast<int>(state.range(1));
  auto image = imageOf(picture(96, 128, mode == kSpriteAlpha), SpriteKind::kRle);
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) {
      SpriteSet::drawRleZeroKey(1, (i * 83) % 700 - 40, (i * 47) % 500 - 40, mode, image.get(),
                                screen.pixels());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 40 * 96 * 128);
}
BENCHMARK(BM_RleSmallSprites)->ArgsProduct({{555, 565}, {kSpriteKeyed, kSpriteAlpha}});

void BM_RleFullScreen(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(picture(640, 480, false), SpriteKind::kRle);
  for (auto _ : state) {
    SpriteSet::drawRle(1, 0, 0, kSpriteKeyed, image.get(), screen.pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_RleFullScreen);

// A battle effect: 200 x 200, blended, drawn at twice its size.
void BM_RleScaledEffect(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(picture(200, 200, true), SpriteKind::kRle);
  for (auto _ : state) {
    SpriteSet::drawRleScaled(1, 100, 40, kSpriteAlpha, kScaleDouble, image.get(), screen.pixels());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 400 * 400);
}
BENCHMARK(BM_RleScaledEffect);

// The maze: N mask layers of 100 x 100 over a full-screen picture, step 2.
void BM_MaskLayers(benchmark::State& state) {
  Screen screen(platform::Layout::Rgb565);
  auto image = imageOf(picture(640, 480, false), SpriteKind::kRaw);
  SpriteFrameData mask = picture(100, 100, false);
  for (size_t i = 0; i < mask.indexes.size(); ++i) mask.indexes[i] = static_cast<uint8_t>(i * 3);
  auto maskImage = imageOf(mask, SpriteKind::kRaw);
  const int layers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    for (int i = 0; i < layers; ++i) {
      SpriteSet::drawThroughMask(1, 0, 0, 2, image.get(), 1, (i * 97) % 540, (i * 61) % 380,
                                 maskImage.get(), screen.pixels());
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * layers * 100 * 100 / 2);
}
BENCHMARK(BM_MaskLayers)->Arg(10)->Arg(50);

}  // namespace
