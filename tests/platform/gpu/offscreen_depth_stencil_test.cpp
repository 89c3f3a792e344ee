/*
 * Checks that a depth and stencil buffer given to a render target by the first draw that needs it
 * leaves the same pixels as one that was there beforehand. The table test runs a sequence of
 * clears and draws on two targets, one of them forced to have its buffer early through
 * MakeBufferNow, and compares what is read back. The other tests ask HasDepthStencil about a
 * target whose draws never test, one made without depth, and the back buffer. The depth and
 * stencil state belongs to the device and not to a target, so it is set back to the default
 * between runs.
 */
#include "offscreen_fixture.h"

#include <functional>

namespace vornak::gpu::testing {
namespace {

constexpr int kDepthSide = 16;
constexpr PackedColour kFillBlack = Pack(0, 0, 0, 255), kFillRed = Pack(255, 0, 0, 255),
                       kFillGreen = Pack(0, 255, 0, 255), kFillBlue = Pack(0, 0, 255, 255);
constexpr Rgba kSeenBlack{0, 0, 0, 255}, kSeenRed{255, 0, 0, 255}, kSeenGreen{0, 255, 0, 255},
    kSeenBlue{0, 0, 255, 255};

DepthStencilState DepthTest(CompareFunc func, bool write = true) {
    DepthStencilState state;
    state.depth_test = true;
    state.depth_func = func;
    state.depth_write = write;
    return state;
}

DepthStencilState StencilTest(CompareFunc func, uint8_t ref, StencilOp pass = StencilOp::Keep) {
    DepthStencilState state;
    state.stencil_test = true;
    state.stencil_func = func;
    state.stencil_ref = ref;
    state.stencil_pass = pass;
    return state;
}

/// A target's depth and stencil buffer comes with the first draw that tests either.
class OffscreenDepthStencil : public OffscreenGpuTest {
  public:
    using OffscreenGpuTest::device;

    // The last flag asks for a target that may have a depth and stencil buffer. With false the
    // target gets none, even when a draw tests depth.
    TextureHandle MakeTarget(bool depth = true) {
        return MakeTexture({kDepthSide, kDepthSide, TextureFormat::Rgba8, true, depth});
    }

    void Use(TextureHandle target) {
        ASSERT_TRUE(device().SetRenderTarget(target).Ok());
        device().SetTransforms(PixelTransforms(kDepthSide, kDepthSide));
    }

    /// The whole target at depth (z + 1) / 2.
    void Fill(PackedColour colour, float z = 0.0f) {
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, kDepthSide, kDepthSide, colour, z));
    }

    void Clear(float depth, uint8_t stencil, uint32_t planes = kClearAll) {
        device().Clear({kFillBlack, depth, stencil, planes});
    }

    /// Gives the target its buffer before anything is drawn, as every target had it from the start
    /// before: a test that never passes changes no pixel.
    void MakeBufferNow(TextureHandle target) {
        Use(target);
        // Never lets no pixel through, so this draw makes the buffer without leaving any red. The
        // state is put back afterwards, or the clears and draws of the case that follows would
        // begin under a test nothing passes.
        device().SetDepthStencil(DepthTest(CompareFunc::Never));
        Fill(kFillRed);
        device().SetDepthStencil({});
    }
};

struct DepthCase {
    const char* name;
    std::function<void(OffscreenDepthStencil&)> draw;
    Rgba expected;
};

