#pragma once

#include <cstddef>
#include <cstdint>

namespace vornak {

/// MD5 as RFC 1321 defines it; after MD5_Final the digest lies in `digest`.
struct MD5Context {
    uint32_t state[4];
    uint32_t bitCount[2]; // low word, high word
    uint8_t block[64];
    uint8_t digest[16];
};

void MD5_Init(MD5Context& context);
void MD5_Update(MD5Context& context, const uint8_t* bytes, size_t count);
void MD5_Final(MD5Context& context);

} // namespace vornak
