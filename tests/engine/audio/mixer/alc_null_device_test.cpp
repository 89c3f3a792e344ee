#include <gtest/gtest.h>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alc_device_null.h"
#include "engine/audio/mixer/alu.h"
#include "engine/audio/mixer/wzopenal.h"
#include "engine/core/timing/fake_clock.h"
#include "engine/core/timing/timing.h"
#include "tests/engine/audio/mixer/playing_sound.h"

namespace vornak::test {
namespace {

/// The silent device with a current context, driven through its schedule by hand.
class NullDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ALu_SetupSpeakers(m_device);
        m_context = alcCreateContext(&m_device, nullptr);
        alcMakeContextCurrent(m_context);
    }
    void TearDown() override { alcDestroyContext(m_context); }

    /// Declared before the device: the device thread, joined when the device goes, may still be
    /// sleeping on it.
    FakeClock m_clock;
    ALCdevice_null m_device;
    ALCcontext* m_context = nullptr;
};

TEST_F(NullDeviceTest, UpdatesFallDueEveryUpdateSizeOfClockTime) {
    ALuSchedule& schedule = m_device.Schedule();
    schedule.Start(1000);
    EXPECT_EQ(schedule.RunDue(1000 + 33333), 0) << "1599.98 frames are not yet an update";
    EXPECT_EQ(schedule.RunDue(1000 + 33334), 1);
    EXPECT_EQ(schedule.RunDue(1000 + 33334 + 200000), 6) << "a 200 ms stall is caught up back to back";
    EXPECT_EQ(schedule.RunDue(1000 + 33334 + 200000), 0);
}

TEST_F(NullDeviceTest, ASecondLongSoundStopsAtTheThirtiethUpdate) {
    const PlayingSound sound(48000, 48000);
    ALuSchedule& schedule = m_device.Schedule();
    schedule.Start(0);
    int updates = 0;
    ALint state = AL_PLAYING;
    for (int64_t now = 0; state == AL_PLAYING && updates < 100; now += 1000) {
        updates += schedule.RunDue(now);
        state = sound.State();
    }
    EXPECT_EQ(state, AL_STOPPED);
    EXPECT_EQ(updates, 30);
}

TEST_F(NullDeviceTest, PlaybackDevicesHaveNoCaptureSamples) {
    int32_t samples = -1;
    alcGetIntegerv(&m_device, ALC_CAPTURE_SAMPLES, 1, &samples);
    EXPECT_EQ(samples, 0);
}

TEST_F(NullDeviceTest, TheThreadKeepsTheScheduleOnTheEngineClock) {
    Timing_SetClock(&m_clock);
    const PlayingSound sound(48000, 48000);
    // The thread's 1 ms sleeps move the fake clock on, so a second of sound passes in no time.
    m_device.StartPlayback();
    const ALint state = sound.WaitWhilePlaying();
    m_device.StopPlayback();
    const int64_t elapsed = Timing_Time();
    Timing_SetClock(nullptr);
    EXPECT_EQ(state, AL_STOPPED);
    EXPECT_GE(elapsed, 30 * 33333);
}

} // namespace
} // namespace vornak::test
