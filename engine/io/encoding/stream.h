#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vornak {

/// A growable in-memory byte stream with one cursor for reading and writing. Numbers are
/// little-endian. The bytes before the position are "the data" (Length, ToHex).
///
/// Reads are bounded by the capacity: a read never touches a byte outside the buffer, and a
/// position moved outside it by Seek makes reads return nothing and writes fail (a position
/// past the end is grown into by the next write, the gap zero-filled).
/// An external stream views a buffer it does not own: it never frees or grows it, so a write
/// that does not fit fails.
class CStream {
  public:
    /// An owned stream with `capacity` zero-filled bytes (none when 0 or negative).
    explicit CStream(std::int64_t capacity = 0);
    CStream(const CStream&) = delete;
    CStream& operator=(const CStream&) = delete;

    /// A stream over `size` bytes at `data`, which must outlive it.
    static CStream External(std::uint8_t* data, std::int64_t size);

    /// Drops an owned buffer (capacity and position become 0); does nothing when external.
    void FreeBuffer();

    /// Ends an owned stream at its position: the capacity, and so the end for reading,
    /// becomes the position. Does nothing when external or when the position is outside.
    void TrimToPosition();

    /// Writes `n` bytes at the position, growing as needed; returns n, or 0 (writing nothing)
    /// for a null source, n <= 0, or a write that cannot be placed.
    std::int64_t WriteBytes(const void* source, std::int64_t n);
    /// Number writers: false, writing nothing, when the bytes cannot be placed.
    bool WriteInt32(std::int32_t value);
    bool WriteInt64(std::int64_t value);
    bool WriteDouble(double value);
    /// A 32-bit byte length (0 for a null text), then the bytes without a terminator.
    /// A text longer than 2^31 - 1 bytes is refused (false, nothing written).
    bool WriteString(const char* text);

    /// Copies up to `n` of the bytes left and advances; returns the count (0 for a null
    /// destination, n <= 0 or nothing left).
    std::int64_t ReadBytes(void* destination, std::int64_t n);
    /// Number readers: 0, without moving, when fewer bytes than the width are left.
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    double ReadDouble();
    /// A 32-bit length n, then n bytes as a new zero-terminated text. Null for a length of 0
    /// or less (or no length word). The text holds only the bytes that are there: a length
    /// larger than what is left reads to the end and allocates no more than that.
    std::unique_ptr<char[]> ReadString();

    /// origin 0: position = offset; 1: position + offset; 2: capacity + offset; anything else
    /// (or an overflowing sum) changes nothing. Returns the low 32 bits of the position.
    std::int32_t Seek(std::int64_t offset, int origin);

    std::int64_t Length() const { return m_position; }
    std::int64_t Capacity() const { return m_capacity; }
    /// The bytes between the position and the capacity (0 when the position is outside).
    std::int64_t BytesLeft() const;
    bool IsExternal() const { return m_external; }
    const std::uint8_t* Data() const { return m_buffer; }
    std::uint8_t* Data() { return m_buffer; }

    /// The bytes before the position as upper-case hexadecimal (two digits per byte, high
    /// first), zero-terminated; null when there are none.
    std::unique_ptr<char[]> ToHex() const;
    /// Replaces the contents with the bytes of the leading pairs of hexadecimal digits
    /// (either case), up to the first pair that is incomplete or holds another character;
    /// capacity = pair count, position = 0. A null or empty text changes nothing. An external
    /// stream stops viewing its buffer and owns the new one.
    void LoadHex(const char* text);

  private:
    struct ExternalTag {};
    CStream(ExternalTag, std::uint8_t* data, std::int64_t size);

    /// Makes room for `k` bytes at the position; false when the stream cannot hold them.
    bool Reserve(std::int64_t k);
    bool WriteNumber(const void* bytes, std::int64_t width);
    bool ReadNumber(void* bytes, std::int64_t width);

    bool m_external = false;
    std::vector<std::uint8_t> m_owned;
    std::uint8_t* m_buffer = nullptr;
    std::int64_t m_capacity = 0;
    std::int64_t m_position = 0;
};

} // namespace vornak
