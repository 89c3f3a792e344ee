/*
 * Keeps the list of emitters and carries their settings to the voices playing on them. Setters
 * look an emitter up by id and do nothing when there is none. Position and velocity are just
 * stored and reach the sources in Audio_UpdateEmitters, while falloff and pitch are also sent to
 * the sources at once. That same pass lets go of voices that have ended, which makes their slots
 * in the emitter's list free for AddVoice. Freed emitters keep their place in the list until
 * Audio_CreateEmitter hands it out again.
 */
#include "engine/audio/audio_emitter.h"

#include <algorithm>

#include "engine/audio/audio_settings.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"

namespace vornak {

namespace {

constexpr size_t kGrowth = 8;

void ReportEmitterError() {
    // alGetError also clears the stored error, so the message can stem from any AL call since the
    // last read, not just the one before it.
    if (alGetError() != AL_NO_ERROR) DebugConsole().Output("Error updating emitter\n");
}

/// The voice still counts as playing on its emitter; an ended one is let go.
bool StillPlaying(const CSoundVoice& voice) {
    return voice.active && Audio_GetSound(voice.soundId) != nullptr && Audio_VoiceIsPlaying(voice);
}

/// A playing voice with a source that is not being soft-stopped.
bool Steerable(const CSoundVoice& voice) {
    // A voice in its soft stop has a nonzero countdown and is left alone, so a second stop or a
    // pitch change does not disturb it.
    return voice.active && voice.stopCountdown == 0 && voice.sourceIndex >= 0;
}

} // namespace

void CAudioEmitter::AddVoice(CSoundVoice& voice) {
    voice.emitter = this;
    voice.listenerMask = listenerMask;
    // Takes the first slot that is empty or holds an inactive voice, and grows the list only when
    // there is none. With slots {active, null, active} the voice lands in slot 1.
    auto free = std::find_if(voices.begin(), voices.end(),
                             [](const CSoundVoice* held) { return held == nullptr || !held->active; });
    if (free != voices.end())
        *free = &voice;
    else
        voices.push_back(&voice);
}

void CAudioEmitter::RemoveVoice(CSoundVoice& voice) {
    // The slot is blanked, not erased, so the list keeps its size and a loop over it stays valid.
    // The cast is needed because std::replace wants both values of one type.
    std::replace(voices.begin(), voices.end(), &voice, static_cast<CSoundVoice*>(nullptr));
    voice.emitter = nullptr;
}

// Emitters are held by pointer, so growing the list moves the pointers but not the emitters, and a
// voice's emitter pointer stays good.
std::vector<std::unique_ptr<CAudioEmitter>>& Audio_Emitters() {
    static std::vector<std::unique_ptr<CAudioEmitter>> emitters;
    return emitters;
}

CAudioEmitter* Audio_GetEmitter(int32_t id) {
    std::vector<std::unique_ptr<CAudioEmitter>>& emitters = Audio_Emitters();
    if (id < 0 || static_cast<size_t>(id) >= emitters.size()) return nullptr;
    return emitters[static_cast<size_t>(id)].get();
}

int32_t Audio_CreateEmitter() {
    if (Audio_Off()) return -1;
    std::vector<std::unique_ptr<CAudioEmitter>>& emitters = Audio_Emitters();
    // Both never-filled and freed slots qualify, so an id is reused: after a free, the old id may
    // name a different emitter.
    auto slot = std::find_if(emitters.begin(), emitters.end(),
                             [](const std::unique_ptr<CAudioEmitter>& e) { return !e || !e->active; });
    if (slot == emitters.end()) {
        // The slot is found again by index because resize may invalidate iterators. With 8 active
        // emitters the list grows to 16 and the new id is 8.
        const size_t first = emitters.size();
        emitters.resize(first + kGrowth);
        slot = emitters.begin() + static_cast<std::ptrdiff_t>(first);
    }
    // A held emitter is reset in place, which clears its voice list and restores the default
    // falloff, gain and pitch.
    if (*slot) {
        // Voices still tied to the freed emitter (soft-stopping) let go of it before it is reset.
        for (CSoundVoice* voice : (*slot)->voices)
            if (voice != nullptr && voice->emitter == slot->get()) voice->emitter = nullptr;
        **slot = CAudioEmitter{};
    } else {
        *slot = std::make_unique<CAudioEmitter>();
    }
    (*slot)->listenerMask = Audio_Voices().defaultListenerMask;
    (*slot)->active = true;
    return static_cast<int32_t>(slot - emitters.begin());
}

void Audio_FreeEmitter(int32_t id) {
    CAudioEmitter* emitter = Audio_GetEmitter(id);
    if (Audio_Off() || emitter == nullptr) return;
    // Voices that are already stopping, or have no source, are skipped. The voice list itself is
    // left as it is.
    for (CSoundVoice* voice : emitter->voices)
        if (voice != nullptr && Steerable(*voice)) Audio_StopSound(voice->voiceId);
    // From here on the tick's pass skips this emitter, and its slot can be handed out again.
    emitter->active = false;
}

bool Audio_EmitterExists(int32_t id) {
    const CAudioEmitter* emitter = Audio_GetEmitter(id);
    return emitter != nullptr && emitter->active;
}

void Audio_EmitterPosition(int32_t id, float x, float y, float z) {
    if (CAudioEmitter* emitter = Audio_GetEmitter(id)) {
        emitter->x = x;
        emitter->y = y;
        emitter->z = z;
    }
}

void Audio_EmitterVelocity(int32_t id, float vx, float vy, float vz) {
    if (CAudioEmitter* emitter = Audio_GetEmitter(id)) {
        emitter->vx = vx;
        emitter->vy = vy;
        emitter->vz = vz;
    }
}

void Audio_EmitterFalloff(int32_t id, float reference, float maximum, float factor) {
    CAudioEmitter* emitter = Audio_GetEmitter(id);
    if (emitter == nullptr) return;
    emitter->falloffReference = reference;
    emitter->falloffMaximum = maximum;
    emitter->falloffFactor = factor;
    // The tick's pass does not send falloff, so playing voices must get the new values here.
    for (const CSoundVoice* voice : emitter->voices) {
        if (voice == nullptr || !Audio_VoiceIsPlaying(*voice)) continue;
        const ALuint source = Audio_SourceOf(*voice);
        alSourcef(source, AL_MAX_DISTANCE, maximum);
        alSourcef(source, AL_REFERENCE_DISTANCE, reference);
        alSourcef(source, AL_ROLLOFF_FACTOR, factor);
        ReportEmitterError();
    }
}

// Stores the value without touching a source, unlike the pitch setter.
void Audio_EmitterGain(int32_t id, float gain) {
    CAudioEmitter* emitter = Audio_GetEmitter(id);
    if (emitter != nullptr && gain >= 0.0f) emitter->gain = gain;
}

void Audio_EmitterPitch(int32_t id, float pitch) {
    CAudioEmitter* emitter = Audio_GetEmitter(id);
    if (emitter == nullptr || pitch < 0.0f) return;
    emitter->pitch = pitch;
    for (const CSoundVoice* voice : emitter->voices) {
        const CSound* sound = voice != nullptr ? Audio_GetSound(voice->soundId) : nullptr;
        // The source gets the product of both pitches: emitter 1.5 and sound 2.0 give 3.0. Sending
        // the emitter's pitch alone would drop the sound's own.
        if (sound != nullptr && Steerable(*voice))
            alSourcef(Audio_SourceOf(*voice), AL_PITCH, pitch * sound->pitch);
    }
}

void Audio_EmitterSetListenerMask(int32_t id, int32_t mask) {
    if (CAudioEmitter* emitter = Audio_GetEmitter(id)) emitter->listenerMask = mask;
}

int32_t Audio_EmitterGetListenerMask(int32_t id) {
    const CAudioEmitter* emitter = Audio_GetEmitter(id);
    // A missing emitter reads as the default mask; pitch likewise falls back to 1, but gain to 0.
    return emitter != nullptr ? emitter->listenerMask : 1;
}

float Audio_EmitterGetGain(int32_t id) {
    const CAudioEmitter* emitter = Audio_GetEmitter(id);
    return emitter != nullptr ? emitter->gain : 0.0f;
}

float Audio_EmitterGetPitch(int32_t id) {
    const CAudioEmitter* emitter = Audio_GetEmitter(id);
    return emitter != nullptr ? emitter->pitch : 1.0f;
}

// A freed emitter still in its slot answers with its last position.
std::array<float, 3> Audio_EmitterGetPosition(int32_t id) {
    const CAudioEmitter* emitter = Audio_GetEmitter(id);
    return emitter != nullptr ? std::array{emitter->x, emitter->y, emitter->z} : std::array<float, 3>{};
}

std::array<float, 3> Audio_EmitterGetVelocity(int32_t id) {
    const CAudioEmitter* emitter = Audio_GetEmitter(id);
    return emitter != nullptr ? std::array{emitter->vx, emitter->vy, emitter->vz} : std::array<float, 3>{};
}

int32_t Audio_CountActiveEmitters() {
    const std::vector<std::unique_ptr<CAudioEmitter>>& emitters = Audio_Emitters();
    // Counts filled slots, so freed emitters are included. After the very first create the list
    // has 8 slots and the result is 1.
    return static_cast<int32_t>(
        std::count_if(emitters.begin(), emitters.end(), [](const auto& e) { return e != nullptr; }));
}

void Audio_UpdateEmitters() {
    for (const std::unique_ptr<CAudioEmitter>& emitter : Audio_Emitters()) {
        if (!emitter || !emitter->active) continue;
        // Taken by reference so that the slot itself can be emptied below.
        for (CSoundVoice*& voice : emitter->voices) {
            if (voice == nullptr) continue;
            if (StillPlaying(*voice)) {
                const ALuint source = Audio_SourceOf(*voice);
                alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
                alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
                ReportEmitterError();
                continue;
            }
            // Ended: the voice is free for reuse; its source is left as the mixer stopped it.
            voice->active = false;
            // The voice's fields are reset before the slot is nulled, because the loop variable is
            // the slot and the voice is out of reach afterwards.
            voice->stopCountdown = 0;
            voice->stopped = false;
            voice->emitter = nullptr;
            voice = nullptr;
        }
    }
}

} // namespace vornak
