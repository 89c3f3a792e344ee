/*
 * Checks the engine's copy of the render and sampler states against the values last applied. A set
 * value counts as pending while it differs from the applied one, and opening a vertex batch
 * applies what is pending. The tests change states directly, through the push and pop stack or
 * through the legacy GR_ setters, then compare wanted with applied values. The states are global,
 * so order matters: applied values are read before and after a batch is opened, and marked device
 * groups before and after the flush.
 */
#include "engine/core/report/console.h"
#include "engine/gfx/device/device_state_block.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/render_state.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <filesystem>

namespace vornak::test {
namespace {

using RenderStateTest = GfxTest;

/// Captures what the debug console prints while it is alive.
class DebugOutputCapture {
  public:
    // GoogleTest allows one stdout capture at a time, so two of these objects must not be alive
    // together.
    DebugOutputCapture() : m_path(std::filesystem::temp_directory_path() / "gfx_render_state_debug.log") {
        Console_SetDebugOutputFile(m_path.string());
        ::testing::internal::CaptureStdout();
    }
    ~DebugOutputCapture() {
        // A capture must be ended exactly once. Take() may have done it already; if it did not,
        // ending it here keeps later output from being swallowed.
        if (!m_taken) ::testing::internal::GetCapturedStdout();
        Console_SetDebugOutputFile("");
        std::filesystem::remove(m_path);
    }
    // Ends the capture as it reads it, so call it once per object; whatever is printed afterwards
    // goes to the real stdout.
    std::string Take() {
        m_taken = true;
        return ::testing::internal::GetCapturedStdout();
    }

