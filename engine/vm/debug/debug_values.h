#pragma once

#include <cstdint>

#include "engine/core/hash/variable_map.h"
#include "engine/core/objects/object_base.h"
#include "engine/core/values/rvalue.h"

/// Values and containers as the debugger link writes them. Main thread only.
namespace vornak {

class DebugReader;
class DebugWriter;

/// The value's kind word, then its payload: a number or bool as f64, a string as a text field,
/// an array, pointer or script object as its identity (u64), int32 and int64 as themselves.
void Debug_WriteValue(DebugWriter& writer, const RValue* value);
/// The identity an array, pointer or object value is sent under until the game runs on: a small
/// number from a table of what was sent, never an address. The table holds a reference to
/// each array until it forgets.
uint64_t Debug_IdentityOf(const RValue* value);
/// The value sent under `identity` when it is of `kind`; null for any identity not sent since
/// the game last ran.
const RValue* Debug_ValueOfIdentity(uint64_t identity, RValueKind kind);
/// Forgets the identities sent (the game ran a frame or was resumed).
void Debug_ForgetIdentities();

/// Calls `visit(id, value)` for each variable of `object`, set or not, as it stores them: the
/// slot array, then the map (which holds the slots past the array).
template <typename Visit> void Debug_ForEachVariable(WZObjectBase* object, Visit visit) {
    if (object->slots != nullptr)
        for (int32_t slot = 0; slot < object->slotCount; ++slot)
            visit(slot, &object->slots[slot]);
    if (object->variables != nullptr)
        object->variables->ForEach([&](const CVariableMapEntry& entry) { visit(entry.key, entry.value); });
}

/// The window of a container of `count` elements from `start`: writes the count and the number
/// sent (at most 50; a negative start sends all only when there are at most 50) and answers
/// that number, with `start` moved to 0 when negative.
int32_t Debug_WriteWindowHeader(DebugWriter& writer, int32_t count, int32_t& start);

/// Sub-command 13: list, map, stack, queue, priority and grid contents; false on a malformed
/// request.
bool Debug_ReplyDataStructures(DebugWriter& reply, DebugReader& request);

/// Sub-command 12: rows of arrays named by identity, at most 10 from the start row; an
/// identity not sent since the game last ran has no rows. False on a malformed request.
bool Debug_ReplyArrays(DebugWriter& reply, DebugReader& request);
/// Sub-command 17: writes a number or text into a list element, the value of a map's a-th
/// entry, a stack element counted from the top, a queue element counted from the head, the
/// value of a priority queue's element or a grid cell, checking the index and bounds; answers 1
/// when written, else 0.
bool Debug_ReplyWriteValue(DebugWriter& reply, DebugReader& request);

} // namespace vornak
