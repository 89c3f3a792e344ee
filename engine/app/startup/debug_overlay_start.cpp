/*
 * Stores the start-up flag word and installs three callbacks as overlay parts; nothing is drawn at
 * that moment. Both audio parts draw through a table of the overlay's own primitives.
 */
#include "engine/app/startup/debug_overlay_start.h"

#include <climits>

#include "engine/app/startup/frame_bars.h"
#include "engine/audio/audio_debug.h"
#include "engine/core/report/debug_overlay_flags.h"
#include "engine/gfx/draw/debug_overlay.h"

namespace vornak {

namespace {

AudioDebugDrawer OverlayDrawer() {
    AudioDebugDrawer drawer;
    drawer.print = Debug_Print;
    drawer.drawRect = Debug_DrawRect;
    drawer.textWidth = [](const char* text) { return Debug_TextWidth(text, INT_MAX); };
    // Read as a plain value when the drawer is built, which the audio parts do anew for each draw.
    drawer.lineHeight = Debug_LineHeight();
    return drawer;
}

} // namespace

void DebugOverlay_Start(int32_t flags) {
    DebugOverlayFlags() = static_cast<uint32_t>(flags);
    DebugOverlay_SetPart(debug_overlay::kShown, FrameBars_Draw);
    DebugOverlay_SetPart(debug_overlay::kAudioSources, [] { Audio_DrawDebug(OverlayDrawer()); });
    DebugOverlay_SetPart(debug_overlay::kSyncGroup, [] { Audio_DebugList(OverlayDrawer()); });
}

} // namespace vornak
