#pragma once

#include <cstdint>
#include <string_view>

namespace vornak {

/// How a buffer behaves at the end of its data; the numbers are the ones game code passes.
enum BufferKind : int32_t {
    buffer_fixed = 0,  ///< writes that do not fit and reads past the end fail
    buffer_grow = 1,   ///< writes past the end enlarge the buffer
    buffer_wrap = 2,   ///< positions run modulo the size
    buffer_fast = 3,   ///< bytes only, no alignment
    buffer_vbuffer = 4 ///< behaves as buffer_fixed
};

enum BufferDataType : int32_t {
    buffer_u8 = 1,
    buffer_s8 = 2,
    buffer_u16 = 3,
    buffer_s16 = 4,
    buffer_u32 = 5,
    buffer_s32 = 6,
    buffer_f16 = 7,
    buffer_f32 = 8,
    buffer_f64 = 9,
    buffer_bool = 10,
    buffer_string = 11, ///< UTF-8 text and a zero byte
    buffer_u64 = 12,
    buffer_text = 13 ///< UTF-8 text without terminator
};

enum BufferSeekBase : int32_t { buffer_seek_start = 0, buffer_seek_relative = 1, buffer_seek_end = 2 };

inline bool Buffer_IsKnownType(int32_t type) {
    return type >= buffer_u8 && type <= buffer_text;
}

/// Bytes a data type takes (0 for the texts and for numbers outside 1-13).
inline constexpr int32_t kBufferTypeSizes[] = {0, 1, 1, 2, 2, 4, 4, 2, 4, 8, 1, 0, 8, 0};
inline int32_t Buffer_SizeOfType(int32_t type) {
    return Buffer_IsKnownType(type) ? kBufferTypeSizes[type] : 0;
}
inline bool Buffer_IsTextType(int32_t type) {
    return type == buffer_string || type == buffer_text;
}

/// The kinds of value a buffer reads back, and takes for writing.
enum class BufferValueKind : uint8_t { Real, Int32, Int64, Text };

/// A value written to or read from a buffer. Numbers written are converted as the script's value
/// conversions do (reals truncated toward zero for the integer types; bool is real > 0.5 or
/// integer > 0); texts are written only from Text values, and a Text with a null view is the
/// null text that writes fail on. A text read back views the buffer's own bytes: it stays valid
/// until the buffer is next changed.
struct BufferValue {
    BufferValueKind kind = BufferValueKind::Real;
    double real = 0.0;
    int64_t integer = 0;
    std::string_view text;

    static BufferValue FromReal(double value) { return {BufferValueKind::Real, value, 0, {}}; }
    static BufferValue FromInt32(int32_t value) { return {BufferValueKind::Int32, 0.0, value, {}}; }
    static BufferValue FromInt64(int64_t value) { return {BufferValueKind::Int64, 0.0, value, {}}; }
    static BufferValue FromText(std::string_view value) { return {BufferValueKind::Text, 0.0, 0, value}; }
    static BufferValue NullText() { return {BufferValueKind::Text, 0.0, 0, {}}; }
};

} // namespace vornak
