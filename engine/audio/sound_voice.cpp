/*
 * Plays, pauses, resumes and stops sounds on a fixed set of OpenAL sources tracked in one shared
 * voice table. A play checks the sound, gets a voice from Audio_AllocVoice, fills it with
 * Audio_InitVoice, sets up the source and ends in Audio_StartVoice, which chooses between queued,
 * streamed and buffered playback. Streamed voices are handed to OggAudio, while the others are
 * driven here by direct source calls. Ids from kVoiceBase up name one voice; lower ids name a
 * sound and so reach several voices at once. Audio_CreateSources has to run before a play, because
 * a voice holds only an index into the source table.
 */
#include "engine/audio/sound_voice.h"

#include <algorithm>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_state.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/ogg/ogg_stream_info.h"
#include "engine/audio/play_queue.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_queries.h"
#include "engine/audio/sound_table.h"
#include "engine/core/report/console.h"
#include "engine/io/files/load_save.h"

namespace vornak {

namespace {

// A soft stop gives its voice this priority, so StolenVoice prefers it to voices of ordinary
// priority when a new play needs room.
constexpr float kSoftStopPriority = -1000000000.0f;
constexpr int32_t kStreamThreadCount = 4;

// The value starts at 0 because a failed alGetSourcei writes nothing; the error then stays pending
// for the next alGetError.
ALint SourceInt(const CSoundVoice& voice, ALenum param) {
    ALint value = 0;
    alGetSourcei(Audio_SourceOf(voice), param, &value);
    return value;
}

/// Reports a pending layer error with a message that takes the error code.
void ReportPendingError(const char* format) {
    // Reading the error also clears it, so a call placed before a step keeps an earlier failure
    // from being reported as that step's own.
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) DebugConsole().Output(format, error);
}

// Looks for a voice that can be taken without cutting off audible sound. The first match in table
// order wins, and priority plays no part here.
CSoundVoice* ReusableVoice(bool streamedRequest) {
    for (const std::unique_ptr<CSoundVoice>& owned : Audio_Voices().voices) {
        CSoundVoice& voice = *owned;
        // A queue voice whose source still holds buffers is passed over even when inactive, since
        // a new sound would otherwise take over a source with queued data.
        if (Audio_IsQueueId(voice.soundId) && SourceInt(voice, AL_BUFFERS_QUEUED) > 0) continue;
        if (!voice.active) return &voice;
        if (!voice.streamed) {
            // Nothing clears the active flag when a buffered sound runs out, so the source state
            // has to tell. A paused source is in neither state and keeps its voice.
            const ALint state = SourceInt(voice, AL_SOURCE_STATE);
            if (state == AL_STOPPED || state == AL_INITIAL) {
                Audio_FreeVoice(voice);
                return &voice;
            }
        } else if (voice.stopped && streamedRequest && voice.stopCountdown == 0) {
            // This path does not go through Audio_FreeVoice, so the emitter link is dropped here;
            // otherwise the old emitter would keep a voice that now plays something else.
            voice.LeaveEmitter();
            return &voice;
        }
    }
    return nullptr;
}

// Finds the lowest priority strictly below the request. With a request of 5 and voices at 3, 1 and
// 4, the bar falls from 5 to 3 to 1, the 4 is skipped, and the voice at 1 is taken. A voice of
// equal priority is not taken, and a streamed voice gives way only to a streamed request.
CSoundVoice* StolenVoice(float priority, bool streamedRequest) {
    CSoundVoice* candidate = nullptr;
    float bar = priority;
    for (const std::unique_ptr<CSoundVoice>& owned : Audio_Voices().voices) {
        if (bar > owned->priority && (!owned->streamed || streamedRequest)) {
            candidate = owned.get();
            bar = owned->priority;
        }
    }
    if (candidate != nullptr) Audio_StopVoice(candidate, true);
    return candidate;
}

bool VoiceIsPaused(const CSoundVoice& voice) {
    return voice.active && SourceInt(voice, AL_SOURCE_STATE) == AL_PAUSED;
}

// A streamed voice is paused through OggAudio by source index; for the others only a source that
// is playing is touched.
void PauseVoice(CSoundVoice& voice) {
    const CSound* sound = Audio_GetSound(voice.soundId);
    if (!voice.active || sound == nullptr) return;
    if (voice.streamed) return OggAudio().PauseStream(voice.sourceIndex);
    if (SourceInt(voice, AL_SOURCE_STATE) != AL_PLAYING) return;
    alSourcePause(Audio_SourceOf(voice));
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        DebugConsole().Output("Error pausing sound %d error code %d\n", voice.soundId, error);
}

void ResumeVoice(CSoundVoice& voice) {
    const CSound* sound = Audio_GetSound(voice.soundId);
    if (!voice.active || sound == nullptr) return;
    if (voice.streamed) return OggAudio().ResumeStream(voice.sourceIndex);
    // alSourcePlay on a playing or stopped source would start it again from the beginning, so only
    // a paused one may go on.
    if (SourceInt(voice, AL_SOURCE_STATE) != AL_PAUSED) return;
    // The mask has to be set before the play that reads it, as in Audio_StartVoice.
    WZOpenAL_SetPlayMask(static_cast<uint32_t>(voice.listenerMask));
    alSourcePlay(Audio_SourceOf(voice));
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        DebugConsole().Output("Error resuming sound %d error code %d\n", voice.soundId, error);
}

/// Applies `action` to the voice of a voice id, or to every voice of a sound id.
template <typename Action> void ForVoicesOf(int32_t id, Action action) {
    // A voice id goes through Audio_FindVoiceById and so misses a voice in a soft stop, whereas a
    // sound id also reaches stopping and inactive voices, leaving it to the action to filter them.
    if (id >= kVoiceBase) {
        if (CSoundVoice* voice = Audio_FindVoiceById(id)) action(*voice);
        return;
    }
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->soundId == id) action(*voice);
}