TEST_F(OffscreenDepthStencil, AMadeLaterBufferGivesThePixelsOfOneMadeWithItsTarget) {
    using T = OffscreenDepthStencil;
    const DepthCase cases[] = {
        {"the nearer drawing stays",
         [](T& t) {
             t.Clear(1.0f, 0);
             t.device().SetDepthStencil(DepthTest(CompareFunc::Less));
             // The green is at depth (0 + 1) / 2 = 0.5, under the cleared 1, and is written. The
             // blue at 0.75 is not less than 0.5, so it is dropped.
             t.Fill(kFillGreen, 0.0f);
             t.Fill(kFillBlue, 0.5f);
         },
         kSeenGreen},
        {"the depth of a clear waiting for the first draw",
         [](T& t) {
             t.Clear(0.5f, 0);
             t.device().SetDepthStencil(DepthTest(CompareFunc::Less));
             // Depth 0.6 is not less than the cleared 0.5, so the black stays. A buffer that came
             // later without the waiting clear's depth could let the green through.
             t.Fill(kFillGreen, 0.2f);
         },
         kSeenBlack},
        {"a depth-only clear after drawing without depth",
         [](T& t) {
             t.Clear(1.0f, 0);
             t.Fill(kFillRed);
             // The red before this is drawn without a test, so the depth clear arrives while the
             // target may have no buffer yet. Its 0.25 has to be remembered: the green at 0.5 then
             // fails LessEqual.
             t.Clear(0.25f, 0, kClearDepth);
             t.device().SetDepthStencil(DepthTest(CompareFunc::LessEqual));
             t.Fill(kFillGreen, 0.0f);
         },
         kSeenRed},
        {"a test without writes, then one with",
         [](T& t) {
             t.Clear(1.0f, 0);
             t.device().SetDepthStencil(DepthTest(CompareFunc::Less, false));
             // The green passes at 0.75 but writes no depth, so the blue at 0.9 is still compared
             // with the cleared 1 and passes. Had 0.75 been stored, the blue would fail.
             t.Fill(kFillGreen, 0.5f);
             t.device().SetDepthStencil(DepthTest(CompareFunc::Less));
             t.Fill(kFillBlue, 0.8f);
         },
         kSeenBlue},
        {"drawing without the test writes no depth",
         [](T& t) {
             t.Clear(1.0f, 0);
             // The red lies at depth 0.05. With the test off that depth is not stored, so the
             // green at 0.75 meets the cleared 1 and wins.
             t.Fill(kFillRed, -0.9f);
             t.device().SetDepthStencil(DepthTest(CompareFunc::Less));
             t.Fill(kFillGreen, 0.5f);
         },
         kSeenGreen},
        {"greater against a clear to 0",
         [](T& t) {
             t.Clear(0.0f, 0);
             t.device().SetDepthStencil(DepthTest(CompareFunc::Greater));
             t.Fill(kFillGreen, -0.5f);
         },
         kSeenGreen},
        {"the stencil of a clear waiting for the first draw",
         [](T& t) {
             t.Clear(1.0f, 3);
             t.device().SetDepthStencil(StencilTest(CompareFunc::Equal, 3));
             t.Fill(kFillGreen);
         },
         kSeenGreen},
        {"a stencil-only clear after a whole one",
         [](T& t) {
             t.Clear(1.0f, 0);
             // Replaces only the stencil, 0 by 5, so NotEqual 5 fails everywhere and the black of
             // the first clear is left.
             t.Clear(1.0f, 5, kClearStencil);
             t.device().SetDepthStencil(StencilTest(CompareFunc::NotEqual, 5));
             t.Fill(kFillGreen);
         },
         kSeenBlack},
        {"a stencil written, then tested",
         [](T& t) {
             t.Clear(1.0f, 0);
             t.device().SetDepthStencil(StencilTest(CompareFunc::Always, 2, StencilOp::Replace));
             t.Fill(kFillRed);
             t.device().SetDepthStencil(StencilTest(CompareFunc::Equal, 2));
             t.Fill(kFillGreen);
         },
         kSeenGreen},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TextureHandle made_first = MakeTarget();
        MakeBufferNow(made_first);
        ASSERT_TRUE(device().HasDepthStencil(made_first));
        c.draw(*this);
        const std::vector<Rgba> expected = ReadTarget(device(), kDepthSide, kDepthSide);
        device().SetDepthStencil({});

        const TextureHandle made_later = MakeTarget();
        Use(made_later);
        c.draw(*this);
        // Holds because at least one draw in each case tests depth or stencil.
        EXPECT_TRUE(device().HasDepthStencil(made_later));
        EXPECT_EQ(ReadPixel(device(), 4, 4), c.expected);
        EXPECT_EQ(ReadTarget(device(), kDepthSide, kDepthSide), expected);
        device().SetDepthStencil({});
    }
}

TEST_F(OffscreenDepthStencil, ATargetNeverDrawnWithDepthOrStencilTestsHasNoBuffer) {
    const TextureHandle target = MakeTarget();
    Use(target);
    Clear(0.5f, 1);
    Fill(kFillRed, -0.5f);
    // These clears carry depth and stencil values, but with no draw testing them they are no
    // reason to make a buffer.
    Clear(0.25f, 2, kClearDepth | kClearStencil);
    // Writes without the test change no depth, so they need no buffer.
    device().SetDepthStencil({.depth_test = false, .depth_write = true});
    Fill(kFillGreen);
    EXPECT_EQ(ReadPixel(device(), 4, 4), kSeenGreen);
    EXPECT_FALSE(device().HasDepthStencil(target));
}

TEST_F(OffscreenDepthStencil, ATargetMadeWithoutDepthGetsNoBufferAndPassesEveryTest) {
    const TextureHandle target = MakeTarget(false);
    Use(target);
    Clear(1.0f, 0);
    device().SetDepthStencil(DepthTest(CompareFunc::Less));
    // With no buffer to compare against, the later blue at 0.75 covers the green at 0.5, the
    // opposite of the first case in the table above.
    Fill(kFillGreen, 0.0f);
    Fill(kFillBlue, 0.5f);
    EXPECT_EQ(ReadPixel(device(), 4, 4), kSeenBlue);
    EXPECT_FALSE(device().HasDepthStencil(target));
}

TEST_F(OffscreenDepthStencil, TheBackBufferGetsItsBufferFromTheFirstDrawThatTestsDepth) {
    ASSERT_TRUE(device().SetRenderTarget({}).Ok());
    device().Clear({kFillBlack, 0.5f, 0, kClearAll});
    device().SetDepthStencil(DepthTest(CompareFunc::Less));
    // Two squares side by side against a cleared depth of 0.5: the green at 0.6 fails and leaves
    // black, the blue at 0.4 passes.
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, kFillGreen, 0.2f));
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(8, 0, 16, 8, kFillBlue, -0.2f));
    EXPECT_TRUE(device().HasDepthStencil({}));
    EXPECT_EQ(ReadPixel(device(), 4, 4), kSeenBlack);
    EXPECT_EQ(ReadPixel(device(), 12, 4), kSeenBlue);
}

} // namespace
} // namespace vornak::gpu::testing
