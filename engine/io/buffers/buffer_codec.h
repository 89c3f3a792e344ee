#pragma once

#include "engine/io/buffers/buffer_types.h"
#include "engine/io/buffers/half_float.h"

#include <bit>
#include <cstdint>
#include <cstring>

// Numbers to and from their bytes. Inline: these run once per value on the buffers' hot path.
namespace vornak {

static_assert(std::endian::native == std::endian::little, "buffers store numbers in memory order");

/// The little-endian bytes of one number in the low bytes of `bits`. Returned in registers.
struct BufferEncoded {
    uint64_t bits;
    int32_t length; ///< 0 for the text types, -1 when the value cannot be written as the type
};

/// Truncation toward zero as the processor does it.
/// Differs from the script: NaN and out-of-range reals give the "integer indefinite" value
/// instead of undefined behaviour.
inline int64_t BufferCodec_TruncateToInt64(double real) {
    if (!(real > -9223372036854775808.0 && real < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(real);
}

/// The bytes of `value` as `type`.
inline BufferEncoded BufferCodec_Encode(int32_t type, const BufferValue& value) {
    if (value.kind == BufferValueKind::Text) return {0, Buffer_IsTextType(type) ? 0 : -1};
    const bool isReal = value.kind == BufferValueKind::Real;
    const int64_t integer = isReal ? BufferCodec_TruncateToInt64(value.real) : value.integer;
    const double real = isReal ? value.real : static_cast<double>(value.integer);
    const auto bits = static_cast<uint64_t>(integer);
    switch (type) {
    case buffer_u8:
    case buffer_s8:
        return {bits & 0xFF, 1};
    case buffer_u16:
    case buffer_s16:
        return {bits & 0xFFFF, 2};
    case buffer_u32:
    case buffer_s32:
        return {bits & 0xFFFFFFFF, 4};
    case buffer_u64:
        return {bits, 8};
    case buffer_f16:
        return {Half_FromFloat(static_cast<float>(real)), 2};
    case buffer_f32:
        return {std::bit_cast<uint32_t>(static_cast<float>(real)), 4};
    case buffer_f64:
        return {std::bit_cast<uint64_t>(real), 8};
    case buffer_bool:
        return {(isReal ? real > 0.5 : integer > 0) ? 1u : 0u, 1};
    default:
        return {0, -1};
    }
}

/// Stores the low `length` (1, 2, 4 or 8) bytes of `bits` at `out`.
inline void BufferCodec_Store(uint8_t* out, uint64_t bits, int32_t length) {
    switch (length) {
    case 1:
        *out = static_cast<uint8_t>(bits);
        break;
    case 2: {
        auto half = static_cast<uint16_t>(bits);
        std::memcpy(out, &half, 2);
        break;
    }
    case 4: {
        auto word = static_cast<uint32_t>(bits);
        std::memcpy(out, &word, 4);
        break;
    }
    default:
        std::memcpy(out, &bits, 8);
        break;
    }
}

/// Loads `length` (1, 2, 4 or 8) bytes from `bytes`.
inline uint64_t BufferCodec_Load(const uint8_t* bytes, int32_t length) {
    switch (length) {
    case 1:
        return *bytes;
    case 2: {
        uint16_t half;
        std::memcpy(&half, bytes, 2);
        return half;
    }
    case 4: {
        uint32_t word;
        std::memcpy(&word, bytes, 4);
        return word;
    }
    default: {
        uint64_t bits;
        std::memcpy(&bits, bytes, 8);
        return bits;
    }
    }
}

/// Sets `result` to the number held in `bits` as a known, non-text type, of the kind the type
/// reads back as. Only the kind and its field are written.
inline void BufferCodec_Decode(int32_t type, uint64_t bits, BufferValue& result) {
    auto setInt32 = [&result](int32_t value) {
        result.kind = BufferValueKind::Int32;
        result.integer = value;
    };
    auto setInt64 = [&result](int64_t value) {
        result.kind = BufferValueKind::Int64;
        result.integer = value;
    };
    auto setReal = [&result](double value) {
        result.kind = BufferValueKind::Real;
        result.real = value;
    };
    switch (type) {
    case buffer_u8:
    case buffer_bool:
        setInt32(static_cast<uint8_t>(bits));
        break;
    case buffer_s8:
        setInt32(static_cast<int8_t>(bits));
        break;
    case buffer_u16:
        setInt32(static_cast<uint16_t>(bits));
        break;
    case buffer_s16:
        setInt32(static_cast<int16_t>(bits));
        break;
    case buffer_u32:
        setInt64(static_cast<uint32_t>(bits));
        break;
    case buffer_s32:
        setInt32(static_cast<int32_t>(bits));
        break;
    case buffer_u64:
        setInt64(static_cast<int64_t>(bits));
        break;
    case buffer_f16:
        setReal(Half_ToFloat(static_cast<uint16_t>(bits)));
        break;
    case buffer_f32:
        setReal(std::bit_cast<float>(static_cast<uint32_t>(bits)));
        break;
    case buffer_f64:
        setReal(std::bit_cast<double>(bits));
        break;
    default:
        setReal(0.0);
        break;
    }
}

} // namespace vornak
