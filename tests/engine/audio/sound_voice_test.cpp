/*
 * Exercises the life of a voice: taking a slot, stealing one, stopping, finishing, pausing and
 * fading. A play call looks for a free voice before it makes or steals one, and ids rise with each
 * successful play while list positions are reused. Stops and fades are completed by Audio_Tick,
 * and Pump moves the offline device forward, so tests choose exactly when each happens. The last
 * two tests run without the fixture and restore the global settings themselves.
 */
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/audio_clock.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/timing/fake_clock.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

class SoundVoiceTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // Asset ids follow this order: 0 is the longer sound, 1 is short enough to finish within
        // one Pump, and 2 has an image that yields no buffer.
        LoadSounds({{"snd_loop", wave::MonoWave16(4800, 1000, 48000)},
                    {"snd_short", wave::MonoWave16(800, 1000, 48000)},
                    {"snd_broken", "RIFF"}});
    }
    // The index is a list position, not a voice id, and must be one already in the list.
    static const CSoundVoice& VoiceAt(size_t index) { return *Audio_Voices().voices[index]; }
};

TEST_F(SoundVoiceTest, AFullTableStealsOnlyForAHigherPriority) {
    std::vector<int32_t> ids;
    // 128 plays fill the whole table, all at priority 5, so the next play has to steal or fail.
    for (int i = 0; i < 128; ++i)
        ids.push_back(Audio_PlaySound(0, 5, 1));
    EXPECT_EQ(ids.front(), 400001);
    EXPECT_EQ(ids.back(), 400128);
    // Stealing needs a strictly higher priority: 5 against 5 fails, 6 against 5 succeeds.
    EXPECT_EQ(Audio_PlaySound(0, 5, 1), -1);
    const int32_t stealer = Audio_PlaySound(0, 6, 1);
    EXPECT_EQ(stealer, 400129) << "the failed play used no id";
    EXPECT_EQ(VoiceAt(0).voiceId, stealer) << "the first voice in list order is taken";
    EXPECT_FALSE(Audio_IsPlaying(ids.front()));
    EXPECT_TRUE(Audio_IsPlaying(ids[1]));
}

TEST_F(SoundVoiceTest, ASoftStoppedVoiceIsStolenFirstAndStopsTwoTicksLater) {
    std::vector<int32_t> ids;
    for (int i = 0; i < 128; ++i)
        ids.push_back(Audio_PlaySound(0, 5, 1));
    // The stop is only marked here; the voice keeps its slot and source until the second tick.
    Audio_StopSound(ids[10]);
    EXPECT_FALSE(Audio_IsPlaying(ids[10])) << "gone for queries in the same frame";
    EXPECT_EQ(SourceState(10), AL_PLAYING) << "its source still plays, silenced";
    Audio_Tick();
    EXPECT_EQ(SourceState(10), AL_PLAYING);
    Audio_Tick();
    EXPECT_NE(SourceState(10), AL_PLAYING) << "stopped in frame f + 2";
    EXPECT_FALSE(VoiceAt(10).active);

    Audio_StopSound(ids[20]);
    // Priority 1 is below the 5 of the others, yet it succeeds because voice 10 is free and
    // nothing needs stealing.
    const int32_t low = Audio_PlaySound(0, 1, 0);
    EXPECT_EQ(VoiceAt(10).voiceId, low) << "the freed voice comes first";
    const int32_t lower = Audio_PlaySound(0, 0.5, 0);
    EXPECT_EQ(VoiceAt(20).voiceId, lower) << "then the soft-stopped one, below any priority";
}

TEST_F(SoundVoiceTest, AFinishedVoiceIsReusedBeforeANewOneIsMade) {
    const int32_t first = Audio_PlaySound(1, 1, 0);
    EXPECT_TRUE(Audio_IsPlaying(first));
    // 1600 frames are twice the 800 of snd_short, so its source has certainly run out.
    Pump(1600);
    EXPECT_FALSE(Audio_IsPlaying(first));
    Audio_PlaySound(0, 1, 0);
    EXPECT_EQ(Audio_Voices().voices.size(), 1u);
}

