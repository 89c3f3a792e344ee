#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// The debugger link's field encodings, all little-endian: fixed-size numbers, text fields (u32
/// length with the terminator, then the text and a zero byte) and byte fields (u32 length, the
/// bytes, zeros up to a multiple of 4).
namespace vornak {

class IBuffer;

/// The most items (instances, structs, buffers, values) one request may ask about.
constexpr int32_t kDebugItemLimit = 1 << 16;

/// Reads a request's fields. Every read checks the bytes left; after the first short or
/// inconsistent field the reader is failed and every later read gives zero or empty.
class DebugReader {
  public:
    explicit DebugReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint32_t U32();
    int32_t S32() { return static_cast<int32_t>(U32()); }
    uint64_t U64();
    double F64();
    /// A text field's text without its zero byte; empty when malformed (the reader then fails).
    std::string_view Text();
    /// `count` raw bytes, or an empty span (the reader fails when they are not all there).
    std::span<const uint8_t> Bytes(uint32_t count);

    bool Ok() const { return m_ok; }

  private:
    bool Take(size_t count);
    template <typename T> T Number();

    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

/// Appends a reply's fields through the buffer's typed writes.
class DebugWriter {
  public:
    explicit DebugWriter(IBuffer& buffer) : m_buffer(buffer) {}

    void U16(uint32_t value);
    void U32(uint32_t value);
    void S32(int32_t value);
    void U64(uint64_t value);
    void F32(double value);
    void F64(double value);
    /// A null text is written as "<null>".
    void Text(const char* text);
    void Text(std::string_view text);
    void Bytes(std::span<const uint8_t> bytes);
    /// Raw bytes with no length in front.
    void Raw(std::span<const uint8_t> bytes);

    /// Writes a u32 0 to be filled in once a count is known; answers its position.
    int32_t Placeholder();
    void Patch(int32_t position, uint32_t value);

    IBuffer& Buffer() { return m_buffer; }

  private:
    IBuffer& m_buffer;
};

} // namespace vornak
