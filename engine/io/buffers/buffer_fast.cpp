// The buffer_fast kind: single bytes only, never aligned, read back as reals.
#include "engine/io/buffers/buffer.h"

#include "engine/io/buffers/buffer_codec.h"

namespace vornak {

// Returns 0, or -4 for another type, -2 at the end of the buffer and -1 for text. A failure moves
// nothing, and the buffer never grows here.
int IBuffer::WriteFast(int32_t type, const BufferValue& value) {
    if (type != buffer_u8) return -4;
    if (m_position >= m_size) return -2;
    BufferEncoded encoded = BufferCodec_Encode(buffer_u8, value);
    if (encoded.length < 0) return -1;
    // Only the low byte is kept, so 300 is stored as 44 and -1 as 255.
    m_data[m_position++] = static_cast<uint8_t>(encoded.bits);
    RaiseUsedSize(m_position);
    return 0;
}

int IBuffer::ReadFast(int32_t type, BufferValue& result) {
    // Set first, so a failed read leaves the number 0 along with its error code.
    result = BufferValue::FromReal(0.0);
    if (type != buffer_u8) return -4;
    if (m_position >= m_size) return -2;
    result = BufferValue::FromReal(m_data[m_position++]);
    return 0;
}

// Leaves the position alone; a wrong type or offset silently gives 0.
void IBuffer::PeekFast(int32_t offset, int32_t type, BufferValue& result) const {
    result = BufferValue::FromReal(0.0);
    if (type == buffer_u8 && offset >= 0 && offset < m_size) result = BufferValue::FromReal(m_data[offset]);
}

void IBuffer::PokeFast(int32_t offset, int32_t type, const BufferValue& value) {
    if (type != buffer_u8 || offset < 0 || offset >= m_size) return;
    BufferEncoded encoded = BufferCodec_Encode(buffer_u8, value);
    if (encoded.length < 0) return;
    m_data[offset] = static_cast<uint8_t>(encoded.bits);
    // The used size is one past the byte: poking offset 5 makes it at least 6.
    RaiseUsedSize(int64_t{offset} + 1);
}

} // namespace vornak
