/*
 * Opens a temporary decoder on the sound's bytes just to copy out its stream figures.
 */
#include "engine/audio/ogg_stream_info.h"

#include "engine/audio/ogg_decoder.h"
#include "engine/audio/sound.h"

namespace vornak {

void Audio_ReadStreamInfo(CSound& sound) {
    if (sound.oggData == nullptr) return;
    OggDecoder decoder;
    if (decoder.Open(sound.oggData, sound.oggSize) != 0) return;
    const int64_t total = decoder.PcmTotal();
    sound.sampleRate = decoder.Rate();
    sound.channels = decoder.Channels();
    sound.totalSamples = total;
    // Divided as double to keep large totals exact: 88200 frames at 44100 give 2.0 seconds.
    sound.length = total < 0 || sound.sampleRate <= 0
                       ? 0.0f
                       : static_cast<float>(static_cast<double>(total) / sound.sampleRate);
}

} // namespace vornak
