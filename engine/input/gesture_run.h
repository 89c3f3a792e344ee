#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/gesture_events.h"
#include "engine/input/gesture_settings.h"
#include "engine/input/gesture_touches.h"

/// The gesture recogniser's state between passes, and what recognisers reach while they
/// update. Main thread only.
namespace vornak {

class CGesture;

class GestureRun {
  public:
    GestureRun();
    ~GestureRun();
    GestureRun(const GestureRun&) = delete;
    GestureRun& operator=(const GestureRun&) = delete;

    /// Appends a recogniser; one started during the pass's walk is updated in the same walk.
    void Start(std::unique_ptr<CGesture> gesture);
    /// Queues an event aimed at `targets` as they stand now.
    void Queue(int32_t type, int32_t mapIndex, const std::vector<int32_t>& targets);
    int32_t NextGestureId() { return m_nextGestureId++; }
    /// Frees every recogniser, touch and queued event; the id counters start again.
    void Clear();

    uint64_t now = 0; ///< microseconds, the time of the pass being run
    ScreenDpi dpi;    ///< as read at the start of the pass
    GestureTouches touches;
    std::vector<std::unique_ptr<CGesture>> recognisers; ///< in creation order
    std::vector<GestureEvent> queue;                    ///< raised in this pass, delivered at its end

  private:
    int32_t m_nextGestureId = 0;
};

/// Inches between two window positions at the pass's DPI.
double Gesture_InchDistance(const GestureRun& run, int32_t dx, int32_t dy);

} // namespace vornak
