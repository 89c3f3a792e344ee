/*
 * Stores the fields of the binary value form in a growing byte vector and reads them back from a
 * borrowed span. Writes append at the end and report success; reads advance one position, and only
 * after the whole field is known to be present.
 */
#include "engine/core/values/value_byte_stream.h"

#include <bit>
#include <cstring>

namespace vornak {

// Numbers are copied as they lie in memory, without swapping: the int32 1 becomes the bytes 1, 0,
// 0, 0.
static_assert(std::endian::native == std::endian::little, "value bytes are stored little-endian");

void ValueByteWriter::Append(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

bool ValueByteWriter::WriteS32(std::int32_t number) {
    Append(&number, sizeof number);
    return true;
}

bool ValueByteWriter::WriteF64(double number) {
    Append(&number, sizeof number);
    return true;
}

bool ValueByteWriter::WriteU64(std::uint64_t number) {
    Append(&number, sizeof number);
    return true;
}

bool ValueByteWriter::WriteString(const char* text) {
    Append(text, std::strlen(text) + 1);
    return true;
}

bool ValueByteReader::Take(void* out, std::size_t size) {
    // The position never passes the end, so the subtraction in Remaining cannot wrap.
    if (Remaining() < size) {
        return false;
    }
    // Copied bytewise because fields are not aligned: after the 3 bytes of "ab" and its NUL, the
    // next number starts at an odd offset.
    std::memcpy(out, m_bytes.data() + m_position, size);
    m_position += size;
    return true;
}

bool ValueByteReader::ReadS32(std::int32_t* number) {
    return Take(number, sizeof *number);
}

bool ValueByteReader::ReadF64(double* number) {
    return Take(number, sizeof *number);
}

bool ValueByteReader::ReadU64(std::uint64_t* number) {
    return Take(number, sizeof *number);
}

bool ValueByteReader::ReadString(std::string* text) {
    // An empty span may have a null data pointer, which memchr must not receive.
    if (Remaining() == 0) {
        return false;
    }
    const std::uint8_t* start = m_bytes.data() + m_position;
    const void* end = std::memchr(start, 0, Remaining());
    if (end == nullptr) {
        return false;
    }
    const auto length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - start);
    text->assign(reinterpret_cast<const char*>(start), length);
    // The extra byte steps over the NUL, which is not part of the text.
    m_position += length + 1;
    return true;
}

} // namespace vornak
