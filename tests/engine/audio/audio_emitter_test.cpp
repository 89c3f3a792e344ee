/*
 * Checks emitters, falloff and listeners through the engine's calls, and reads the results back
 * both from the engine's own getters and from the mixer. The mixer values show what really reached
 * a source, for instance the product of two pitches. Playing on an emitter ties voice and emitter
 * together with links in both directions, which must both be cut when the voice ends. To see that
 * release, a test first pumps the mixer past the end of the sound and then ticks the engine.
 */
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_context.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

class EmitterTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // At 48 kHz these last 4800 frames (0.1 s) and 800 frames, so a single pump of 1600 frames
        // ends the second sound but not the first.
        LoadSounds({{"snd_loop", wave::MonoWave16(4800, 1000, 48000)},
                    {"snd_short", wave::MonoWave16(800, 1000, 48000)}});
    }
    // The looked-up voice is dereferenced unchecked, so the id must belong to a voice that is
    // still in use. A refused play, which returns -1, must not be passed on to here.
    static float SourceFloat(int32_t voiceId, ALenum param) {
        float value = -1.0f;
        alGetSourcef(Audio_SourceOf(*Audio_FindVoiceById(voiceId)), param, &value);
        return value;
    }
    static ALint SourceInt(int32_t voiceId, ALenum param) {
        ALint value = -1;
        alGetSourcei(Audio_SourceOf(*Audio_FindVoiceById(voiceId)), param, &value);
        return value;
    }
};

TEST_F(EmitterTest, NineEmittersTakeIdsInOrderAndTwoRowsOfSlots) {
    for (int32_t expected = 0; expected < 9; ++expected)
        EXPECT_EQ(Audio_CreateEmitter(), expected);
    // Slots come in rows of eight. The ninth emitter needs a second row, which makes 16 slots, 9
    // of them active.
    EXPECT_EQ(Audio_Emitters().size(), 16u);
    EXPECT_EQ(Audio_CountActiveEmitters(), 9);
}

TEST_F(EmitterTest, AFreedEmitterIsHandedOutAgainReset) {
    for (int i = 0; i < 5; ++i)
        Audio_CreateEmitter();
    // These values differ from the defaults, so that anything left over in the reused slot would
    // show up below.
    Audio_EmitterGain(3, 0.25f);
    Audio_EmitterPosition(3, 1, 2, 3);
    Audio_EmitterSetListenerMask(3, 6);
    Audio_FreeEmitter(3);
    EXPECT_FALSE(Audio_EmitterExists(3));
    // Ids 0 to 4 were handed out, and the gap at 3 is filled before 5 is used.
    EXPECT_EQ(Audio_CreateEmitter(), 3);
    const CAudioEmitter& emitter = *Audio_GetEmitter(3);
    EXPECT_EQ(emitter.gain, 1.0f);
    EXPECT_EQ(emitter.x, 0.0f);
    EXPECT_EQ(emitter.listenerMask, 1);
    EXPECT_EQ(emitter.falloffReference, 100.0f);
    EXPECT_TRUE(emitter.voices.empty());
}

TEST_F(EmitterTest, EmitterPitchMultipliesTheSoundPitchAndNegativeValuesAreIgnored) {
    Audio_GetSound(0)->pitch = 1.5f;
    const int32_t emitter = Audio_CreateEmitter();
    const int32_t voice = Audio_PlaySoundOn(emitter, 0, 1, 1);
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_PITCH), 1.5f);
    Audio_EmitterPitch(emitter, 2.0f);
    // The new emitter pitch reaches the playing voice without a tick: 1.5 * 2.0 = 3.0.
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_PITCH), 3.0f);
    Audio_EmitterPitch(emitter, -1.0f);
    Audio_EmitterGain(emitter, -1.0f);
    // The negative calls changed nothing: the pitch keeps its last value of 2 and the gain its
    // default of 1.
    EXPECT_EQ(Audio_EmitterGetPitch(emitter), 2.0f);
    EXPECT_EQ(Audio_EmitterGetGain(emitter), 1.0f);
    // An id that does not exist reads as gain 0 but as the neutral pitch 1.
    EXPECT_EQ(Audio_EmitterGetGain(99), 0.0f);
    EXPECT_EQ(Audio_EmitterGetPitch(99), 1.0f);
}

