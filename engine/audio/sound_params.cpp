/*
 * Reads and changes gain, pitch, length and position through one id space, where ids from
 * kVoiceBase up mean a voice and lower ones a sound. Setters store the value in the record and,
 * where it takes effect at once, push it to the AL sources of the voices concerned. Gains are
 * combined from voice, sound and emitter at the moment of sending, so each part can change alone.
 * Positions and lengths come from the AL source or buffer for ordinary sounds, and from the Ogg
 * channel and stream info for streamed ones.
 */
#include "engine/audio/sound_params.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/ogg/ogg_channel.h"
#include "engine/audio/ogg/ogg_stream_info.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"

namespace vornak {

namespace {

constexpr float kMinPitch = 0.0039f;
constexpr float kMaxPitch = 256.0f;

bool IsVoiceId(int32_t id) {
    return id >= kVoiceBase;
}

/// Sets a gain at once or starts its fade; answers whether the gain was set at once (and so must
/// reach the sources now). Sounds and voices keep the same gain and fade fields.
template <typename Faded> bool SetGainOrFade(Faded& faded, float gain, int32_t milliseconds) {
    if (milliseconds == 0) {
        // An equal gain is skipped only when no fade runs; otherwise the call must go on to end
        // the fade.
        if (gain == faded.gain && faded.fadeEndTime == 0) return false;
        faded.gain = gain;
        faded.fadeEndTime = 0;
        return true;
    }
    const int64_t now = Timing_Time();
    faded.fadeTargetGain = gain;
    // The fade starts from the gain field as it stands, so a new fade replaces a running one
    // without going back to its old start.
    faded.fadeStartGain = faded.gain;
    faded.fadeStartTime = now;
    // Engine time counts in microseconds here: 2000 ms ends 2000000 units after now. Widening
    // before the multiplication keeps fades above 2147483 ms from overflowing 32 bits.
    faded.fadeEndTime = now + static_cast<int64_t>(milliseconds) * 1000;
    return false;
}

/// The sound a voice or sound id stands for; null when there is none.
CSound* SoundOfId(int32_t id) {
    if (!IsVoiceId(id)) return Audio_GetSound(id);
    const CSoundVoice* voice = Audio_FindVoiceById(id);
    // The second lookup can fail too, for instance when the voice's stream has been destroyed.
    return voice != nullptr ? Audio_GetSound(voice->soundId) : nullptr;
}

/// A voice id's field of its voice, another id's field of its sound; `fallback` when neither
/// exists or audio is off.
template <float CSoundVoice::*kVoiceField, float CSound::*kSoundField>
float FieldOfId(int32_t id, float fallback) {
    if (Audio_Off()) return fallback;
    if (IsVoiceId(id)) {
        const CSoundVoice* voice = Audio_FindVoiceById(id);
        return voice != nullptr ? voice->*kVoiceField : fallback;
    }
    const CSound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->*kSoundField : fallback;
}

ALint BufferInt(ALuint buffer, ALenum param) {
    ALint value = 0;
    alGetBufferi(buffer, param, &value);
    return value;
}

double BufferLength(CSound& sound) {
    // Drops an older error, so the single check after the four queries speaks for them alone.
    alGetError();
    const auto buffer = static_cast<ALuint>(sound.alBuffer);
    const ALint size = BufferInt(buffer, AL_SIZE), bits = BufferInt(buffer, AL_BITS),
                channels = BufferInt(buffer, AL_CHANNELS), frequency = BufferInt(buffer, AL_FREQUENCY);
    // The limits also keep the divisions below from dividing by zero; fewer than 8 bits would give
    // 0 bytes per sample.
    if (alGetError() != AL_NO_ERROR || channels <= 0 || bits < 8 || frequency <= 0) return -1.0;
    const uint32_t frames =
        static_cast<uint32_t>(size) / static_cast<uint32_t>(channels) / (static_cast<uint32_t>(bits) / 8u);
    // With 176400 bytes, 2 channels, 16 bits and 44100 Hz there are 44100 frames, so 1.0 second.
    // The result is kept in the sound, and later length calls return it without asking the mixer.
    sound.length = static_cast<float>(frames) / static_cast<float>(frequency);
    return sound.length;
}

} // namespace

float Audio_SoundGainFactor(int32_t id) {
    const CSound* sound = Audio_GetSound(id);
    return sound != nullptr ? sound->gain : 1.0f;
}

float Audio_EffectiveGain(const CSoundVoice& voice) {
    // A voice at 0.5 of a sound at 0.8 on an emitter at 0.5 plays at 0.2. A sound that is not
    // found counts as 1.0.
    float gain = voice.gain * Audio_SoundGainFactor(voice.soundId);
    if (voice.emitter != nullptr) gain *= voice.emitter->gain;
    return gain;
}

void Audio_ApplyVoiceGain(CSoundVoice& voice) {
    // Only the sending is skipped; the voice's gain field has already taken the new value.
    if (!voice.active || voice.stopCountdown != 0 || voice.sourceIndex < 0) return;
    alSourcef(Audio_SourceOf(voice), AL_GAIN, Audio_EffectiveGain(voice));
}

void Audio_ApplySoundGain(int32_t soundId) {
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices)
        if (voice->soundId == soundId) Audio_ApplyVoiceGain(*voice);
}

