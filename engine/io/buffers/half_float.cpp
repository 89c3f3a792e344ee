#include "engine/io/buffers/half_float.h"

#include <bit>

namespace vornak {

uint16_t Half_FromFloat(float value) {
    uint32_t bits = std::bit_cast<uint32_t>(value);
    uint32_t sign = (bits >> 16) & 0x8000;
    int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFF);
    uint32_t mantissa = bits & 0x7FFFFF;
    if (exponent == 0xFF) return static_cast<uint16_t>(sign | (mantissa == 0 ? 0x7C00 : 0x7E00));

    int32_t halfExponent = exponent - 127 + 15;
    if (halfExponent >= 31) return static_cast<uint16_t>(sign | 0x7C00);
    if (halfExponent <= 0) {
        if (halfExponent < -10) return static_cast<uint16_t>(sign);
        uint32_t full = mantissa | 0x800000;
        int shift = 14 - halfExponent;
        uint32_t half = full >> shift;
        // A rounding carry out of the subnormals gives the smallest normal half, as it should.
        if ((full >> (shift - 1)) & 1) ++half;
        return static_cast<uint16_t>(sign | half);
    }
    uint32_t half = (static_cast<uint32_t>(halfExponent) << 10) | (mantissa >> 13);
    // A carry out of the mantissa raises the exponent, up to infinity.
    if (mantissa & 0x1000) ++half;
    return static_cast<uint16_t>(sign | half);
}

float Half_ToFloat(uint16_t half) {
    uint32_t sign = uint32_t{half & 0x8000u} << 16;
    int32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FFu;
    uint32_t bits;
    if (exponent == 0x1F) {
        bits = sign | 0x7F800000 | (mantissa << 13);
    } else if (exponent != 0) {
        bits = sign | (static_cast<uint32_t>(exponent - 15 + 127) << 23) | (mantissa << 13);
    } else if (mantissa == 0) {
        bits = sign;
    } else {
        exponent = 1;
        while (!(mantissa & 0x400)) {
            mantissa <<= 1;
            --exponent;
        }
        bits = sign | (static_cast<uint32_t>(exponent - 15 + 127) << 23) | ((mantissa & 0x3FF) << 13);
    }
    return std::bit_cast<float>(bits);
}

} // namespace vornak
