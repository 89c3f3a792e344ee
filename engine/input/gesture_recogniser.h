#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/gesture_event_maps.h"
#include "engine/input/gesture_run.h"

/// The recognisers: one per gesture being followed. A single-finger press starts as unknown and
/// becomes a tap or a drag; a tap can become a double tap or, pressed again and held, a drag.
/// Pinches and rotations follow two touches. Main thread only.
namespace vornak {

enum class GestureKind : int32_t { Unknown = 0, Tap = 1, DoubleTap = 2, Drag = 3, Pinch = 4, Rotate = 5 };

/// Recogniser states.
constexpr int32_t kGestureNew = 0;
constexpr int32_t kGestureRunning = 1;
constexpr int32_t kGestureSecondPress = 2;
constexpr int32_t kGestureFinished = -1;

class CGesture {
  public:
    CGesture(GestureKind kind, int32_t id, uint64_t now)
        : id(id), kind(kind), startTime(now), lastUpdateTime(now) {}
    virtual ~CGesture() = default;

    /// One pass: may raise events, start other recognisers and finish.
    virtual void Update(GestureRun& run) = 0;
    virtual bool UsesDevice(const GestureRun& run, int32_t device) const = 0;
    virtual bool UsesTouch(int32_t touchId) const = 0;
    virtual int32_t FingerCount() const = 0;

    bool Finished() const { return state == kGestureFinished; }

    const int32_t id;
    const GestureKind kind;
    std::vector<int32_t> targets; ///< instance ids the next event goes to
    int32_t state = kGestureNew;
    uint64_t startTime;
    uint64_t lastUpdateTime;

  protected:
    void Finish() { state = kGestureFinished; }
};

class CSingleFingerGesture : public CGesture {
  public:
    CSingleFingerGesture(GestureKind kind, int32_t id, uint64_t now, int32_t device, GesturePixel current,
                         GesturePixel start);

    void Update(GestureRun& run) final;
    bool UsesDevice(const GestureRun&, int32_t device) const override { return device == m_device; }
    bool UsesTouch(int32_t) const override { return false; }
    int32_t FingerCount() const override { return 1; }

  protected:
    /// The recogniser's own rule, after tracking.
    virtual void Step(GestureRun& run) = 0;

    bool DeviceDown() const;
    /// Still within the drag time of the start and hardly moved since the last pass.
    bool HeldStill(const GestureRun& run) const;
    /// Starts a recogniser of the same device, at the given position.
    template <typename G> void StartOther(GestureRun& run, GesturePixel at) const;

    enum class Targets : uint8_t { Fresh, Kept };
    /// Raises `type` with a map of (at, previous); fresh targets are the instances under `at`
    /// that have the event.
    void Raise(GestureRun& run, int32_t type, GesturePixel at, GesturePixel previous, GestureExtra extra = {},
               Targets rule = Targets::Fresh);

    int32_t m_device;
    int32_t m_view = -1;
    GesturePixel m_current, m_previous, m_start;
    GesturePixel m_lastMovement;

  private:
    void Track();
};

/// A press not yet classified.
class CGestureUnknown final : public CSingleFingerGesture {
  public:
    CGestureUnknown(int32_t id, uint64_t now, int32_t device, GesturePixel current, GesturePixel start)
        : CSingleFingerGesture(GestureKind::Unknown, id, now, device, current, start) {}

  protected:
    void Step(GestureRun& run) override;
};

class CGestureTap : public CSingleFingerGesture {
  public:
    CGestureTap(int32_t id, uint64_t now, int32_t device, GesturePixel current, GesturePixel start,
                GestureKind kind = GestureKind::Tap)
        : CSingleFingerGesture(kind, id, now, device, current, start) {}

  protected:
    void Step(GestureRun& run) override;

  private:
    void CountingStep(GestureRun& run);
    void WaitingStep(GestureRun& run);
    /// Pressed again near the first press.
    bool PressedNear(const GestureRun& run) const;

    int32_t m_tapCount = 0;
};

class CGestureDoubleTap final : public CGestureTap {
  public:
    CGestureDoubleTap(int32_t id, uint64_t now, int32_t device, GesturePixel current, GesturePixel start)
        : CGestureTap(id, now, device, current, start, GestureKind::DoubleTap) {}

  protected:
    void Step(GestureRun& run) override;
};

class CGestureDrag final : public CSingleFingerGesture {
  public:
    CGestureDrag(int32_t id, uint64_t now, int32_t device, GesturePixel current, GesturePixel start)
        : CSingleFingerGesture(GestureKind::Drag, id, now, device, current, start) {}

  protected:
    void Step(GestureRun& run) override;

  private:
    void Release(GestureRun& run);
};

} // namespace vornak