// Must differ from the failure values 0 and -1, because callers return anything else CheckPlayable
// answers as their own result.
constexpr int32_t kPlayable = 1;

/// The sound a play may start (in `sound`), answering kPlayable; otherwise prints why and answers
/// the call's failure value: 0 for no such sound, `unloadedResult` for a group not loaded.
int32_t CheckPlayable(int32_t soundId, int32_t unloadedResult, CSound*& sound) {
    sound = Audio_GetSound(soundId);
    if (sound == nullptr) {
        DebugConsole().Output("Error: no sound exists for soundid %d\n", soundId);
        return 0;
    }
    if (!AudioGroupManager::IsLoaded(sound->groupId)) {
        DebugConsole().Output("%s: Audio Group %d is not loaded\n", Audio_GetName(soundId).c_str(),
                              sound->groupId);
        return unloadedResult;
    }
    return kPlayable;
}

} // namespace

// Voices are reused, so this resets what the previous sound left behind: a running fade is
// cancelled by the zero end time, and the priority lowered by a soft stop is replaced. Call it
// before Audio_StartVoice, which reads the sound id, loop flag and mask.
void Audio_InitVoice(CSoundVoice& voice, int32_t soundId, double priority, double loop) {
    VoiceTable& table = Audio_Voices();
    voice.voiceId = table.nextVoiceId++;
    voice.soundId = soundId;
    voice.gain = 1.0f;
    voice.fadeEndTime = 0;
    // Positional plays take the default mask too; a play on an emitter then takes the emitter's.
    voice.listenerMask = table.defaultListenerMask;
    voice.loop = loop > 0;
    voice.priority = static_cast<float>(priority);
}

// With AL_SOURCE_RELATIVE set, the zero position means the listener's own place. Position and
// velocity are written each time because the source may still carry those of an earlier positional
// play.
void Audio_SetListenerRelativeSource(const CSoundVoice& voice, float gain, float pitch) {
    const ALuint source = Audio_SourceOf(voice);
    alSourcef(source, AL_MAX_DISTANCE, 100000.0f);
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_SOURCE_RELATIVE, 1);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
}

void CSoundVoice::LeaveEmitter() {
    if (emitter != nullptr) emitter->RemoveVoice(*this);
}

// The voice needs a valid sourceIndex, which Audio_AllocVoice assigns on creation; the default of
// -1 is no usable index.
uint32_t Audio_SourceOf(const CSoundVoice& voice) {
    return Audio_Voices().sources[static_cast<size_t>(voice.sourceIndex)];
}

// A paused voice counts as playing. For a streamed sound the active flag alone decides, without
// asking the source.
bool Audio_VoiceIsPlaying(const CSoundVoice& voice) {
    const CSound* sound = Audio_GetSound(voice.soundId);
    if (!voice.active || sound == nullptr) return false;
    if (sound->IsStreamed()) return true;
    const ALint state = SourceInt(voice, AL_SOURCE_STATE);
    return state == AL_PLAYING || state == AL_PAUSED;
}

VoiceTable& Audio_Voices() {
    static VoiceTable table;
    return table;
}

int32_t Audio_CheckALError(const char* text) {
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return 0;
    if (text != nullptr)
        DebugConsole().Output("OpenAL error: %d (%s)\n", error, text);
    else
        DebugConsole().Output("OpenAL error: %d\n", error);
    return error;
}

