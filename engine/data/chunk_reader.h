#pragma once

#include "engine/data/chunk_index.h"
#include "engine/data/data_error.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace vornak {

/// The string records of the STRG chunk that have been checked whole, by position, so that
/// the many references to them need not check them again.
class CheckedStrings {
  public:
    void Reset(const ChunkEntry& strings) {
        m_begin = strings.bodyOffset;
        m_bits.assign(strings.bodySize / 64 + 1, 0);
    }
    void Mark(size_t record) { m_bits[(record - m_begin) / 64] |= uint64_t{1} << ((record - m_begin) % 64); }
    bool Has(size_t record) const {
        const size_t at = record - m_begin; // wraps around for a record before the chunk
        return at / 64 < m_bits.size() && (m_bits[at / 64] >> (at % 64) & 1);
    }

  private:
    size_t m_begin = 0;
    std::vector<uint64_t> m_bits;
};

/// Checked little-endian reads inside one chunk body of the loaded file. Positions are file
/// offsets, as the records refer to each other by file offset. Every read that would leave the
/// body throws DataError naming the chunk, the offset and the field.
class ChunkReader {
  public:
    /// `strings` is the STRG chunk (or null); string references must point into it. `checked`
    /// (or null) lists the records already checked.
    ChunkReader(std::span<const uint8_t> file, const ChunkEntry& chunk, const ChunkEntry* strings,
                const CheckedStrings* checked = nullptr)
        : m_file(file.data()), m_tag(chunk.tag), m_begin(chunk.bodyOffset), m_end(chunk.BodyEnd()),
          m_stringsBegin(strings ? strings->bodyOffset : 0), m_stringsEnd(strings ? strings->BodyEnd() : 0),
          m_checked(checked) {}

    size_t Begin() const { return m_begin; }
    size_t End() const { return m_end; }
    size_t Size() const { return m_end - m_begin; }
    uint32_t Tag() const { return m_tag; }
    const uint8_t* File() const { return m_file; }

    [[noreturn]] void Fail(size_t offset, std::string_view what) const {
        ThrowDataError(m_tag, offset, what);
    }

    /// Throws unless [offset, offset + length) lies inside the body.
    void Require(size_t offset, uint64_t length, std::string_view field) const {
        if (offset < m_begin || offset > m_end || length > m_end - offset) FailOutside(offset, length, field);
    }

    uint8_t U8(size_t offset, std::string_view field) const {
        Require(offset, 1, field);
        return m_file[offset];
    }
    uint16_t U16(size_t offset, std::string_view field) const {
        Require(offset, 2, field);
        return static_cast<uint16_t>(m_file[offset] | m_file[offset + 1] << 8);
    }
    uint32_t U32(size_t offset, std::string_view field) const {
        Require(offset, 4, field);
        uint32_t v;
        std::memcpy(&v, m_file + offset, 4); // the file is little-endian, as is every target
        return v;
    }
    int32_t I32(size_t offset, std::string_view field) const {
        return static_cast<int32_t>(U32(offset, field));
    }
    float F32(size_t offset, std::string_view field) const {
        const uint32_t bits = U32(offset, field);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }

    /// Unchecked reads, for fields of a range already checked with Require, Count or RecordOffset.
    uint32_t Word(size_t offset) const {
        uint32_t v;
        std::memcpy(&v, m_file + offset, 4);
        return v;
    }
    uint16_t Half(size_t offset) const {
        return static_cast<uint16_t>(m_file[offset] | m_file[offset + 1] << 8);
    }

    /// String() for a field inside a checked range.
    std::string_view StringIn(size_t offset, std::string_view field, bool optional = false) const {
        const uint32_t target = Word(offset);
        if (target >= 4 && m_checked && m_checked->Has(target - 4)) return CheckedString(target - 4);
        return StringSlow(target, offset, field, optional);
    }

    /// A count at `offset` followed by `count` elements of `elementSize` bytes; throws when
    /// they do not fit in the body.
    uint32_t Count(size_t offset, uint32_t elementSize, std::string_view field) const;

