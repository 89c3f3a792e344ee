// A game's view of 640 x 360 units shown at 3 pixels a unit on a 1920 x 1080 application surface,
// as the game draws at that resolution: 2,000 sprites of 32 x 32 texels at whole units, sampled
// nearest and blended source-alpha over, about nine surfaces' worth of fill. Through the device,
// which composes the surface at one pixel a unit and scales it up once, the frame ending as a game
// frame does (the surface copied to the back buffer and presented); against the same sprites
// drawn at full size by the minimal hand-written OpenGL loop, with a finish. A few frames of each
// run before either is timed. Wall time per frame is what is reported. No target is filed for it:
// it shows what composing in blocks saves over drawing every pixel.
#include "bench/gpu/plain_gl_quads.h"
#include "bench/gpu/quad_scene.h"
#include "platform/gpu/gpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vornak::gpu {
namespace {

constexpr int kUnitsWide = 640, kUnitsHigh = 360, kScale = 3, kSprites = 2000, kSpriteSize = 32;
constexpr int kWidth = kUnitsWide * kScale, kHeight = kUnitsHigh * kScale;
constexpr int kBatchVertices = kMaxBatchVertices / 6 * 6;

struct Scene {
    std::unique_ptr<GpuDevice> device;
    TextureHandle surface;
    TextureHandle sprite;
    std::vector<uint8_t> pixels;
    std::vector<SpriteVertex> in_units;  ///< for the device, under the view's transform
    std::vector<SpriteVertex> in_pixels; ///< for the hand-written loop
    std::vector<SpriteVertex> copy;      ///< the surface over the back buffer
};

Scene& SharedScene() {
    static Scene scene = [] {
        Scene s;
        s.device = bench::OffscreenDeviceOrExit(kWidth, kHeight);
        s.pixels = bench::PatternedTexels(kSpriteSize);
        s.sprite = s.device->CreateTexture({kSpriteSize, kSpriteSize}, s.pixels.data()).Value();
        s.surface = s.device->CreateTexture({kWidth, kHeight, TextureFormat::Rgba8, true}, nullptr).Value();
        bench::ScatteredPositions positions;
        for (int q = 0; q < kSprites; ++q) {
            const float x = positions.Next(kUnitsWide - kSpriteSize),
                        y = positions.Next(kUnitsHigh - kSpriteSize);
            bench::AppendQuad(s.in_units, x, y, kSpriteSize, kSpriteSize);
            bench::AppendQuad(s.in_pixels, x * kScale, y * kScale, kSpriteSize * kScale,
                              kSpriteSize * kScale);
        }
        bench::AppendQuad(s.copy, 0, 0, kWidth, kHeight);
        (void)s.device->SetSampler(0, {TextureFilter::Point, TextureFilter::Point});
        return s;
    }();
    return scene;
}

void DeviceFrame(Scene& s) {
    GpuDevice& device = *s.device;
    (void)device.SetRenderTarget(s.surface);
    device.SetTransforms(bench::ScreenTransforms(kUnitsWide, kUnitsHigh));
    device.SetBlend(BlendState{});
    device.Clear({0xFF000000});
    for (size_t first = 0; first < s.in_units.size(); first += kBatchVertices) {
        const size_t count = std::min<size_t>(kBatchVertices, s.in_units.size() - first);
        (void)device.Draw(PrimitiveKind::TriangleList, std::span(s.in_units.data() + first, count), s.sprite);
    }
    // As a game frame ends: the surface brought to the back buffer, which is presented.
    (void)device.SetRenderTarget({});
    device.SetTransforms(bench::ScreenTransforms(kWidth, kHeight));
    device.SetBlend({false});
    (void)device.Draw(PrimitiveKind::TriangleList, std::span<const SpriteVertex>(s.copy), s.surface);
    (void)device.Present();
    bench::FinishCurrentContext();
}

bench::QuadFrames Frames(Scene& s) {
    return {[&s] { DeviceFrame(s); }, kWidth,  kHeight, kSpriteSize, s.pixels.data(), false, s.in_pixels,
            kBatchVertices,           kSprites};
}

void BM_DeviceViewInBlocks(benchmark::State& state) {
    bench::TimeDeviceFrames(state, Frames(SharedScene()));
}
BENCHMARK(BM_DeviceViewInBlocks)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HandWrittenGlViewAtFullSize(benchmark::State& state) {
    bench::TimePlainFrames(state, Frames(SharedScene()));
}
BENCHMARK(BM_HandWrittenGlViewAtFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vornak::gpu
