#pragma once

#include <cstdint>

namespace vornak {

/// Sounds made at run time from raw PCM bytes of a game buffer, and play queues that play such
/// sounds one after another. Main thread.

/// Sample formats and channel layouts game code names.
inline constexpr int32_t kAudioFormatU8 = 1;  ///< buffer_u8: unsigned 8-bit
inline constexpr int32_t kAudioFormatS16 = 4; ///< buffer_s16: signed 16-bit
inline constexpr int32_t kAudioMono = 0;
inline constexpr int32_t kAudioStereo = 1;
inline constexpr int32_t kAudio3d = 2; ///< played as mono

/// A sound of `length` bytes from `offset` of the buffer (length 0: to the end of its used
/// bytes), copied out so that the buffer may change afterwards; the buffer is held until the sound
/// is freed. The sound's id, or -1 after a message.
int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t format, int32_t rate, int32_t offset,
                                int32_t length, int32_t channels);
/// Stops the sound's voices and frees it; 1, or 0 when the id names no buffer sound.
int32_t Audio_FreeBufferSound(int32_t id);
/// The buffer sound playing the layer buffer `alBuffer`; -1 when none.
int32_t Audio_FindBufferSound(uint32_t alBuffer);

} // namespace vornak
