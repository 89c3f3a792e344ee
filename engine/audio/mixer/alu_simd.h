#pragma once

#include <cstddef>
#include <cstdint>

// The mixer's innermost loops for its common cases, four samples at a time with SSE2 where the
// build has it and one at a time elsewhere; both give the same values bit for bit.
namespace vornak {

/// The fixed point of a resampling position: the fraction of a frame in 16384ths.
inline constexpr uint32_t kResampleFractionBits = 14;
inline constexpr uint32_t kResampleFractionMask = (1u << kResampleFractionBits) - 1;

/// `count` 16-bit samples from `data` (any alignment) as floats of -1..1 (v / 32768).
void ALu_Int16ToFloat(float* destination, const unsigned char* data, int32_t count);
/// Linear interpolation of `count` mono 16-bit frames from frame `index` at `fraction` / 16384,
/// moving `step` 16384ths of a frame per frame: (1 - t) x current + t x following; leaves the
/// position after the last frame. The caller keeps every frame read, the following ones
/// included, inside `data`.
void ALu_InterpolateMono16(float* destination, const unsigned char* data, uint32_t& index, uint32_t& fraction,
                           uint32_t step, int32_t count);
/// Adds each of `frames` mono samples into an interleaved stereo mix at the two gains.
void ALu_AddMonoToStereo(float* mix, const float* samples, int32_t frames, float left, float right);
/// The mix as 16-bit samples: v x 32768, clamped to -32768..32767 and truncated toward zero.
void ALu_FloatToInt16(int16_t* destination, const float* mix, size_t samples);

} // namespace vornak
