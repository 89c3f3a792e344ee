#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/vertex_batch.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <cstring>
#include <vector>

namespace vornak::test {
namespace {

using VertexBatchTest = GfxTest;

/// The four corners of quad `i`, all of its fields told apart from every other quad's.
std::vector<gpu::SpriteVertex> Corners(int i) {
    std::vector<gpu::SpriteVertex> corners;
    for (int corner = 0; corner < 4; ++corner) {
        const float f = static_cast<float>(i * 4 + corner);
        corners.push_back({f, f + 0.25f, static_cast<uint32_t>(i * 4 + corner), f + 0.5f, f + 0.75f, -f});
    }
    return corners;
}

/// Quad `i` added inline, as the sprite paths add theirs.
void Inline(int32_t texture, int i) {
    const std::vector<gpu::SpriteVertex> c = Corners(i);
    ASSERT_TRUE(VertexBatch_AddQuad(texture, c[0], c[1], c[2], c[3]));
}

/// Quad `i` through the general allocation.
void Allocated(int32_t texture, int i) {
    const std::vector<gpu::SpriteVertex> c = Corners(i);
    gpu::SpriteVertex* out = VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleList, texture, 6);
    ASSERT_NE(out, nullptr);
    const gpu::SpriteVertex order[] = {c[0], c[1], c[2], c[2], c[3], c[0]};
    std::memcpy(out, order, sizeof order);
}

using AddQuad = void (*)(int32_t, int);

/// Quads among everything that ends or keeps a batch: a texture change, a render state set
/// between quads, colour vertices, a strip (never merged), a batch filled to the last vertex
/// and one quad beyond. What reaches the device, with the render state each batch opened with.
struct Submitted {
    std::vector<RecordedBatch> batches;
    std::vector<uint32_t> blendSources;
};
Submitted Sequence(AddQuad add) {
    Submitted submitted;
    struct BlendSource final : VertexBatchObserver {
        void OnSubmit(const VertexBatchSubmission& s) override {
            sources->push_back(g_renderState.applied[kRsBlendSrc]);
            recorder->OnSubmit(s);
        }
        std::vector<uint32_t>* sources;
        BatchRecorder* recorder;
    };
    BatchRecorder recorder;
    BlendSource observer;
    observer.sources = &submitted.blendSources;
    observer.recorder = &recorder;
    VertexBatchObserver* previous = VertexBatch_SetObserver(&observer);
    int i = 0;
    add(1, i++);
    add(1, i++);
    add(2, i++);
    RenderState_SetState(kRsBlendSrc, 2);
    add(2, i++);
    add(2, i++);
    (void)VertexBatch_AllocColour(gpu::PrimitiveKind::TriangleList, -1, 3);
    add(2, i++);
    std::memset(VertexBatch_AllocSprite(gpu::PrimitiveKind::TriangleStrip, 2, 4), 0, 4 * kSpriteVertexSize);
    add(2, i++);
    RenderState_SetState(kRsBlendSrc, 5);
    for (int filled = 0; filled < kVertexBatchCapacity / 6 + 1; ++filled) {
        add(3, i++);
    }
    VertexBatch_Flush();
    VertexBatch_SetObserver(previous);
    submitted.batches = recorder.Batches();
    return submitted;
}

TEST_F(VertexBatchTest, InlineQuadsLandInTheBatchesAndDrawsOfTheGeneralAllocation) {
    const Submitted expected = Sequence(Allocated);
    ASSERT_EQ(expected.batches.size(), 9u);
    EXPECT_EQ(expected.batches[7].count(), kVertexBatchCapacity / 6 * 6) << "the filled batch";
    const Submitted actual = Sequence(Inline);
    ASSERT_EQ(actual.batches.size(), expected.batches.size());
    EXPECT_EQ(actual.blendSources, expected.blendSources);
    for (size_t b = 0; b < expected.batches.size(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(actual.batches[b].kind, expected.batches[b].kind);
        EXPECT_EQ(actual.batches[b].texture, expected.batches[b].texture);
        EXPECT_EQ(actual.batches[b].vertex_size, expected.batches[b].vertex_size);
        ASSERT_EQ(actual.batches[b].count(), expected.batches[b].count());
        if (expected.batches[b].vertex_size == kSpriteVertexSize) {
            EXPECT_EQ(std::memcmp(actual.batches[b].sprite.data(), expected.batches[b].sprite.data(),
                                  expected.batches[b].sprite.size() * sizeof(gpu::SpriteVertex)),
                      0);
        }
    }
}

} // namespace
} // namespace vornak::test
