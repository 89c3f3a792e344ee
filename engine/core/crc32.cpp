#include "engine/core/crc32.h"

#include <array>
#include <cstring>

#include <zlib.h>

namespace vornak {

namespace {

// zlib computes the standard CRC-32 (same polynomial and start value, final inversion
// applied); the engine's value is that result without the inversion. zlib walks inputs
// shorter than a few dozen bytes one byte at a time, each step waiting for the last, which
// makes it slow on map keys; short inputs go through eight tables at once instead. The
// tables are zlib's own byte table advanced by one zero byte per table.
constexpr std::size_t kShortInput = 64;

using SliceTables = std::array<std::array<std::uint32_t, 256>, 8>;

SliceTables MakeSliceTables() {
    SliceTables tables{};
    const z_crc_t* byteTable = get_crc_table();
    for (std::size_t i = 0; i < 256; ++i) {
        tables[0][i] = static_cast<std::uint32_t>(byteTable[i]);
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint32_t previous = tables[k - 1][i];
            tables[k][i] = (previous >> 8) ^ tables[0][previous & 0xFF];
        }
    }
    return tables;
}

std::uint32_t ShortCrc(const unsigned char* bytes, std::size_t length) {
    static const SliceTables tables = MakeSliceTables();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; length >= 8; length -= 8, bytes += 8) {
        std::uint32_t low;
        std::uint32_t high;
        std::memcpy(&low, bytes, 4);
        std::memcpy(&high, bytes + 4, 4);
        low ^= crc; // the bytes are read little-endian, as on every platform we build for
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][high & 0xFF] ^ tables[2][(high >> 8) & 0xFF] ^
              tables[1][(high >> 16) & 0xFF] ^ tables[0][high >> 24];
    }
    for (; length > 0; --length, ++bytes) {
        crc = (crc >> 8) ^ tables[0][(crc ^ *bytes) & 0xFF];
    }
    return crc;
}

} // namespace

std::uint32_t Crc32_Compute(const void* data, std::size_t length) {
    if (length < kShortInput) {
        return ShortCrc(static_cast<const unsigned char*>(data), length);
    }
    return ~static_cast<std::uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), length));
}

std::uint32_t Crc32_String(const char* text) {
    if (text == nullptr) return 0xFFFFFFFFu;
    return Crc32_Compute(text, std::strlen(text));
}

} // namespace vornak
