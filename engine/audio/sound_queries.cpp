/*
 * Answers questions about ids without changing any sound or voice. Voice ids are resolved through
 * the voice list first and lower ids through the sound table; an id that leads nowhere yields a
 * fixed default.
 */
#include "engine/audio/sound_queries.h"

#include "engine/audio/audio_settings.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"

namespace vornak {

std::string Audio_GetName(int32_t id) {
    if (!Audio_Settings().enabled) return "<undefined>";
    if (id >= kVoiceBase) {
        const CSoundVoice* voice = Audio_FindVoiceById(id);
        // Asks again with the sound's own id. A voice of a queue, stream or buffer sound ends as
        // undefined, since only assets have names.
        return voice != nullptr ? Audio_GetName(voice->soundId) : "<undefined>";
    }
    const SoundTable& table = Audio_Sounds();
    if (id >= 0 && id < Audio_GetSoundCount() && table.assets[static_cast<size_t>(id)])
        return table.names[static_cast<size_t>(id)];
    return "<undefined>";
}

std::string Audio_GetSoundName(int32_t index) {
    const SoundTable& table = Audio_Sounds();
    if (index < 0 || static_cast<size_t>(index) >= table.names.size()) return {};
    return table.names[static_cast<size_t>(index)];
}

int32_t Audio_GetType(int32_t id) {
    const CSound* sound = Audio_Settings().noAudio ? nullptr : Audio_GetSound(id);
    // Voice ids also end here, because Audio_GetSound finds no sound for them.
    if (sound == nullptr) return -1;
    return sound->streamedFromFile ? 1 : 0;
}

bool Audio_IsSoundIndexValid(int32_t id) {
    if (Audio_Settings().noAudio) return false;
    if (id >= kVoiceBase) {
        const CSoundVoice* voice = Audio_FindVoiceById(id);
        return voice != nullptr && Audio_VoiceIsPlaying(*voice);
    }
    if (id >= kQueueBase) return true;
    return id >= 0 && id < kBufferSoundBase && Audio_GetSound(id) != nullptr;
}

} // namespace vornak
