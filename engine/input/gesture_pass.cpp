/*
 * Drives the recognisers once per step and owns the one GestureRun they share. A pass frees the
 * events of the pass before, samples the touches, updates the recognisers, delivers what they
 * queued, drops the finished ones and only then looks for new presses, pinches and rotations. A
 * recogniser started by those last steps therefore gets its first update in the next pass.
 */
#include "engine/input/gesture_pass.h"

#include <cmath>

#include "engine/app/run/run_state.h"
#include "engine/core/timing/timing.h"
#include "engine/input/gesture_recogniser.h"
#include "engine/input/gesture_two_finger.h"
#include "engine/input/input.h"

namespace vornak {

namespace {

GestureRun& Run() {
    static GestureRun run;
    return run;
}

bool DeviceInUse(const GestureRun& run, int32_t device) {
    for (const auto& gesture : run.recognisers)
        if (gesture->UsesDevice(run, device)) return true;
    return false;
}

void StartPresses(GestureRun& run) {
    for (int32_t device = 0; device < kGestureDeviceCount; ++device) {
        if (!Gesture_DeviceDown(device) || DeviceInUse(run, device)) continue;
        const GesturePixel at{IO_GetDeviceWindowX(device), IO_GetDeviceWindowY(device)};
        run.Start(std::make_unique<CGestureUnknown>(run.NextGestureId(), run.now, device, at, at));
    }
}

} // namespace

GestureRun::GestureRun() = default;
GestureRun::~GestureRun() = default;

void GestureRun::Start(std::unique_ptr<CGesture> gesture) {
    recognisers.push_back(std::move(gesture));
}

void GestureRun::Queue(int32_t type, int32_t mapIndex, const std::vector<int32_t>& targets) {
    queue.push_back(GestureEvent{type, mapIndex, targets});
}

void GestureRun::Clear() {
    Gesture_FreeEvents(queue);
    recognisers.clear();
    touches.Clear();
    m_nextGestureId = 0;
}

double Gesture_InchDistance(const GestureRun& run, int32_t dx, int32_t dy) {
    return std::hypot(dx / run.dpi.x, dy / run.dpi.y);
}

void Gesture_Pass() {
    if (!Run_State().version2) return;
    GestureRun& run = Run();
    const int64_t now = Timing_Time();
    run.now = now > 0 ? static_cast<uint64_t>(now) : 0;
    run.dpi = Gesture_ScreenDpi();
    Gesture_FreeEvents(run.queue);
    run.touches.Update(run.now, run.dpi);
    // By index: recognisers started during the walk are appended and updated in it too.
    for (size_t i = 0; i < run.recognisers.size(); ++i) {
        // The vector holds pointers, so this reference stays valid when Update starts a recogniser
        // and the vector reallocates.
        CGesture& gesture = *run.recognisers[i];
        gesture.Update(run);
        // Set after Update, which can thus still read the time of the previous update; a drag's
        // release needs it for its speed.
        gesture.lastUpdateTime = run.now;
    }
    Gesture_DeliverEvents(run.queue);
    // Must come before StartPresses: a finished recogniser still listed would keep its device in
    // use, and a press still held would get no new recogniser in this pass.
    std::erase_if(run.recognisers,
                  [](const std::unique_ptr<CGesture>& gesture) { return gesture->Finished(); });
    StartPresses(run);
    Gesture_DetectPinches(run);
    Gesture_DetectRotations(run);
}

void Gesture_Shutdown() {
    Run().Clear();
}

} // namespace vornak
