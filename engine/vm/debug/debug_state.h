#pragma once

#include <cstdint>

/// The paused and running state the debugger asks for (sub-command 11): the interpreter's
/// current frame, the globals, the data-structure table sizes, the room's instances and the
/// pending runtime error. Main thread only.
namespace vornak {

class DebugReader;
class DebugWriter;

/// Bits of the request's flags: what to include.
enum DebugStateFlags : int32_t {
    kDebugStateInstances = 1,
    kDebugStateRenderState = 2,
    kDebugStateSurfaces = 4,
    kDebugStateGlobals = 8,
    kDebugStateLocals = 16,
    kDebugStateSelf = 32,
    kDebugStateCallFrames = 64,
};

/// Sub-command 11; false on a malformed request.
bool Debug_ReplyStack(DebugWriter& reply, DebugReader& request);

/// Notes that the name of global slot `slot` was sent; the state then sends its value without it.
void Debug_MarkNameSent(int32_t slot);
/// Forgets which global names were sent (a new debugger needs them again).
void Debug_ForgetSentNames();

} // namespace vornak
