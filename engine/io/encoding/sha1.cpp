#include "engine/io/encoding/sha1.h"

#include <bit>

namespace vornak {
namespace {

void ProcessBlock(Sha1Context& context) {
    uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = (uint32_t{context.block[t * 4]} << 24) | (uint32_t{context.block[t * 4 + 1]} << 16) |
               (uint32_t{context.block[t * 4 + 2]} << 8) | context.block[t * 4 + 3];
    }
    for (int t = 16; t < 80; ++t)
        w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    uint32_t a = context.hash[0], b = context.hash[1], c = context.hash[2], d = context.hash[3],
             e = context.hash[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        uint32_t temp = std::rotl(a, 5) + f + e + w[t] + k;
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = temp;
    }
    context.hash[0] += a;
    context.hash[1] += b;
    context.hash[2] += c;
    context.hash[3] += d;
    context.hash[4] += e;
    context.blockIndex = 0;
}

void PadMessage(Sha1Context& context) {
    context.block[context.blockIndex++] = 0x80;
    if (context.blockIndex > 56) {
        while (context.blockIndex < 64)
            context.block[context.blockIndex++] = 0;
        ProcessBlock(context);
    }
    while (context.blockIndex < 56)
        context.block[context.blockIndex++] = 0;
    for (int i = 0; i < 4; ++i) {
        context.block[56 + i] = static_cast<uint8_t>(context.lengthHigh >> (24 - 8 * i));
        context.block[60 + i] = static_cast<uint8_t>(context.lengthLow >> (24 - 8 * i));
    }
    ProcessBlock(context);
}

} // namespace

void Sha1_Init(Sha1Context& context) {
    context = Sha1Context{};
    context.hash[0] = 0x67452301;
    context.hash[1] = 0xEFCDAB89;
    context.hash[2] = 0x98BADCFE;
    context.hash[3] = 0x10325476;
    context.hash[4] = 0xC3D2E1F0;
}

void Sha1_Update(Sha1Context& context, const uint8_t* bytes, size_t length) {
    if (length == 0) return;
    if (context.computed || context.corrupted) {
        context.corrupted = true;
        return;
    }
    for (size_t i = 0; i < length; ++i) {
        context.block[context.blockIndex++] = bytes[i];
        context.lengthLow += 8;
        if (context.lengthLow == 0 && ++context.lengthHigh == 0) {
            context.corrupted = true;
            return;
        }
        if (context.blockIndex == 64) ProcessBlock(context);
    }
}

bool Sha1_Final(Sha1Context& context) {
    if (context.corrupted) return false;
    if (!context.computed) {
        PadMessage(context);
        context.computed = true;
    }
    return true;
}

void Sha1_Digest(const Sha1Context& context, uint8_t out[20]) {
    for (int i = 0; i < 20; ++i)
        out[i] = static_cast<uint8_t>(context.hash[i / 4] >> (24 - 8 * (i % 4)));
}

} // namespace vornak
