// 10,000 textured 32x32 quads per frame into a 1280x720 offscreen back buffer: through the
// engine's vertex batch (one reservation per quad, as sprite drawing does), against a hand-written
// loop that fills one vertex buffer with the same quads and hands it to the device directly.
// Each frame ends with a one-pixel read-back so the GPU work is counted.
#include "engine/gfx/graphics_device.h"
#include "engine/gfx/graphics_display.h"
#include "engine/gfx/texture_table.h"
#include "engine/gfx/vertex_batch.h"
#include "engine/gfx/view_projection.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <vector>

namespace vornak {
namespace {

using gpu::PrimitiveKind;
using gpu::SpriteVertex;

constexpr int kWidth = 1280, kHeight = 720, kQuads = 10000, kQuadSize = 32;
constexpr int kVerticesPerQuad = 6;

struct Scene {
    int32_t texture = -1;
    std::vector<float> positions; ///< x, y of each quad's top-left corner
};

Scene& SharedScene() {
    static Scene scene = [] {
        Scene s;
        // llvmpipe mallocs and frees large vertex buffers on every draw. With glibc's adaptive
        // thresholds those become fresh, page-faulting memory or not depending on which large
        // blocks the process freed before (the baseline frees one, the batch does not); fixed
        // thresholds that keep such blocks in the heap give both runs the same allocator.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 128 << 20);
        GR_SetDisplayMaximum(kWidth, kHeight);
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, kWidth, kHeight};
        if (!GR_InitDisplay(config)) {
            std::fprintf(stderr, "No offscreen device\n");
            std::exit(1);
        }
        std::vector<uint8_t> pixels(kQuadSize * kQuadSize * 4);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<uint8_t>(i * 7);
        s.texture = Texture_Create(kQuadSize, kQuadSize, pixels.data());
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
        };
        for (int q = 0; q < kQuads; ++q) {
            s.positions.push_back(next(kWidth - kQuadSize));
            s.positions.push_back(next(kHeight - kQuadSize));
        }
        return s;
    }();
    return scene;
}

inline void WriteQuad(SpriteVertex* v, float x, float y) {
    const float r = x + kQuadSize, b = y + kQuadSize;
    const gpu::PackedColour c = 0xFFFFFFFF;
    v[0] = {0, 0, c, x, y, 0};
    v[1] = {1, 0, c, r, y, 0};
    v[2] = {0, 1, c, x, b, 0};
    v[3] = {1, 0, c, r, y, 0};
    v[4] = {1, 1, c, r, b, 0};
    v[5] = {0, 1, c, x, b, 0};
}

void EndFrame(gpu::GpuDevice& device) {
    uint8_t pixel[4];
    (void)device.ReadPixels({0, 0, 1, 1}, pixel);
    benchmark::DoNotOptimize(pixel);
}

void BM_VertexBatchQuads(benchmark::State& state) {
    Scene& s = SharedScene();
    gpu::GpuDevice& device = *GR_Device();
    const float* p = s.positions.data();
    for (auto _ : state) {
        device.Clear({0xFF000000});
        for (int q = 0; q < kQuads; ++q) {
            SpriteVertex* v =
                VertexBatch_AllocSprite(PrimitiveKind::TriangleList, s.texture, kVerticesPerQuad);
            WriteQuad(v, p[2 * q], p[2 * q + 1]);
        }
        VertexBatch_Flush();
        EndFrame(device);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_VertexBatchQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HandFilledBufferQuads(benchmark::State& state) {
    Scene& s = SharedScene();
    gpu::GpuDevice& device = *GR_Device();
    const gpu::TextureHandle texture = Texture_Get(s.texture)->handle;
    const float* p = s.positions.data();
    std::vector<SpriteVertex> buffer(static_cast<size_t>(kQuads) * kVerticesPerQuad);
    // Whole quads per draw under the device's vertex limit.
    constexpr size_t kChunk = gpu::kMaxBatchVertices / kVerticesPerQuad * kVerticesPerQuad;
    for (auto _ : state) {
        device.Clear({0xFF000000});
        for (int q = 0; q < kQuads; ++q)
            WriteQuad(&buffer[static_cast<size_t>(q) * kVerticesPerQuad], p[2 * q], p[2 * q + 1]);
        for (size_t first = 0; first < buffer.size(); first += kChunk) {
            const size_t count = std::min(kChunk, buffer.size() - first);
            (void)device.Draw(PrimitiveKind::TriangleList, std::span(buffer.data() + first, count), texture);
        }
        EndFrame(device);
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_HandFilledBufferQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vornak
