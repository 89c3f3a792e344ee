/*
 * Synthesises samples from a sound's index and wraps them as file bytes, WAVE for effects and Ogg
 * Vorbis otherwise. The extension function makes the same test on the kind, so the two must change
 * together.
 */
#include "tools/content/placeholder_sound.h"

#include <optional>

#include "tools/content/sound_timbre.h"
#include "tools/ogg/ogg_writer.h"
#include "tools/wave/wave_image.h"

namespace vornak::content {

std::vector<uint8_t> PlaceholderSound(const Sound& sound) {
    if (sound.kind == SoundKind::Effect) {
        const std::string wave = wave::MonoWave16(SoundTimbre_Effect(sound.index, sound.role), kSoundRate);
        return {wave.begin(), wave.end()};
    }
    // The serial follows the index: sound 0 gets 1.
    std::optional<std::vector<uint8_t>> encoded =
        OggWriter_Encode(SoundTimbre_MusicLoop(sound.index),
                         {.channels = 1, .rate = kSoundRate, .quality = 0.0f, .serial = sound.index + 1});
    if (!encoded) throw ManifestError("the Vorbis encoder refuses mono at 22050 Hz");
    // Without the move, the returned vector would be a copy.
    return std::move(*encoded);
}

const char* PlaceholderSoundExtension(SoundKind kind) {
    return kind == SoundKind::Effect ? ".wav" : ".ogg";
}

} // namespace vornak::content
