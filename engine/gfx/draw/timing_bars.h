#pragma once

#include <cstdint>
#include <span>

/// The debug overlay's timing bars: the sections of a frame that the frame loop and the step open
/// and close (the wait for the frame's slot, the collector, input, the update, the draw and the
/// scroll), each kept with its colour and its start and end in real time, so that the overlay
/// shows where the last frame's time went. At most kTimingBarCount sections a frame are kept,
/// nested at most kTimingBarDepth deep; nothing is allocated. Main thread only.
namespace vornak {

struct TimingBar {
    uint32_t colour = 0; ///< red in the low byte, alpha in the top one
    const char* label = "";
    int64_t start = 0, end = 0; ///< microseconds since the frame started
    int32_t depth = 0;          ///< sections open around it
};

inline constexpr int kTimingBarCount = 32, kTimingBarDepth = 8;

/// Opens a section; `label` must outlive the frame after next (a literal).
void Profiler_PushMarker(uint32_t colour, const char* label);
/// Closes the section opened last; nothing when none is open.
void Profiler_PopMarker();

/// A section from construction to destruction.
class TimingBarScope {
  public:
    TimingBarScope(uint32_t colour, const char* label) { Profiler_PushMarker(colour, label); }
    ~TimingBarScope() { Profiler_PopMarker(); }
    TimingBarScope(const TimingBarScope&) = delete;
    TimingBarScope& operator=(const TimingBarScope&) = delete;
};

/// A frame starts: the sections closed since the last start become the last frame's.
void TimingBars_NextFrame();
/// The last whole frame's sections, in the order they closed.
std::span<const TimingBar> TimingBars_LastFrame();
/// The clock sections are timed by, in microseconds; null restores the system's real-time clock.
/// For tests.
void TimingBars_SetClock(int64_t (*clock)());

/// Draws the last frame's sections with the overlay's primitives: `width` pixels from x stand for
/// `period` microseconds from the frame's start, each nesting depth a row `rowHeight` high from
/// y down; a section is at least a pixel wide, starts after the one before it on its row and is
/// cut at the width. Answers the height drawn (0 without sections).
float TimingBars_Draw(float x, float y, float width, float rowHeight, float period);

} // namespace vornak
