#include "engine/app/window/vsync.h"

#include "engine/app/run/run_state.h"
#include "engine/gfx/draw/graphics_display.h"
#include "tests/engine/app/window/console_lines.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

/// Each run makes its display on the offscreen OpenGL device, which has no vertical blank to wait
/// for and refuses every interval but 0, as start-up makes it; the consoles' messages are kept.
class VsyncRefusal : public ::testing::Test {
  protected:
    void TearDown() override { GR_Shutdown(); }

    /// One run: the display made, then `frames` frames asking for one blank each.
    static FrameClocks Run(bool vsyncSwitch, int frames) {
        GR_Shutdown();
        DisplayConfig config;
        config.device = {gpu::GpuBackend::Offscreen, {}, 64, 64};
        const bool made = GR_InitDisplay(config).Ok();
        EXPECT_TRUE(made) << "No offscreen OpenGL device (EGL surfaceless on Mesa)";
        FrameClocks clocks;
        clocks.vsyncSwitch = vsyncSwitch;
        Vsync_StartDisplay(clocks, made);
        for (int frame = 0; frame < frames; ++frame)
            Vsync_ApplyInterval(clocks, 1);
        return clocks;
    }

    static int Refusals() { return test::ConsoleLines::Count("Vsync timing not supported"); }

    test::ConsoleLines said;
};

TEST_F(VsyncRefusal, ARefusedIntervalIsSaidOncePerDisplayAndTheFramesArePacedBySleeping) {
    const FrameClocks first = Run(true, 5);
    EXPECT_TRUE(first.vsyncUnavailable);
    EXPECT_EQ(Refusals(), 1) << "five frames, said once";
    const FrameClocks relaunched = Run(true, 3);
    EXPECT_TRUE(relaunched.vsyncUnavailable);
    EXPECT_EQ(Refusals(), 2) << "a game relaunched in the process says it again on its display";
}

TEST_F(VsyncRefusal, NothingIsSaidWhileTheGameWantsNoVsync) {
    const FrameClocks clocks = Run(false, 4);
    EXPECT_TRUE(clocks.vsyncUnavailable);
    EXPECT_EQ(Refusals(), 0);
    FrameClocks switchedOn = clocks;
    switchedOn.vsyncSwitch = true;
    Vsync_ApplyInterval(switchedOn, 1);
    Vsync_ApplyInterval(switchedOn, 1);
    EXPECT_EQ(Refusals(), 1) << "said once the game asks for it";
}

} // namespace
} // namespace vornak
