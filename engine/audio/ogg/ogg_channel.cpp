/*
 * Turns a sound's Ogg stream into 16 KB pieces of PCM, alternating between the two halves of one
 * block. A start is posted in the pending fields; the stream itself is then opened, decoded half
 * by half and closed through the channel's decoder. Fill passes a decoded half to an AL buffer,
 * while DecodeHalf leaves it at NextHalf for a caller that mixes it and flips the halves itself.
 */
#include "engine/audio/ogg/ogg_channel.h"

#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_worker.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_voice.h"

namespace vornak {

SOggChannel::~SOggChannel() {
    // A channel that was not initialised has no buffer names to delete.
    if (buffersMade) alDeleteBuffers(2, buffers);
}

void SOggChannel::Init(uint32_t sourceName, int32_t index) {
    source = sourceName;
    sourceIndex = index;
    Audio_CheckALError("SOggChannel before alGenBuffers");
    alGenBuffers(2, buffers);
    Audio_CheckALError("SOggChannel alGenBuffers");
    buffersMade = true;
    block = std::make_unique<uint8_t[]>(2 * kHalfBytes);
}

void SOggChannel::PostStart(CSound* startSound, bool loop, float seconds, int32_t mask) {
    // The bits combine: a looped start from 2.5 seconds posts 0x01 | 0x02 | 0x10 = 0x13. Without a
    // positive position the kPosition bit stays clear.
    pendingCommand = loop ? ogg_command::kStart | ogg_command::kLoop : ogg_command::kStart;
    if (seconds > 0.0f) pendingCommand |= ogg_command::kPosition;
    pendingPosition = seconds > 0.0f ? seconds : 0.0f;
    listenerMask = mask;
    pendingSound = startSound;
    busy = true;
    refillCount = 0;
}

int SOggChannel::OpenDecoder() {
    // A missing sound is answered like a missing file. kFileMissing is positive, so it can't be
    // confused with the decoder's negative codes.
    if (sound == nullptr) return OggDecoder::kFileMissing;
    if (sound->oggData != nullptr) return decoder.Open(sound->oggData, sound->oggSize);
    return decoder.OpenFile(sound->resolvedPath.c_str());
}

bool SOggChannel::OpenSound(OggWorker& worker) {
    if (sound == nullptr) return false;
    const int result = OpenDecoder();
    if (sound->oggData != nullptr) {
        if (result != 0) worker.ReportError("ov_open_callbacks error %d\n", result);
        return result == 0;
    }
    if (result == OggDecoder::kFileMissing)
        worker.ReportError("Could not open Ogg file %s\n", sound->resolvedPath.c_str());
    else if (result != 0)
        worker.ReportError("ov_open error %d\n", result);
    return result == 0;
}

int32_t SOggChannel::DecodeHalf(OggWorker& worker, bool looping) {
    uint8_t* half = NextHalf();
    int32_t bytes = 0;
    // Differs from the script: a wrap that yields nothing ends the fill; it would wrap again for
    // ever.
    bool wrappedEmpty = false;
    // One read may give less than asked, so reads go on until the half is full. When looping, a
    // stream of 6000 bytes fills the 16384 with two whole passes and the first 4384 bytes of a
    // third; the next half continues from there.
    while (bytes < kHalfBytes) {
        const long read = decoder.Read16(half + bytes, kHalfBytes - bytes);
        if (read < 0) {
            worker.ReportError("ov_read error: %d\n", static_cast<int>(read));
            // An error drops what this call had already decoded, so the caller sees the same 0 as
            // at the end of the stream.
            return 0;
        }
        if (read > 0) {
            bytes += static_cast<int32_t>(read);
            wrappedEmpty = false;
            continue;
        }
        if (!looping || wrappedEmpty) break;
        if (const int result = decoder.RawSeek(0); result != 0) {
            worker.ReportError("ov_raw_seek error %d\n", result);
            break;
        }
        wrappedEmpty = true;
    }
    return bytes;
}

int32_t SOggChannel::Fill(OggWorker& worker, uint32_t buffer, bool looping) {
    const int32_t bytes = DecodeHalf(worker, looping);
    if (bytes > 0)
        alBufferData(buffer, decoder.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, NextHalf(),
                     bytes, decoder.Rate());
    // The flip comes after the upload, which reads NextHalf. It also happens when nothing was
    // decoded; the buffer then got no new data and must not be queued.
    FlipHalf();
    return bytes;
}

void SOggChannel::Close() {
    decoder.Close();
    // Only the stream state is reset. The buffers and the block stay for the next sound, and busy
    // is left to the caller, who clears it under the worker's mutex.
    playState = OggPlayState::Idle;
    refillCount = 0;
}

} // namespace vornak
