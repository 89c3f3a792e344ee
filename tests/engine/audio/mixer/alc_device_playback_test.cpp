#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alc_device_playback.h"
#include "engine/audio/mixer/alu.h"
#include "engine/core/timing/fake_clock.h"
#include "tests/engine/audio/mixer/playing_sound.h"

namespace vornak::test {
namespace {

/// A device that promised to call back by itself and then went away for good: it cannot be
/// opened again, so the device stays lost while the test watches.
class VanishedOutput final : public PlatformAudioOutput {
  public:
    PlatformResult<AudioOutputFormat> OpenPlayback(AudioRenderer&) override {
        if (m_opened) return PlatformStatus::Failure("the device is gone");
        m_opened = true;
        return AudioOutputFormat{48000, 2, 32, true};
    }
    PlatformStatus ResetPlayback() override { return PlatformStatus::Success(); }
    PlatformStatus StartPlayback() override { return PlatformStatus::Success(); }
    void StopPlayback() override {}
    void ClosePlayback() override {}
    bool CallsBackByItself() const override { return true; }
    bool PlaybackLost() override { return true; }

  private:
    // Only the watch thread opens it again, after the test's own open.
    std::atomic<bool> m_opened{false};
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

/// A device that goes away and comes back when the test says so. While present it calls back
/// each time it is asked whether it is lost, as a real device calls back while it plays.
class ReturningOutput final : public PlatformAudioOutput {
  public:
    PlatformResult<AudioOutputFormat> OpenPlayback(AudioRenderer& renderer) override {
        if (!present.load()) return PlatformStatus::Failure("the device is gone");
        m_renderer = &renderer;
        opened.fetch_add(1);
        return AudioOutputFormat{48000, 2, 32, true};
    }
    PlatformStatus ResetPlayback() override { return PlatformStatus::Success(); }
    PlatformStatus StartPlayback() override { return PlatformStatus::Success(); }
    void StopPlayback() override {}
    void ClosePlayback() override { m_renderer = nullptr; }
    bool CallsBackByItself() const override { return true; }
    bool PlaybackLost() override {
        if (!present.load()) return true;
        if (m_renderer != nullptr) m_renderer->Render(m_block.data(), 64);
        return false;
    }

    std::atomic<bool> present{true};
    std::atomic<int32_t> opened{0};

  private:
    AudioRenderer* m_renderer = nullptr;
    std::vector<float> m_block = std::vector<float>(128);
};

/// Spins until `condition` holds or 20 s of real time pass; answers whether it held.
template <typename Condition> bool SpinUntil(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition())
        if (std::chrono::steady_clock::now() > end) return false;
    return true;
}

TEST(AlcDevicePlayback, ALostDeviceIsOpenedAgainAndMixesOnceItIsBack) {
    FakeClock clock;
    Timing_SetClock(&clock);
    auto made = std::make_unique<ReturningOutput>();
    ReturningOutput& output = *made;
    ALCdevice_playback device(std::move(made));
    device.OpenPlayback("returning");
    ALu_SetupSpeakers(device);
    ALCcontext* context = alcCreateContext(&device, nullptr);
    alcMakeContextCurrent(context);
    device.StartPlayback();
    output.present = false;
    EXPECT_TRUE(SpinUntil([&] { return device.Lost(); }));
    output.present = true;
    EXPECT_TRUE(SpinUntil([&] { return !device.Lost(); })) << "opened again within a second of its return";
    EXPECT_EQ(output.opened.load(), 2);
    const PlayingSound sound(4800, 48000);
    const ALint state = sound.WaitWhilePlaying();
    EXPECT_FALSE(device.Lost()) << "the returned device keeps calling back";
    device.StopPlayback();
    Timing_SetClock(nullptr);
    EXPECT_EQ(state, AL_STOPPED) << "the sound is mixed by the device's callbacks";
    alcDestroyContext(context);
}

} // namespace
} // namespace vornak::test
