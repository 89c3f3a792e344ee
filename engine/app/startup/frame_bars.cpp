/*
 * Draws a history of frame load as bars, then the section timings, then text lines, each placed
 * below the last. Every draw puts one sample into a ring kept in a file-level object, so the
 * history moves on once per draw and keeps the newest 60 samples.
 */
#include "engine/app/startup/frame_bars.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "engine/app/run/run_state.h"
#include "engine/app/startup/runner.h"
#include "engine/app/startup/runner_game_file.h"
#include "engine/data/game_data.h"
#include "engine/gfx/draw/debug_overlay.h"
#include "engine/gfx/draw/timing_bars.h"
#include "engine/world/objects/object_table.h"

namespace vornak {

namespace {

constexpr float kLeft = 8;
// Red sits in the lowest byte and alpha in the highest, so 0xFF0000FF is opaque red and the
// backdrop's 0x80 is half transparent.
constexpr uint32_t kBackdrop = 0x80000000u, kWithin = 0xFF00FF00u, kPast = 0xFF0000FFu;
constexpr uint32_t kOutline = 0xFF000000u, kText = 0xFFFFFFFFu;

/// The share of the frame period each of the last frames worked, oldest at `next`.
struct FrameBars {
    // 1.0 stands for a whole frame period of work; larger values are stored uncapped.
    std::array<float, kFrameBarCount> share{};
    int next = 0;
};
FrameBars g_bars;

void Line(float y, const char* text) {
    Debug_Print(kLeft, y, kOutline, kText, text);
}

} // namespace

void FrameBars_Draw() {
    const FrameClocks& clocks = Run_Clocks();
    // In microseconds: a target of 60 gives about 16667. The floor of 1 keeps a zero or negative
    // rate from dividing by zero.
    const float period = 1.0e6f / static_cast<float>(std::max(clocks.targetRate, 1));
    // With fpsReal at 120 and a target of 60, work is about 8333, the share 0.5 and the bar 16
    // high. Before a rate is measured the share is 0 and no bar appears.
    const float work = clocks.fpsReal > 0 ? 1.0e6f / clocks.fpsReal : 0;
    g_bars.share[static_cast<size_t>(g_bars.next)] = work / period;
    // Once advanced, next names the oldest sample, so the loop below runs from oldest at the left
    // to newest at the right.
    g_bars.next = (g_bars.next + 1) % kFrameBarCount;

    Debug_DrawRect(kLeft, kFrameBarTop, kFrameBarCount * kFrameBarWidth, kFrameBarHeight, kBackdrop);
    for (int i = 0; i < kFrameBarCount; ++i) {
        const float share = g_bars.share[static_cast<size_t>((g_bars.next + i) % kFrameBarCount)];
        // Only the height is capped; the colour test below uses the raw share, so an overrun still
        // shows as a full bar in red.
        const float height = std::min(share, 1.0f) * kFrameBarHeight;
        if (height <= 0) continue;
        Debug_DrawRect(kLeft + static_cast<float>(i) * kFrameBarWidth,
                       kFrameBarTop + kFrameBarHeight - height, kFrameBarWidth - 1, height,
                       share > 1.0f ? kPast : kWithin);
    }

    const float sections =
        TimingBars_Draw(kLeft, kTimingBarTop, kFrameBarCount * kFrameBarWidth, kTimingBarHeight, period);

    char text[256];
    const float line = Debug_LineHeight();
    float y = kTimingBarTop + sections + 4;
    std::snprintf(text, sizeof text, "fps %d (%d)", clocks.fps, static_cast<int>(clocks.fpsReal));
    Line(y, text);
    std::snprintf(text, sizeof text, "%s%c", Runner_BannerTitle(), Object_SpriteMarkerSet() ? '*' : ' ');
    Line(y += line, text);
    if (const GameData* game = Runner_LoadedGame().get()) {
        const std::string name(game->header.fileName);
        std::snprintf(text, sizeof text, "Game : %s v%d.%d", name.c_str(),
                      game->options.versionMajor.value_or(0), game->options.versionMinor.value_or(0));
        Line(y + line, text);
    }
}

} // namespace vornak
