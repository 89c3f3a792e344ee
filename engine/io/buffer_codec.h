#pragma once

#include "engine/io/buffer_types.h"

#include <cstdint>

namespace vornak {

/// Little-endian bytes of one number of a data type, at most 8.
struct BufferEncoded {
    uint8_t bytes[8];
    int32_t length; ///< 0 for the text types, -1 when the value cannot be written as the type
};

/// The bytes of `value` as `type` (a known, non-text type).
BufferEncoded BufferCodec_Encode(int32_t type, const BufferValue& value);

/// The value of `Buffer_SizeOfType(type)` bytes of a known, non-text type, as the kind the type
/// reads back as.
BufferValue BufferCodec_Decode(int32_t type, const uint8_t* bytes);

} // namespace vornak
