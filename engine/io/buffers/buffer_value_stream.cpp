#include "engine/io/buffers/buffer_value_stream.h"

#include <cstring>
#include <type_traits>

namespace vornak {

bool BufferValueWriter::WriteS32(std::int32_t number) {
    return m_buffer.Write(buffer_s32, BufferValue::FromInt32(number)) == 0;
}

bool BufferValueWriter::WriteS16(std::int16_t number) {
    return m_buffer.Write(buffer_s16, BufferValue::FromInt32(number)) == 0;
}

bool BufferValueWriter::WriteU32(std::uint32_t number) {
    return m_buffer.Write(buffer_u32, BufferValue::FromInt64(number)) == 0;
}

bool BufferValueWriter::WriteF32(float number) {
    return m_buffer.Write(buffer_f32, BufferValue::FromReal(number)) == 0;
}

bool BufferValueWriter::WriteF64(double number) {
    return m_buffer.Write(buffer_f64, BufferValue::FromReal(number)) == 0;
}

bool BufferValueWriter::WriteU64(std::uint64_t number) {
    return m_buffer.Write(buffer_u64, BufferValue::FromInt64(static_cast<std::int64_t>(number))) == 0;
}

bool BufferValueWriter::WriteString(const char* text) {
    return text != nullptr && m_buffer.WriteString(text) == 0;
}

std::size_t BufferValueReader::Remaining() const {
    if (m_buffer.Position() < 0) return 0;
    const std::int64_t left = std::int64_t{m_buffer.Size()} - m_buffer.Position();
    return left > 0 ? static_cast<std::size_t>(left) : 0;
}

bool BufferValueReader::ReadNumber(std::int32_t type, BufferValue* value) {
    if (Remaining() < static_cast<std::size_t>(Buffer_SizeOfType(type))) return false;
    const std::int32_t position = m_buffer.Position();
    if (m_buffer.Read(type, *value) == 0) return true;
    m_buffer.Seek(buffer_seek_start, position);
    return false;
}

template <typename T> bool BufferValueReader::ReadAs(std::int32_t type, T* number) {
    BufferValue value;
    if (!ReadNumber(type, &value)) return false;
    if constexpr (std::is_floating_point_v<T>) {
        *number = static_cast<T>(value.real);
    } else {
        *number = static_cast<T>(value.integer);
    }
    return true;
}

bool BufferValueReader::ReadS32(std::int32_t* number) {
    return ReadAs(buffer_s32, number);
}

bool BufferValueReader::ReadS16(std::int16_t* number) {
    return ReadAs(buffer_s16, number);
}

bool BufferValueReader::ReadU32(std::uint32_t* number) {
    return ReadAs(buffer_u32, number);
}

bool BufferValueReader::ReadF32(float* number) {
    return ReadAs(buffer_f32, number);
}

bool BufferValueReader::ReadF64(double* number) {
    return ReadAs(buffer_f64, number);
}

bool BufferValueReader::ReadU64(std::uint64_t* number) {
    return ReadAs(buffer_u64, number);
}

bool BufferValueReader::ReadString(std::string* text) {
    const std::int32_t position = m_buffer.Position();
    // The buffer reads an unterminated text up to its end; the value form needs the NUL.
    const std::size_t remaining = Remaining();
    if (remaining == 0 || std::memchr(m_buffer.Data() + position, 0, remaining) == nullptr) return false;
    std::optional<std::string> read = m_buffer.ReadString();
    if (!read) {
        m_buffer.Seek(buffer_seek_start, position);
        return false;
    }
    *text = std::move(*read);
    return true;
}

} // namespace vornak
