/*
 * Recycles value nodes through a linked free list and falls back to a bucket pool when the list is
 * empty. Take and Release work at the list's head, while a ValueNodeChain is filled apart and
 * joined in one splice. List and count change together without a lock.
 */
#include "engine/core/values/value_node_pool.h"

#include "engine/core/memory/cbucket.h"
#include "engine/core/values/rvalue.h"

namespace vornak {
namespace {

constexpr size_t kNodePageBytes = 1048576;

CBucket<sizeof(RValue), kNodePageBytes, false>& NodePool() {
    // Kept for the process's life, like the engine's other pools: nodes may be released by
    // static destructors.
    static auto* pool = new CBucket<sizeof(RValue), kNodePageBytes, false>();
    return *pool;
}

RValue* g_freeNodes = nullptr;
std::int32_t g_freeNodeCount = 0;

// The link overlays the value's first word, so linking a node destroys what was stored there.
RValue*& NextNode(RValue* node) {
    return *reinterpret_cast<RValue**>(node);
}

} // namespace

RValue* ValueNode_Take() {
    if (g_freeNodes == nullptr) return static_cast<RValue*>(NodePool().Alloc(false));
    RValue* node = g_freeNodes;
    g_freeNodes = NextNode(node);
    --g_freeNodeCount;
    return node;
}

void ValueNode_Release(RValue* node) {
    NextNode(node) = g_freeNodes;
    g_freeNodes = node;
    ++g_freeNodeCount;
}

void ValueNodeChain::Push(RValue* node) {
    NextNode(node) = head;
    head = node;
    if (tail == nullptr) tail = node;
}

void ValueNode_ReleaseChain(ValueNodeChain* chain) {
    if (chain->head == nullptr) return;
    std::int32_t length = 0;
    // Count before splicing: the walk needs the null that ends the chain, which the next step
    // overwrites.
    for (RValue* node = chain->head; node != nullptr; node = NextNode(node))
        ++length;
    NextNode(chain->tail) = g_freeNodes;
    g_freeNodes = chain->head;
    g_freeNodeCount += length;
    *chain = ValueNodeChain{};
}

std::int32_t ValueNode_FreeListLength() {
    return g_freeNodeCount;
}

} // namespace vornak