void Audio_SoundGain(int32_t id, float gain, int32_t milliseconds) {
    if (Audio_Off()) return;
    gain = std::max(gain, 0.0f);
    if (IsVoiceId(id)) {
        if (CSoundVoice* voice = Audio_FindVoiceById(id)) Audio_VoiceSetGain(*voice, gain, milliseconds);
        return;
    }
    CSound* sound = Audio_GetSound(id);
    // When a fade begins nothing is sent to the sources here, because SetGainOrFade answers false.
    if (sound != nullptr && SetGainOrFade(*sound, gain, milliseconds)) Audio_ApplySoundGain(id);
}

void Audio_VoiceSetGain(CSoundVoice& voice, float gain, int32_t milliseconds) {
    if (SetGainOrFade(voice, gain, milliseconds)) Audio_ApplyVoiceGain(voice);
}

void Audio_GroupSetGain(int32_t group, float gain, int32_t milliseconds) {
    if (Audio_Off()) return;
    const SoundTable& sounds = Audio_Sounds();
    // Only assets are walked, where the index is also the id. Buffer sounds, queues and streams
    // are left alone even if their groupId matches.
    for (size_t i = 0; i < sounds.assets.size(); ++i)
        if (sounds.assets[i] && sounds.assets[i]->groupId == group)
            Audio_SoundGain(static_cast<int32_t>(i), gain, milliseconds);
}

float Audio_GetGain(int32_t id) {
    return FieldOfId<&CSoundVoice::gain, &CSound::gain>(id, 0.0f);
}

void Audio_SoundPitch(int32_t id, float pitch) {
    if (Audio_Off()) return;
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (IsVoiceId(id)) {
        CSoundVoice* voice = Audio_FindVoiceById(id);
        if (voice == nullptr) return;
        voice->pitch = pitch;
        if (voice->sourceIndex >= 0) alSourcef(Audio_SourceOf(*voice), AL_PITCH, pitch);
        return;
    }
    if (CSound* sound = Audio_GetSound(id)) sound->pitch = pitch;
    for (const std::unique_ptr<CSoundVoice>& voice : Audio_Voices().voices) {
        if (voice->soundId != id || !voice->active || voice->stopCountdown != 0) continue;
        const float emitterPitch = voice->emitter != nullptr ? voice->emitter->pitch : 1.0f;
        // A pitch of 1.5 on an emitter at 2.0 sends 3.0; the clamp applies to the requested pitch,
        // not to this product.
        alSourcef(Audio_SourceOf(*voice), AL_PITCH, pitch * emitterPitch);
    }
}

float Audio_GetPitch(int32_t id) {
    return FieldOfId<&CSoundVoice::pitch, &CSound::pitch>(id, 1.0f);
}

