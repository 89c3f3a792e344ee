/*
 * Runs the audio outputs and captures of the SDL, null and offline backends without sound
 * hardware. An output pulls samples from a renderer and a capture pushes them into a sink, so the
 * tests supply a small one of each that shows what passed through. Both directions follow the same
 * order: open, start, then data flows until closing. The offline backend moves data only when the
 * test calls Pump or Feed, which makes exact sample checks possible.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/audio/audio.h"
#include "platform/audio/offline/offline_audio.h"

namespace vornak::test {
namespace {

/// Fills every frame with its index, so a test sees how many frames it was asked for.
class CountingRenderer final : public AudioRenderer {
  public:
    void Render(void* destination, int32_t frames) override {
        auto* out = static_cast<float*>(destination);
        // Samples are interleaved stereo, so halving the index gives both channels of a frame the
        // same value: samples 4 and 5 both hold 2.
        for (int32_t f = 0; f < frames * 2; ++f)
            out[f] = static_cast<float>(f / 2);
        ++calls;
    }
    int calls = 0;
};

class RecordingSink final : public AudioCaptureSink {
  public:
    void Captured(const int16_t* samples, int32_t count) override {
        // Copies the block and replaces the previous one, so only the latest delivery is kept.
        received.assign(samples, samples + count);
    }
    std::vector<int16_t> received;
};

TEST(SdlAudioOutput, OpensOnTheDummyDriverAsFloatOrSixteenBitStereo) {
    // The test environment names the dummy driver; say it here too, so no sound card is touched
    // when the test runs on its own.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::unique_ptr<PlatformAudioOutput> output = PlatformAudioOutput_Make(AudioBackend::Sdl2);
    CountingRenderer renderer;
    PlatformResult<AudioOutputFormat> opened = output->OpenPlayback(renderer);
    ASSERT_TRUE(opened) << opened.Message();
    const AudioOutputFormat& format = opened.Value();
    EXPECT_EQ(format.channels, 2);
    EXPECT_GT(format.frequency, 0);
    // The device may settle on either sample format, but the float flag and the bit depth have to
    // agree.
    EXPECT_TRUE((format.isFloat && format.bitsPerSample == 32) ||
                (!format.isFloat && format.bitsPerSample == 16));
    EXPECT_TRUE(output->CallsBackByItself());
    EXPECT_TRUE(output->ResetPlayback());
    EXPECT_TRUE(output->StartPlayback());
    EXPECT_FALSE(output->PlaybackLost());
    output->StopPlayback();
    // The renderer is declared after the output and so is destroyed first. Closing here ends
    // playback while it still exists.
    output->ClosePlayback();
    EXPECT_FALSE(output->StartPlayback()) << "closed";
}

TEST(SdlAudioCapture, AnUnknownNameDoesNotOpen) {
    std::unique_ptr<PlatformAudioCapture> capture = PlatformAudioCapture_Make(AudioBackend::Sdl2);
    RecordingSink sink;
    EXPECT_FALSE(capture->OpenCapture("no such microphone", 16000, sink));
    // A failed open leaves nothing to start.
    EXPECT_FALSE(capture->StartCapture());
}

TEST(NullAudio, HasNoOutputAndNoCaptureDevices) {
    std::unique_ptr<PlatformAudioOutput> output = PlatformAudioOutput_Make(AudioBackend::Null);
    CountingRenderer renderer;
    // The null backend reports the missing output at opening and does not pretend to play.
    EXPECT_FALSE(output->OpenPlayback(renderer));
    EXPECT_TRUE(PlatformAudioCapture_Make(AudioBackend::Null)->DeviceNames().empty());
}

TEST(OfflineAudio, PumpRendersOnlyWhileStarted) {
    OfflineAudioOutput output;
    CountingRenderer renderer;
    ASSERT_TRUE(output.OpenPlayback(renderer));
    // 4 frames of 2 channels at 4 bytes each make 32 bytes. The block has its full length even
    // when nothing is rendered.
    EXPECT_EQ(output.Pump(4), std::vector<uint8_t>(32, 0)) << "not started: silence";
    ASSERT_TRUE(output.StartPlayback());
    const std::vector<uint8_t>& block = output.Pump(3);
    ASSERT_EQ(block.size(), 24u);
    float last = 0.0f;
    // Offset 20 is the sixth and last float of the 24 byte block, the second channel of frame 2.
    // It is copied out because the block is a vector of bytes.
    std::memcpy(&last, block.data() + 20, 4);
    EXPECT_EQ(last, 2.0f);
    // One call in total shows that the pump before the start did not reach the renderer.
    EXPECT_EQ(renderer.calls, 1);
}

TEST(OfflineAudio, FeedReachesAnOpenStartedCaptureOnly) {
    OfflineAudioCapture capture({"Mic"});
    RecordingSink sink;
    EXPECT_FALSE(capture.OpenCapture("Other", 16000, sink));
    ASSERT_TRUE(capture.OpenCapture("Mic", 16000, sink));
    // Open but not yet started, so the samples are refused.
    EXPECT_FALSE(capture.Feed({1, 2}));
    ASSERT_TRUE(capture.StartCapture());
    EXPECT_TRUE(capture.Feed({1, 2}));
    EXPECT_EQ(sink.received, (std::vector<int16_t>{1, 2}));
    capture.CloseCapture();
    EXPECT_FALSE(capture.Feed({3}));
}

} // namespace
} // namespace vornak::test
