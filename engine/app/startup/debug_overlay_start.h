#pragma once

#include <cstdint>

namespace vornak {

/// The debug overlay as the game starts: the flag word the command line asked for ("-debug",
/// "-audiodebug"), the frame bars as the part show_debug_overlay shows, and the audio displays (the source
/// table, the sync group) installed as its parts, drawn with its primitives.
void DebugOverlay_Start(int32_t flags);

} // namespace vornak
