/*
 * Holds the game's start with a bit in the link's wait word and a pause. The wait loop keeps
 * pumping messages and ticking the link, since a resume can only arrive through that link; the
 * release step then sees the game unpaused and clears the bit, which ends the loop.
 */
#include "engine/vm/debug/debug_start_wait.h"

#include "engine/core/code/script_table.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/timing/timing.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/debug/debug_link_state.h"
#include "engine/world/rooms/room_requests.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {
namespace {

/// The wait between polls of the link while the start is held.
constexpr int64_t kStartPollMicros = 1000;

} // namespace

void Debugger_HoldStart() {
    detail::DebugLinkState& link = detail::DebugLink();
    if (!link.server) return;
    link.startWait |= kStartWaitForDebugger;
    Debug_SetPaused(true);
    Script_SetStartWait(Debug_WaitForStart);
}

bool Debugger_StartHeld() {
    return (detail::DebugLink().startWait & kStartWaitForDebugger) != 0;
}

void Debug_WaitForStart() {
    const detail::DebugLinkState& link = detail::DebugLink();
    while (Debugger_StartHeld() && link.server) {
        Timing_PumpMessages();
        Debug_Tick();
        // The tick may have released the start, so it is checked again to avoid a needless sleep.
        if (Debugger_StartHeld()) Timing_Sleep(kStartPollMicros);
    }
}

void Debug_ReleaseStartOnResume() {
    detail::DebugLinkState& link = detail::DebugLink();
    if (!Debugger_StartHeld() || link.paused) return;
    link.startWait &= ~kStartWaitForDebugger;
    // Other bits still set in the word keep the start waiting.
    if (link.startWait != 0) return;
    if (!GC_IsEnabled() && Room_First() >= 0) Room_GotoChecked(Room_First());
    link.paused = false;
}

} // namespace vornak