// Skipping voices in a soft stop makes a voice id look finished to callers as soon as the stop is
// requested, though the voice is still held.
CSoundVoice* Audio_FindVoiceById(int32_t voiceId) {
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->active && voice->voiceId == voiceId && voice->stopCountdown == 0) return voice.get();
    return nullptr;
}

CSoundVoice* Audio_FindVoiceBySound(int32_t soundId) {
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->soundId == soundId && voice->stopCountdown == 0) return voice.get();
    return nullptr;
}

CSoundVoice* Audio_AllocVoice(int32_t soundId, float priority) {
    if (Audio_Settings().noAudio) return nullptr;
    const CSound* sound = Audio_GetSound(soundId);
    const bool streamedRequest = sound != nullptr && sound->IsStreamed();
    VoiceTable& table = Audio_Voices();
    // A queue sound keeps to the voice it already has, even an inactive one, so that buffers
    // queued on that source are not left behind.
    if (Audio_IsQueueId(soundId))
        if (CSoundVoice* voice = Audio_FindVoiceBySound(soundId)) return voice;
    if (CSoundVoice* voice = ReusableVoice(streamedRequest)) return voice;
    // Voices are created on demand up to the limit. The new index equals the current table size,
    // which ties each voice to the source of the same position, and the unique_ptr keeps voice
    // pointers valid when the vector grows.
    if (static_cast<int32_t>(table.voices.size()) < table.limit) {
        auto voice = std::make_unique<CSoundVoice>();
        voice->sourceIndex = static_cast<int32_t>(table.voices.size());
        voice->listenerMask = table.defaultListenerMask;
        table.voices.push_back(std::move(voice));
        return table.voices.back().get();
    }
    return StolenVoice(priority, streamedRequest);
}

int32_t Audio_PlaySound(int32_t soundId, double priority, double loop) {
    if (Audio_Off()) return -1;
    CSound* sound = nullptr;
    if (const int32_t refused = CheckPlayable(soundId, -1, sound); refused != kPlayable) return refused;
    CSoundVoice* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    if (voice == nullptr) return -1;
    // Checked before Audio_InitVoice, so a queue that is already playing keeps its voice id, gain
    // and mask.
    if (Audio_IsQueueId(soundId) && SourceInt(*voice, AL_SOURCE_STATE) == AL_PLAYING) return -1;
    ReportPendingError("Error before playing sample %d\n");
    Audio_InitVoice(*voice, soundId, priority, loop);
    Audio_SetListenerRelativeSource(*voice, sound->gain, sound->pitch);
    Audio_StartVoice(*sound, *voice);
    ReportPendingError("Error playing simple sound %d\n");
    return voice->voiceId;
}

int32_t Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float falloffReference,
                          float falloffMaximum, float falloffFactor, double loop, double priority) {
    if (Audio_Off()) return -1;
    CSound* sound = nullptr;
    if (const int32_t refused = CheckPlayable(soundId, 0, sound); refused != kPlayable) return refused;
    CSoundVoice* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    if (voice == nullptr) return -1;
    Audio_InitVoice(*voice, soundId, priority, loop);
    ReportPendingError("Error prior to playing sample\n");
    const ALuint source = Audio_SourceOf(*voice);
    // Undoes the listener-relative mode that an earlier Audio_PlaySound may have left on this
    // source.
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    ReportPendingError("Error setting sample buffer\n");
    alSourcef(source, AL_MAX_DISTANCE, falloffMaximum);
    alSourcei(source, AL_DISTANCE_MODEL_WZ, Audio_GetDistanceModel());
    ReportPendingError("Error playing sample\n");
    alSourcef(source, AL_REFERENCE_DISTANCE, falloffReference);
    alSourcef(source, AL_ROLLOFF_FACTOR, falloffFactor);
    alSource3f(source, AL_POSITION, x, y, z);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    ReportPendingError("Error updating sample position\n");
    Audio_StartVoice(*sound, *voice);
    return voice->voiceId;
}

