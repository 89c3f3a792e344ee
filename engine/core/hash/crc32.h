#pragma once

#include <array>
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

namespace detail {
/// Slice k holds the CRC update of each byte value followed by k zero bytes, so eight bytes
/// fold in with eight independent look-ups.
inline constexpr auto kCrc32Slices = [] {
    std::array<std::array<std::uint32_t, 256>, 8> slices{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        slices[0][byte] = crc;
    }
    for (std::size_t k = 1; k < slices.size(); ++k) {
        for (std::uint32_t byte = 0; byte < 256; ++byte) {
            const std::uint32_t previous = slices[k - 1][byte];
            slices[k][byte] = (previous >> 8) ^ slices[0][previous & 0xFFu];
        }
    }
    return slices;
}();
} // namespace detail

/// Crc32_Compute over exactly 8 bytes, inline: map keys that are numbers or pointers hash
/// their 8 bytes on every look-up, where a library call would cost more than the CRC itself.
inline std::uint32_t Crc32_Compute8(const void* data) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const auto& slices = detail::kCrc32Slices;
    const auto word = [bytes](int first) {
        return static_cast<std::uint32_t>(bytes[first]) | static_cast<std::uint32_t>(bytes[first + 1]) << 8 |
               static_cast<std::uint32_t>(bytes[first + 2]) << 16 |
               static_cast<std::uint32_t>(bytes[first + 3]) << 24;
    };
    const std::uint32_t low = word(0) ^ 0xFFFFFFFFu;
    const std::uint32_t high = word(4);
    return slices[7][low & 0xFFu] ^ slices[6][(low >> 8) & 0xFFu] ^ slices[5][(low >> 16) & 0xFFu] ^
           slices[4][low >> 24] ^ slices[3][high & 0xFFu] ^ slices[2][(high >> 8) & 0xFFu] ^
           slices[1][(high >> 16) & 0xFFu] ^ slices[0][high >> 24];
}

} // namespace vornak
