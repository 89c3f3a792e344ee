/*
 * Runs the capture side of the audio layer against an offline device that the tests feed with
 * samples themselves. Install swaps in a maker that builds such a device from given names, and the
 * tests then go through enumeration, opening, starting and reading. The maker is global state, so
 * TearDown puts the platform's own maker back after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/wzopenal.h"
#include "platform/audio/offline/offline_audio.h"

namespace vornak::test {
namespace {

/// Capture devices named by the test; the last one the layer made is kept for feeding.
class CaptureTest : public ::testing::Test {
  protected:
    void Install(std::vector<std::string> names) {
        // The lambda copies the names, so it can run long after Install returns, but it also holds
        // this fixture's address and must not outlive it.
        WZOpenAL_SetCaptureMaker([this, names] {
            auto capture = std::make_unique<OfflineAudioCapture>(names);
            m_last = capture.get();
            return capture;
        });
    }
    void TearDown() override {
        WZOpenAL_SetCaptureMaker([] { return PlatformAudioCapture_Make(AudioBackend::Sdl2); });
    }

    /// The enumeration as a list of names (up to the empty name that ends it).
    static std::vector<std::string> Listed() {
        std::vector<std::string> names;
        // The step runs after the body, so back() is the name just read; its length plus one skips
        // the terminator.
        for (const char* p = WZOpenAL_EnumerateCaptureDevices(); *p != '\0'; p += names.back().size() + 1)
            names.emplace_back(p);
        return names;
    }

    OfflineAudioCapture* m_last = nullptr;
};

TEST_F(CaptureTest, TheListHoldsTheNamesThatFitIn1024Bytes) {
    Install({"Mic A", "Mic B"});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Mic A", "Mic B"}));
    // With terminators the first two names need 601 + 424 = 1025 bytes, one too many. The short
    // "c" would still fit, but the list ends at the first name that does not.
    Install({std::string(600, 'a'), std::string(423, 'b'), "c"});
    testing::internal::CaptureStdout();
    EXPECT_EQ(Listed(), (std::vector<std::string>{std::string(600, 'a')}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "out of space for device string 1\n");
    Install({});
    EXPECT_TRUE(Listed().empty());
}

TEST_F(CaptureTest, OnlyAListedNameOpens) {
    Install({"Mic A"});
    Listed();
    testing::internal::CaptureStdout();
    // "Mic" is only the beginning of the listed "Mic A", so a partial match must not open it.
    EXPECT_EQ(alcCaptureOpenDevice("Mic", 44100, AL_FORMAT_STEREO16, 10), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "could not find device Mic\n");
}

TEST_F(CaptureTest, SamplesAreSilenceUntilRecordingStarts) {
    Install({"Mic A"});
    Listed();
    ALCdevice_struct* device = alcCaptureOpenDevice("Mic A", 44100, AL_FORMAT_STEREO16, 10);
    ASSERT_NE(device, nullptr);
    // The device runs at 16000 Hz although 44100 was asked for.
    EXPECT_EQ(m_last->Frequency(), 16000);
    ASSERT_TRUE(m_last->Feed(std::vector<int16_t>(100, 1234)));
    int32_t available = 0;
    alcGetIntegerv(device, ALC_CAPTURE_SAMPLES, 1, &available);
    EXPECT_EQ(available, 100);
    // Filled with -1 so that the zeros checked below must have been written by the call.
    std::vector<int16_t> out(100, -1);
    alcCaptureSamples(device, out.data(), 100);
    EXPECT_EQ(out, std::vector<int16_t>(100, 0));

    alcCaptureStart(device);
    m_last->Feed({5, -6, 7});
    alcCaptureSamples(device, out.data(), 10);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + 3), (std::vector<int16_t>{5, -6, 7}));
    EXPECT_EQ(device->AvailableSamples(), 0);

    m_last->Feed(std::vector<int16_t>(40000, 9));
    // 64000 bytes hold 32000 16-bit samples, and the count stops one short of that.
    EXPECT_EQ(device->AvailableSamples(), 31999) << "what does not fit in 64000 bytes is dropped";
    EXPECT_TRUE(alcCaptureCloseDevice(device));
}

} // namespace
} // namespace vornak::test
