#pragma once

#include <cstdint>
#include <span>
#include <string>

/// The debugger link: a loopback server that a development tool attaches to, to pause, step and
/// resume the game, set breakpoints and read the game's state. Off unless started with a port;
/// while off only the debug message queue and the profiler run. Main thread only.
namespace vornak {

class wzSocket;
struct VMFrame;

/// Start-up step "Debug Init Remote Interface": creates nothing, so no debugger attaches unless
/// the server is started explicitly.
void Debug_InitRemoteInterface();
/// Installs the link's functions in the network layer's debug-link interface, and in front of
/// the error dialog: while a debugger is attached a runtime error stops the game for it.
void Debugger_Install();
/// Listens on 127.0.0.1:`port` (0: any free port); answers the bound port, or -1.
int32_t Debugger_StartServer(int32_t port);
void Debugger_StopServer();

/// Once per frame (and while the interpreter waits): serves requests, records the frame rate and
/// lets go of the server after a quit once the client has gone.
void Debug_Tick();

/// Serves the requests that have arrived, unless one is being served (the debugger thread's
/// work while the main thread waits in a dialog).
void Debugger_ServeRequests();

/// Serves one request (debugger header included) from `client`; false when it was malformed.
bool ProcessDebugPacket(wzSocket* client, std::span<const uint8_t> request);

bool Debugger_IsConnected();
void Debugger_SetConnected(bool connected);
bool Debug_IsPaused();
/// Pauses or resumes the game and the profiler, forgetting any step request; resuming brings
/// the window to the front.
void Debug_SetPaused(bool paused);
bool Debug_QuitRequested();
/// Clears every breakpoint.
void Debugger_ClearState();
/// Ends the discovery ping (see debug_ping.h), freeing its socket.
void DebuggerDestroyIPSocket();

/// Keeps the game paused, serving the link, until it is resumed (false) or a step is asked for
/// (true); also ends when the client goes or a quit is asked for.
bool Debug_BreakLoop();
/// Whether the step asked for ends before `frame`'s current instruction, which then halts (the
/// step is then over). Steps go by source lines: never in code without source; not on the line
/// the step started from; kind 0 stops at any other line, kind 2 only in another source at the
/// same or an outer call depth, any other kind at the same or an outer depth.
bool Debug_StepEnds(const VMFrame* frame);

/// The runtime error report the game is stopped at for the debugger; empty otherwise.
const std::string& Debugger_PendingError();

/// Whether the game halts at the armed breakpoint at `instruction`: always without a condition;
/// else when its condition, run as a code block, is true or cannot be evaluated (a broken
/// condition stops rather than hiding the breakpoint).
bool Debug_BreakpointHolds(const uint8_t* instruction);

/// The raw debug companion file of the loaded game, sent on request; empty when there is none.
/// The bytes must outlive the link's use of them.
void Debugger_SetCompanionFile(std::span<const uint8_t> bytes);
/// Turns the main loop's frame-rate wait on or off, as the update request asks.
void Debugger_SetFrameWaitSwitch(void (*setFrameWait)(bool on));
/// Brings the game window to the front when the debugger resumes the game.
void Debugger_SetWindowRaise(void (*bringToFront)());

} // namespace vornak
