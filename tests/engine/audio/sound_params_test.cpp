/*
 * Sets gain, pitch and position by asset, voice, stream and queue id, and reads them back from the
 * engine or from the mixer source. Fades depend on a fake clock: a test sets the time and runs a
 * tick, and the gain follows the time that has passed. Factors from the voice, the sound and the
 * emitter meet at the source, so those tests compare the source's value with their product. Sounds
 * are addressed by their index in the list loaded by the fixture.
 */
#include <memory>
#include <string>

#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/data/audio_chunks.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tests/engine/audio/ogg/ogg_image.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

// One second in the microseconds of the engine clock.
constexpr int64_t kSecond = 1000000;

class SoundParamsTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // The engine keeps a pointer to the fixture's clock, so it is taken back in TearDown,
        // before the member is destroyed.
        Timing_SetClock(&m_clock);
        m_ogg = OggTone(2, 22050, 11025, 441);
        // Lengths used below: the first sound is 4800 / 48000 = 0.1 s and the Ogg one 11025 /
        // 22050 = 0.5 s. The third belongs to group 1 and the fourth to group 2.
        LoadSounds({{"snd_tenth", wave::MonoWave16(4800, 1000, 48000)},
                    {"snd_ogg", m_ogg, sound_storage::kCompressed},
                    {"snd_group", wave::MonoWave16(480, 1000, 48000), 0, 1},
                    {"snd_other_group", wave::MonoWave16(480, 1000, 48000), 0, 2}},
                   {"audiogroup_default", "music", "effects"});
    }
    void TearDown() override {
        Timing_SetClock(nullptr);
        AudioEngineTest::TearDown();
    }
    /// Sets the engine clock and runs one audio tick at it.
    void TickAt(int64_t microseconds) {
        m_clock.Set(microseconds);
        Audio_Tick();
    }
    static float SourceFloat(int32_t voiceId, ALenum param) {
        ALfloat value = -1.0f;
        // Expects a live voice: the result of the search is dereferenced without a check.
        alGetSourcef(Audio_SourceOf(*Audio_FindVoiceById(voiceId)), param, &value);
        return value;
    }

    // Time starts at one second, so a fade of 1000 ms begun at the start of a test ends at 2 *
    // kSecond.
    FakeClock m_clock{kSecond};
    std::string m_ogg;
};

TEST_F(SoundParamsTest, AGainFadeRunsOnEngineTimeAndEndsAtItsTarget) {
    Audio_SoundGain(0, 0.5f, 1000);
    // Halfway from 1 to 0.5 the gain is 1 - 0.5 * 0.5 = 0.75.
    TickAt(kSecond + kSecond / 2);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 0.75f);
    TickAt(2 * kSecond);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 0.5f);
    TickAt(2 * kSecond + 1);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 0.5f);
    EXPECT_EQ(Audio_GetSound(0)->fadeEndTime, 0) << "the fade is over";
}

TEST_F(SoundParamsTest, AnImmediateGainEqualToTheCurrentOneEndsARunningFade) {
    Audio_SoundGain(0, 0.0f, 1000);
    TickAt(kSecond + kSecond / 4);
    // A quarter of the way to 0 the gain is 0.75. Setting that same value changes nothing by
    // itself but must still cancel the fade, or the gain would be 0 at the last tick.
    Audio_SoundGain(0, Audio_GetGain(0), 0);
    TickAt(3 * kSecond);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 0.75f);
}

TEST_F(SoundParamsTest, AFadeOnAStreamIdAdvancesLikeOneOnAnAsset) {
    // The stream is put into the table by hand; the first entry has the id kStreamBase.
    Audio_Sounds().streams.push_back(std::make_unique<CSound>());
    Audio_SoundGain(kStreamBase, 0.0f, 2000);
    // One second into a fade of two, so half of the gain is left. The tick at 4 s lies past the
    // end at 3 s and must stay at the target.
    TickAt(2 * kSecond);
    EXPECT_FLOAT_EQ(Audio_GetGain(kStreamBase), 0.5f);
    TickAt(4 * kSecond);
    EXPECT_FLOAT_EQ(Audio_GetGain(kStreamBase), 0.0f);
}

