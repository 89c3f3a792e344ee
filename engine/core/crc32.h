#pragma once

#include <cstddef>
#include <cstdint>

namespace vornak {

/// CRC-32 with the reflected polynomial 0xEDB88320, started from 0xFFFFFFFF and returned
/// WITHOUT the final inversion: the result is the bitwise complement of the usual CRC-32.
/// Map key hashes and packet checksums depend on this exact value. An empty range gives
/// 0xFFFFFFFF. Needs no set-up and may be called from any thread.
std::uint32_t Crc32_Compute(const void* data, std::size_t length);

/// The same CRC over a zero-terminated text, excluding the terminator; a null text gives
/// 0xFFFFFFFF, the same as the empty text.
std::uint32_t Crc32_String(const char* text);

} // namespace vornak
