#include "engine/core/random.h"

namespace vornak {
namespace {

struct Well512State {
    std::uint32_t words[16] = {};
    unsigned index = 0;
    std::uint32_t seed = 0;
};

Well512State g_random;

} // namespace

std::uint32_t Random_SetSeed(std::uint32_t seed) {
    g_random.seed = seed;
    // Each word feeds the next: the step is on the previous word, not on a hidden 32-bit
    // state, and the product is taken as signed so negative products shift in ones.
    std::uint32_t w = seed;
    for (std::uint32_t& word : g_random.words) {
        const auto product = static_cast<std::int32_t>(w * 214013u + 2531011u);
        w = static_cast<std::uint32_t>(product >> 16) & 0x7FFFFFFFu;
        word = w;
    }
    g_random.index = 0;
    return seed;
}

std::uint32_t Random_GetSeed() {
    return g_random.seed;
}

std::uint32_t Random_Next32() {
    std::uint32_t* s = g_random.words;
    unsigned i = g_random.index;
    std::uint32_t a = s[i];
    std::uint32_t c = s[(i + 13) & 15];
    const std::uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = s[(i + 9) & 15];
    c ^= c >> 11;
    s[i] = b ^ c;
    const std::uint32_t d = s[i] ^ ((s[i] << 5) & 0xDA442D24u);
    i = (i + 15) & 15;
    a = s[i];
    s[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    g_random.index = i;
    return s[i];
}

std::uint32_t Random_Int(std::int32_t n) {
    const std::uint32_t value = Random_Next32();
    const std::uint32_t magnitude =
        n < 0 ? 0u - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    return magnitude == 0 ? 0u : value % magnitude;
}

double Random_Real(double x) {
    return static_cast<double>(Random_Next32()) * (1.0 / 4294967296.0) * x;
}

} // namespace vornak
