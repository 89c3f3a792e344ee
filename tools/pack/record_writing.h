#pragma once

#include "engine/data/code_ids.h"
#include "tools/pack/chunk_builder.h"

#include <span>

/// Pieces that several chunk writers lay out the same way.
namespace vornak::pack {

/// An offset list: the count, then one offset per record (0 for an empty slot), the records
/// written after it by `write` (which returns false for an empty slot).
template <class Item, class WriteRecord>
void OffsetList(ChunkBuilder& c, std::span<const Item> items, WriteRecord write) {
    c.U32(static_cast<uint32_t>(items.size()));
    const size_t table = c.Size();
    c.ZeroFillTo(table + 4 * items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const size_t record = c.Size();
        if (write(items[i])) c.OffsetAt(table + 4 * i, record);
    }
}

/// Appends a zeroed record of `size` bytes and returns where it starts.
inline size_t NewRecord(ChunkBuilder& c, size_t size) {
    const size_t at = c.Size();
    c.ZeroFillTo(at + size);
    return at;
}

/// Fills the action list at `listAt` (already in the body) with one action whose code id is
/// `codeId`, the action record appended.
inline void ActionList(ChunkBuilder& c, size_t listAt, int32_t codeId) {
    using namespace action_layout;
    c.U32At(listAt + kListCount, 1);
    const size_t action = NewRecord(c, kActionSize);
    c.U32At(action + kActionCodeId, static_cast<uint32_t>(codeId));
    c.OffsetAt(listAt + kListFirst, action);
}

} // namespace vornak::pack
