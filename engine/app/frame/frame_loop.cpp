/*
 * Drives one frame after another: picks the rate, waits out the slot, does the frame's work and
 * then acts on a pending room code. The calls share the FrameClocks from Run_Clocks, so what one
 * frame leaves there, such as the vsync interval or the unchanged mark, decides how the next one
 * waits. A change of room, a restart or the end is asked for by setting the room code, and
 * Run_ApplyRoomCode takes it up once the step and the present are over.
 */
#include "engine/app/frame/frame_loop.h"

#include <algorithm>

#include "engine/app/frame/compiler_memory.h"
#include "engine/app/frame/frame_pacing.h"
#include "engine/app/frame/frame_stats.h"
#include "engine/app/frame/frame_timer.h"
#include "engine/app/frame/room_entry.h"
#include "engine/app/frame/runner_world.h"
#include "engine/app/frame/screenshot.h"
#include "engine/app/frame/screenshot_trigger.h"
#include "engine/app/frame/shell.h"
#include "engine/app/frame/step.h"
#include "engine/app/frame/unpaced_run.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/window/back_buffer_size.h"
#include "engine/app/window/main_window.h"
#include "engine/app/window/vsync.h"
#include "engine/app/window/window_operations.h"
#include "engine/audio/audio_system.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/timing/timing.h"
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/draw/frame_change.h"
#include "engine/gfx/draw/graphics_display.h"
#include "engine/gfx/draw/timing_bars.h"
#include "engine/input/gamepad.h"
#include "engine/input/virtual_keys_draw.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/profiler/profiler.h"

