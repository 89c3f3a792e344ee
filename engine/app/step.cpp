#include "engine/app/step.h"

#include "engine/app/input_script.h"
#include "engine/app/main_window.h"
#include "engine/app/run_state.h"
#include "engine/app/runner_world.h"
#include "engine/app/variable_watch.h"
#include "engine/core/gc_collect.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/net/async_request.h"
#include "engine/net/platform_hooks.h"
#include "engine/net/script_callback_queue.h"
#include "engine/net/socket_table.h"
#include "engine/net/steam_layer.h"

namespace vornak {
namespace {

/// The deferred work after a pass; true when a room change is now pending.
bool Deferred(RunnerWorld& world) {
    world.ApplyDeferred();
    return Run_RoomCode() != kRoomCodeNone;
}

/// Runs a pass and its deferred work; true when the step must stop.
bool PassThenDeferred(RunnerWorld& world, StepPass pass) {
    world.RunPass(pass);
    return Deferred(world);
}

/// The walk of the asynchronous queue (which first reaps the finished HTTP transfers) raises
/// every finished request's event before the instances' asynchronous pass.
void AsynchronousEvents(RunnerWorld& world) {
    ScriptCallbackQueue_Run();
    Async_ProcessQueue();
    world.RunPass(StepPass::AsyncEvents);
}

/// The step's passes; returns early once a room change is pending.
void RunPasses() {
    FrameClocks& clocks = Run_Clocks();
    const int64_t now = Timing_Time();
    clocks.deltaTime = now - clocks.previousStepTime;
    clocks.previousStepTime = now;
    // First, while no game code is on the stack.
    GC_Step();

    RunnerWorld& world = Runner_World();
    RunState& state = Run_State();
    world.RunPass(StepPass::GameSaveLoad);
    IO_Update();
    Platform_PauseEvent();
    if (state.freezeWhenInactive && !Window_State().hasFocus) return;

    const InstanceScan scan = world.PrepareInstances();
    if (state.version2) world.RunPass(StepPass::LayerAnimation);

    if (PassThenDeferred(world, StepPass::BeginStep)) return;
    Network_Process();
    if (PassThenDeferred(world, StepPass::NetworkEvents)) return;
    Steam_Update();
    if (scan.anyTimeline) world.RunPass(StepPass::Timelines);
    if (Deferred(world)) return;
    for (StepPass pass : {StepPass::Alarms, StepPass::KeyboardEvents, StepPass::JoystickEvents,
                          StepPass::MouseEvents, StepPass::Step}) {
        if (PassThenDeferred(world, pass)) return;
    }
    const bool physicsStepped = world.MotionPass(scan.anyPath);
    if (Deferred(world)) return;
    if (PassThenDeferred(world, StepPass::OtherEvents)) return;
    AsynchronousEvents(world);
    if (Deferred(world)) return;
    if (!physicsStepped) world.RunPass(StepPass::Collision);
    if (Deferred(world)) return;
    if (PassThenDeferred(world, StepPass::EndStep)) return;
    world.RunPass(StepPass::Particles);

    world.RunPass(StepPass::RemoveMarked);
    if (state.drawEnableDrawEvent) {
        world.RunPass(StepPass::Draw);
        world.ApplyDeferred();
    }
    world.RunPass(StepPass::Scroll);
    world.ApplyDeferred();
    ++state.stepCounter;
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
