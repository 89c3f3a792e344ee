#include "engine/core/builtins/random.h"

namespace vornak {

detail::Well512State detail::g_random;

std::uint32_t Random_SetSeed(std::uint32_t seed) {
    detail::g_random.seed = seed;
    // Each word feeds the next: the step is on the previous word, not on a hidden 32-bit
    // state, and the product is taken as signed so negative products shift in ones.
    std::uint32_t w = seed;
    for (std::uint32_t& word : detail::g_random.words) {
        const auto product = static_cast<std::int32_t>(w * 214013u + 2531011u);
        w = static_cast<std::uint32_t>(product >> 16) & 0x7FFFFFFFu;
        word = w;
    }
    detail::g_random.index = 0;
    return seed;
}

std::uint32_t Random_GetSeed() {
    return detail::g_random.seed;
}

std::uint32_t Random_Int(std::int32_t n) {
    const std::uint32_t value = Random_Next32();
    const std::uint32_t magnitude =
        n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    return magnitude == 0 ? 0u : value % magnitude;
}

} // namespace vornak
