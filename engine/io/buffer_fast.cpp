// The buffer_fast kind: single bytes only, never aligned, read back as reals.
#include "engine/io/buffer.h"

#include "engine/io/buffer_codec.h"

namespace vornak {

int IBuffer::WriteFast(int32_t type, const BufferValue& value) {
    if (type != buffer_u8) return -4;
    // This kind neither grows nor wraps, so a position at the size has no room left.
    if (position_ >= size_) return -2;
    BufferEncoded encoded = BufferCodec_Encode(buffer_u8, value);
    // A text cannot be encoded as buffer_u8; the position has not moved yet.
    if (encoded.length < 0) return -1;
    data_[position_++] = static_cast<uint8_t>(encoded.bits);
    RaiseUsedSize(position_);
    return 0;
}

int IBuffer::ReadFast(int32_t type, BufferValue& result) {
    // Set before the checks, so a failed read still leaves a real 0.
    result = BufferValue::FromReal(0.0);
    if (type != buffer_u8) return -4;
    if (position_ >= size_) return -2;
    result = BufferValue::FromReal(data_[position_++]);
    return 0;
}

// Unlike Peek on the other kinds, a refused offset or type gives 0 and does not keep the old
// result.
void IBuffer::PeekFast(int32_t offset, int32_t type, BufferValue& result) const {
    result = BufferValue::FromReal(0.0);
    if (type == buffer_u8 && offset >= 0 && offset < size_) result = BufferValue::FromReal(data_[offset]);
}

void IBuffer::PokeFast(int32_t offset, int32_t type, const BufferValue& value) {
    if (type != buffer_u8 || offset < 0 || offset >= size_) return;
    BufferEncoded encoded = BufferCodec_Encode(buffer_u8, value);
    if (encoded.length < 0) return;
    data_[offset] = static_cast<uint8_t>(encoded.bits);
    // A poke at offset 9 makes at least 10 bytes count as used.
    RaiseUsedSize(int64_t{offset} + 1);
}

} // namespace vornak
