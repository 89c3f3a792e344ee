#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>

#include "engine/audio/ogg/ogg_decoder.h"

namespace vornak {

struct CSound;
class OggWorker;

/// Pending command bits a channel's start or stop request carries to its thread.
namespace ogg_command {
inline constexpr uint8_t kStart = 0x01;
inline constexpr uint8_t kLoop = 0x02;
inline constexpr uint8_t kStartPaused = 0x04;
/// The whole value, never combined.
inline constexpr uint8_t kStop = 0x08;
inline constexpr uint8_t kPosition = 0x10;
} // namespace ogg_command

/// Where a channel's stream is.
enum class OggPlayState : int32_t { Idle = 0, Once = 1, Looped = 2, Finished = 3 };

/// One Ogg stream decoded in 16 KB halves of one block, for a voice's source or a sync-group
/// member. The pending fields and busy are shared with the main thread under the owning worker's
/// mutex; everything else belongs to the worker thread.
struct SOggChannel {
    static constexpr int32_t kHalfBytes = 16384;

    OggDecoder decoder;
    std::unique_ptr<uint8_t[]> block;
    int32_t nextHalf = 0;
    uint32_t buffers[2] = {};
    bool buffersMade = false;
    uint32_t source = 0;
    int32_t sourceIndex = -1;
    CSound* sound = nullptr;
    OggPlayState playState = OggPlayState::Idle;
    /// Halves played since the start; the main thread reads it for the voice's position.
    std::atomic<int32_t> refillCount = 0;
    int32_t startMilliseconds = 0;
    float previousGain = 1.0f;
    int64_t sampleLength = std::numeric_limits<int64_t>::max();

    // Shared with the main thread.
    bool busy = false;
    uint8_t pendingCommand = 0;
    CSound* pendingSound = nullptr;
    int32_t listenerMask = 1;
    float pendingPosition = 0.0f;

    SOggChannel() = default;
    ~SOggChannel();
    SOggChannel(const SOggChannel&) = delete;
    SOggChannel& operator=(const SOggChannel&) = delete;

    /// Posts a start of `sound` (from `seconds` when above 0) to the channel's thread, replacing
    /// whatever was pending; busy from now on. The caller holds the worker's mutex.
    void PostStart(CSound* sound, bool loop, float seconds, int32_t mask);
    /// Makes the two buffers and the block; `source` is the voice's source (0 for none).
    void Init(uint32_t source, int32_t sourceIndex);
    /// Opens the channel's sound from its bytes in memory or from its resolved file: 0, or
    /// OggDecoder::kFileMissing or the decoder's error code.
    int OpenDecoder();
    /// OpenDecoder, reporting why it failed to `worker`.
    bool OpenSound(OggWorker& worker);
    /// Decodes up to one half of 16-bit PCM into the next half, wrapping to the start when
    /// looping: the bytes there (0 at the end of the stream or on a decoding error).
    int32_t DecodeHalf(OggWorker& worker, bool looping);
    uint8_t* NextHalf() { return block.get() + nextHalf * kHalfBytes; }
    void FlipHalf() { nextHalf ^= 1; }
    /// Decodes the next half into `buffer` and flips the halves: the bytes given to it.
    int32_t Fill(OggWorker& worker, uint32_t buffer, bool looping);
    /// Closes the stream: idle, no refills.
    void Close();
};

} // namespace vornak