double Audio_GetSoundLength(int32_t id) {
    if (Audio_Off()) return -1.0;
    CSound* sound = SoundOfId(id);
    if (sound == nullptr) return -1.0;
    // Assets start at -1 and run-time sounds at 0, so testing for more than 0 treats both as not
    // yet known.
    if (sound->length > 0.0f) return sound->length;
    if (sound->IsStreamed()) {
        Audio_ReadStreamInfo(*sound);
        return sound->length;
    }
    if (sound->alBuffer > 0) return BufferLength(*sound);
    return sound->length;
}

namespace {

/// A streamed voice's position: the halves its channel has played, the offset into the one
/// playing, from where the stream was started or last sought to.
double StreamedTrackPos(const CSoundVoice& voice, CSound& sound) {
    if (voice.stopped) return 0.0;
    // The rate is 0 until the stream's header data has been read, and frames cannot be turned into
    // seconds without it.
    if (sound.sampleRate <= 0) Audio_ReadStreamInfo(sound);
    const ALuint source = Audio_SourceOf(voice);
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    Audio_CheckALError("Audio_GetTrackPos");
    const SOggChannel* channel = OggAudio().FindChannel(voice.sourceIndex);
    if (channel == nullptr || sound.sampleRate <= 0) return 0.0;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Samples take 2 bytes, so a stereo frame takes 4. A channel count below 1 is treated as mono
    // to avoid dividing by zero.
    const int64_t framesPerHalf = SOggChannel::kHalfBytes / (2 * std::max(sound.channels, 1));
    // With refillCount 3, processed 1 and offset 100, the position is four halves plus 100 frames.
    const int64_t frames = framesPerHalf * (channel->refillCount + processed) + offset;
    double position = static_cast<double>(frames) / sound.sampleRate + channel->pendingPosition;
    // In a 10 second sound a raw position of 23 becomes 3 for a looping voice and 10 for any
    // other. With an unknown length the raw value stands.
    if (sound.length > 0.0f && position > sound.length)
        position = voice.loop ? std::fmod(position, static_cast<double>(sound.length)) : sound.length;
    return position;
}

} // namespace

double Audio_GetTrackPos(int32_t id) {
    if (Audio_Off()) return 0.0;
    const CSoundVoice* voice = nullptr;
    if (IsVoiceId(id)) {
        voice = Audio_FindVoiceById(id);
    } else if (Audio_IsQueueId(id)) {
        voice = Audio_FindVoiceBySound(id);
    } else {
        const CSound* sound = id >= 0 ? Audio_GetSound(id) : nullptr;
        return sound != nullptr ? sound->startOffset : 0.0;
    }
    // Checked before the lookup below is dereferenced: a destroyed stream is no longer found, even
    // if a voice still names it.
    if (voice == nullptr || Audio_GetSound(voice->soundId) == nullptr) return 0.0;
    if (voice->streamed) return StreamedTrackPos(*voice, *Audio_GetSound(voice->soundId));
    ALfloat seconds = 0.0f;
    alGetSourcef(Audio_SourceOf(*voice), AL_SEC_OFFSET, &seconds);
    return seconds;
}

void Audio_SetTrackPos(int32_t id, float seconds) {
    if (Audio_Off()) return;
    seconds = std::max(seconds, 0.0f);
    if (IsVoiceId(id)) {
        const CSoundVoice* voice = Audio_FindVoiceById(id);
        // A seek goes to the channel of the voice's source index and, unlike the branch below,
        // does not ask whether the voice is playing.
        if (voice != nullptr && voice->streamed) return OggAudio().SeekStream(voice->sourceIndex, seconds);
        if (voice == nullptr || !Audio_VoiceIsPlaying(*voice)) return;
        alSourcef(Audio_SourceOf(*voice), AL_SEC_OFFSET, seconds);
        Audio_CheckALError("Set track position failed");
        return;
    }
    if (Audio_IsQueueId(id)) {
        DebugConsole().Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    CSound* sound = id >= 0 ? Audio_GetSound(id) : nullptr;
    // The comparison is strict: in a 5 second sound 4.9 is accepted and 5.0 ignored. An unknown
    // length of -1 refuses every offset, even 0. Voices already playing are not moved.
    if (sound != nullptr && seconds < Audio_GetSoundLength(id)) sound->startOffset = seconds;
}

} // namespace vornak
