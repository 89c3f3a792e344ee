/*
 * Shifts a text in place by one key sequence, added or subtracted, so either direction undoes the
 * other.
 */
#include "engine/data/skeleton_scramble.h"

namespace vornak {

namespace {

template <int Sign> void Shift(std::span<uint8_t> text) {
    uint32_t key = kSkeletonTextSeed;
    for (uint8_t& byte : text) {
        byte = static_cast<uint8_t>(byte + Sign * static_cast<int32_t>(key));
        // From 107 the next key is 107 * 108 = 11556, whose low byte is 36.
        key = (key * (key + 1)) & 0xFF;
    }
}

} // namespace

void SkeletonText_Unscramble(std::span<uint8_t> text) {
    Shift<-1>(text);
}

void SkeletonText_Scramble(std::span<uint8_t> text) {
    Shift<1>(text);
}

} // namespace vornak
