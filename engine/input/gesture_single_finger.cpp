/*
 * Follows one pressed device from press to tap, double tap, drag or flick. Update first tracks the
 * position, then runs the class's own Step, which raises events, starts a successor or finishes. A
 * successor joins the end of the list being walked, so it takes its first step in the same pass
 * and the device is never without a recogniser at the change. With tap counting on, a tap is
 * raised at once and stays to count further ones; with it off, the tap is held back until a double
 * tap is ruled out.
 */
#include <cmath>
#include <memory>

#include "engine/app/window/window_coordinates.h"
#include "engine/input/gesture_recogniser.h"
#include "engine/input/input.h"

namespace vornak {

namespace {

constexpr double kMicroseconds = 1000000.0;

GesturePixel DevicePosition(int32_t device) {
    return {IO_GetDeviceWindowX(device), IO_GetDeviceWindowY(device)};
}

uint64_t Since(const GestureRun& run, uint64_t time) {
    return run.now - time;
}

} // namespace

CSingleFingerGesture::CSingleFingerGesture(GestureKind kind, int32_t id, uint64_t now, int32_t device,
                                           GesturePixel current, GesturePixel start)
    : CGesture(kind, id, now), m_device(device), m_current(current), m_previous(current), m_start(start) {}

void CSingleFingerGesture::Update(GestureRun& run) {
    Track();
    Step(run);
}

// Nothing moves here while the device is up, so events raised on release report the last position
// and movement seen during the press. The view is looked up until one is found and then kept, even
// when the finger leaves it.
void CSingleFingerGesture::Track() {
    if (DeviceDown()) {
        m_previous = m_current;
        m_current = DevicePosition(m_device);
        m_lastMovement = {m_current.x - m_previous.x, m_current.y - m_previous.y};
    }
    if (m_view == -1) m_view = Window_ViewUnderPoint(m_current.x, m_current.y);
}

bool CSingleFingerGesture::DeviceDown() const {
    return Gesture_DeviceDown(m_device);
}

// The distance is the movement of a single pass, not the way from the start: at 96 dpi and the
// default 0.1 inch, 9 pixels (0.094) still count as held and 10 (0.104) do not. A slow creep ends
// the hold only once the drag time is over.
bool CSingleFingerGesture::HeldStill(const GestureRun& run) const {
    const GestureSettings& settings = Gesture_Settings();
    return Since(run, startTime) <= static_cast<uint64_t>(settings.dragTime) &&
           Gesture_InchDistance(run, m_lastMovement.x, m_lastMovement.y) <= settings.dragDistance;
}

template <typename G> void CSingleFingerGesture::StartOther(GestureRun& run, GesturePixel at) const {
    run.Start(std::make_unique<G>(run.NextGestureId(), run.now, m_device, at, at));
}

void CSingleFingerGesture::Raise(GestureRun& run, int32_t type, GesturePixel at, GesturePixel previous,
                                 GestureExtra extra, Targets rule) {
    SingleFingerMapArgs args;
    args.gestureId = id;
    args.device = m_device;
    args.view = m_view;
    args.position = at;
    args.previous = previous;
    args.start = m_start;
    args.extra = extra;
    const int32_t map = Gesture_MakeSingleFingerMap(args);
    if (rule == Targets::Fresh) Gesture_InstancesUnder(type, at.x, at.y, false, targets);
    // The queue stores a copy of the list, so refilling `targets` for a later event leaves this
    // one's aim unchanged.
    run.Queue(type, map, targets);
}

void CGestureUnknown::Step(GestureRun& run) {
    if (DeviceDown()) {
        if (HeldStill(run)) return;
        // The drag begins at the press position, not where the finger is by now, so its start
        // event lands on what was pressed.
        StartOther<CGestureDrag>(run, m_start);
    } else {
        run.Start(std::make_unique<CGestureTap>(run.NextGestureId(), run.now, m_device, m_current, m_start));
    }
    Finish();
}

void CGestureTap::Step(GestureRun& run) {
    if (Gesture_Settings().tapCount)
        CountingStep(run);
    else
        WaitingStep(run);
}

bool CGestureTap::PressedNear(const GestureRun& run) const {
    return Gesture_InchDistance(run, m_current.x - m_start.x, m_current.y - m_start.y) <
           Gesture_Settings().doubleTapDistance;
}

/// Taps in a row raise a tap each, with a rising count.
void CGestureTap::CountingStep(GestureRun& run) {
    const GestureSettings& settings = Gesture_Settings();
    switch (state) {
    case kGestureNew:
        m_tapCount = 1;
        Raise(run, kGestureTap, m_current, m_previous, {"tapcount", 1.0});
        state = kGestureRunning;
        startTime = run.now;
        return;
    case kGestureRunning:
        if (Since(run, startTime) > static_cast<uint64_t>(settings.doubleTapTime)) return Finish();
        if (!DeviceDown()) return;
        // A press elsewhere is not part of this row. Finishing frees the device, and the pass then
        // starts a new unknown press for it.
        if (!PressedNear(run)) return Finish();
        startTime = run.now;
        state = kGestureSecondPress;
        // Only the second press can become a double tap. Both recognisers follow that press, so
        // its release raises a tap with count 2 and, after it, a double tap.
        if (m_tapCount == 1) StartOther<CGestureDoubleTap>(run, m_current);
        return;
    case kGestureSecondPress:
        if (DeviceDown()) {
            if (HeldStill(run)) return;
            // With counting on, this recogniser turns the held press into a drag and the double
            // tap beside it just finishes; if both did so there would be two drags.
            StartOther<CGestureDrag>(run, m_start);
            return Finish();
        }
        ++m_tapCount;
        Raise(run, kGestureTap, m_current, m_previous, {"tapcount", static_cast<double>(m_tapCount)});
        state = kGestureRunning;
        startTime = run.now;
        return;
    default:
        return;
    }
}

/// A tap waits out the double tap time, so that a double tap raises no tap.
void CGestureTap::WaitingStep(GestureRun& run) {
    if (Since(run, startTime) <= static_cast<uint64_t>(Gesture_Settings().doubleTapTime)) {
        if (!DeviceDown()) return;
        // A near press hands over to the double tap without raising a tap. A press further away,
        // like the end of the wait, falls through and raises the tap.
        if (PressedNear(run)) {
            StartOther<CGestureDoubleTap>(run, m_current);
            return Finish();
        }
    }
    Raise(run, kGestureTap, m_current, m_previous, {"tapcount", 1.0});
    Finish();
}

void CGestureDoubleTap::Step(GestureRun& run) {
    if (!DeviceDown()) {
        Raise(run, kGestureDoubleTap, m_current, m_previous);
        return Finish();
    }
    if (HeldStill(run)) return;
    if (!Gesture_Settings().tapCount) {
        // Without counting no tap was raised for the first press: it is raised now.
        StartOther<CGestureDrag>(run, m_start);
        Raise(run, kGestureTap, m_start, m_previous, {"tapcount", 1.0});
    }
    Finish();
}

void CGestureDrag::Step(GestureRun& run) {
    if (state == kGestureNew) {
        const int32_t kinds[] = {kGestureDragStart, kGestureDragging, kGestureDragEnd, kGestureFlick};
        for (const int32_t kind : kinds)
            Gesture_InstancesUnder(kind, m_start.x, m_start.y, kind != kinds[0], targets);
        Raise(run, kGestureDragStart, m_start, m_start, {}, Targets::Kept);
        state = kGestureRunning;
        return;
    }
    if (!DeviceDown()) return Release(run);
    if (m_current == m_previous) return;
    Raise(run, kGestureDragging, m_current, m_previous, {}, Targets::Kept);
}

/// Drag end, and a flick when the last movement was fast enough.
void CGestureDrag::Release(GestureRun& run) {
    const double seconds = static_cast<double>(Since(run, lastUpdateTime)) / kMicroseconds;
    double speedX = 0, speedY = 0; // whole pixels per second
    if (seconds > 0) {
        // Example at 96 dpi: 10 pixels in 0.016 s give 625 pixels per second, or 6.5 inches per
        // second, a flick at the default of 2. 3 pixels give 187.5, cut to 187, or 1.95, which is
        // none. With no time elapsed the speed stays 0.
        speedX = std::trunc((m_current.x - m_previous.x) / seconds);
        speedY = std::trunc((m_current.y - m_previous.y) / seconds);
    }
    const double inchSpeed = std::hypot(speedX / run.dpi.x, speedY / run.dpi.y);
    const bool flick = inchSpeed > Gesture_Settings().flickSpeed;
    Raise(run, kGestureDragEnd, m_current, m_previous, {"isflick", flick ? 1.0 : 0.0}, Targets::Kept);
    if (flick) {
        // Adds the instances under the release point to those of the drag. It follows the drag
        // end, whose list is already queued, so the additions receive only the flick.
        Gesture_InstancesUnder(kGestureFlick, m_current.x, m_current.y, true, targets);
        Raise(run, kGestureFlick, m_current, m_previous, {}, Targets::Kept);
    }
    Finish();
}

} // namespace vornak
