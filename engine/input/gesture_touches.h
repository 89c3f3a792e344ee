#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/gesture_settings.h"

/// The touches the gesture recogniser follows: one record per pressed mouse/touch device, with
/// the recent positions it took, one sample per gesture pass. Main thread only.
namespace vornak {

/// The devices a gesture can come from: 0 is the mouse, 1..9 touch points.
constexpr int32_t kGestureDeviceCount = 10;

/// Whether the device's left button (or finger) is down as of this step.
bool Gesture_DeviceDown(int32_t device);

struct TouchSample {
    uint64_t time = 0;    ///< microseconds
    int32_t x = 0, y = 0; ///< window pixels
    float inchX = 0, inchY = 0;
};

/// The newest samples of a touch; adding to a full ring drops the oldest.
class TouchSampleRing {
  public:
    static constexpr int32_t kCapacity = 63;

    void Add(const TouchSample& sample);
    int32_t Count() const { return m_count; }
    /// `back` samples before the newest (0 is the newest); back < Count().
    const TouchSample& Back(int32_t back) const;

  private:
    std::array<TouchSample, kCapacity> m_samples{};
    int32_t m_newest = -1;
    int32_t m_count = 0;
};

/// One pressed device.
struct GestureTouch {
    int32_t device = 0;
    int32_t touchId = 0;
    TouchSample start;
    TouchSampleRing samples;
    bool ended = false;
    uint64_t endTime = 0;

    const TouchSample& Newest() const { return samples.Back(0); }
};

/// The touch records in creation order.
class GestureTouches {
  public:
    /// Drops the touches that ended in an earlier pass, samples the others (or marks them ended
    /// when their device is up) and starts a touch for each newly pressed device.
    void Update(uint64_t now, ScreenDpi dpi);
    /// The touch with that id, or null when it is gone.
    const GestureTouch* Find(int32_t touchId) const;
    const std::vector<GestureTouch>& All() const { return m_touches; }
    void Clear();

  private:
    std::vector<GestureTouch> m_touches;
    int32_t m_nextTouchId = 0;
};

} // namespace vornak