int32_t Audio_PlaySoundOn(int32_t emitterId, int32_t soundId, double loop, double priority) {
    if (Audio_Off()) return -1;
    ReportPendingError("Error prior to playing sample 2 %d\n");
    // The range is tested before the lookup, so a negative or too large id fails quietly, while an
    // inactive emitter also prints a message.
    if (emitterId < 0 || static_cast<size_t>(emitterId) >= Audio_Emitters().size()) return -1;
    CAudioEmitter* emitter = Audio_GetEmitter(emitterId);
    if (emitter == nullptr || !emitter->active) {
        DebugConsole().Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n", emitterId);
        return -1;
    }
    CSound* sound = nullptr;
    if (const int32_t refused = CheckPlayable(soundId, 0, sound); refused != kPlayable) return refused;
    CSoundVoice* voice = Audio_AllocVoice(soundId, static_cast<float>(priority));
    if (voice == nullptr) return -1;
    Audio_InitVoice(*voice, soundId, priority, loop);
    // Has to follow Audio_InitVoice, which would overwrite the emitter's listener mask with the
    // default, and precede Audio_StartVoice, which plays with that mask.
    emitter->AddVoice(*voice);
    ReportPendingError("Error prior to playing sample %d\n");
    const ALuint source = Audio_SourceOf(*voice);
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    alSourcef(source, AL_MAX_DISTANCE, emitter->falloffMaximum);
    alSourcei(source, AL_DISTANCE_MODEL_WZ, Audio_GetDistanceModel());
    // Gains and pitches multiply: a sound at 0.5 on an emitter at 0.8 plays at 0.4.
    alSourcef(source, AL_GAIN, sound->gain * emitter->gain);
    alSourcef(source, AL_PITCH, emitter->pitch * sound->pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, emitter->falloffReference);
    alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloffFactor);
    alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
    alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
    Audio_StartVoice(*sound, *voice);
    ReportPendingError("Error playing sample %d\n");
    return voice->voiceId;
}

// Starts an initialised voice and marks it active only if the start succeeded. The queue test
// comes first because such a source already has its buffers and only needs a play call.
bool Audio_StartVoice(CSound& sound, CSoundVoice& voice) {
    if (Audio_Settings().noAudio) return false;
    const ALuint source = Audio_SourceOf(voice);
    bool started = false;
    if (Audio_IsQueueId(voice.soundId)) {
        alSourcePlay(source);
        started = true;
    } else if (sound.IsStreamed()) {
        // The file path is resolved at the first play and kept in the sound, so later plays skip
        // the lookup.
        if (sound.streamedFromFile && sound.resolvedPath.empty()) Audio_ResolveStreamFile(sound);
        const OggPlayRequest request{voice.sourceIndex, &sound, voice.loop, sound.startOffset,
                                     voice.listenerMask};
        started = OggAudio().PlaySound(request) != -1;
    } else if (sound.alBuffer > 0) {
        const auto buffer = static_cast<ALuint>(sound.alBuffer);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        WZOpenAL_SetBufferName(buffer, sound.fileName.c_str());
        if (alGetError() != AL_NO_ERROR) DebugConsole().Output("Error setting sample buffer\n");
        alSourcei(source, AL_LOOPING, voice.loop ? 1 : 0);
        // The mask and the play that reads it go together under the context mutex, so a stream
        // thread cannot set its own mask in between. The start offset is set after the play,
        // which rewinds a stopped source, and before the mixer can read from the start.
        const ALContextLock hold;
        WZOpenAL_SetPlayMask(static_cast<uint32_t>(voice.listenerMask));
        alSourcePlay(source);
        if (sound.startOffset > 0.0f) {
            alSourcef(source, AL_SEC_OFFSET, sound.startOffset);
            Audio_CheckALError("set track position offset failed");
        }
        started = true;
    }
    if (started) {
        voice.stopped = false;
        voice.streamed = sound.IsStreamed();
        voice.active = true;
    } else {
        // Audio_PlaySoundOn adds the voice to its emitter before the start, so a failed start has
        // to take it off again.
        voice.LeaveEmitter();
    }
    return started;
}

void Audio_StopVoice(CSoundVoice* voice, bool atOnce) {
    if (Audio_Settings().noAudio || voice == nullptr) return;
    // An inactive queue voice is let through, since its source can still hold buffers for
    // Audio_FreeVoice to release.
    if (!voice->active && !Audio_IsQueueId(voice->soundId)) return;
    if (!atOnce) {
        // A repeated soft stop must not restart the countdown. An immediate stop does not pass
        // through here and can still cut a soft stop short.
        if (voice->stopCountdown != 0) return;
        voice->stopCountdown = 1;
        voice->gain = 0.0f;
        voice->priority = kSoftStopPriority;
        alSourcef(Audio_SourceOf(*voice), AL_GAIN, 0.0f);
        return;
    }
    voice->stopped = true;
    // The stream thread stops the source; the voice is freed once its stream has ended.
    if (voice->streamed) return OggAudio().StopStream(voice->sourceIndex);
    alSourceStop(Audio_SourceOf(*voice));
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        DebugConsole().Output("Error stopping sound %d error code %d\n", voice->soundId, error);
    Audio_FreeVoice(*voice);
}

