#pragma once

#include <cstdint>

#include "engine/input/gesture_recogniser.h"

/// Pinches and rotations: recognisers that follow two touches, and the detection that starts
/// them from the touches' movement. Main thread only.
namespace vornak {

class CTwoFingerGesture : public CGesture {
  public:
    CTwoFingerGesture(GestureKind kind, int32_t id, uint64_t now, int32_t touch1, int32_t touch2)
        : CGesture(kind, id, now), m_touch1(touch1), m_touch2(touch2) {}

    void Update(GestureRun& run) final;
    bool UsesDevice(const GestureRun& run, int32_t device) const override;
    bool UsesTouch(int32_t touchId) const override { return touchId == m_touch1 || touchId == m_touch2; }
    int32_t FingerCount() const override { return 2; }

  protected:
    /// The first update: centre, targets and view are taken, the start event raised.
    virtual void Begin(GestureRun& run) = 0;
    /// A later update while both touches last.
    virtual void Follow(GestureRun& run) = 0;
    /// A touch ended or went: the end event.
    virtual void End(GestureRun& run) = 0;

    /// Takes the centre between the touches, the view under it and the instances under it
    /// that have any of `subtypes`.
    void TakeCentre(std::initializer_list<int32_t> subtypes);
    /// Whether either touch moved between its last two samples.
    bool Moved() const;
    double InchDistance() const;
    /// The direction from touch 1 to touch 2 in radians, from the +y axis towards +x, 0 to 2 pi.
    double Angle() const;
    /// Raises `type` at the centre, with the two values, to the targets taken at the start.
    void Raise(GestureRun& run, int32_t type, const char* centreName, GestureExtra first,
               GestureExtra second);

    int32_t m_touch1, m_touch2;
    int32_t m_view = -1;
    double m_centreX = 0, m_centreY = 0;

  private:
    /// The touches' newest samples and devices, kept from the last update that found both.
    TouchSample m_sample1, m_sample2;
    int32_t m_device1 = 0, m_device2 = 0;
    bool m_moved = false;
};

class CGesturePinch final : public CTwoFingerGesture {
  public:
    CGesturePinch(int32_t id, uint64_t now, int32_t touch1, int32_t touch2)
        : CTwoFingerGesture(GestureKind::Pinch, id, now, touch1, touch2) {}

  protected:
    void Begin(GestureRun& run) override;
    void Follow(GestureRun& run) override;
    void End(GestureRun& run) override;

  private:
    void RaiseScales(GestureRun& run, int32_t type, double relative, double absolute);

    double m_initialDistance = 0, m_previousDistance = 0;
};

class CGestureRotate final : public CTwoFingerGesture {
  public:
    CGestureRotate(int32_t id, uint64_t now, int32_t touch1, int32_t touch2)
        : CTwoFingerGesture(GestureKind::Rotate, id, now, touch1, touch2) {}

  protected:
    void Begin(GestureRun& run) override;
    void Follow(GestureRun& run) override;
    void End(GestureRun& run) override;

  private:
    /// Angles are raised in degrees.
    void RaiseAngles(GestureRun& run, int32_t type, double relative, double absolute);

    double m_previousAngle = 0, m_totalAngle = 0;
};

/// Starts a pinch for each pair of live touches that moves towards or away from each other.
void Gesture_DetectPinches(GestureRun& run);
/// Starts a rotation for each pair of live touches that turned far enough within the rotate time.
void Gesture_DetectRotations(GestureRun& run);

/// An angle change taken into (-pi, pi].
double Gesture_WrapAngle(double delta);

} // namespace vornak
