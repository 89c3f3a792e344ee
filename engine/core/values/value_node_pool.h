#pragma once

#include <cstdint>

namespace vornak {

struct RValue;

/// The value nodes that variable maps point to: released nodes are reused first, then nodes
/// come from a standalone 16-byte pool (pages of 1 MiB, 65535 nodes each) that is never given
/// back. A free node links to the next through its first word. Main thread only.

/// A node with unspecified contents.
RValue* ValueNode_Take();
/// Puts a node whose value has been freed back on the free list.
void ValueNode_Release(RValue* node);

/// A chain of released nodes gathered away from the free list (by the collector's thread),
/// linked through their first words; `tail` is the first node added.
struct ValueNodeChain {
    RValue* head = nullptr;
    RValue* tail = nullptr;

    void Push(RValue* node);
};

/// Splices `chain` in front of the free list and empties it.
void ValueNode_ReleaseChain(ValueNodeChain* chain);

/// Nodes on the free list (for checks and tests).
std::int32_t ValueNode_FreeListLength();

} // namespace vornak
