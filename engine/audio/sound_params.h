#pragma once

#include <cstdint>

namespace vornak {

struct CSoundVoice;

/// Gain, pitch, length and play position of sounds and voices. An id of 400000 or more names a
/// voice, anything below a sound of any list. Under -noaudio or with the audio engine off every
/// setter does nothing and every getter answers its default. Main thread.

/// Gain of the sound record of an id; 1.0 when there is none.
float Audio_SoundGainFactor(int32_t id);
/// What a voice's source plays at: voice gain × sound gain × emitter gain.
float Audio_EffectiveGain(const CSoundVoice& voice);
/// Sends the effective gain to the voice's source when it is active, not in a soft stop and has
/// a source.
void Audio_ApplyVoiceGain(CSoundVoice& voice);
/// Audio_ApplyVoiceGain on every voice of one sound.
void Audio_ApplySoundGain(int32_t soundId);

/// A negative gain counts as 0. A time of 0 sets the gain at once (ending a running fade);
/// otherwise a fade of that many milliseconds of engine time starts from the current gain.
void Audio_SoundGain(int32_t id, float gain, int32_t milliseconds);
void Audio_VoiceSetGain(CSoundVoice& voice, float gain, int32_t milliseconds);
/// Audio_SoundGain on every sound asset of the group, in asset order.
void Audio_GroupSetGain(int32_t group, float gain, int32_t milliseconds);
/// The voice's or sound's gain; 0 when neither exists.
float Audio_GetGain(int32_t id);

/// Clamped to 0.0039 .. 256. A sound's playing voices take it times their emitter's pitch.
void Audio_SoundPitch(int32_t id, float pitch);
/// The voice's or sound's pitch; 1.0 when neither exists.
float Audio_GetPitch(int32_t id);

/// Seconds; a voice id stands for its sound. -1.0 for no sound or an unknown length.
double Audio_GetSoundLength(int32_t id);
/// Seconds into a voice (a queue id: its voice); for another sound id, where its plays start.
double Audio_GetTrackPos(int32_t id);
/// Moves a playing voice, or sets where later plays of a sound start (only within its length).
void Audio_SetTrackPos(int32_t id, float seconds);

} // namespace vornak
