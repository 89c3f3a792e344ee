/*
 * Starts, ticks and shuts down the audio engine. Audio_Configure sets the switches and the output
 * kind, and must come before Audio_Init, which opens the device. Each tick then reads the clock
 * once and uses that time for the offline mix, the fades of sounds and the fades of voices, before
 * updating emitters, recorders and play queues. Shutdown takes everything apart in an order that
 * respects who still uses what.
 */
#include "engine/audio/audio_system.h"

#include <memory>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_group.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_steps.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/audio_clock.h"
#include "engine/audio/mixer/wzopenal.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/play_queue.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/console.h"
#include "engine/core/timing/timing.h"
#include "engine/ds/ds_map.h"
#include "engine/net/async/async_posted_event.h"
#include "engine/net/async/async_request.h"

namespace vornak {

namespace {

// Stays false under noAudio, which turns Audio_Shutdown into a no-op.
bool g_deviceOpen = false;

void SoundHardware_CheckError() {
    if (const ALenum error = alGetError(); error != AL_NO_ERROR)
        DebugConsole().Output("AL Error : %08x(%d)\n", static_cast<unsigned>(error), error);
}

void SoundHardware_Init() {
    if (Audio_Settings().noAudio) return;
    WZOpenAL_PreInit();
    const int32_t attributes = 0;
    g_deviceOpen = WZOpenAL_Init(&attributes, "");
    SoundHardware_CheckError();
}

/// The gain a fade reaches at `now`: the target once it is over (the fade then ends).
template <typename Faded> float FadedGain(Faded& faded, int64_t now) {
    // An end time of 0 means no fade, and callers check for that first. Fading from 1.0 to 0.0
    // between 1000000 and 3000000, a tick at 1500000 is a quarter through and gives 0.75.
    if (now > faded.fadeEndTime) {
        faded.fadeEndTime = 0;
        return faded.fadeTargetGain;
    }
    const double progress = static_cast<double>(now - faded.fadeStartTime) /
                            static_cast<double>(faded.fadeEndTime - faded.fadeStartTime);
    return static_cast<float>(faded.fadeStartGain + (faded.fadeTargetGain - faded.fadeStartGain) * progress);
}

void FadeSounds(std::vector<std::unique_ptr<CSound>>& list, int64_t now) {
    for (std::unique_ptr<CSound>& sound : list)
        if (sound && sound->fadeEndTime > 0) sound->gain = FadedGain(*sound, now);
}

void VoicePass(int64_t now) {
    for (const std::unique_ptr<CSoundVoice>& owned : Audio_Voices().voices) {
        CSoundVoice& voice = *owned;
        if (!voice.active) continue;
        // A nonzero count is a soft stop in progress, measured in ticks: from 1 it goes to 2, then
        // to 3, where the voice is stopped for good. Fades and gain updates are skipped meanwhile,
        // so they cannot disturb it.
        if (voice.stopCountdown != 0) {
            ++voice.stopCountdown;
            if (voice.stopCountdown == 3)
                Audio_StopVoice(&voice, true);
            else if (voice.stopCountdown > 3)
                voice.stopCountdown = 0;
            continue;
        }
        if (voice.fadeEndTime > 0) voice.gain = FadedGain(voice, now);
        // A voice without a source still advances its fade above, but has nothing to send the gain
        // to.
        if (voice.sourceIndex < 0) continue;
        alSourcef(Audio_SourceOf(voice), AL_GAIN, Audio_EffectiveGain(voice));
    }
}

} // namespace

AudioSettings& Audio_Settings() {
    static AudioSettings settings;
    return settings;
}

void Audio_Configure(bool noAudio, bool enabledByOptions, AudioOutputKind output) {
    Audio_Settings().noAudio = noAudio;
    Audio_Settings().enabled = enabledByOptions;
    if (output == AudioOutputKind::Silent) WZOpenAL_SetOutputMaker(nullptr);
    // Called for every kind, since passing false clears any earlier stepped state. It leaves the
    // output maker alone, so the choice made for Silent survives.
    AudioSteps_Set(output == AudioOutputKind::Stepped);
}

void Audio_Init() {
    // Runs before the options' switch is looked at, so audio switched off there still opens a
    // device, which Audio_Shutdown later closes.
    SoundHardware_Init();
    AudioSettings& settings = Audio_Settings();
    if (settings.noAudio) {
        // Lets Audio_Tick get by with testing this one switch.
        settings.enabled = false;
        return;
    }
    if (!settings.enabled) return;
    // Has to precede the position and orientation calls below, which do nothing without a
    // listener.
    Audio_CreateListener();
    Audio_CreateSources(Audio_Voices().limit + 1);
    alDistanceModel(AL_INVERSE_DISTANCE);
    Audio_ListenerPosition(0, 0.0f, 0.0f, 0.0f);
    Audio_ListenerOrientation(0, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    Audio_CheckALError("Audio_Init");
}

void Audio_PrepareSounds() {
    if (Audio_Off()) return;
    SoundTable& sounds = Audio_Sounds();
    AudioGroupManager::AssignSounds(sounds.assets);
    const bool groupsInUse = AudioGroupManager::Count() > 0;
    // Names and assets are parallel lists: an asset's index also finds its name, and empty asset
    // slots are skipped.
    for (size_t i = 0; i < sounds.assets.size(); ++i)
        if (sounds.assets[i]) sounds.assets[i]->Prepare(0, groupsInUse, sounds.names[i].c_str());
}

void Audio_Tick() {
    if (!Audio_Settings().enabled) return;
    const int64_t now = Timing_Time();
    if (AudioSteps_Enabled()) AudioSteps_Advance(now);
    // Zero stands for a mix time not yet set, so the first tick supplies one.
    if (ALu_LastMixTime() == 0) ALu_SetLastMixTime(now);
    Audio_SetTickTime(now);
    AudioGroupManager::Tick();
    Audio_PushListener();
    Audio_CheckALError("Audio_Tick Start");
    OggAudio().Update();
    SoundTable& sounds = Audio_Sounds();
    // Sound gains are brought up to date before VoicePass sends gains to the sources.
    FadeSounds(sounds.assets, now);
    FadeSounds(sounds.bufferSounds, now);
    FadeSounds(sounds.queues, now);
    FadeSounds(sounds.streams, now);
    VoicePass(now);
    Audio_UpdateEmitters();
    Audio_UpdateRecorders();
    Audio_UpdatePlayQueues();
    Audio_CheckALError("Audio_Tick End");
}

void Audio_Shutdown() {
    if (!g_deviceOpen) return;
    // Voices and sources go first, because OpenAL refuses to delete a buffer that a source still
    // uses. The groups are cleared before the sounds, since that waits for load threads still
    // preparing them. The layer closes after everything that calls it.
    Audio_StopAll(true);
    Audio_DestroySources();
    Audio_Emitters().clear();
    Audio_FreeRecorders();
    AudioGroupManager::Clear();
    Audio_DestroyListener();
    Audio_Sounds().Clear();
    WZOpenAL_Shutdown();
    AudioSteps_DeviceClosed();
    g_deviceOpen = false;
}

bool Audio_IsEnabled() {
    return Audio_Settings().enabled;
}

void Audio_PostSystemStatus() {
    const DsMapPair pairs[] = {{"event_type", 0.0, "audio_system_status"}, {"status", 0.0, "available"}};
    Async_PostEvent(DS_CreateMapFromPairs(pairs, 2), ev_system_event);
}

} // namespace vornak