TEST_F(EmitterTest, PlaysOnInactiveOrMissingEmittersAreRefused) {
    EXPECT_EQ(Audio_PlaySoundOn(0, 0, 0, 1), -1) << "no emitter list yet";
    const int32_t emitter = Audio_CreateEmitter();
    Audio_FreeEmitter(emitter);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Audio_PlaySoundOn(emitter, 0, 0, 1), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Audio_PlaySound Attempting to play sound on inactive emitter 0\n");
}

TEST_F(EmitterTest, TheEmitterPassReleasesVoicesThatEnded) {
    const int32_t emitter = Audio_CreateEmitter();
    // Set before the play, so the mask of 3 seen on the voice was taken over from the emitter.
    Audio_EmitterSetListenerMask(emitter, 3);
    const int32_t id = Audio_PlaySoundOn(emitter, 1, 0, 1);
    // A reference is kept because the voice object is still read after its release, which resets
    // it but does not destroy it.
    CSoundVoice& voice = *Audio_FindVoiceById(id);
    EXPECT_EQ(voice.listenerMask, 3);
    EXPECT_EQ(voice.emitter, Audio_GetEmitter(emitter));
    // Nothing has been mixed yet, so this tick must leave the voice alone.
    Audio_Tick();
    EXPECT_TRUE(voice.active);
    Pump(1600);
    Audio_Tick();
    EXPECT_FALSE(voice.active);
    EXPECT_EQ(voice.emitter, nullptr);
    EXPECT_EQ(Audio_GetEmitter(emitter)->voices[0], nullptr);
}

TEST_F(EmitterTest, PositionalPlaysCarryTheFalloffModel) {
    const int32_t plain = Audio_PlaySoundAt(0, 10, 0, 0, 1, 100, 1, 1, 1);
    EXPECT_EQ(SourceInt(plain, AL_DISTANCE_MODEL_WZ), AL_NONE) << "no model was set: no falloff";
    // The capture spans both the set and the play, so their messages are compared together and in
    // order. The play still yields a voice, whose source is queried below.
    testing::internal::CaptureStdout();
    Audio_SetFalloffModel(9);
    const int32_t unknown = Audio_PlaySoundAt(0, 10, 0, 0, 1, 100, 1, 1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Attempting to set audio falloff to unknown model\nAudio falloff is an unknown model\n");
    EXPECT_EQ(SourceInt(unknown, AL_DISTANCE_MODEL_WZ), -1);
    Audio_SetFalloffModel(4);
    // After the position (10, 0, 0) come the reference distance 2 and the maximum distance 50,
    // which must arrive at the source unchanged.
    const int32_t linear = Audio_PlaySoundAt(0, 10, 0, 0, 2, 50, 0.5, 1, 1);
    EXPECT_EQ(SourceInt(linear, AL_DISTANCE_MODEL_WZ), AL_LINEAR_DISTANCE_CLAMPED);
    EXPECT_FLOAT_EQ(SourceFloat(linear, AL_REFERENCE_DISTANCE), 2.0f);
    EXPECT_FLOAT_EQ(SourceFloat(linear, AL_MAX_DISTANCE), 50.0f);
    // Zero means that the position is in world coordinates and not an offset from the listener.
    EXPECT_EQ(SourceInt(linear, AL_SOURCE_RELATIVE), 0);
}

TEST_F(EmitterTest, TheTickSendsTheListenerAndTheMasterGainGoesAtOnce) {
    Audio_ListenerPosition(0, 5, 6, 7);
    Audio_ListenerPosition(1, 9, 9, 9);
    Audio_Tick();
    // A reference to the mixer's live listener, so the gain check further down sees the new value
    // without another tick.
    const ALListener& sent = alcGetCurrentContext()->listener;
    // Listener 0 is the one sent; the position given to listener 1 does not replace it.
    EXPECT_EQ(sent.position, (std::array<float, 3>{5, 6, 7}));
    EXPECT_EQ(sent.at, (std::array<float, 3>{0, 0, 1}));
    EXPECT_EQ(sent.up, (std::array<float, 3>{0, 1, 0}));
    // A negative gain is clamped to 0, and the mixer has it at once.
    Audio_SetMasterGain(0, -2.0f);
    EXPECT_EQ(Audio_GetMasterGain(0), 0.0f);
    EXPECT_EQ(sent.gain, 0.0f);
    EXPECT_EQ(Audio_GetMasterGain(1), 0.0f);
}

} // namespace
} // namespace vornak::test
