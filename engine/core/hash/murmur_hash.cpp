/*
 * Folds a byte range into 32 bits, first in 4-byte blocks, then the leftover bytes, then the
 * length, and offers the same hash over a string.
 */
#include "engine/core/hash/murmur_hash.h"

#include <cstring>

namespace vornak {
namespace {

constexpr uint32_t kC1 = 0xcc9e2d51;
constexpr uint32_t kC2 = 0x1b873593;

constexpr uint32_t RotateLeft(uint32_t x, int r) {
    return (x << r) | (x >> (32 - r));
}

constexpr uint32_t MixKey(uint32_t k) {
    return RotateLeft(k * kC1, 15) * kC2;
}

constexpr uint32_t FinalMix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x85ebca6b;
    h ^= h >> 13;
    h *= 0xc2b2ae35;
    h ^= h >> 16;
    return h;
}

// Builds the word byte by byte, so the value does not depend on the machine's byte order and p
// needs no alignment.
uint32_t ReadLittleEndian32(const unsigned char* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

} // namespace

uint32_t Murmur3_Hash32(const void* bytes, size_t length, uint32_t seed) {
    const auto* data = static_cast<const unsigned char*>(bytes);
    const size_t blockCount = length / 4;
    uint32_t h = seed;
    for (size_t i = 0; i < blockCount; ++i) {
        h ^= MixKey(ReadLittleEndian32(data + 4 * i));
        h = RotateLeft(h, 13) * 5 + 0xe6546b64;
    }
    const unsigned char* tail = data + 4 * blockCount;
    uint32_t k = 0;
    // The cases fall through so that up to three leftover bytes form one key: length 7 gives one
    // block and tail bytes 4 to 6.
    switch (length & 3) {
    case 3:
        k ^= uint32_t{tail[2]} << 16;
        [[fallthrough]];
    case 2:
        k ^= uint32_t{tail[1]} << 8;
        [[fallthrough]];
    case 1:
        k ^= tail[0];
        h ^= MixKey(k);
    }
    h ^= static_cast<uint32_t>(length);
    return FinalMix(h);
}

uint32_t String_Hash(const char* text) {
    return Murmur3_Hash32(text, std::strlen(text), 0);
}

} // namespace vornak
