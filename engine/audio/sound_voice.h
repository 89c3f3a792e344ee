#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vornak {

struct CSound;
struct CAudioEmitter;

/// One playing instance of a sound on one source: voice i always uses source i.
struct CSoundVoice {
    bool loop = false;
    bool active = false;
    int32_t stopCountdown = 0; ///< 1..3 while a soft stop runs
    bool streamed = false;
    bool stopped = false;
    int32_t sourceIndex = -1;
    int32_t voiceId = 0;
    int32_t soundId = 0;
    float priority = 1.0f;
    float pitch = 1.0f;
    float gain = 1.0f;
    int32_t channelGroup = -1;
    int32_t listenerMask = 1;
    float fadeStartGain = 0.0f;
    float fadeTargetGain = 0.0f;
    int64_t fadeStartTime = 0;
    int64_t fadeEndTime = 0; ///< 0: no fade
    CAudioEmitter* emitter = nullptr;

    /// Takes the voice off its emitter, if it is on one.
    void LeaveEmitter();
};

/// The source table and the voices on it. Main thread.
struct VoiceTable {
    std::vector<uint32_t> sources;
    std::vector<std::unique_ptr<CSoundVoice>> voices;
    int32_t limit = 127;
    int32_t nextVoiceId = 400001;
    int32_t defaultListenerMask = 1;
};

VoiceTable& Audio_Voices();

/// Prints "OpenAL error: %d (%s)\n" for a pending layer error; answers the code (0 for none).
int32_t Audio_CheckALError(const char* text);

/// The source name of a voice.
uint32_t Audio_SourceOf(const CSoundVoice& voice);
/// Active, its sound exists, and it is streamed or its source plays or is paused.
bool Audio_VoiceIsPlaying(const CSoundVoice& voice);

/// The active voice of that id that is not in a soft stop; null otherwise.
CSoundVoice* Audio_FindVoiceById(int32_t voiceId);
/// The first voice of the sound, active or not, that is not in a soft stop; null otherwise.
CSoundVoice* Audio_FindVoiceBySound(int32_t soundId);
/// A voice for a play of the sound at priority `priority`: an idle or finished one, a new one, or
/// the voice of lowest priority below it, stopped; null when none qualifies.
CSoundVoice* Audio_AllocVoice(int32_t soundId, float priority);
/// The fields every play gives its voice; a new id each time.
void Audio_InitVoice(CSoundVoice& voice, int32_t soundId, double priority, double loop);
/// The voice's source plays at the listener, unattenuated, at that gain and pitch.
void Audio_SetListenerRelativeSource(const CSoundVoice& voice, float gain, float pitch);
/// Plays the sound on no position; the voice id, 0 for no such sound, -1 for any other failure.
int32_t Audio_PlaySound(int32_t soundId, double priority, double loop);
/// Plays the sound at a position under the falloff model; the voice id, 0 for no such sound or
/// an unloaded group, -1 for any other failure.
int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float falloffReference,
                          float falloffMaximum, float falloffFactor, double loop, double priority);
/// Plays the sound on an emitter; the voice id, 0 for no such sound or an unloaded group, -1 for
/// any other failure.
int32_t Audio_PlaySoundOn(int32_t emitterId, int32_t soundId, double loop, double priority);
bool Audio_StartVoice(CSound& sound, CSoundVoice& voice);

/// A soft stop silences the voice and ends it two audio ticks later; `atOnce` ends it now.
void Audio_StopVoice(CSoundVoice* voice, bool atOnce);
void Audio_FreeVoice(CSoundVoice& voice);
void Audio_StopSound(int32_t id);
void Audio_StopAll(bool atOnce);
void Audio_StopGroup(int32_t group);
void Audio_PauseSound(int32_t id);
void Audio_ResumeSound(int32_t id);
void Audio_PauseAll();
void Audio_ResumeAll();
bool Audio_IsPlaying(int32_t id);
bool Audio_IsPaused(int32_t id);

/// The listeners a voice is heard by; 1 for an id that finds no playing voice (sound ids too).
int32_t Audio_GetVoiceListenerMask(int32_t id);
/// Voice ids only: the voice and its source take the mask.
void Audio_SetVoiceListenerMask(int32_t id, int32_t mask);

void Audio_CreateSources(int32_t count);
/// Rounds the count up by its remainder modulo 4 (at least 2) and remakes sources and voices.
void Audio_SetChannelCount(int32_t count);
/// Deletes every source and voice.
void Audio_DestroySources();

} // namespace vornak
