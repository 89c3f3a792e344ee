#pragma once

#include <cstdint>

namespace vornak {

/// What the debug overlay lends the audio displays to draw with: outlined text, filled
/// rectangles and text widths in the debug font, and its line height. Audio lays its displays
/// out through it and never draws itself. Main thread, during the draw pass.
struct AudioDebugDrawer {
    void (*print)(float x, float y, uint32_t outline, uint32_t colour, const char* text) = nullptr;
    void (*drawRect)(float x, float y, float width, float height, uint32_t colour) = nullptr;
    float (*textWidth)(const char* text) = nullptr;
    float lineHeight = 14.0f;
};

/// The table of the mixer's sources: one row per source that has been played, with its buffer,
/// queue counts, gain, buffer name and read position, and a box per queued buffer with the play
/// marker in the current one. The values are taken under the layer's lock and drawn after it is
/// released, so the rows show one consistent state and the mixer does not wait for the drawing.
/// Nothing without a current context.
void Audio_DrawDebug(const AudioDebugDrawer& drawer);

/// The sync group chosen by audio_sync_group_debug: its channels, queue and members.
void Audio_DebugList(const AudioDebugDrawer& drawer);

} // namespace vornak
