/*
 * Converts single numbers between a BufferValue and the bytes a buffer stores for a data type.
 * Encoding first brings the value to an integer, a real or a bool, then copies its memory bytes;
 * decoding copies bytes back and picks the value kind that can hold the type. Nothing here knows
 * about positions or buffer sizes, so callers must check that enough bytes are there.
 */
#include "engine/io/buffer_codec.h"

#include "engine/io/half_float.h"

#include <bit>
#include <cstring>

namespace vornak {
namespace {

/// Truncation toward zero as the processor does it: NaN and out-of-range reals give the
/// "integer indefinite" value instead of undefined behaviour.
int64_t TruncateToInt64(double real) {
    if (!(real > -9223372036854775808.0 && real < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(real);
}

// Expects a number; BufferCodec_Encode turns texts away before it gets here.
int64_t AsInt64(const BufferValue& value) {
    return value.kind == BufferValueKind::Real ? TruncateToInt64(value.real) : value.integer;
}

double AsReal(const BufferValue& value) {
    return value.kind == BufferValueKind::Real ? value.real : static_cast<double>(value.integer);
}

// A real counts as true only above 0.5, so 0.5 itself gives false, as do NaN and negative numbers.
bool AsBool(const BufferValue& value) {
    return value.kind == BufferValueKind::Real ? value.real > 0.5 : value.integer > 0;
}

static_assert(std::endian::native == std::endian::little, "buffers store numbers in memory order");

template <typename T> void StoreLittleEndian(BufferEncoded& out, T value) {
    std::memcpy(out.bytes, &value, sizeof value);
    out.length = sizeof value;
}

// Copying instead of casting the pointer allows any address, as a value may start at an odd
// offset.
template <typename T> T LoadLittleEndian(const uint8_t* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace

int32_t Buffer_SizeOfType(int32_t type) {
    static constexpr int32_t kSizes[] = {0, 1, 1, 2, 2, 4, 4, 2, 4, 8, 1, 0, 8, 0};
    return Buffer_IsKnownType(type) ? kSizes[type] : 0;
}

BufferEncoded BufferCodec_Encode(int32_t type, const BufferValue& value) {
    // Length -1 stands until a store succeeds, so a number given for a text type falls through the
    // switch and is refused.
    BufferEncoded out{{}, -1};
    if (value.kind == BufferValueKind::Text) {
        if (Buffer_IsTextType(type)) out.length = 0;
        return out;
    }
    int64_t integer = AsInt64(value);
    switch (type) {
    case buffer_u8:
    // Signed and unsigned types share a cast that keeps the low bits: 300 is stored as 44 and -1
    // as 255, which buffer_s8 reads back as -1.
    case buffer_s8: StoreLittleEndian(out, static_cast<uint8_t>(integer)); break;
    case buffer_u16:
    case buffer_s16: StoreLittleEndian(out, static_cast<uint16_t>(integer)); break;
    case buffer_u32:
    case buffer_s32: StoreLittleEndian(out, static_cast<uint32_t>(integer)); break;
    case buffer_u64: StoreLittleEndian(out, static_cast<uint64_t>(integer)); break;
    case buffer_f16: StoreLittleEndian(out, Half_FromFloat(static_cast<float>(AsReal(value)))); break;
    case buffer_f32: StoreLittleEndian(out, static_cast<float>(AsReal(value))); break;
    case buffer_f64: StoreLittleEndian(out, AsReal(value)); break;
    case buffer_bool: StoreLittleEndian(out, static_cast<uint8_t>(AsBool(value) ? 1 : 0)); break;
    default: break;
    }
    return out;
}

BufferValue BufferCodec_Decode(int32_t type, const uint8_t* bytes) {
    switch (type) {
    case buffer_u8:
    case buffer_bool: return BufferValue::FromInt32(bytes[0]);
    case buffer_s8: return BufferValue::FromInt32(static_cast<int8_t>(bytes[0]));
    case buffer_u16: return BufferValue::FromInt32(LoadLittleEndian<uint16_t>(bytes));
    case buffer_s16: return BufferValue::FromInt32(LoadLittleEndian<int16_t>(bytes));
    // Goes through 64 bits because values such as 4294967295 do not fit in an int32.
    case buffer_u32: return BufferValue::FromInt64(LoadLittleEndian<uint32_t>(bytes));
    case buffer_s32: return BufferValue::FromInt32(LoadLittleEndian<int32_t>(bytes));
    case buffer_u64: return BufferValue::FromInt64(LoadLittleEndian<int64_t>(bytes));
    case buffer_f16: return BufferValue::FromReal(Half_ToFloat(LoadLittleEndian<uint16_t>(bytes)));
    case buffer_f32: return BufferValue::FromReal(LoadLittleEndian<float>(bytes));
    case buffer_f64: return BufferValue::FromReal(LoadLittleEndian<double>(bytes));
    default: return BufferValue::FromReal(0.0);
    }
}

} // namespace vornak
