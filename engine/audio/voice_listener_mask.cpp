/*
 * Reads and changes the listener mask of a playing voice, storing it both in the voice and on its
 * source, because a resume plays with the voice's stored mask again.
 */
#include "engine/audio/audio_settings.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/sound_voice.h"

namespace vornak {

int32_t Audio_GetVoiceListenerMask(int32_t id) {
    if (Audio_Off()) return 1;
    const CSoundVoice* voice = Audio_FindVoiceById(id);
    return voice != nullptr ? voice->listenerMask : 1;
}

void Audio_SetVoiceListenerMask(int32_t id, int32_t mask) {
    if (Audio_Off()) return;
    CSoundVoice* voice = Audio_FindVoiceById(id);
    if (voice == nullptr) return;
    voice->listenerMask = mask;
    WZOpenAL_SetSourceMask(Audio_SourceOf(*voice), static_cast<uint32_t>(mask));
}

} // namespace vornak
