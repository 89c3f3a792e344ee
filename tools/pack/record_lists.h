#pragma once

#include "tools/pack/chunk_builder.h"

#include <span>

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

} // namespace vornak::pack
