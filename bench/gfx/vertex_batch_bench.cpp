// 10,000 textured 32x32 quads per frame into a 1280x720 offscreen target: through the engine's
// vertex batch (one reservation per quad, as sprite drawing does, with texture interpolation on as
// the other sprite benchmarks draw: linear filtering, source-alpha blending), against a
// hand-written OpenGL loop on a context of its own that fills one vertex buffer with the same quads
// each frame and draws it with the same filtering and blending. Both run on the process's default allocator,
// settled by a few frames of each before either is timed (see SettleAllocatorOnce), and each frame ends as
// a game frame does, the engine's with a present (the device draws a target's queued work only when it
// is shown, read or sampled) and both with a finish, so wall time per frame is what is reported. Target: the
// batch at least 0.8x the hand-written loop's frames per second.
#include "bench/gpu/plain_gl_quads.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/graphics_display.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vornak {
namespace {

using gpu::PrimitiveKind;
using gpu::SpriteVertex;

constexpr int kWidth = 1280, kHeight = 720, kQuads = 10000, kQuadSize = 32;
constexpr int kVerticesPerQuad = 6;

struct Scene {
    int32_t texture = -1;
    std::vector<uint8_t> pixels;
    std::vector<float> positions; ///< x, y of each quad's top-left corner
};

Scene& SharedScene() {
    static Scene scene = [] {
        Scene s;
        GR_SetDisplayMaximum(kWidth, kHeight);
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, kWidth, kHeight};
        config.interpolate = true;
        if (!GR_InitDisplay(config)) {
            std::fprintf(stderr, "No offscreen device\n");
            std::exit(1);
        }
        s.pixels.resize(kQuadSize * kQuadSize * 4);
        for (size_t i = 0; i < s.pixels.size(); ++i)
            s.pixels[i] = static_cast<uint8_t>(i * 7);
        s.texture = Texture_Create(kQuadSize, kQuadSize, s.pixels.data());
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

void EngineFrame(const Scene& s) {
    const float* p = s.positions.data();
    GR_Device()->Clear({0xFF000000});
    for (int q = 0; q < kQuads; ++q) {
        SpriteVertex* v = VertexBatch_AllocSprite(PrimitiveKind::TriangleList, s.texture, kVerticesPerQuad);
        WriteQuad(v, p[2 * q], p[2 * q + 1]);
    }
    VertexBatch_Flush();
    // As a game frame ends: the device draws what it queued for the back buffer when it is shown.
    (void)GR_Device()->Present();
    bench::FinishCurrentContext();
}

/// The hand-written loop with its vertex array, written afresh each frame as the batch's is.
class PlainSide {
  public:
    PlainSide(benchmark::State& state, const Scene& s)
        : m_scene(s),
          m_plain(bench::PlainGlQuads::Make(state, kWidth, kHeight, kQuadSize, s.pixels.data(), true)),
          m_buffer(static_cast<size_t>(kQuads) * kVerticesPerQuad) {}
    bool Ok() const { return m_plain != nullptr; }
    void Frame() {
        const float* p = m_scene.positions.data();
        for (int q = 0; q < kQuads; ++q)
            WriteQuad(&m_buffer[static_cast<size_t>(q) * kVerticesPerQuad], p[2 * q], p[2 * q + 1]);
        // Whole quads per draw under the batch's vertex limit.
        constexpr size_t kChunk = gpu::kMaxBatchVertices / kVerticesPerQuad * kVerticesPerQuad;
        m_plain->DrawFrame(m_buffer, kChunk);
    }

  private:
    const Scene& m_scene;
    std::unique_ptr<bench::PlainGlQuads> m_plain;
    std::vector<SpriteVertex> m_buffer;
};

void Settle(benchmark::State& state, const Scene& s) {
    bench::SettleAllocatorOnce([&s] { EngineFrame(s); },
                               [&](int frames) {
                                   PlainSide plain(state, s);
                                   for (int frame = 0; plain.Ok() && frame < frames; ++frame)
                                       plain.Frame();
                               });
}

void BM_VertexBatchQuads(benchmark::State& state) {
    const Scene& s = SharedScene();
    Settle(state, s);
    for (auto _ : state)
        EngineFrame(s);
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_VertexBatchQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HandWrittenGlQuads(benchmark::State& state) {
    const Scene& s = SharedScene();
    Settle(state, s);
    PlainSide plain(state, s);
    if (!plain.Ok()) return;
    for (auto _ : state)
        plain.Frame();
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(BM_HandWrittenGlQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace vornak
