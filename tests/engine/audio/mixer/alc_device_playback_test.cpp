#include <gtest/gtest.h>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alc_device_playback.h"
#include "engine/audio/mixer/alu.h"
#include "engine/core/fake_clock.h"
#include "tests/engine/audio/mixer/playing_sound.h"

namespace vornak::test {
namespace {

/// A device that promised to call back by itself and then went away.
class VanishedOutput final : public PlatformAudioOutput {
  public:
    PlatformResult<AudioOutputFormat> OpenPlayback(AudioRenderer&) override {
        return AudioOutputFormat{48000, 2, 32, true};
    }
    PlatformStatus ResetPlayback() override { return PlatformStatus::Success(); }
    PlatformStatus StartPlayback() override { return PlatformStatus::Success(); }
    void StopPlayback() override {}
    void ClosePlayback() override {}
    bool CallsBackByItself() const override { return true; }
    bool PlaybackLost() override { return true; }
};

TEST(AlcDevicePlayback, ALostDeviceIsReplacedByTheSilentSchedule) {
    FakeClock clock;
    Timing_SetClock(&clock);
    ALCdevice_playback device(std::make_unique<VanishedOutput>());
    device.OpenPlayback("null");
    ALu_SetupSpeakers(device);
    ALCcontext* context = alcCreateContext(&device, nullptr);
    alcMakeContextCurrent(context);
    const PlayingSound sound(4800, 48000);
    device.StartPlayback();
    const ALint state = sound.WaitWhilePlaying();
    device.StopPlayback();
    Timing_SetClock(nullptr);
    EXPECT_TRUE(device.Lost());
    EXPECT_EQ(state, AL_STOPPED) << "the sound still ends without a device calling back";
    alcDestroyContext(context);
}

} // namespace
} // namespace vornak::test
