/*
 * Opens the mixer's device with a replaced output maker and looks at which device class comes
 * back, the format it carries and the text printed on the way. An output that can be told to fail
 * at one step stands in for the platform, so both the fallback and the working path run without
 * hardware. The maker is shared by the whole process, which is why the fixture puts the SDL2 one
 * back after its tests. The tests without the fixture need no output: one maps obtained formats to
 * mixer formats, the other asks for unsupported parameters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alc_device_null.h"
#include "engine/audio/mixer/alc_device_playback.h"
#include "engine/audio/mixer/wzopenal.h"

namespace vornak::test {
namespace {

// Compared exactly with the captured output, so the two spaces between the sentences and the final
// line break count.
constexpr const char* kFallBack =
    "Could not initialize audio output device.  Falling back to use dummy output.\n";

enum class FailingStep { None, Open, Reset, Start };

/// An output that fails at one step of the open sequence.
class StepFailingOutput final : public PlatformAudioOutput {
  public:
    explicit StepFailingOutput(FailingStep step) : m_step(step) {}
    PlatformResult<AudioOutputFormat> OpenPlayback(AudioRenderer&) override {
        if (m_step == FailingStep::Open) return PlatformStatus::Failure("open");
        // The rate differs from the 48000 Hz of the silent device, so the frequency alone shows
        // which of the two was opened.
        return AudioOutputFormat{44100, 2, 16, false};
    }
    PlatformStatus ResetPlayback() override { return Outcome(FailingStep::Reset); }
    PlatformStatus StartPlayback() override { return Outcome(FailingStep::Start); }
    void StopPlayback() override {}
    void ClosePlayback() override {}
    bool CallsBackByItself() const override { return false; }
    bool PlaybackLost() override { return false; }

  private:
    // Fails when the step asked about is the one chosen at construction. With None no step
    // matches, so opening, resetting and starting all succeed.
    PlatformStatus Outcome(FailingStep step) const {
        return m_step == step ? PlatformStatus::Failure("step") : PlatformStatus::Success();
    }
    FailingStep m_step;
};

class WzOpenAlOpenTest : public ::testing::Test {
  protected:
    // A maker set by a test would otherwise stay in force for later tests in the same process.
    void TearDown() override {
        WZOpenAL_SetOutputMaker([] { return PlatformAudioOutput_Make(AudioBackend::Sdl2); });
    }
};

TEST_F(WzOpenAlOpenTest, AFailingStepFallsBackToTheSilentDeviceWithOneLine) {
    for (FailingStep step : {FailingStep::Open, FailingStep::Reset, FailingStep::Start}) {
        // The lambda copies the step, so a maker kept beyond this round does not refer to the loop
        // variable.
        WZOpenAL_SetOutputMaker([step] { return std::make_unique<StepFailingOutput>(step); });
        testing::internal::CaptureStdout();
        ALCdevice_struct* device = WZOpenAL_OpenDevice();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), kFallBack) << static_cast<int>(step);
        EXPECT_NE(dynamic_cast<ALCdevice_null*>(device), nullptr);
        EXPECT_EQ(device->outputFormat, AL_FORMAT_STEREO16);
        EXPECT_EQ(device->outputFrequency, 48000);
        // The failed attempt must not leave an error behind for the next caller of alGetError to
        // find.
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        // Closed within the round, so that the next failing step starts from a device opened
        // afresh.
        alcCloseDevice(device);
    }
}

TEST_F(WzOpenAlOpenTest, AWorkingOutputSetsTheMixerFormatFromWhatItObtained) {
    WZOpenAL_SetOutputMaker([] { return std::make_unique<StepFailingOutput>(FailingStep::None); });
    testing::internal::CaptureStdout();
    ALCdevice_struct* device = WZOpenAL_OpenDevice();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Audio output: 44100 Hz, 2 channels, 16-bit integer\n")
        << "the one line: the format it plays in";
    EXPECT_NE(dynamic_cast<ALCdevice_playback*>(device), nullptr);
    EXPECT_EQ(device->outputFormat, AL_FORMAT_STEREO16);
    // This is the rate that OpenPlayback answered, not the 48000 of the fallback.
    EXPECT_EQ(device->outputFrequency, 44100);
    EXPECT_EQ(device->channelCount, 2);
    EXPECT_STREQ(alcGetString(device, ALC_DEVICE_SPECIFIER), "WZOpenAL Device");
    // The same query without a device has no name to give and answers null.
    EXPECT_EQ(alcGetString(nullptr, ALC_DEVICE_SPECIFIER), nullptr);
    alcCloseDevice(device);
}

TEST_F(WzOpenAlOpenTest, HeadlessOpensTheSilentDeviceDirectly) {
    // Without a maker there is no output to try, so the silent device opens and the fallback line
    // is not printed.
    WZOpenAL_SetOutputMaker(nullptr);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(WZOpenAL_Init(nullptr, nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(WZOpenAL_Init(nullptr, nullptr)) << "initialised once";
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    ALuint source = 0;
    alGenSources(1, &source);
    EXPECT_EQ(source, 1u);
    // The shutdown has to come before the last Init: that one must fail because of its lone
    // pointer, not because the library is still initialised.
    WZOpenAL_Shutdown();
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    const int32_t zero = 0;
    EXPECT_FALSE(WZOpenAL_Init(&zero, nullptr)) << "exactly one pointer given";
}

TEST(WzOpenAlFormat, OutputFormatsFollowTheDeviceFormat) {
    struct Case {
        AudioOutputFormat format;
        ALenum expected;
    };
    // Not every layout has a mixer format of its own. Three float channels become mono float, and
    // 24-bit integer output is mixed as stereo float for 2 channels and for 6 alike.
    const Case cases[] = {
        {{48000, 2, 32, true}, AL_FORMAT_STEREO_FLOAT32},  {{48000, 6, 32, true}, AL_FORMAT_51CHN32},
        {{48000, 3, 32, true}, AL_FORMAT_MONO_FLOAT32},    {{48000, 2, 16, false}, AL_FORMAT_STEREO16},
        {{48000, 8, 16, false}, AL_FORMAT_71CHN16},        {{48000, 1, 16, false}, AL_FORMAT_MONO16},
        {{48000, 4, 8, false}, AL_FORMAT_QUAD8},           {{48000, 2, 24, false}, AL_FORMAT_STEREO_FLOAT32},
        {{48000, 6, 24, false}, AL_FORMAT_STEREO_FLOAT32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WZOpenAL_FormatFromOutput(c.format), c.expected)
            << c.format.channels << " channels " << c.format.bitsPerSample << " bits";
}

TEST(WzOpenAlMessages, UnsupportedQueriesSayWhatTheyLack) {
    ALCdevice_null device;
    testing::internal::CaptureStdout();
    int32_t value = 5;
    // 0x1234 is 4660 in decimal, the form the message prints; the caller's value is left as it
    // was.
    alcGetIntegerv(&device, 0x1234, 1, &value);
    EXPECT_EQ(alcGetString(&device, ALC_CAPTURE_DEVICE_SPECIFIER), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WZOpenAl alcGetIntegerv currently does not support parameter 4660\n"
              "WZOpenAl alcGetString currently does not support getting the name of a device\n");
    EXPECT_EQ(value, 5);
}

} // namespace
} // namespace vornak::test
