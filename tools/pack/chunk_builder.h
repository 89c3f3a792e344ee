#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vornak::pack {

/// A description the writer cannot turn into a valid file.
class PackError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The body of one chunk while it is built. Offsets to strings and to records (in this chunk
/// or another) are written as placeholders and filled in when the file is laid out.
class ChunkBuilder {
  public:
    explicit ChunkBuilder(uint32_t tag) : m_tag(tag) {}

    uint32_t Tag() const { return m_tag; }
    size_t Size() const { return m_bytes.size(); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

    /// Grows the body with zero bytes to at least `size`.
    void ZeroFillTo(size_t size);

    void U8(uint8_t v) { m_bytes.push_back(v); }
    void U16(uint16_t v) { U16At(m_bytes.size(), v); }
    void U32(uint32_t v);
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v);
    void Append(std::span<const uint8_t> data) { m_bytes.insert(m_bytes.end(), data.begin(), data.end()); }

    void U8At(size_t pos, uint8_t v);
    void U16At(size_t pos, uint16_t v);
    void U32At(size_t pos, uint32_t v);
    void F32At(size_t pos, float v);

    /// A string reference; a view with a null data pointer writes offset 0 (no string).
    void String(std::string_view text);
    void StringAt(size_t pos, std::string_view text);
    /// The file offset of body position `target` of this chunk.
    void Offset(size_t target);
    void OffsetAt(size_t pos, size_t target);
    /// The file offset of body position `target` of the chunk tagged `tag`.
    void OffsetAt(size_t pos, uint32_t tag, size_t target);

    struct Fixup {
        enum class Kind : uint8_t { String, Local, Foreign };
        Kind kind;
        size_t pos;
        uint32_t tag = 0;
        size_t target = 0;
        std::string text;
    };
    const std::vector<Fixup>& Fixups() const { return m_fixups; }

  private:
    void Reserve(size_t pos, size_t size);

    uint32_t m_tag;
    std::vector<uint8_t> m_bytes;
    std::vector<Fixup> m_fixups;
};

} // namespace vornak::pack
