#pragma once

#include <cstddef>
#include <cstdint>

namespace vornak {

/// SHA-1 as FIPS 180-1 defines it. After Sha1_Final the digest is `hash`, each word big-endian.
struct Sha1Context {
    uint32_t hash[5];
    uint32_t lengthLow; // message length in bits
    uint32_t lengthHigh;
    int blockIndex;
    uint8_t block[64];
    bool computed;
    bool corrupted; // set by an update after Final or a message past 2^64 bits
};

void Sha1_Init(Sha1Context& context);
void Sha1_Update(Sha1Context& context, const uint8_t* bytes, size_t length);
/// Pads and finishes the digest once; false when the context is corrupted.
bool Sha1_Final(Sha1Context& context);
/// The 20 digest bytes of a finished context.
void Sha1_Digest(const Sha1Context& context, uint8_t out[20]);

} // namespace vornak
