#pragma once

#include "engine/data/chunk_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Pieces that several chunk readers read the same way.
namespace vornak {

/// A signed word or a bool word inside a record that has been checked whole.
inline int32_t IntAt(const ChunkReader& chunk, size_t at) {
    return static_cast<int32_t>(chunk.Word(at));
}
inline bool FlagAt(const ChunkReader& chunk, size_t at) {
    return chunk.Word(at) != 0;
}

/// Reads the offset list at `listAt` (a count, then one offset per index) of records of at
/// least `recordSize` bytes: `read(recordAt)` makes each record, an empty slot (offset 0)
/// stays empty.
template <class Record, class Read>
std::vector<std::optional<Record>> ReadOffsetList(const ChunkReader& chunk, size_t listAt,
                                                  uint32_t recordSize, std::string_view what, Read read) {
    const uint32_t count = chunk.Count(listAt, 4, std::string(what) + " count");
    std::vector<std::optional<Record>> records(count);
    const std::string field = std::string(what) + " offset";
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = chunk.RecordOffset(listAt + 4 + 4 * static_cast<size_t>(i), recordSize, field);
        if (at != 0) records[i] = read(at);
    }
    return records;
}

/// Like ReadOffsetList, for records of open length: `read(record, end)` makes one record; `end` is where
/// the next record of the list begins (or the end of the chunk), which bounds records of
/// open length.
template <class Record, class ReadOne>
std::vector<std::optional<Record>> ReadBoundedOffsetList(const ChunkReader& chunk, size_t at,
                                                         uint32_t minSize, std::string_view what,
                                                         ReadOne read) {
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

/// The same for a list whose records all exist. Differs from the script: an empty slot is
/// refused (offset 0 would read the file's header as a record). At most `limit` records.
template <class Record, class Read>
std::vector<Record> ReadFullOffsetList(const ChunkReader& chunk, size_t listAt, uint32_t recordSize,
                                       std::string_view what, Read read, uint32_t limit = UINT32_MAX) {
    const uint32_t count = chunk.Count(listAt, 4, std::string(what) + " count");
    if (count > limit)
        chunk.Fail(listAt, std::string(what) + " count of " + std::to_string(count) +
                               " is above the limit of " + std::to_string(limit));
    std::vector<Record> records;
    records.reserve(count);
    const std::string field = std::string(what) + " offset";
    for (uint32_t i = 0; i < count; ++i) {
        const size_t slot = listAt + 4 + 4 * static_cast<size_t>(i);
        const uint32_t at = chunk.RecordOffset(slot, recordSize, field);
        if (at == 0) chunk.Fail(slot, std::string(what) + " " + std::to_string(i) + " is missing (offset 0)");
        records.push_back(read(at));
    }
    return records;
}

/// The offset of a list that must exist, at `field`; refused when 0 or outside the body.
inline uint32_t RequiredListOffset(const ChunkReader& chunk, size_t field, std::string_view what) {
    const uint32_t at = chunk.RecordOffset(field, 4, std::string(what) + " offset");
    if (at == 0)
        chunk.Fail(field, std::string(what) + " is missing (offset 0; an empty list has a count of 0)");
    return at;
}

} // namespace vornak
