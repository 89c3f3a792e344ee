/*
 * Lays the chunks out into one FORM file and resolves their fixups. Build first gathers the string
 * chunk, then walks the chunks to fix every body position, and only then copies bodies and patches
 * references, because a reference may point to a chunk that comes later. Chunks appear in the
 * order they were added, with the strings where AddStrings was called, or last if it was not.
 */
#include "tools/pack/file_builder.h"

#include "engine/data/chunk_tags.h"
#include "engine/data/data_error.h"

#include <string>
#include <unordered_map>

namespace vornak::pack {

namespace {

/// The STRG body and where each text's record starts in it.
struct StringsChunk {
    ChunkBuilder chunk{chunk::kStrg};
    std::unordered_map<std::string, size_t> recordOf;
};

StringsChunk BuildStrings(const std::vector<std::string_view>& listed,
                          const std::vector<ChunkBuilder>& chunks) {
    std::vector<std::string> order(listed.begin(), listed.end());
    std::unordered_map<std::string, size_t> seen;
    // The listed strings keep their order and even their duplicates, so indices into the list stay
    // valid. Texts found only in fixups are added behind them, once each.
    for (size_t i = 0; i < order.size(); ++i)
        seen.emplace(order[i], i);
    for (const ChunkBuilder& c : chunks)
        for (const ChunkBuilder::Fixup& f : c.Fixups())
            if (f.kind == ChunkBuilder::Fixup::Kind::String && seen.emplace(f.text, order.size()).second)
                order.push_back(f.text);

    StringsChunk s;
    s.chunk.U32(static_cast<uint32_t>(order.size()));
    const size_t table = s.chunk.Size();
    s.chunk.ZeroFillTo(table + 4 * order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const size_t record = s.chunk.Size();
        // The table points at the record's length word, whereas references from other chunks point
        // at the text 4 bytes further on.
        s.chunk.OffsetAt(table + 4 * i, record);
        s.recordOf.emplace(order[i], record);
        s.chunk.U32(static_cast<uint32_t>(order[i].size()));
        s.chunk.Append({reinterpret_cast<const uint8_t*>(order[i].data()), order[i].size()});
        s.chunk.U8(0);
    }
    return s;
}

bool RefersToStrings(const std::vector<ChunkBuilder>& chunks) {
    for (const ChunkBuilder& c : chunks)
        for (const ChunkBuilder::Fixup& f : c.Fixups())
            if (f.kind == ChunkBuilder::Fixup::Kind::String) return true;
    return false;
}

void PutU32(std::vector<uint8_t>& out, size_t pos, uint64_t v) {
    // The value arrives as 64 bits so that one too large is caught here instead of being cut to
    // its low 32 bits.
    if (v > chunk::kMaxFileSize) throw PackError("the file would be larger than 4 GiB");
    for (int i = 0; i < 4; ++i)
        out[pos + i] = static_cast<uint8_t>(v >> (8 * i));
}

} // namespace

void FileBuilder::Add(ChunkBuilder chunk) {
    m_chunks.push_back(std::move(chunk));
}

void FileBuilder::AddStrings(std::vector<std::string_view> listed) {
    m_stringsAt = m_chunks.size();
    m_listed = std::move(listed);
}

std::vector<uint8_t> FileBuilder::Build() const {
    std::vector<const ChunkBuilder*> order;
    for (const ChunkBuilder& c : m_chunks)
        order.push_back(&c);
    std::optional<StringsChunk> strings;
    // The chunk is left out when no strings were listed and nothing refers to one. Calling
    // AddStrings forces it in, even with an empty list.
    if (m_stringsAt || RefersToStrings(m_chunks)) {
        strings = BuildStrings(m_listed, m_chunks);
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(m_stringsAt.value_or(order.size())),
                     &strings->chunk);
    }

    std::unordered_map<uint32_t, size_t> bodyOf;
    std::vector<size_t> bodies;
    // The size starts behind the 8-byte FORM head, and each chunk has an 8-byte head of its own. A
    // first body of 20 bytes starts at 16, and the next one at 44.
    size_t size = 8;
    size_t stringsBody = 0;
    for (const ChunkBuilder* c : order) {
        if (strings && c == &strings->chunk) stringsBody = size + 8;
        bodies.push_back(size + 8);
        // If two chunks share a tag, the first keeps the map entry, so foreign references to that
        // tag go to it.
        bodyOf.emplace(c->Tag(), size + 8);
        size += 8 + c->Size();
    }
    if (size > chunk::kMaxFileSize) throw PackError("the file would be larger than 4 GiB");

    std::vector<uint8_t> out(size, 0);
    PutU32(out, 0, chunk::kForm);
    PutU32(out, 4, size - 8);
    for (size_t i = 0; i < order.size(); ++i) {
        const ChunkBuilder& c = *order[i];
        const size_t body = bodies[i];
        PutU32(out, body - 8, c.Tag());
        PutU32(out, body - 4, c.Size());
        std::copy(c.Bytes().begin(), c.Bytes().end(), out.begin() + static_cast<std::ptrdiff_t>(body));
        for (const ChunkBuilder::Fixup& f : c.Fixups()) {
            switch (f.kind) {
            case ChunkBuilder::Fixup::Kind::String:
                // Skips the record's length word: a record at file position 100 is referred to as
                // 104.
                PutU32(out, body + f.pos, stringsBody + strings->recordOf.at(f.text) + 4);
                break;
            case ChunkBuilder::Fixup::Kind::Local:
                PutU32(out, body + f.pos, body + f.target);
                break;
            case ChunkBuilder::Fixup::Kind::Foreign: {
                const auto target = bodyOf.find(f.tag);
                if (target == bodyOf.end())
                    throw PackError(ChunkTagText(c.Tag()) + " refers to a " + ChunkTagText(f.tag) +
                                    " chunk that the file does not have");
                PutU32(out, body + f.pos, target->second + f.target);
                break;
            }
            }
        }
    }
    return out;
}

} // namespace vornak::pack