    /// The offset stored at `offset` when it names a record of at least `recordSize` bytes
    /// inside this body; 0 stays 0 (an empty slot).
    uint32_t RecordOffset(size_t offset, uint32_t recordSize, std::string_view field) const {
        const uint32_t target = U32(offset, field);
        if (target != 0 && (target < m_begin || target > m_end || recordSize > m_end - target))
            FailRecordOffset(target, offset, field);
        return target;
    }

    /// The string whose first character the word at `offset` points at (the length word
    /// before it, the NUL after it, all inside the STRG chunk). An offset of 0 gives an empty
    /// view with a null data pointer when `optional`, and an error otherwise.
    std::string_view String(size_t offset, std::string_view field, bool optional = false) const {
        Require(offset, 4, field);
        return StringIn(offset, field, optional);
    }

    /// The same for a string record whose length word is at `recordOffset`.
    std::string_view StringAt(size_t recordOffset, size_t fieldOffset, std::string_view field) const {
        if (m_checked && m_checked->Has(recordOffset)) return CheckedString(recordOffset);
        return CheckString(recordOffset, fieldOffset, field);
    }

    /// Checks the string record at `recordOffset` whole, whether or not it was checked before.
    /// Inline, as a file holds thousands of them; the failures are worked out out of line.
    std::string_view CheckString(size_t recordOffset, size_t fieldOffset, std::string_view field) const {
        if (recordOffset >= m_stringsBegin && recordOffset <= m_stringsEnd &&
            m_stringsEnd - recordOffset >= 5) {
            uint32_t length;
            std::memcpy(&length, m_file + recordOffset, 4);
            const size_t text = recordOffset + 4;
            const auto* chars = reinterpret_cast<const char*>(m_file + text);
            // The text is used both by its length and as a C string, so the two must agree.
            if (length <= m_stringsEnd - text - 1 && chars[length] == '\0' && !HasNul(chars, text, length))
                return {chars, length};
        }
        FailString(recordOffset, fieldOffset, field);
    }

  private:
    /// Whether the `length` bytes at `chars` hold a NUL, read a word at a time: most strings
    /// are short, and a library call per string costs more than the search. The bytes past
    /// the last whole word are read as the word that ends with them, its earlier bytes set, so
    /// that no string ends in a loop of unpredictable length. `text` is the offset of `chars`
    /// in the file: that word lies inside it from the eighth byte on.
    static bool HasNul(const char* chars, size_t text, size_t length) {
        size_t i = 0;
        for (; i + 8 <= length; i += 8)
            if (HasZeroByte(Load8(chars + i))) return true;
        const size_t rest = length - i;
        if (rest == 0) return false;
        if (text + length < 8) {
            for (; i < length; ++i)
                if (chars[i] == '\0') return true;
            return false;
        }
        return HasZeroByte(Load8(chars + length - 8) | ~uint64_t{0} >> (8 * rest));
    }
    static uint64_t Load8(const char* at) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        return word;
    }
    /// Exact for the word as a whole: a borrow can only carry out of a byte that is zero.
    static bool HasZeroByte(uint64_t word) {
        constexpr uint64_t kOnes = 0x0101010101010101u;
        constexpr uint64_t kHighs = 0x8080808080808080u;
        return ((word - kOnes) & ~word & kHighs) != 0;
    }
    [[noreturn]] void FailString(size_t recordOffset, size_t fieldOffset, std::string_view field) const;
    [[noreturn]] void FailRecordOffset(uint32_t target, size_t offset, std::string_view field) const;

    std::string_view CheckedString(size_t record) const {
        uint32_t length;
        std::memcpy(&length, m_file + record, 4);
        return {reinterpret_cast<const char*>(m_file + record + 4), length};
    }
    std::string_view StringSlow(uint32_t target, size_t offset, std::string_view field, bool optional) const;

    [[noreturn]] void FailOutside(size_t offset, uint64_t length, std::string_view field) const;

    const uint8_t* m_file;
    uint32_t m_tag;
    size_t m_begin, m_end;
    size_t m_stringsBegin, m_stringsEnd;
    const CheckedStrings* m_checked;
};

} // namespace vornak
