#pragma once

#include <cstdint>

/// A start held for a debugger ("-debugwait" with "-debuglink"): the game starts paused, and a
/// game with the collector on waits, before its scripts' start-up pass, until the debugger
/// resumes it. A game without the collector runs no such pass, so it enters its first room
/// again once resumed, starting from the beginning with the debugger watching. Main thread only.
namespace vornak {

/// The bit of the start-up wait word that holds the start.
constexpr uint32_t kStartWaitForDebugger = 1;

/// Holds the start for a debugger on the link's server, pausing the game; nothing without a
/// server. Installs the wait in the scripts' preparation.
void Debugger_HoldStart();
/// Whether the start is still held.
bool Debugger_StartHeld();
/// Serves the link until the debugger releases the start, or the server is gone.
void Debug_WaitForStart();
/// From each link tick: once the game is resumed the hold ends; then, without the collector,
/// the first room is entered again.
void Debug_ReleaseStartOnResume();

} // namespace vornak