  private:
    std::filesystem::path m_path;
    bool m_taken = false;
};

// Starts a batch of three untextured vertices, which is the step that applies pending states.
// ASSERT_NE returns from this helper alone, so a failed allocation marks the test as failed but
// does not stop it.
void OpenBatch() {
    ASSERT_NE(VertexBatch_AllocColour(gpu::PrimitiveKind::TriangleList, -1, 3), nullptr);
}

TEST_F(RenderStateTest, ValueSetBackBeforeTheNextDrawLeavesNothingPending) {
    OpenBatch();
    VertexBatch_Flush();
    ASSERT_FALSE(RenderState_HasPending());
    // The applied value is 1 here, so 0 makes a difference and going back to 1 removes it without
    // any draw in between.
    RenderState_SetState(kRsBlendEnable, 0);
    EXPECT_TRUE(RenderState_HasPending());
    RenderState_SetState(kRsBlendEnable, 1);
    EXPECT_FALSE(RenderState_HasPending());
    // The last stage has its pending bits past the first 64, so a check that looked at one 64-bit
    // word would miss this change.
    RenderState_SetSamplerState(7, kSamplerAddressV, 0);
    EXPECT_TRUE(RenderState_HasPending()) << "sampler bits above 64 count";
    RenderState_SetSamplerState(7, kSamplerAddressV, 1);
    EXPECT_FALSE(RenderState_HasPending());
}

TEST_F(RenderStateTest, ResetHandsEveryStateToTheDeviceAtTheFirstDraw) {
    RenderState_Reset();
    EXPECT_TRUE(RenderState_HasPending());
    EXPECT_EQ(RenderState_Get(kRsBlendDest), 6u);
    EXPECT_EQ(RenderState_GetSamplerState(3, kSamplerMaxAniso), 16u);
    OpenBatch();
    // Two steps are told apart here: opening the batch empties the pending set but marks device
    // groups, and the flush then clears those marks.
    EXPECT_FALSE(RenderState_HasPending());
    EXPECT_NE(DeviceState_MarkedGroups(), 0u) << "the groups wait for the draw";
    for (int stage = 0; stage < kSamplerStages; ++stage)
        for (int which = 0; which < kSamplerEntries; ++which)
            EXPECT_EQ(RenderState_GetAppliedSamplerState(stage, which), kSamplerStateDefaults[which]);
    VertexBatch_Flush();
    EXPECT_EQ(DeviceState_MarkedGroups(), 0u);
}

// Each index lies just outside its range: states end at 35, stages at 7 and sampler entries at 9.
TEST_F(RenderStateTest, ReadsOutOfRangeAreZero) {
    EXPECT_EQ(RenderState_Get(36), 0u);
    EXPECT_EQ(RenderState_Get(-1), 0u);
    EXPECT_EQ(RenderState_GetSamplerState(8, 0), 0u);
    EXPECT_EQ(RenderState_GetSamplerState(0, 10), 0u);
    EXPECT_EQ(RenderState_GetAppliedSamplerState(0, 10), 0u);
}

TEST_F(RenderStateTest, ThirtyTwoPushesFitAndTheThirtyThirdIsRefused) {
    DebugOutputCapture capture;
    // Push number i saves the value i, so the saved values run from 1 to 32 and push 33 stores
    // nothing.
    for (uint32_t i = 1; i <= 33; ++i) {
        RenderState_SetState(kRsAlphaRef, i);
        RenderState_Push();
    }
    // The exact match also proves that the first 32 pushes printed nothing.
    EXPECT_EQ(capture.Take(), "GPU state stack has run out of space\n");
    RenderState_SetState(kRsAlphaRef, 99);
    // The first pop replaces 99 with 32, the last value that fitted. The 31 pops after it walk
    // down to the value 1 of the first push.
    RenderState_Pop();
    EXPECT_EQ(RenderState_Get(kRsAlphaRef), 32u);
    for (int i = 0; i < 31; ++i)
        RenderState_Pop();
    EXPECT_EQ(RenderState_Get(kRsAlphaRef), 1u);
}

TEST_F(RenderStateTest, PopOnAnEmptyStackRestoresTheFirstEntry) {
    // The value 0 is saved in the first entry and stays there after the matching pop. The extra
    // pop reads that entry again, so the filter goes from 1 back to 0 although the stack is empty.
    RenderState_SetSamplerState(2, kSamplerMinFilter, 0);
    RenderState_Push();
    RenderState_Pop();
    RenderState_SetSamplerState(2, kSamplerMinFilter, 1);
    DebugOutputCapture capture;
    RenderState_Pop();
    EXPECT_EQ(capture.Take(), "Attempting to drop below bottom of GPU state stack\n");
    EXPECT_EQ(RenderState_GetSamplerState(2, kSamplerMinFilter), 0u);
}

TEST_F(RenderStateTest, PushAndPopBalanceAcrossNestedChanges) {
    RenderState_Push();
    RenderState_SetState(kRsBlendSrc, 2);
    RenderState_Push();
    RenderState_SetState(kRsBlendSrc, 3);
    RenderState_SetSamplerState(0, kSamplerAddressU, 0);
    // One pop brings back render and sampler states together: the blend source returns to 2 and
    // the address mode to 1.
    RenderState_Pop();
    EXPECT_EQ(RenderState_Get(kRsBlendSrc), 2u);
    EXPECT_EQ(RenderState_GetSamplerState(0, kSamplerAddressU), 1u);
    RenderState_Pop();
    EXPECT_EQ(RenderState_Get(kRsBlendSrc), 5u);
    EXPECT_EQ(g_renderState.depth, 0);
    EXPECT_FALSE(RenderState_HasPending()) << "back at the applied values";
}

TEST_F(RenderStateTest, TextureRepeatReachesEveryStageAtTheNextDraw) {
    GR_SetTextureRepeat(true);
    for (int stage = 0; stage < kSamplerStages; ++stage) {
        EXPECT_EQ(RenderState_GetSamplerState(stage, kSamplerAddressU), 0u);
        EXPECT_EQ(RenderState_GetSamplerState(stage, kSamplerAddressV), 0u);
        // The wanted value is already 0 while the applied one is still 1, since no batch has been
        // opened since the change.
        EXPECT_EQ(RenderState_GetAppliedSamplerState(stage, kSamplerAddressU), 1u);
    }
    OpenBatch();
    for (int stage = 0; stage < kSamplerStages; ++stage)
        EXPECT_EQ(RenderState_GetAppliedSamplerState(stage, kSamplerAddressV), 0u);
}

TEST_F(RenderStateTest, DumpWritesStatesOneToThirtyFive) {
    RenderState_SetState(35, 9);
    // State n lands at index n - 1, because state 0 is not written: state 6 is out[5] and state 35
    // is out[34].
    uint32_t out[35] = {};
    EXPECT_EQ(RenderState_Dump(out), 35);
    EXPECT_EQ(out[0], RenderState_Get(1));
    EXPECT_EQ(out[5], 5u) << "state 6, the blend source";
    EXPECT_EQ(out[34], 9u);
}

TEST_F(RenderStateTest, LegacyBlendModesSetColourAndAlphaFactors) {
    struct Case {
        int mode;
        uint32_t src, dest;
    };
    // Modes 7 and 0 both end up with the pair 5 and 6. Mode 0 comes last, after other pairs have
    // been set, so it has to write the factors itself.
    for (Case c : {Case{1, 5, 2}, Case{2, 5, 4}, Case{3, 1, 4}, Case{7, 5, 6}, Case{0, 5, 6}}) {
        GR_SetBlendMode(c.mode);
        EXPECT_EQ(RenderState_Get(kRsBlendSrc), c.src) << c.mode;
        EXPECT_EQ(RenderState_Get(kRsBlendDest), c.dest) << c.mode;
        EXPECT_EQ(RenderState_Get(kRsBlendSrcAlpha), c.src) << c.mode;
        EXPECT_EQ(RenderState_Get(kRsBlendDestAlpha), c.dest) << c.mode;
    }
}

TEST_F(RenderStateTest, InterpolationSwitchesEveryStageFilter) {
    GR_SetInterpolation(false);
    EXPECT_FALSE(GR_GetInterpolation());
    for (int stage = 0; stage < kSamplerStages; ++stage) {
        EXPECT_EQ(RenderState_GetSamplerState(stage, kSamplerMagFilter), 0u);
        EXPECT_EQ(RenderState_GetSamplerState(stage, kSamplerMinFilter), 0u);
    }
    GR_SetInterpolation(true);
    EXPECT_TRUE(GR_GetInterpolation());
    EXPECT_EQ(RenderState_GetSamplerState(5, kSamplerMinFilter), 1u);
}

TEST_F(RenderStateTest, LegacyFogTakesSixteenBitDistances) {
    // Distances are cut to 16 bits and then stored as the bits of a float: 70000 - 65536 = 4464.
    // The colour keeps its byte order and gains a full alpha byte.
    GR_SetLegacyFog(true, 0x123456, 70000, 300);
    EXPECT_EQ(RenderState_Get(kRsFogEnable), 1u);
    EXPECT_EQ(RenderState_Get(kRsFogColour), 0xFF123456u);
    EXPECT_EQ(std::bit_cast<float>(RenderState_Get(kRsFogStart)), 4464.0f) << "70000 wraps in 16 bits";
    EXPECT_EQ(std::bit_cast<float>(RenderState_Get(kRsFogEnd)), 300.0f);
    GR_SetLegacyFog(false, 0, 0, 1);
    EXPECT_EQ(RenderState_Get(kRsFogEnable), 0u);
}

TEST_F(RenderStateTest, DepthTestNeedsTheDepthBuffer) {
    // Ignored while the depth buffer is off; the same call takes effect once the buffer is on.
    GR_SetDepthTest(true);
    EXPECT_EQ(RenderState_Get(kRsDepthTest), 0u);
    GR_SetDepthBufferOn(true);
    GR_SetDepthTest(true);
    EXPECT_EQ(RenderState_Get(kRsDepthTest), 1u);
    GR_SetDepthTest(false);
    EXPECT_EQ(RenderState_Get(kRsDepthTest), 0u);
    // The setting is global, so it is switched off again before the test ends.
    GR_SetDepthBufferOn(false);
}

} // namespace
} // namespace vornak::test
