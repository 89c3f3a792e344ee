/*
 * Decodes request fields from a byte span and encodes reply fields into a buffer. On the reading
 * side, Number and Bytes ask Take for room before touching m_bytes and then advance m_at, so one
 * Ok check after several reads covers them together. On the writing side, Text and Bytes are built
 * from U32 and Raw, and Placeholder with Patch fills in a count after the items it counts.
 */
#include "engine/vm/debug/debug_wire.h"

#include <cstring>

#include "engine/io/buffers/buffer.h"

namespace vornak {

// Does not advance m_at; the caller does. m_at never passes the size, so the subtraction cannot
// wrap, while m_at + count could. With 10 bytes and m_at 8, asking for 4 fails because 2 < 4.
bool DebugReader::Take(size_t count) {
    if (!m_ok || m_bytes.size() - m_at < count) {
        m_ok = false;
        return false;
    }
    return true;
}

template <typename T> T DebugReader::Number() {
    T value{};
    if (!Take(sizeof value)) return value;
    std::memcpy(&value, m_bytes.data() + m_at, sizeof value);
    m_at += sizeof value;
    return value;
}

uint32_t DebugReader::U32() {
    return Number<uint32_t>();
}

uint64_t DebugReader::U64() {
    return Number<uint64_t>();
}

double DebugReader::F64() {
    return Number<double>();
}

std::string_view DebugReader::Text() {
    const uint32_t length = U32();
    const std::span<const uint8_t> bytes = Bytes(length);
    // The order matters: back() on an empty span is undefined, and a failed read gives one. An
    // empty text has length 1, so 0 is malformed.
    if (!m_ok || length == 0 || bytes.back() != 0) {
        m_ok = false;
        return {};
    }
    return {reinterpret_cast<const char*>(bytes.data()), length - 1};
}

std::span<const uint8_t> DebugReader::Bytes(uint32_t count) {
    if (!Take(count)) return {};
    const std::span<const uint8_t> bytes = m_bytes.subspan(m_at, count);
    m_at += count;
    return bytes;
}

void DebugWriter::U16(uint32_t value) {
    m_buffer.Write(buffer_u16, BufferValue::FromInt64(value));
}

void DebugWriter::U32(uint32_t value) {
    m_buffer.Write(buffer_u32, BufferValue::FromInt64(value));
}

void DebugWriter::S32(int32_t value) {
    m_buffer.Write(buffer_s32, BufferValue::FromInt32(value));
}

void DebugWriter::U64(uint64_t value) {
    m_buffer.Write(buffer_u64, BufferValue::FromInt64(static_cast<int64_t>(value)));
}

void DebugWriter::F32(double value) {
    m_buffer.Write(buffer_f32, BufferValue::FromReal(value));
}

void DebugWriter::F64(double value) {
    m_buffer.Write(buffer_f64, BufferValue::FromReal(value));
}

void DebugWriter::Text(const char* text) {
    Text(std::string_view(text != nullptr ? text : "<null>"));
}

void DebugWriter::Text(std::string_view text) {
    U32(static_cast<uint32_t>(text.size() + 1));
    Raw({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    static constexpr uint8_t kZero[1] = {0};
    Raw(kZero);
}

void DebugWriter::Bytes(std::span<const uint8_t> bytes) {
    U32(static_cast<uint32_t>(bytes.size()));
    Raw(bytes);
    static constexpr uint8_t kPadding[3] = {0, 0, 0};
    // Five bytes get three zeros; eight get none, thanks to the outer % 4. The length word leaves
    // the padding out.
    Raw(std::span(kPadding).first((4 - bytes.size() % 4) % 4));
}

void DebugWriter::Raw(std::span<const uint8_t> bytes) {
    if (!bytes.empty()) m_buffer.WriteBytes(buffer_u8, bytes.data(), static_cast<int32_t>(bytes.size()));
}

int32_t DebugWriter::Placeholder() {
    const int32_t at = m_buffer.Position();
    U32(0);
    return at;
}

void DebugWriter::Patch(int32_t position, uint32_t value) {
    // Overwrites in place without a buffer write, so later fields still append at the end.
    std::memcpy(m_buffer.Data() + position, &value, 4);
}

} // namespace vornak
