#pragma once

#include "engine/data/chunk_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

/// Reads an offset list at `at` (a count, then one offset per slot, 0 for an empty slot) of
/// records of at least `minSize` bytes. `read(record, end)` makes one record; `end` is where
/// the next record of the list begins (or the end of the chunk), which bounds records of
/// open length.
template <class Record, class ReadOne>
std::vector<std::optional<Record>> ReadOffsetList(const ChunkReader& chunk, size_t at, uint32_t minSize,
                                                  std::string_view what, ReadOne read) {
    const uint32_t count = chunk.Count(at, 4, std::string(what) + " count");
    std::vector<uint32_t> offsets(count);
    for (uint32_t i = 0; i < count; ++i)
        offsets[i] = chunk.RecordOffset(at + 4 + 4 * size_t{i}, minSize, std::string(what) + " offset");
    std::vector<uint32_t> starts = offsets;
    std::sort(starts.begin(), starts.end());
    std::vector<std::optional<Record>> records(count);
    for (uint32_t i = 0; i < count; ++i) {
        if (offsets[i] == 0) continue;
        const auto next = std::upper_bound(starts.begin(), starts.end(), offsets[i]);
        records[i] = read(offsets[i], next == starts.end() ? chunk.End() : size_t{*next});
    }
    return records;
}

} // namespace vornak