TEST_F(SoundParamsTest, ASourcePlaysAtVoiceTimesSoundTimesEmitterGain) {
    const int32_t emitter = Audio_CreateEmitter();
    Audio_EmitterGain(emitter, 0.5f);
    const int32_t voice = Audio_PlaySoundOn(emitter, 0, 1, 10);
    Audio_SoundGain(voice, 0.5f, 0);
    Audio_SoundGain(0, 0.8f, 0);
    Pump(64);
    // 0.5 of the voice * 0.8 of the sound * 0.5 of the emitter = 0.2.
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_GAIN), 0.2f) << "applied at once, without a tick";
    Audio_SoundGain(voice, -1.0f, 0);
    EXPECT_EQ(Audio_GetGain(voice), 0.0f) << "a negative gain counts as 0";
    EXPECT_EQ(Audio_GetGain(kVoiceBase + 999), 0.0f) << "no such voice";
}

TEST_F(SoundParamsTest, AGroupGainReachesOnlyTheSoundsOfThatGroup) {
    Audio_GroupSetGain(1, 0.25f, 0);
    // Sound 2 is in the group that was set; sounds 3 and 0 belong to other groups and keep a gain
    // of 1.
    EXPECT_FLOAT_EQ(Audio_GetGain(2), 0.25f);
    EXPECT_FLOAT_EQ(Audio_GetGain(3), 1.0f);
    EXPECT_FLOAT_EQ(Audio_GetGain(0), 1.0f);
}

TEST_F(SoundParamsTest, PitchIsClampedAndTimesTheEmitterPitchOnPlayingVoices) {
    struct Case {
        float asked, kept;
    };
    // One value below the range, one above it and one inside, which is kept unchanged.
    for (const Case& c : {Case{0.0f, 0.0039f}, Case{1000.0f, 256.0f}, Case{1.5f, 1.5f}}) {
        Audio_SoundPitch(0, c.asked);
        EXPECT_FLOAT_EQ(Audio_GetPitch(0), c.kept) << c.asked;
    }
    const int32_t emitter = Audio_CreateEmitter();
    Audio_EmitterPitch(emitter, 2.0f);
    const int32_t voice = Audio_PlaySoundOn(emitter, 0, 1, 10);
    Audio_SoundPitch(0, 1.25f);
    // Changing the asset's pitch reaches the voice already playing: 1.25 * 2 of the emitter = 2.5.
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_PITCH), 2.5f);
    Audio_SoundPitch(voice, 0.5f);
    EXPECT_FLOAT_EQ(SourceFloat(voice, AL_PITCH), 0.5f) << "a voice's own pitch is not scaled";
    EXPECT_FLOAT_EQ(Audio_GetPitch(voice), 0.5f);
    // An id that names nothing answers the neutral pitch of 1, whereas an unknown voice's gain is
    // 0.
    EXPECT_FLOAT_EQ(Audio_GetPitch(999), 1.0f);
}

TEST_F(SoundParamsTest, LengthsComeFromTheBufferOrTheOggStream) {
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(0), 0.1f);
    EXPECT_FLOAT_EQ(Audio_GetSound(0)->length, 0.1f) << "kept once known";
    // A voice answers the length of the sound it plays, looping or not.
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(Audio_PlaySound(0, 10, 1)), 0.1f);
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(1), 0.5f);
    // Asking for the length has also filled in the stream's rate and channel count.
    EXPECT_EQ(Audio_GetSound(1)->sampleRate, 22050);
    EXPECT_EQ(Audio_GetSound(1)->channels, 2);
    // An unknown sound answers -1, which no real length can be.
    EXPECT_EQ(Audio_GetSoundLength(99), -1.0);
}

TEST_F(SoundParamsTest, AStartOffsetWithinTheLengthIsWhereTheNextPlayStarts) {
    // The range is half open: an offset of 0.1 s equals the sound's length and is refused, while
    // 0.05 s is taken.
    Audio_SetTrackPos(0, 0.1f);
    EXPECT_EQ(Audio_GetTrackPos(0), 0.0) << "at the length: nothing changes";
    Audio_SetTrackPos(0, 0.05f);
    EXPECT_FLOAT_EQ(Audio_GetTrackPos(0), 0.05f);
    const int32_t voice = Audio_PlaySound(0, 10, 0);
    EXPECT_NEAR(Audio_GetTrackPos(voice), 0.05, 1e-4);
    // On a playing voice the position moves at once, unlike on an asset, where it waits for the
    // next play.
    Audio_SetTrackPos(voice, 0.02f);
    EXPECT_NEAR(Audio_GetTrackPos(voice), 0.02, 1e-4);
}

TEST_F(SoundParamsTest, AQueueRefusesATrackPosition) {
    testing::internal::CaptureStdout();
    // A queue prints an error instead of taking an offset.
    Audio_SetTrackPos(kQueueBase, 1.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error: audio_sound_set_track_position not supported on sound queues.\n");
}

} // namespace
} // namespace vornak::test
