#pragma once

#include <bit>
#include <cstdint>

/// The remainder of 63 random bits by irandom's magnitude. The small magnitudes' take a
/// multiplication instead of a 64-bit division, which is slow by latency: for 2 <= m <= 2^l,
/// M = floor(2^(63+l) / m) + 1 fits 64 bits, and floor(M n / 2^(63+l)) is floor(n / m) for every
/// n below 2^63, since M m exceeds 2^(63+l) by at most 2^l, which adds less than 1/m to n / m
/// (Granlund and Montgomery).
namespace vornak::detail {

constexpr std::uint64_t kLargestSmallDivisor = 256;

constexpr unsigned CeilLog2(std::uint64_t m) {
    return static_cast<unsigned>(std::bit_width(m - 1));
}

struct SmallDivisors {
    std::uint64_t magic[kLargestSmallDivisor + 1] = {};
    constexpr SmallDivisors() {
        for (std::uint64_t m = 2; m <= kLargestSmallDivisor; ++m)
            magic[m] =
                static_cast<std::uint64_t>((static_cast<unsigned __int128>(1) << (63 + CeilLog2(m))) / m) + 1;
    }
};
inline constexpr SmallDivisors kSmallDivisors;

/// bits % m, for bits below 2^63 and m above 0.
inline std::uint64_t RemainderOf63Bits(std::uint64_t bits, std::uint64_t m) {
    if (m - 2 > kLargestSmallDivisor - 2) return bits % m;
    const auto product = static_cast<unsigned __int128>(kSmallDivisors.magic[m]) * bits;
    const std::uint64_t quotient = static_cast<std::uint64_t>(product >> 64) >> (CeilLog2(m) - 1);
    return bits - quotient * m;
}

} // namespace vornak::detail
