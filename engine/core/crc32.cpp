#include "engine/core/crc32.h"

#include <array>

namespace vornak {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t entry = i;
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry & 1u) ? (entry >> 1) ^ kPolynomial : entry >> 1;
        table[i] = entry;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kTable = MakeTable();

inline std::uint32_t Step(std::uint32_t crc, unsigned char byte) {
    return (crc >> 8) ^ kTable[(crc ^ byte) & 0xFFu];
}

} // namespace

std::uint32_t Crc32_Compute(const void* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < length; ++i)
        crc = Step(crc, bytes[i]);
    return crc;
}

std::uint32_t Crc32_String(const char* text) {
    std::uint32_t crc = 0xFFFFFFFFu;
    if (text == nullptr) return crc;
    for (const char* p = text; *p != '\0'; ++p)
        crc = Step(crc, static_cast<unsigned char>(*p));
    return crc;
}

} // namespace vornak
