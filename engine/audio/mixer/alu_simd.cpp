#include "engine/audio/mixer/alu_simd.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vornak {

namespace {

constexpr float kInt16Scale = 1.0f / 32768.0f; // a power of two: the product equals v / 32768

int16_t Int16At(const unsigned char* data, size_t i) {
    int16_t v;
    std::memcpy(&v, data + i * sizeof(int16_t), sizeof(int16_t));
    return v;
}

#if defined(__SSE2__)
/// Samples `i` and `i` + 1 in one 32-bit word, the first in the low half (a little-endian load).
int32_t PairAt(const unsigned char* data, uint32_t i) {
    int32_t v;
    std::memcpy(&v, data + static_cast<size_t>(i) * sizeof(int16_t), sizeof(int32_t));
    return v;
}
#endif

float LerpAt(const unsigned char* data, uint32_t index, uint32_t fraction) {
    const float t = static_cast<float>(fraction) / 16384.0f;
    const float current = static_cast<float>(Int16At(data, index)) * kInt16Scale;
    const float following = static_cast<float>(Int16At(data, index + 1)) * kInt16Scale;
    return (1.0f - t) * current + t * following;
}

} // namespace

void ALu_Int16ToFloat(float* destination, const unsigned char* data, int32_t count) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(kInt16Scale);
    for (; i + 8 <= count; i += 8) {
        const __m128i v =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + static_cast<size_t>(i) * 2));
        // Each sample into the top half of a 32-bit lane, then shifted down with its sign.
        const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(v, v), 16);
        const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(v, v), 16);
        _mm_storeu_ps(destination + i, _mm_mul_ps(_mm_cvtepi32_ps(low), scale));
        _mm_storeu_ps(destination + i + 4, _mm_mul_ps(_mm_cvtepi32_ps(high), scale));
    }
#endif
    for (; i < count; ++i)
        destination[i] = static_cast<float>(Int16At(data, static_cast<size_t>(i))) * kInt16Scale;
}

void ALu_InterpolateMono16(float* destination, const unsigned char* data, uint32_t& callerIndex,
                           uint32_t& callerFraction, uint32_t step, int32_t count) {
    // Kept in registers: the vector stores may alias anything, so stepping the caller's variables
    // would write them back every frame.
    uint32_t index = callerIndex;
    uint32_t fraction = callerFraction;
    int32_t k = 0;
#if defined(__SSE2__)
    // Below four frames a step, four steps from any fraction stay far inside 32 bits, so the lanes'
    // positions come from one sum each instead of a chain, exactly as stepping frame by frame.
    if (step < 4u << kResampleFractionBits) {
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 scale = _mm_set1_ps(kInt16Scale);
        const __m128 fractionScale = _mm_set1_ps(1.0f / 16384.0f);
        for (; k + 4 <= count; k += 4) {
            const uint32_t p1 = fraction + step, p2 = p1 + step, p3 = p2 + step;
            // One 32-bit load per lane holds the frame and the one after it.
            const __m128i pairs =
                _mm_setr_epi32(PairAt(data, index), PairAt(data, index + (p1 >> kResampleFractionBits)),
                               PairAt(data, index + (p2 >> kResampleFractionBits)),
                               PairAt(data, index + (p3 >> kResampleFractionBits)));
            const __m128i fractions = _mm_setr_epi32(static_cast<int32_t>(fraction),
                                                     static_cast<int32_t>(p1 & kResampleFractionMask),
                                                     static_cast<int32_t>(p2 & kResampleFractionMask),
                                                     static_cast<int32_t>(p3 & kResampleFractionMask));
            const __m128 t = _mm_mul_ps(_mm_cvtepi32_ps(fractions), fractionScale);
            const __m128 a =
                _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_slli_epi32(pairs, 16), 16)), scale);
            const __m128 b = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srai_epi32(pairs, 16)), scale);
            _mm_storeu_ps(destination + k, _mm_add_ps(_mm_mul_ps(_mm_sub_ps(one, t), a), _mm_mul_ps(t, b)));
            const uint32_t p4 = p3 + step;
            index += p4 >> kResampleFractionBits;
            fraction = p4 & kResampleFractionMask;
        }
    }
#endif
    for (; k < count; ++k) {
        destination[k] = LerpAt(data, index, fraction);
        fraction += step;
        index += fraction >> kResampleFractionBits;
        fraction &= kResampleFractionMask;
    }
    callerIndex = index;
    callerFraction = fraction;
}

void ALu_AddMonoToStereo(float* mix, const float* samples, int32_t frames, float left, float right) {
    int32_t f = 0;
#if defined(__SSE2__)
    const __m128 gains = _mm_setr_ps(left, right, left, right);
    for (; f + 4 <= frames; f += 4) {
        const __m128 s = _mm_loadu_ps(samples + f);
        float* out = mix + static_cast<size_t>(f) * 2;
        _mm_storeu_ps(out, _mm_add_ps(_mm_loadu_ps(out), _mm_mul_ps(_mm_unpacklo_ps(s, s), gains)));
        _mm_storeu_ps(out + 4, _mm_add_ps(_mm_loadu_ps(out + 4), _mm_mul_ps(_mm_unpackhi_ps(s, s), gains)));
    }
#endif
    for (; f < frames; ++f) {
        mix[f * 2] += samples[f] * left;
        mix[f * 2 + 1] += samples[f] * right;
    }
}

void ALu_FloatToInt16(int16_t* destination, const float* mix, size_t samples) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128 scale = _mm_set1_ps(32768.0f);
    const __m128 low = _mm_set1_ps(-32768.0f);
    const __m128 high = _mm_set1_ps(32767.0f);
    for (; i + 8 <= samples; i += 8) {
        const __m128 a = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(mix + i), scale), low), high);
        const __m128 b = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(mix + i + 4), scale), low), high);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i),
                         _mm_packs_epi32(_mm_cvttps_epi32(a), _mm_cvttps_epi32(b)));
    }
#endif
    for (; i < samples; ++i)
        destination[i] = static_cast<int16_t>(std::clamp(mix[i] * 32768.0f, -32768.0f, 32767.0f));
}

} // namespace vornak
