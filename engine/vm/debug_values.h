#pragma once

#include <cstdint>

/// Values and containers as the debugger link writes them. Main thread only.
namespace vornak {

class DebugReader;
class DebugWriter;
struct RValue;

/// The value's kind word, then its payload: a number or bool as f64, a string as a text field,
/// an array, pointer or script object as its identity (u64), int32 and int64 as themselves.
void Debug_WriteValue(DebugWriter& writer, const RValue* value);
/// The identity an array, pointer or object is sent under until the game runs on: a small
/// number from a table of what was sent, never an address.
uint64_t Debug_IdentityOf(const void* thing);
/// Forgets the identities sent (the game ran a frame or was resumed).
void Debug_ForgetIdentities();

/// The window of a container of `count` elements from `start`: writes the count and the number
/// sent (at most 50; a negative start sends all only when there are at most 50) and answers
/// that number, with `start` moved to 0 when negative.
int32_t Debug_WriteWindowHeader(DebugWriter& writer, int32_t count, int32_t& start);

/// Sub-command 13: list, map, stack, queue, priority and grid contents; false on a malformed
/// request.
bool Debug_ReplyDataStructures(DebugWriter& reply, DebugReader& request);

} // namespace vornak