namespace vornak {
namespace {

/// The debug overlay's timing bar of the wait for the frame's slot.
constexpr uint32_t kBarTimingWait = 0xff804040;

struct FrameRate {
    int32_t rate = 60;
    bool exact = true;
    bool noSleep = false;
};

// In version-2 mode the timer is ticked here, before the wait. Its rate is cut to a whole number,
// so 59.94 runs as 59; without one the rate stays 60, which an unpaced run still uses, and noSleep
// drops the sleep.
FrameRate ChooseFrameRate() {
    FrameRate chosen;
    if (Run_State().version2) {
        FrameTimer_Tick();
        if (FrameTimer_State().rate > 0.0) {
            chosen.rate = static_cast<int32_t>(FrameTimer_GetFPS());
        } else {
            chosen.exact = false;
            chosen.noSleep = true;
        }
        return chosen;
    }
    if (int32_t* speed = Runner_World().CurrentRoomSpeed()) {
        // Corrects the room's own speed through the pointer, so later readers see 1 as well and
        // the pacing has no zero to divide by.
        if (*speed <= 0) *speed = 1;
        chosen.rate = *speed;
    }
    return chosen;
}

void CountFrame(FrameClocks& clocks, int64_t now) {
    clocks.previousFrameTime = now;
    if (now < clocks.secondStart) clocks.secondStart = now;
    // Compares whole clock seconds, not the time passed: from 1900000 to 2050000 a new second
    // begins after only 150000 microseconds. The frame at hand is counted after the reset, so it
    // belongs to the new second.
    if (now / kMicrosecondsPerSecond > clocks.secondStart / kMicrosecondsPerSecond) {
        clocks.fps = clocks.frameCount;
        clocks.secondStart = now;
        clocks.frameCount = 0;
    }
    ++clocks.frameCount;
}

// Counts down one a frame. From 3, two frames ask for the pending client size while windowed, and
// the third applies the fullscreen state, resets the display to the window and stops at 0.
void ApplyDisplayResetCountdown() {
    WindowState& window = Window_State();
    if (window.displayResetCountdown > 1) {
        PlatformWindow* platform = Window_Platform();
        if (platform && !window.fullscreenApplied && window.pendingWidth > 0 && window.pendingHeight > 0)
            Window_ResizeClient(*platform, window.pendingWidth, window.pendingHeight);
        --window.displayResetCountdown;
    } else if (window.displayResetCountdown == 1) {
        Window_ApplyFullscreen();
        (void)Display_ResetToWindow();
        window.displayResetCountdown = 0;
    }
}

/// --frames: the game ends as by game_end once the limit is reached; --screenshot then keeps
/// the frame just presented.
void CheckFrameLimit(FrameClocks& clocks) {
    const RunnerSettings& settings = Runner_Settings();
    ++clocks.framesRun;
    // A negative limit means none. With a limit of 3, frames 1 and 2 leave here and frame 3 ends
    // the game.
    if (settings.frameLimit < 0 || clocks.framesRun < settings.frameLimit) return;
    if (clocks.framesRun > settings.frameLimit) return; // ended already; a restart may follow
    if (!settings.screenshotFile.empty() && !Runner_ScreenshotTrigger().Armed())
        (void)Screenshot_WriteBackBuffer(settings.screenshotFile);
    Runner_World().RunGameEndCode();
    // FrameWork calls Run_ApplyRoomCode right after this, so the running flag falls in the same
    // frame.
    Run_SetRoomCode(kRoomCodeEndGame);
}

/// The frame's work after its wait: sound, the debugger link and, unless the debugger holds the
/// game, the step with the frame's start and presentation.
void FrameWork(FrameClocks& clocks) {
    const ProfileScope timed(kProfileSection, kSectionMainloopProcess);
    {
        const ProfileScope sound(kProfileSection, kSectionSoundTick);
        Audio_Tick();
    }
    RunState& state = Run_State();
    // Cleared ahead of the debugger check, so that a frame held by the debugger does not let the
    // next one skip its wait.
    clocks.lastFrameUnchanged = false;
    {
        ProfileScope tick(kProfileSection, kSectionTickDebugger);
        Debug_Tick();
    }
    state.debuggerPaused = Debug_IsPaused();
    // A held frame leaves before the step, the frame limit and the room code, so a pending code
    // stays pending.
    if (state.debuggerPaused) return;
    ApplyDisplayResetCountdown();
    {
        const ProfileScope start(kProfileSection, kSectionStartFrame);
        (void)GR_StartFrame();
    }
    Profiler_StepBegin();
    DoAStep();
    Profiler_StepEnd();
    IO_DrawVirtualKeys();
    // An unchanged frame is on the screen already; so is the last one when the draw event is
    // off (the boot's first steps): neither is presented nor waited for.
    clocks.lastFrameUnchanged = FrameChange_TakeUnchanged() || !state.drawEnableDrawEvent;
    // A code of 0 or above is a room to enter, and the old room's last picture is then not
    // presented.
    if (!clocks.lastFrameUnchanged && state.drawEnableDrawEvent && Run_RoomCode() < 0) {
        const ProfileScope end(kProfileSection, kSectionEndFrame);
        (void)GR_Present(false);
        Runner_ScreenshotTrigger().Check();
    } else if (!clocks.lastFrameUnchanged) {
        // Reached only by a changed frame that a room change kept back, since the mark is already
        // true when the draw event is off.
        FrameChange_NotShown();
    }
    CheckFrameLimit(clocks);
    Run_ApplyRoomCode();
}

} // namespace

void Run_ApplyRoomCode() {
    const int32_t code = Run_RoomCode();
    if (code == kRoomCodeNone) return;
    if (code == kRoomCodeEndGame || code == kRoomCodeQuit) {
        Shell_State().running = false;
        return;
    }
    // Cleared before the work, so that a code set while the game ends or a room is entered
    // survives for the next call.
    Run_SetRoomCode(kRoomCodeNone);
    if (code == kRoomCodeRestart) {
        Run_EndGame();
        Particle_ClearAll();
        Gamepad_Reannounce();
        Runner_EnterFirstRoom();
    } else if (code >= 0) {
        Runner_EnterRoom(code);
    }
}

int32_t Run_Frame() {
    MemoryManager_Tick();
    TimingBars_NextFrame();
    FrameClocks& clocks = Run_Clocks();
    const int64_t frameStart = Timing_Time();
    // After a backward clock jump the elapsed time is 0 and not negative, which would lengthen the
    // sleep.
    if (frameStart < clocks.previousFrameTime) clocks.previousFrameTime = frameStart;

    const FrameRate rate = ChooseFrameRate();
    clocks.targetRate = rate.rate;
    clocks.stepUnpaced = clocks.lastFrameUnchanged;
    // With the timing wait off, or after an unchanged frame, neither branch runs: no sleep, and
    // the vsync interval stays as it was.
    if (Runner_Settings().unpaced) {
        Unpaced_NextFrame(rate.rate);
    } else if (clocks.timingWait && !clocks.lastFrameUnchanged) {
        FramePacingInput pacing;
        pacing.rate = rate.rate;
        pacing.exact = rate.exact;
        pacing.noSleep = rate.noSleep;
        // CountFrame took the earlier time after the last wait, so this span includes the last
        // frame's work.
        pacing.elapsed = frameStart - clocks.previousFrameTime;
        pacing.sleepOnly = clocks.sleepOnly;
        pacing.vsyncUnavailable = clocks.vsyncUnavailable;
        pacing.vsyncSwitch = clocks.vsyncSwitch;
        pacing.refreshRate = clocks.refreshRate;
        pacing.vsyncInterval = clocks.vsyncInterval;
        const FramePacing paced = Frame_ComputePacing(pacing);
        clocks.vsyncInterval = paced.vsyncInterval;
        Vsync_ApplyInterval(clocks, paced.vsyncInterval);
        const TimingBarScope bar(kBarTimingWait, "TimingWait");
        ProfileScope wait(kProfileSection, kSectionRoomSpeedSync);
        Timing_WaitFrame(paced.sleepMicroseconds);
    }
    // Leaves ahead of Profiler_FrameBegin, so that a begin is not left without its end.
    if (!Shell_State().running) return 60;
    Profiler_FrameBegin();

    const int64_t workStart = Timing_Time();
    // The work in real time: the engine's clock stands still during an unpaced run's frame.
    const int64_t workStartReal = Timing_SystemMicroseconds();
    CountFrame(clocks, workStart);
    FrameWork(clocks);
    // Less than a microsecond of work counts as one.
    const int64_t work = std::max<int64_t>(Timing_SystemMicroseconds() - workStartReal, 1);
    // Counts the work without the wait: 4000 microseconds give 250.
    clocks.fpsReal = static_cast<float>(kMicrosecondsPerSecond) / static_cast<float>(work);
    Runner_FrameStats().Record(work, workStart);
    if (gpu::GpuDevice* device = GR_Device()) CompilerMemory_ReleaseOncePlaying(*device);
    Profiler_FrameEnd();

    // Read after the step and the room code, so a new room's speed already counts. A speed below 1
    // is answered as 1 without being written back.
    if (Run_State().version2) return static_cast<int32_t>(FrameTimer_GetFPS());
    const int32_t* speed = Runner_World().CurrentRoomSpeed();
    return speed ? (*speed < 1 ? 1 : *speed) : 60;
}

} // namespace vornak
