/*
 * Walks the chunk frames of a game-data file and records where each non-empty chunk lies, refusing
 * the file at the first fault found. Build checks the container first, then each frame in file
 * order, and only after the walk the rules between chunks: duplicates, the header's presence and
 * the order. The checks between chunks use Find, which returns the first match, so duplicates are
 * ruled out before order is tested.
 */
#include "engine/data/chunk_index.h"

#include "engine/data/chunk_tags.h"
#include "engine/data/data_error.h"

#include <cstring>
#include <string>

namespace vornak {

namespace {

uint32_t LoadU32(const uint8_t* p) {
    // Assembles the word from bytes, lowest first, so the result does not depend on the machine's
    // byte order or on alignment. The casts precede the shifts because a byte of 0x80 or more
    // shifted by 24 would not fit a signed int.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool SameKind(uint32_t a, uint32_t b) {
    // Header tags count as one kind, so two different header tags in one file are duplicates, and
    // Find with one header tag returns the other if that is what the file has.
    return a == b || (chunk::IsHeader(a) && chunk::IsHeader(b));
}

void CheckNoDuplicates(const std::vector<ChunkEntry>& chunks) {
    for (size_t i = 0; i < chunks.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (SameKind(chunks[i].tag, chunks[j].tag))
                ThrowDataError(chunks[i].tag, chunks[i].frameOffset,
                               "second " + ChunkTagText(chunks[i].tag) + " chunk (the first is at offset " +
                                   std::to_string(chunks[j].frameOffset) + ")");
}

void CheckOrder(const ChunkIndex& index) {
    for (const chunk::OrderRule& rule : chunk::OrderRules()) {
        const ChunkEntry* first = index.Find(rule.first);
        const ChunkEntry* then = index.Find(rule.then);
        // A rule applies only when both chunks are present; a missing one is no fault here.
        if (first && then && then->frameOffset < first->frameOffset)
            ThrowDataError(then->tag, then->frameOffset,
                           "comes before " + ChunkTagText(rule.first) + " (at offset " +
                               std::to_string(first->frameOffset) + "), which must be read first");
    }
    const ChunkEntry* header = index.Header();
    for (uint32_t tag : chunk::NeedsHeaderFirst()) {
        const ChunkEntry* entry = index.Find(tag);
        if (entry && (!header || entry->frameOffset < header->frameOffset))
            ThrowDataError(tag, entry->frameOffset,
                           "its layout depends on the header chunk, which must come first");
    }
}

} // namespace

ChunkIndex ChunkIndex::Build(std::span<const uint8_t> file) {
    if (file.size() < 8)
        ThrowDataError(0, 0,
                       "the file is " + std::to_string(file.size()) + " bytes, too short for its container");
    if (file.size() > chunk::kMaxFileSize) ThrowDataError(0, 0, "the file is larger than 4 GiB");
    const uint32_t magic = LoadU32(file.data());
    if (magic != chunk::kForm && magic != chunk::kFormReversed)
        ThrowDataError(0, 0, "the file does not start with \"FORM\"");
    const uint32_t length = LoadU32(file.data() + 4);
    // A 100-byte file must say 92. The earlier size test keeps the subtraction from wrapping.
    if (length != file.size() - 8)
        ThrowDataError(0, 4,
                       "the length word says " + std::to_string(length) + " bytes follow, but the file has " +
                           std::to_string(file.size() - 8));

    ChunkIndex index;
    size_t pos = 8;
    while (pos < file.size()) {
        if (file.size() - pos < 8) ThrowDataError(0, pos, "a chunk frame is cut off by the end of the file");
        const uint32_t tag = LoadU32(file.data() + pos);
        const uint32_t size = LoadU32(file.data() + pos + 4);
        // Since a body must fit in what is left, pos never passes the file size and these
        // subtractions cannot wrap.
        if (size > file.size() - pos - 8)
            ThrowDataError(tag, pos,
                           "body of " + std::to_string(size) + " bytes runs past the end of the file");
        // An unknown tag is accepted if its body is empty.
        if (size != 0) {
            if (!chunk::IsKnown(tag))
                ThrowDataError(tag, pos,
                               "unknown Chunk " + ChunkTagText(tag) + ":" +
                                   std::to_string(static_cast<int32_t>(tag)));
            index.m_chunks.push_back({tag, static_cast<uint32_t>(pos), static_cast<uint32_t>(pos + 8), size});
        }
        pos += 8 + static_cast<size_t>(size);
    }
    CheckNoDuplicates(index.m_chunks);
    if (!index.Header()) ThrowDataError(0, 8, "the file has no header chunk (GEN8)");
    CheckOrder(index);
    return index;
}

const ChunkEntry* ChunkIndex::Find(uint32_t tag) const {
    for (const ChunkEntry& entry : m_chunks)
        if (SameKind(entry.tag, tag)) return &entry;
    return nullptr;
}

const ChunkEntry* ChunkIndex::Header() const {
    return Find(chunk::kGen8);
}

} // namespace vornak
