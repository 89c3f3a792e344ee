/*
 * Builds a chunk body as little-endian bytes, either appended at the end or written at a given
 * position after zero-filling the body far enough to hold them. File positions are not known at
 * this stage, so a reference writes a zero word and queues a fixup with its position and target.
 * The finished layout then replaces that word.
 */
#include "tools/pack/chunk_builder.h"

#include <cstring>

namespace vornak::pack {

void ChunkBuilder::ZeroFillTo(size_t size) {
    if (m_bytes.size() < size) m_bytes.resize(size, 0);
}

void ChunkBuilder::Reserve(size_t pos, size_t size) {
    ZeroFillTo(pos + size);
}

void ChunkBuilder::U16At(size_t pos, uint16_t v) {
    Reserve(pos, 2);
    m_bytes[pos] = static_cast<uint8_t>(v);
    m_bytes[pos + 1] = static_cast<uint8_t>(v >> 8);
}

void ChunkBuilder::U32(uint32_t v) {
    const size_t pos = m_bytes.size();
    U32At(pos, v);
}

void ChunkBuilder::F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

void ChunkBuilder::U8At(size_t pos, uint8_t v) {
    Reserve(pos, 1);
    m_bytes[pos] = v;
}

void ChunkBuilder::U32At(size_t pos, uint32_t v) {
    Reserve(pos, 4);
    for (int i = 0; i < 4; ++i)
        m_bytes[pos + i] = static_cast<uint8_t>(v >> (8 * i));
}

void ChunkBuilder::F32At(size_t pos, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32At(pos, bits);
}

void ChunkBuilder::String(std::string_view text) {
    StringAt(m_bytes.size(), text);
}

// The fixup owns a copy of the text, so the view need not outlive the call. An empty view with a
// non-null pointer still queues a fixup.
void ChunkBuilder::StringAt(size_t pos, std::string_view text) {
    U32At(pos, 0);
    if (text.data() != nullptr) m_fixups.push_back({Fixup::Kind::String, pos, 0, 0, std::string(text)});
}

void ChunkBuilder::Offset(size_t target) {
    OffsetAt(m_bytes.size(), target);
}

void ChunkBuilder::OffsetAt(size_t pos, size_t target) {
    U32At(pos, 0);
    m_fixups.push_back({Fixup::Kind::Local, pos, 0, target, {}});
}

void ChunkBuilder::OffsetAt(size_t pos, uint32_t tag, size_t target) {
    U32At(pos, 0);
    m_fixups.push_back({Fixup::Kind::Foreign, pos, tag, target, {}});
}

} // namespace vornak::pack
