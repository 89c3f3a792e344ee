#include "engine/gfx/draw/timing_bars.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/timing/timing.h"
#include "engine/gfx/draw/debug_overlay.h"

namespace vornak {

namespace {

struct OpenBar {
    uint32_t colour = 0;
    const char* label = "";
    int64_t start = 0;
};

/// The sections of one frame, in the order they closed.
struct FrameBars {
    std::array<TimingBar, kTimingBarCount> bars;
    int count = 0;
};

struct TimingBarsState {
    int64_t (*clock)() = nullptr;
    int64_t frameStart = 0;
    std::array<OpenBar, kTimingBarDepth> open;
    int depth = 0;
    int beyondDepth = 0; ///< sections opened past the deepest kept, closed without a record
    FrameBars current, last;
};
TimingBarsState g_state;

int64_t Now() {
    return g_state.clock != nullptr ? g_state.clock() : Timing_SystemMicroseconds();
}

} // namespace

void Profiler_PushMarker(uint32_t colour, const char* label) {
    if (g_state.depth == kTimingBarDepth) {
        ++g_state.beyondDepth;
        return;
    }
    g_state.open[static_cast<size_t>(g_state.depth++)] = {colour, label, Now()};
}

void Profiler_PopMarker() {
    if (g_state.beyondDepth > 0) {
        --g_state.beyondDepth;
        return;
    }
    if (g_state.depth == 0) return;
    const OpenBar& open = g_state.open[static_cast<size_t>(--g_state.depth)];
    FrameBars& frame = g_state.current;
    if (frame.count == kTimingBarCount) return;
    frame.bars[static_cast<size_t>(frame.count++)] = {
        open.colour, open.label, open.start - g_state.frameStart, Now() - g_state.frameStart, g_state.depth};
}

void TimingBars_NextFrame() {
    g_state.last = g_state.current;
    g_state.current.count = 0;
    g_state.frameStart = Now();
}

std::span<const TimingBar> TimingBars_LastFrame() {
    return {g_state.last.bars.data(), static_cast<size_t>(g_state.last.count)};
}

void TimingBars_SetClock(int64_t (*clock)()) {
    g_state.clock = clock;
}

float TimingBars_Draw(float x, float y, float width, float rowHeight, float period) {
    if (period <= 0) return 0;
    int32_t rows = 0;
    const float scale = width / period;
    // Where each row is free: sections of a row close in the order they ran, and one shorter than
    // a pixel still gets a pixel of its own after the one before it.
    std::array<float, kTimingBarDepth> rowEnd{};
    for (const TimingBar& bar : TimingBars_LastFrame()) {
        rows = std::max(rows, bar.depth + 1);
        float& next = rowEnd[static_cast<size_t>(bar.depth)];
        const float start = std::max(std::floor(static_cast<float>(bar.start) * scale), next);
        const float left = std::clamp(start, 0.0f, width - 1);
        const float right = std::clamp(std::floor(static_cast<float>(bar.end) * scale), left + 1, width);
        next = right;
        Debug_DrawRect(x + left, y + static_cast<float>(bar.depth) * rowHeight, right - left, rowHeight,
                       bar.colour);
    }
    return static_cast<float>(rows) * rowHeight;
}

} // namespace vornak
