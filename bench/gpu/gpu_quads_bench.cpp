// 10,000 textured 32x32 quads per frame into a 1280x720 offscreen target: through the device,
// against the same vertices drawn by a minimal hand-written OpenGL loop on a context of its own
// that sets every state it draws with (both sample the texture linearly, the device's default,
// and blend source-alpha over). A few frames of each run before either is timed (see
// SettleAllocatorOnce). Each frame ends as a game frame does, the device's with a present (it
// draws a target's queued work only when it is shown, read or sampled) and both with a finish, so
// wall time per frame (not the calling thread's CPU time: the driver draws on threads of its own)
// is what is reported. No
// target is filed for it: it shows what the device layer costs over plain OpenGL.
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

constexpr int kWidth = 1280, kHeight = 720, kQuads = 10000, kQuadSize = 32;
// Whole quads per batch under the vertex limit.
constexpr int kBatchVertices = kMaxBatchVertices / 6 * 6;

struct Scene {
    std::unique_ptr<GpuDevice> device;
    std::vector<uint8_t> pixels;
    TextureHandle texture;
    std::vector<SpriteVertex> vertices;
};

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
        s.pixels.resize(kQuadSize * kQuadSize * 4);
        for (size_t i = 0; i < s.pixels.size(); ++i)
            s.pixels[i] = static_cast<uint8_t>(i * 7);
        s.texture = s.device->CreateTexture({kQuadSize, kQuadSize}, s.pixels.data()).Value();
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
        };
        for (int q = 0; q < kQuads; ++q) {
            float x = next(kWidth - kQuadSize), y = next(kHeight - kQuadSize);
            float r = x + kQuadSize, b = y + kQuadSize;
            const PackedColour c = 0xFFFFFFFF;
            s.vertices.insert(s.vertices.end(), {{0, 0, c, x, y, 0},
                                                 {1, 0, c, r, y, 0},
                                                 {0, 1, c, x, b, 0},
                                                 {1, 0, c, r, y, 0},
                                                 {1, 1, c, r, b, 0},
                                                 {0, 1, c, x, b, 0}});
        }
        const float w = kWidth, h = kHeight;
        Transforms transforms;
        transforms.world_view_projection = {{2 / w, 0, 0, 0, 0, -2 / h, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1}};
        s.device->SetTransforms(transforms);
        s.device->SetBlend(BlendState{});
        (void)s.device->SetSampler(0, SamplerState{});
        return s;
    }();
    return scene;
}

void DeviceFrame(Scene& s) {
    s.device->Clear({0xFF000000});
    for (size_t first = 0; first < s.vertices.size(); first += kBatchVertices) {
        const size_t count = std::min<size_t>(kBatchVertices, s.vertices.size() - first);
        (void)s.device->Draw(PrimitiveKind::TriangleList, std::span(s.vertices.data() + first, count),
                             s.texture);
    }
    // As a game frame ends: the device draws what it queued for the back buffer when it is shown.
    (void)s.device->Present();
    bench::FinishCurrentContext();
}

bench::QuadFrames Frames(Scene& s) {
    return {[&s] { DeviceFrame(s); }, kWidth, kHeight, kQuadSize, s.pixels.data(), true, s.vertices,
            kBatchVertices,           kQuads};
}

void BM_DeviceQuads(benchmark::State& state) {
    bench::TimeDeviceFrames(state, Frames(SharedScene()));
}
BENCHMARK(BM_DeviceQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HandWrittenGlQuads(benchmark::State& state) {
    bench::TimePlainFrames(state, Frames(SharedScene()));
}
BENCHMARK(BM_HandWrittenGlQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vornak::gpu