TEST_F(SoundVoiceTest, ASoundWithoutBufferGetsAnIdButNoActiveVoice) {
    const int32_t id = Audio_PlaySound(2, 1, 0);
    // An id here does not mean sound is heard. An unknown asset gives 0 instead, and a full table
    // gives -1.
    EXPECT_GE(id, 400001);
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_FALSE(VoiceAt(0).active);
    testing::internal::CaptureStdout();
    EXPECT_EQ(Audio_PlaySound(7, 1, 0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: no sound exists for soundid 7\n");
}

TEST_F(SoundVoiceTest, PauseAndResumeFollowTheSource) {
    const int32_t id = Audio_PlaySound(0, 1, 1);
    // The argument is the asset id, and the voice playing that asset is paused by it.
    Audio_PauseSound(0);
    EXPECT_TRUE(Audio_IsPaused(id));
    EXPECT_TRUE(Audio_IsPlaying(id)) << "a paused voice still counts as playing";
    Audio_ResumeAll();
    EXPECT_FALSE(Audio_IsPaused(id));
}

TEST_F(SoundVoiceTest, ChannelCountsRoundUpByTheirRemainder) {
    struct Case {
        int32_t asked, sources;
    };
    testing::internal::CaptureStdout();
    Audio_SetChannelCount(128);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the count already in use";
    // The results fit count + count % 4: 7 + 3 = 10, 1 + 1 = 2, 5 + 1 = 6 and 8 + 0 = 8. The
    // outcome is therefore not always a multiple of four.
    for (const Case& c : {Case{7, 10}, Case{1, 2}, Case{5, 6}, Case{8, 8}}) {
        Audio_SetChannelCount(c.asked);
        EXPECT_EQ(Audio_Voices().sources.size(), static_cast<size_t>(c.sources)) << c.asked;
        EXPECT_EQ(Audio_Voices().limit, c.sources);
    }
}

TEST_F(SoundVoiceTest, TheTickAdvancesFadesAtTheTickTime) {
    FakeClock clock(0);
    Timing_SetClock(&clock);
    CSound& sound = *Audio_GetSound(0);
    sound.fadeStartGain = 1.0f;
    sound.fadeTargetGain = 0.0f;
    sound.fadeStartTime = 1000;
    sound.fadeEndTime = 3000;
    // Halfway between 1000 and 3000, so the gain is halfway from 1 to 0.
    clock.Set(2000);
    Audio_Tick();
    const int64_t tickTime = Audio_TickTime();
    EXPECT_FLOAT_EQ(sound.gain, 0.5f);
    // Past the end time the gain takes the target exactly, and a zero end time marks that no fade
    // is running.
    clock.Set(3001);
    Audio_Tick();
    // The clock is a local object, so the engine must let go of it before the test returns.
    Timing_SetClock(nullptr);
    EXPECT_EQ(sound.gain, 0.0f);
    EXPECT_EQ(sound.fadeEndTime, 0) << "the fade is over";
    EXPECT_GT(Audio_TickTime(), tickTime);
}

TEST(AudioSwitches, NoAudioOpensNothingAndPlaysNothing) {
    Audio_Configure(true, true, AudioOutputKind::Silent);
    Audio_Init();
    EXPECT_FALSE(Audio_IsEnabled());
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(Audio_PlaySound(0, 1, 0), -1);
    Audio_Shutdown();
    Audio_Settings() = AudioSettings{};
}

TEST(AudioSwitches, AudioOffInTheOptionsMakesNoSourcesAndSkipsTheTick) {
    Audio_Configure(false, false, AudioOutputKind::Silent);
    // Starting from a known 0, an unchanged tick time proves that the tick was skipped.
    Audio_SetTickTime(0);
    Audio_Init();
    EXPECT_TRUE(Audio_Voices().sources.empty());
    Audio_Tick();
    EXPECT_EQ(Audio_TickTime(), 0);
    EXPECT_EQ(Audio_PlaySound(0, 1, 0), -1);
    Audio_Shutdown();
    Audio_Settings() = AudioSettings{};
}

} // namespace
} // namespace vornak::test
