#pragma once

#include <cstddef>
#include <cstdint>

namespace vornak {

/// MurmurHash3, x86 32-bit variant: 4-byte little-endian blocks, the tail bytes, then the
/// final mix with the length.
uint32_t Murmur3_Hash32(const void* bytes, size_t length, uint32_t seed);

/// The hash of a zero-terminated text (without the terminator) with seed 0, as the name
/// tables use it.
uint32_t String_Hash(const char* text);

} // namespace vornak
