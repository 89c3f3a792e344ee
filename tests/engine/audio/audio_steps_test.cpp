#include "engine/audio/audio_steps.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/timing/fake_clock.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

constexpr int64_t kFramePeriod = 16666;

/// The audio engine of an unpaced run: nothing mixes but the ticks, on a clock that moves only by
/// the steps.
class AudioStepsTest : public AudioEngineTest {
  protected:
    AudioStepsTest() : AudioEngineTest(AudioOutputKind::Stepped) {}
    void SetUp() override {
        Timing_SetClock(&m_clock);
        AudioEngineTest::SetUp();
        // A tenth of a second: 4800 frames at 48000 Hz.
        LoadSounds({{"snd_tenth", wave::MonoWave16(4800, 1000, 48000)}});
        Audio_Tick();
    }
    void TearDown() override {
        AudioEngineTest::TearDown();
        Timing_SetClock(nullptr);
    }
    /// One step's tick, a frame period after the last one.
    void Step() {
        m_clock.Advance(kFramePeriod);
        Audio_Tick();
    }

  private:
    FakeClock m_clock{0};
};

TEST_F(AudioStepsTest, AVoiceEndsAtTheStepItsLengthIsMixedByAndNotBefore) {
    ASSERT_TRUE(AudioSteps_Enabled());
    const int32_t voice = Audio_PlaySound(0, 1, 0);
    ASSERT_TRUE(Audio_IsPlaying(voice));
    for (int step = 1; step <= 6; ++step) {
        Step();
        EXPECT_TRUE(Audio_IsPlaying(voice)) << "step " << step << ": 0.099996 s mixed by the sixth";
    }
    Step();
    EXPECT_FALSE(Audio_IsPlaying(voice)) << "over at the seventh";
}

TEST_F(AudioStepsTest, ThePositionIsTheStepsTimeWhateverTheMachineDoesMeanwhile) {
    const int32_t voice = Audio_PlaySound(0, 1, 1);
    Step();
    Step();
    Step();
    // 3 x 16666 us at 48000 Hz: 2399 whole frames.
    EXPECT_NEAR(Audio_GetTrackPos(voice), 2399.0 / 48000.0, 1e-6);
    Step();
    EXPECT_NEAR(Audio_GetTrackPos(voice), 3199.0 / 48000.0, 1e-6);
}

} // namespace
} // namespace vornak::test