// Returns a voice to the idle state that ReusableVoice accepts. The sound id is left in place, so
// Audio_FindVoiceBySound can still match the voice; stop the source first, because OpenAL refuses
// a buffer change on a playing one.
void Audio_FreeVoice(CSoundVoice& voice) {
    voice.active = false;
    voice.stopCountdown = 0;
    voice.stopped = false;
    voice.LeaveEmitter();
    Audio_ReleaseQueueBuffers(&voice, voice.soundId, true);
    alSourcei(Audio_SourceOf(voice), AL_BUFFER, 0);
}

void Audio_StopSound(int32_t id) {
    if (Audio_Off()) return;
    if (id >= kVoiceBase) return Audio_StopVoice(Audio_FindVoiceById(id), false);
    // Voices marked stopped are streams already told to end, so they are left alone.
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->soundId == id && !voice->stopped) Audio_StopVoice(voice.get(), false);
}

void Audio_StopAll(bool atOnce) {
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        Audio_StopVoice(voice.get(), atOnce);
}

void Audio_StopGroup(int32_t group) {
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices) {
        // Only ids from 0 up to kBufferSoundBase are looked up as assets; voices with other ids
        // are never stopped by group.
        const bool asset = voice->soundId >= 0 && voice->soundId < kBufferSoundBase;
        const CSound* sound = asset ? Audio_GetSound(voice->soundId) : nullptr;
        if (voice->active && sound != nullptr && sound->groupId == group) Audio_StopVoice(voice.get(), false);
    }
}

void Audio_PauseSound(int32_t id) {
    if (!Audio_Off()) ForVoicesOf(id, PauseVoice);
}

void Audio_ResumeSound(int32_t id) {
    if (!Audio_Off()) ForVoicesOf(id, ResumeVoice);
}

void Audio_PauseAll() {
    if (Audio_Off()) return;
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        PauseVoice(*voice);
}

void Audio_ResumeAll() {
    if (Audio_Off()) return;
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        ResumeVoice(*voice);
}

bool Audio_IsPlaying(int32_t id) {
    if (Audio_Off()) return false;
    if (id >= kVoiceBase) {
        const CSoundVoice* voice = Audio_FindVoiceById(id);
        return voice != nullptr && Audio_VoiceIsPlaying(*voice);
    }
    // One voice playing the sound is enough, but voices in a soft stop do not count.
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->soundId == id && voice->stopCountdown == 0 && Audio_VoiceIsPlaying(*voice)) return true;
    return false;
}

bool Audio_IsPaused(int32_t id) {
    if (Audio_Off()) return false;
    if (id >= kVoiceBase) {
        const CSoundVoice* voice = Audio_FindVoiceById(id);
        return voice != nullptr && VoiceIsPaused(*voice);
    }
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->soundId == id && VoiceIsPaused(*voice)) return true;
    return false;
}

// Generates the sources first and then the stream threads with the same count. Voices are not made
// here; Audio_AllocVoice adds them as plays arrive.
void Audio_CreateSources(int32_t count) {
    VoiceTable& table = Audio_Voices();
    table.limit = count - 1;
    table.sources.assign(static_cast<size_t>(count), 0);
    alGenSources(count, table.sources.data());
    ReportPendingError("Error creating audio sources %d\n");
    OggAudio().CreateStreamThreads(kStreamThreadCount, count);
    table.limit = count;
    Audio_CheckALError("Audio_CreateSources");
}

// The stream threads go first so that none of them works on a source being deleted. Voices are
// dropped with the sources they index, while nextVoiceId runs on, so old voice ids do not match
// voices made later.
void Audio_DestroySources() {
    OggAudio().ShutdownThreads();
    VoiceTable& table = Audio_Voices();
    for (ALuint source : table.sources)
        alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(static_cast<ALsizei>(table.sources.size()), table.sources.data());
    table.sources.clear();
    table.voices.clear();
}

void Audio_SetChannelCount(int32_t count) {
    if (!Audio_Settings().enabled) return;
    // For example, 130 leaves remainder 2 and becomes 132, while 0 and 1 both become 2.
    count = std::max(count + count % 4, 2);
    // Compares the adjusted count, so a request that changes nothing does not cut off the sounds
    // now playing.
    if (count == static_cast<int32_t>(Audio_Voices().sources.size())) return;
    DebugConsole().Output("Audio setting channel count to %d\n", count);
    Audio_StopAll(true);
    Audio_DestroySources();
    Audio_CreateSources(count);
}

} // namespace vornak
