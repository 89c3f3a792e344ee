#include "engine/app/step.h"

#include "engine/app/main_window.h"
#include "engine/app/run_state.h"
#include "engine/app/runner_world.h"
#include "engine/core/gc_collect.h"
#include "engine/core/timing.h"
#include "engine/input/input.h"
#include "engine/net/async_posted_event.h"
#include "engine/net/async_request.h"
#include "engine/net/http_request_layer.h"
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

/// HTTP results join the asynchronous queue, whose walk then raises every finished request's
/// event, HTTP results first.
void AsynchronousEvents(RunnerWorld& world) {
    Http_RequestLayer().CompleteFinished([](int32_t map, int32_t subtype) { Async_PostEvent(map, subtype); });
    Async_ProcessQueue();
    world.RunPass(StepPass::AsyncEvents);
}

} // namespace

void DoAStep() {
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
    if (state.freezeWhenInactive && !Window_State().hasFocus) return;

    const InstanceScan scan = world.PrepareInstances();
    if (state.version2) world.RunPass(StepPass::LayerAnimation);

    for (StepPass pass : {StepPass::BeginStep, StepPass::NetworkEvents}) {
        if (PassThenDeferred(world, pass)) return;
    }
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

} // namespace vornak
