// 10,000 sprite frames per frame, none culled: through Sprite_DrawFrame (cull test, frame pick,
// placement and tint per call; frame 0 each time, so both sides use one texture), against
// reserving the same quads in the vertex batch with their vertices already worked out. The null
// device drops the batches, so only the CPU work is measured. No target is filed for it: it
// shows what the per-sprite work costs over writing finished quads.
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_draw.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace vornak {
namespace {

using gpu::PrimitiveKind;
using gpu::SpriteVertex;

constexpr int kWidth = 1280, kHeight = 720, kSprites = 10000, kSize = 32, kFrames = 4;

struct Scene {
    std::unique_ptr<CSprite> sprite;
    std::vector<float> positions;    ///< x, y of each sprite
    std::vector<SpriteVertex> quads; ///< the direct form: 6 vertices per sprite
};

/// Counts the vertices the batch submits.
struct VertexCounter final : VertexBatchObserver {
    size_t vertices = 0;
    void OnSubmit(const VertexBatchSubmission& submission) override {
        vertices += submission.sprite_vertices().size();
    }
};

/// Both sides must draw every quad: a culled sprite would make the engine's side look cheaper.
void CheckNothingCulled(const Scene& s) {
    VertexCounter counter;
    VertexBatchObserver* previous = VertexBatch_SetObserver(&counter);
    for (int i = 0; i < kSprites; ++i)
        Sprite_DrawFrame(*s.sprite, 0, s.positions[2 * i], s.positions[2 * i + 1], 1, 1, 0, 0xFFFFFF, 1);
    VertexBatch_Flush();
    VertexBatch_SetObserver(previous);
    if (counter.vertices != s.quads.size()) {
        std::fprintf(stderr, "Only %zu of %zu vertices drawn\n", counter.vertices, s.quads.size());
        std::exit(1);
    }
}

Scene& SharedScene() {
    static Scene scene = [] {
        Scene s;
        GR_SetDisplayMaximum(kWidth, kHeight);
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Null, {}, kWidth, kHeight};
        if (!GR_InitDisplay(config)) {
            std::fprintf(stderr, "No null device\n");
            std::exit(1);
        }
        s.sprite = std::make_unique<CSprite>();
        RgbaImage strip{kSize * kFrames, kSize, std::vector<uint8_t>(kSize * kFrames * kSize * 4, 255)};
        s.sprite->SetFromStrip(strip, kFrames, false, true, false, false, kSize / 2, kSize / 2);
        unsigned seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<float>((seed >> 8) % static_cast<unsigned>(range));
        };
        for (int i = 0; i < kSprites; ++i) {
            const float x = next(kWidth), y = next(kHeight);
            s.positions.push_back(x);
            s.positions.push_back(y);
            const float l = x - kSize / 2, t = y - kSize / 2, r = l + kSize, b = t + kSize;
            const gpu::PackedColour c = 0xFFFFFFFF;
            s.quads.insert(s.quads.end(), {{0, 0, c, l, t, 0},
                                           {1, 0, c, r, t, 0},
                                           {1, 1, c, r, b, 0},
                                           {1, 1, c, r, b, 0},
                                           {0, 1, c, l, b, 0},
                                           {0, 0, c, l, t, 0}});
        }
        CheckNothingCulled(s);
        return s;
    }();
    return scene;
}

void BM_SpriteDrawFrame(benchmark::State& state) {
    Scene& s = SharedScene();
    const float* p = s.positions.data();
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i)
            Sprite_DrawFrame(*s.sprite, 0, p[2 * i], p[2 * i + 1], 1, 1, 0, 0xFFFFFF, 1);
        VertexBatch_Flush();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_SpriteDrawFrame)->Unit(benchmark::kMicrosecond);

void BM_PrecomputedQuads(benchmark::State& state) {
    Scene& s = SharedScene();
    const int32_t texture = s.sprite->entries[0].texture;
    for (auto _ : state) {
        for (int i = 0; i < kSprites; ++i) {
            SpriteVertex* v = VertexBatch_AllocSprite(PrimitiveKind::TriangleList, texture, 6);
            std::copy_n(&s.quads[static_cast<size_t>(i) * 6], 6, v);
        }
        VertexBatch_Flush();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_PrecomputedQuads)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vornak
