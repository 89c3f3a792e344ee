// A game's view of 640 x 360 units shown at 3 pixels a unit on a 1920 x 1080 application surface,
// as the game draws at that resolution: 2,000 sprites of 32 x 32 texels at whole units, sampled
// nearest and blended source-alpha over, about nine surfaces' worth of fill. Through the device,
// which composes the surface at one pixel a unit and scales it up once, the frame ending as a game
// frame does (the surface copied to the back buffer and presented); against the same sprites
// drawn at full size by the minimal hand-written OpenGL loop, with a finish. A few frames of each
// run before either is timed. Wall time per frame is what is reported. No target is filed for it:
// it shows what composing in blocks saves over drawing every pixel.
#include "bench/gpu/plain_gl_quads.h"
#include "platform/gpu/gpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

void AppendQuad(std::vector<SpriteVertex>& out, float x, float y, float width, float height) {
    const PackedColour c = 0xFFFFFFFF;
    const float r = x + width, b = y + height;
    out.insert(out.end(), {{0, 0, c, x, y, 0},
                           {1, 0, c, r, y, 0},
                           {0, 1, c, x, b, 0},
                           {1, 0, c, r, y, 0},
                           {1, 1, c, r, b, 0},
                           {0, 1, c, x, b, 0}});
}

Transforms Ortho(float width, float height) {
    Transforms t;
    t.world_view_projection = {{2 / width, 0, 0, 0, 0, -2 / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}};
    return t;
}

Scene& SharedScene() {
    static Scene scene = [] {
        Scene s;
        PlatformResult<std::unique_ptr<GpuDevice>> made =
            GpuDevice_Make({GpuBackend::Offscreen, {}, kWidth, kHeight});
        if (!made) {
            std::fprintf(stderr, "No offscreen device: %s\n", made.Message().c_str());
            std::exit(1);
        }
        s.device = std::move(made).Value();
        s.pixels.resize(kSpriteSize * kSpriteSize * 4);
        for (size_t i = 0; i < s.pixels.size(); ++i)
            s.pixels[i] = static_cast<uint8_t>(i * 7);
        s.sprite = s.device->CreateTexture({kSpriteSize, kSpriteSize}, s.pixels.data()).Value();
        s.surface = s.device->CreateTexture({kWidth, kHeight, TextureFormat::Rgba8, true}, nullptr).Value();
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
        };
        for (int q = 0; q < kSprites; ++q) {
            const float x = next(kUnitsWide - kSpriteSize), y = next(kUnitsHigh - kSpriteSize);
            AppendQuad(s.in_units, x, y, kSpriteSize, kSpriteSize);
            AppendQuad(s.in_pixels, x * kScale, y * kScale, kSpriteSize * kScale, kSpriteSize * kScale);
        }
        AppendQuad(s.copy, 0, 0, kWidth, kHeight);
        (void)s.device->SetSampler(0, {TextureFilter::Point, TextureFilter::Point});
        return s;
    }();
    return scene;
}

void DeviceFrame(Scene& s) {
    GpuDevice& device = *s.device;
    (void)device.SetRenderTarget(s.surface);
    device.SetTransforms(Ortho(kUnitsWide, kUnitsHigh));
    device.SetBlend(BlendState{});
    device.Clear({0xFF000000});
    for (size_t first = 0; first < s.in_units.size(); first += kBatchVertices) {
        const size_t count = std::min<size_t>(kBatchVertices, s.in_units.size() - first);
        (void)device.Draw(PrimitiveKind::TriangleList, std::span(s.in_units.data() + first, count), s.sprite);
    }
    // As a game frame ends: the surface brought to the back buffer, which is presented.
    (void)device.SetRenderTarget({});
    device.SetTransforms(Ortho(kWidth, kHeight));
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
