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
#include "bench/gpu/quad_scene.h"
#include "platform/gpu/gpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
        s.device = bench::OffscreenDeviceOrExit(kWidth, kHeight);
        s.pixels = bench::PatternedTexels(kQuadSize);
        s.texture = s.device->CreateTexture({kQuadSize, kQuadSize}, s.pixels.data()).Value();
        bench::ScatteredPositions positions;
        for (int q = 0; q < kQuads; ++q) {
            const float x = positions.Next(kWidth - kQuadSize), y = positions.Next(kHeight - kQuadSize);
            bench::AppendQuad(s.vertices, x, y, kQuadSize, kQuadSize);
        }
        s.device->SetTransforms(bench::ScreenTransforms(kWidth, kHeight));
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
