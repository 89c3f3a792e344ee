#pragma once

/// The debugger link's replies about script objects and images. Main thread only.
namespace vornak {

class DebugReader;
class DebugWriter;

/// Sub-command 8: per object identity, u32 0 when it names no object sent since the game last
/// ran, else u32 1, the property count and each property's name and value in for-in order.
/// False on a malformed request.
bool Debug_ReplyStructs(DebugWriter& reply, DebugReader& request);
/// Sub-command 18: per surface or texture id, s32 -1 when it is missing or unreadable, else its
/// texture and surface ids, size, byte count and RGBA pixels. False on a malformed request.
bool Debug_ReplySurfaces(DebugWriter& reply, DebugReader& request);

} // namespace vornak
