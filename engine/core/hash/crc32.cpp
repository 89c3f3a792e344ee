#include "engine/core/hash/crc32.h"

#include <cstring>

#include <zlib.h>

namespace vornak {

// zlib computes the standard CRC-32 (same polynomial and start value, final inversion
// applied); the engine's value is that result without the inversion.
std::uint32_t Crc32_Compute(const void* data, std::size_t length) {
    return ~static_cast<std::uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), length));
}

std::uint32_t Crc32_String(const char* text) {
    if (text == nullptr) return 0xFFFFFFFFu;
    return Crc32_Compute(text, std::strlen(text));
}

} // namespace vornak
