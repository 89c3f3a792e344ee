#include "engine/app/frame/step.h"

#include "engine/app/frame/input_script.h"
#include "engine/app/frame/runner_world.h"
#include "engine/app/frame/variable_watch.h"
#include "engine/app/run/run_state.h"
#include "engine/app/run/runner_settings.h"
#include "engine/app/window/main_window.h"
#include "engine/core/gc/gc_collect.h"
#include "engine/core/timing/timing.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/draw/timing_bars.h"
#include "engine/input/input.h"
#include "engine/net/async/async_request.h"
#include "engine/net/async/script_callback_queue.h"
#include "engine/net/platform/platform_hooks.h"
#include "engine/net/sockets/socket_table.h"
#include "engine/net/steam/steam_layer.h"
#include "engine/vm/profiler/profiler.h"

namespace vornak {
namespace {

/// The profiler's section of a pass; -1 for a pass timed only as part of the step.
int32_t SectionOf(StepPass pass) {
    switch (pass) {
    case StepPass::Alarms:
        return kSectionHandleAlarm;
    case StepPass::MouseEvents:
        return kSectionHandleMouse;
    case StepPass::Step:
        return kSectionHandleStep;
    case StepPass::OtherEvents:
        return kSectionHandleOther;
    case StepPass::Collision:
        return kSectionHandleCollision;
    case StepPass::Particles:
        return kSectionParticleSystemUpdateAll;
    case StepPass::Draw:
        return kSectionDrawRoom;
    default:
        return -1;
    }
}

/// Runs a pass, as its profiler section when it has one.
void RunPass(RunnerWorld& world, StepPass pass) {
    const int32_t section = SectionOf(pass);
    if (section < 0) return world.RunPass(pass);
    const ProfileScope timed(kProfileSection, section);
    world.RunPass(pass);
}

/// The deferred work after a pass; true when a room change is now pending.
bool Deferred(RunnerWorld& world) {
    world.ApplyDeferred();
    return Run_RoomCode() != kRoomCodeNone;
}

/// Runs a pass and its deferred work; true when the step must stop.
bool PassThenDeferred(RunnerWorld& world, StepPass pass) {
    RunPass(world, pass);
    return Deferred(world);
}

/// The walk of the asynchronous queue (which first reaps the finished HTTP transfers) raises
/// every finished request's event before the instances' asynchronous pass.
void AsynchronousEvents(RunnerWorld& world) {
    ScriptCallbackQueue_Run();
    Async_ProcessQueue();
    RunPass(world, StepPass::AsyncEvents);
}

/// The microseconds the game sees pass since the previous step (delta_time). A scripted run
/// (--input-script) takes exactly one frame period of the target rate a step, so it plays alike
/// on a fast machine, a slow one and a loaded one; so does an unpaced run (--unpaced) and a step
/// that came without waiting for its time slot, so that a room whose frames show nothing (the
/// boot's first) runs its steps sooner but sees the same time pass in each as when they were paced.
int64_t StepDelta(const FrameClocks& clocks, int64_t now) {
    const RunnerSettings& settings = Runner_Settings();
    const bool framePeriod = !settings.inputScriptFile.empty() || settings.unpaced || clocks.stepUnpaced;
    if (!framePeriod || clocks.targetRate <= 0) return now - clocks.previousStepTime;
    return kMicrosecondsPerSecond / clocks.targetRate;
}

/// The debug overlay's timing bars of the step's sections.
constexpr uint32_t kBarGarbageCollector = 0xff808080, kBarInput = 0xff00ff00, kBarUpdate = 0xff0000ff;
constexpr uint32_t kBarDraw = 0xff00ffff, kBarScroll = 0xff008080;

/// The passes from the instances' preparation to the particles; false when a room change is
/// pending and the step must stop.
bool UpdatePasses(RunnerWorld& world, const RunState& state) {
    const TimingBarScope bar(kBarUpdate, "Update");
    const InstanceScan scan = [&world] {
        const ProfileScope timed(kProfileSection, kSectionUpdateActiveLists);
        return world.PrepareInstances();
    }();
    if (state.version2) RunPass(world, StepPass::LayerAnimation);

    if (PassThenDeferred(world, StepPass::BeginStep)) return false;
    Network_Process();
    if (PassThenDeferred(world, StepPass::NetworkEvents)) return false;
    Steam_Update();
    if (scan.anyTimeline) RunPass(world, StepPass::Timelines);
    if (Deferred(world)) return false;
    for (StepPass pass : {StepPass::Alarms, StepPass::KeyboardEvents, StepPass::JoystickEvents,
                          StepPass::MouseEvents, StepPass::Step}) {
        if (PassThenDeferred(world, pass)) return false;
    }
    const bool physicsStepped = [&world, &scan] {
        const ProfileScope timed(kProfileSection, kSectionHandleInstanceMovement);
        return world.MotionPass(scan.anyPath);
    }();
    if (Deferred(world)) return false;
    if (PassThenDeferred(world, StepPass::OtherEvents)) return false;
    AsynchronousEvents(world);
    if (Deferred(world)) return false;
    if (!physicsStepped) RunPass(world, StepPass::Collision);
    if (Deferred(world)) return false;
    if (PassThenDeferred(world, StepPass::EndStep)) return false;
    RunPass(world, StepPass::Particles);
    return true;
}

void DrawAndScroll(RunnerWorld& world, RunState& state) {
    {
        const TimingBarScope bar(kBarDraw, "Draw");
        RunPass(world, StepPass::RemoveMarked);
        if (state.drawEnableDrawEvent) {
            RunPass(world, StepPass::Draw);
            world.ApplyDeferred();
        }
    }
    const TimingBarScope bar(kBarScroll, "Scroll");
    RunPass(world, StepPass::Scroll);
    world.ApplyDeferred();
    ++state.stepCounter;
}

/// The step's passes; returns early once a room change is pending.
void RunPasses() {
    FrameClocks& clocks = Run_Clocks();
    const int64_t now = Timing_Time();
    clocks.deltaTime = StepDelta(clocks, now);
    clocks.previousStepTime = now;
    {
        const TimingBarScope bar(kBarGarbageCollector, "Garbage Collector");
        // First, while no game code is on the stack.
        GC_Step();
    }

    RunnerWorld& world = Runner_World();
    RunState& state = Run_State();
    // Every render state is sent again each step, so a device that lost its states (a reset,
    // another user of the context) has them all back before anything is drawn.
    RenderState_Flush();
    RunPass(world, StepPass::GameSaveLoad);
    {
        const TimingBarScope bar(kBarInput, "IO&Wuzo");
        IO_Update();
        Platform_PauseEvent();
    }
    if (state.freezeWhenInactive && !Window_State().hasFocus) return;
    if (UpdatePasses(world, state)) DrawAndScroll(world, state);
}

} // namespace

void DoAStep() {
    // Scripted input arrives as the window's would have before the step reads it; the input
    // step counter still holds the number of steps done.
    Runner_InputScript().Feed(static_cast<int64_t>(IO_State().step.stepCounter) + 1);
    RunPasses();
    Runner_VariableWatch().Check();
}

} // namespace vornak
