/*
 * Finds pinches and rotations among the live touches and follows those it has started. A pinch is
 * judged by how both touches moved since they began, a rotation by their recent samples. Once
 * started, the shared Update copies the pair's newest samples and leads the recogniser through
 * Begin, which raises the start event, Follow, which reports changes, and End. Touches are held by
 * id and looked up again in each pass, because their records move and disappear. Turns are kept in
 * radians and become degrees only when an event is raised.
 */
#include "engine/input/gesture_two_finger.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/app/window/window_coordinates.h"

namespace vornak {

namespace {

constexpr double kDegreesPerRadian = 57.295776;
/// Below this many inches a touch counts as not moved.
constexpr double kStillInches = 0.001;

struct Vector {
    double x = 0, y = 0;
    double Length() const { return std::hypot(x, y); }
    Vector Unit() const {
        const double length = Length();
        // A zero vector has no direction and stays zero, so its dot products are 0 instead of the
        // result of a division by zero.
        return length > 0 ? Vector{x / length, y / length} : Vector{};
    }
    double Dot(Vector other) const { return x * other.x + y * other.y; }
};

Vector InchesBetween(const TouchSample& from, const TouchSample& to) {
    return {static_cast<double>(to.inchX) - from.inchX, static_cast<double>(to.inchY) - from.inchY};
}

/// The direction of `v` from the +y axis towards +x, 0 to 2 pi; `v` must not be zero.
double AngleOf(Vector v) {
    const double length = v.Length();
    const double theta = std::acos(v.y / length);
    // acos covers only 0 to pi, so vectors with negative x are mirrored: (0, 1) gives 0, (1, 0)
    // gives pi/2 and (-1, 0) gives 3 pi/2.
    return v.x < 0 ? 2 * std::numbers::pi - theta : theta;
}

/// Whether a running recogniser of `kind` follows both touches, or any two-finger recogniser
/// follows exactly one of them.
bool PairTaken(const GestureRun& run, GestureKind kind, int32_t a, int32_t b) {
    for (const auto& gesture : run.recognisers) {
        const bool usesA = gesture->UsesTouch(a), usesB = gesture->UsesTouch(b);
        if (gesture->kind == kind && usesA && usesB) return true;
        // While touches 1 and 2 are pinching, the pair 1 and 3 is refused for both kinds, but 1
        // and 2 may still start a rotation: one pair can pinch and rotate together.
        if (gesture->FingerCount() == 2 && usesA != usesB) return true;
    }
    return false;
}

/// Calls `visit(A, B)` for each pair of live touches, A created before B.
template <typename Visit> void ForEachLivePair(const GestureRun& run, GestureKind kind, Visit visit) {
    const std::vector<GestureTouch>& touches = run.touches.All();
    for (size_t i = 0; i < touches.size(); ++i) {
        for (size_t j = i + 1; j < touches.size(); ++j) {
            const GestureTouch& a = touches[i];
            const GestureTouch& b = touches[j];
            // Asked afresh for each pair, so a recogniser that `visit` has just started already
            // blocks the later pairs sharing one of its touches.
            if (a.ended || b.ended || PairTaken(run, kind, a.touchId, b.touchId)) continue;
            visit(a, b);
        }
    }
}

/// A cosine above `towards` is a move towards the other touch, one below `away` a move away.
bool Pinching(double cosine, double towards, double away) {
    return cosine > towards || cosine < away;
}

bool IsPinch(const GestureTouch& a, const GestureTouch& b) {
    const GestureSettings& settings = Gesture_Settings();
    const Vector moveA = InchesBetween(a.start, a.Newest());
    const Vector moveB = InchesBetween(b.start, b.Newest());
    const double lengthA = moveA.Length(), lengthB = moveB.Length();
    const double distance = settings.pinchDistance;
    // It is enough for one of the two touches to have moved further than the pinch distance; the
    // other may rest.
    if (lengthA * lengthA <= distance * distance && lengthB * lengthB <= distance * distance) return false;
    const Vector towardsB = InchesBetween(a.Newest(), b.Newest()).Unit();
    const double radians = std::numbers::pi / 180;
    const double cosTowards = std::cos(settings.pinchAngleTowards * radians);
    const double cosAway = -std::cos(settings.pinchAngleAway * radians);
    const double cosOpposed = -std::cos(settings.pinchOppositionAngle * radians);
    // Example: A moves from (0, 0) to (0.2, 0) and B from (3, 0) to (2.8, 0). The line towards B
    // is (1, 0), so both cosines are 1, above cos 45 = 0.71, and the moves themselves have cosine
    // -1, below -0.71: a pinch.
    const double towardsA = moveA.Unit().Dot(towardsB);      // A moving towards B is positive
    const double towardsOther = -moveB.Unit().Dot(towardsB); // B moving towards A is positive
    // The direction of a touch that hardly moved is noise, so only the other touch is judged and
    // the opposition test is left out.
    if (lengthA < kStillInches) return Pinching(towardsOther, cosTowards, cosAway);
    if (lengthB < kStillInches) return Pinching(towardsA, cosTowards, cosAway);
    // Two moving touches must go in nearly opposite directions. Two fingers sliding side by side
    // have cosine 1 and are no pinch.
    return moveA.Unit().Dot(moveB.Unit()) < cosOpposed &&
           (Pinching(towardsA, cosTowards, cosAway) || Pinching(towardsOther, cosTowards, cosAway));
}

/// Walks both touches' samples back in time, merged by time, summing the turn of the line
/// between them while it keeps one direction. True when the walk covered the whole rotate time
/// and the turn exceeds the rotate angle.
bool IsRotation(const GestureRun& run, const GestureTouch& a, const GestureTouch& b) {
    const GestureSettings& settings = Gesture_Settings();
    const uint64_t window = static_cast<uint64_t>(settings.rotateTime);
    // The times are unsigned; without the test, a pass earlier than one rotate time after zero
    // would wrap to a huge value.
    const uint64_t since = run.now > window ? run.now - window : 0;
    int32_t backA = 0, backB = 0;
    uint64_t reached = run.now;
    double sum = 0, previous = 0;
    bool first = true;
    while (backA < a.samples.Count() && backB < b.samples.Count()) {
        const TouchSample& sampleA = a.samples.Back(backA);
        const TouchSample& sampleB = b.samples.Back(backB);
        // The older of the two samples, taken before any break, tells the final test how far back
        // the walk got.
        reached = std::min(sampleA.time, sampleB.time);
        if (sampleA.time < since && sampleB.time < since) break;
        const Vector between = InchesBetween(sampleA, sampleB);
        if (between.Length() != 0) {
            const double angle = AngleOf(between);
            if (first) {
                first = false;
            } else {
                const double delta = Gesture_WrapAngle(angle - previous);
                // The running total must keep its sign: 3 degrees followed by -1 goes on with 2,
                // while 3 followed by -4 stops the walk. The first change always passes, as the
                // total is still 0.
                if ((sum + delta) * sum < 0) break;
                sum += delta;
            }
            previous = angle;
        }
        // Steps back from the newer sample, or from both when their times are equal, so the two
        // positions compared stay close in time.
        if (sampleA.time == sampleB.time) {
            ++backA;
            ++backB;
        } else if (sampleA.time > sampleB.time) {
            ++backA;
        } else {
            ++backB;
        }
    }
    // With the defaults the turn must exceed 5 degrees (0.087 radians) and the samples must reach
    // back 160 ms. A turn of 20 degrees by fingers that have been down for 100 ms does not count
    // yet.
    return reached <= since && std::fabs(sum) > settings.rotateAngle * std::numbers::pi / 180;
}

} // namespace

// Takes the difference of two angles from 0 to 2 pi and returns the short way round, above -pi and
// up to pi. From 350 to 10 degrees the difference is -340, which becomes 20.
double Gesture_WrapAngle(double delta) {
    if (delta > std::numbers::pi) return delta - 2 * std::numbers::pi;
    // Differs from the script: changes below -pi wrap too (there only those above pi did).
    if (delta <= -std::numbers::pi) return delta + 2 * std::numbers::pi;
    return delta;
}

void CTwoFingerGesture::Update(GestureRun& run) {
    const GestureTouch* first = run.touches.Find(m_touch1);
    const GestureTouch* second = run.touches.Find(m_touch2);
    if (first != nullptr && second != nullptr) {
        const auto movedLast = [](const GestureTouch& touch) {
            if (touch.samples.Count() < 2) return false;
            const TouchSample &now = touch.samples.Back(0), &before = touch.samples.Back(1);
            return now.x != before.x || now.y != before.y;
        };
        m_moved = movedLast(*first) || movedLast(*second);
        // Copies, because End may run when a touch is gone: a finger lifted in the pass of Begin
        // has its record dropped before the next update, and the end event then uses these values.
        m_sample1 = first->Newest();
        m_sample2 = second->Newest();
        m_device1 = first->device;
        m_device2 = second->device;
    }
    const bool present = first != nullptr && second != nullptr;
    if (state == kGestureNew) {
        // Finishes silently, so no end event is raised for a gesture whose start was never raised.
        if (!present) return Finish();
        Begin(run);
        state = kGestureRunning;
        return;
    }
    if (!present || first->ended || second->ended) {
        End(run);
        return Finish();
    }
    Follow(run);
}

bool CTwoFingerGesture::UsesDevice(const GestureRun& run, int32_t device) const {
    for (const int32_t touchId : {m_touch1, m_touch2}) {
        const GestureTouch* touch = run.touches.Find(touchId);
        if (touch != nullptr && touch->device == device) return true;
    }
    return false;
}

// Called from Begin only, so the centre, view and receivers stay those of the start however the
// fingers move. The sum is made in double to keep halves: 101 and 204 give 152.5, while the
// instance and view lookups use 152.
void CTwoFingerGesture::TakeCentre(std::initializer_list<int32_t> subtypes) {
    m_centreX = (static_cast<double>(m_sample1.x) + m_sample2.x) / 2;
    m_centreY = (static_cast<double>(m_sample1.y) + m_sample2.y) / 2;
    const auto x = static_cast<int32_t>(m_centreX), y = static_cast<int32_t>(m_centreY);
    bool append = false;
    for (const int32_t subtype : subtypes) {
        Gesture_InstancesUnder(subtype, x, y, append, targets);
        append = true;
    }
    m_view = Window_ViewUnderPoint(x, y);
}

bool CTwoFingerGesture::Moved() const {
    return m_moved;
}

double CTwoFingerGesture::InchDistance() const {
    return InchesBetween(m_sample1, m_sample2).Length();
}

double CTwoFingerGesture::Angle() const {
    return AngleOf(InchesBetween(m_sample1, m_sample2));
}

void CTwoFingerGesture::Raise(GestureRun& run, int32_t type, const char* centreName, GestureExtra first,
                              GestureExtra second) {
    TwoFingerMapArgs args;
    args.gestureId = id;
    args.device1 = m_device1;
    args.device2 = m_device2;
    args.view = m_view;
    args.position1 = {m_sample1.x, m_sample1.y};
    args.position2 = {m_sample2.x, m_sample2.y};
    args.centreX = m_centreX;
    args.centreY = m_centreY;
    args.centreName = centreName;
    args.first = first;
    args.second = second;
    run.Queue(type, Gesture_MakeTwoFingerMap(args), targets);
}

void CGesturePinch::RaiseScales(GestureRun& run, int32_t type, double relative, double absolute) {
    Raise(run, type, "midpoint", {"relativescale", relative}, {"absolutescale", absolute});
}

void CGesturePinch::Begin(GestureRun& run) {
    TakeCentre({kGesturePinchIn, kGesturePinchOut, kGesturePinchStart, kGesturePinchEnd});
    m_initialDistance = m_previousDistance = InchDistance();
    RaiseScales(run, kGesturePinchStart, 1, 1);
}

void CGesturePinch::Follow(GestureRun& run) {
    if (!Moved()) return;
    const double distance = InchDistance();
    const double absolute = m_initialDistance > 0 ? distance / m_initialDistance : 1;
    if (!(m_previousDistance > 0)) return;
    // Relative compares with the last distance taken, absolute with the first. Starting at 2
    // inches, then 2.5 and now 3, relative is 1.2 and absolute 1.5, which raises a pinch out. An
    // unchanged distance raises nothing.
    const double relative = distance / m_previousDistance;
    m_previousDistance = distance;
    if (relative > 1) RaiseScales(run, kGesturePinchOut, relative, absolute);
    if (relative < 1) RaiseScales(run, kGesturePinchIn, relative, absolute);
}

void CGesturePinch::End(GestureRun& run) {
    RaiseScales(run, kGesturePinchEnd, 1, 1);
}

void CGestureRotate::RaiseAngles(GestureRun& run, int32_t type, double relative, double absolute) {
    Raise(run, type, "pivot", {"relativeangle", relative * kDegreesPerRadian},
          {"absoluteangle", absolute * kDegreesPerRadian});
}

void CGestureRotate::Begin(GestureRun& run) {
    TakeCentre({kGestureRotating, kGestureRotateStart, kGestureRotateEnd});
    if (InchDistance() > 0) m_previousAngle = Angle();
    m_totalAngle = 0;
    RaiseAngles(run, kGestureRotateStart, 0, 0);
}

void CGestureRotate::Follow(GestureRun& run) {
    // Touches at the same point have no angle; the previous one is kept, and the next usable angle
    // is compared with it.
    if (InchDistance() == 0) return;
    const double angle = Angle();
    if (angle == m_previousAngle) return;
    const double delta = Gesture_WrapAngle(angle - m_previousAngle);
    // Summing the wrapped changes lets the total pass a full turn: two turns one way report 720
    // degrees, not 0.
    m_totalAngle += delta;
    m_previousAngle = angle;
    RaiseAngles(run, kGestureRotating, delta, m_totalAngle);
}

void CGestureRotate::End(GestureRun& run) {
    // Unlike the pinch end, which carries scales of 1, this one reports the whole turn made, with
    // a relative angle of 0.
    RaiseAngles(run, kGestureRotateEnd, 0, m_totalAngle);
}

void Gesture_DetectPinches(GestureRun& run) {
    ForEachLivePair(run, GestureKind::Pinch, [&run](const GestureTouch& a, const GestureTouch& b) {
        if (IsPinch(a, b))
            run.Start(std::make_unique<CGesturePinch>(run.NextGestureId(), run.now, a.touchId, b.touchId));
    });
}

// A rotation needs a walk through the sample history in every pass for each free pair, so it is
// the costlier of the two searches.
void Gesture_DetectRotations(GestureRun& run) {
    ForEachLivePair(run, GestureKind::Rotate, [&run](const GestureTouch& a, const GestureTouch& b) {
        if (IsRotation(run, a, b))
            run.Start(std::make_unique<CGestureRotate>(run.NextGestureId(), run.now, a.touchId, b.touchId));
    });
}

} // namespace vornak
