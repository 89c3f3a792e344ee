/*
 * Plays sources through the whole mixer and compares the frames that come out, together with the
 * offset and state each source is left in. The tests create a buffer and a source, play it, pump
 * one or more updates of a chosen length and read the result. Output is stereo, so frame f sits at
 * samples 2f and 2f + 1. Most expected values are exact, because sources step in 14-bit fixed
 * point and 16-bit samples are divided by 32768.
 */
#include <cmath>

#include "engine/audio/mixer/alu.h"
#include "engine/audio/mixer/audio_clock.h"
#include "engine/core/timing/fake_clock.h"
#include "tests/engine/audio/mixer/audio_layer_fixture.h"

namespace vornak::test {
namespace {

using AluMixTest = AudioLayerTest;

TEST_F(AluMixTest, HalfRateSourceStepsByHalfAFrameAndInterpolates) {
    const ALuint buffer = MakeBuffer16({0, 16384, -16384, 0}, AL_FORMAT_MONO16, 24000);
    const ALuint source = MakeUnpannedSource(buffer);
    alSourcePlay(source);
    const std::vector<float> out = PumpFloat(6);
    // 24000 Hz into 48000 Hz moves half a frame per output frame, so every second value is the
    // mean of its neighbours: (0 + 0.5) / 2 = 0.25, then 0.5, then (0.5 - 0.5) / 2 = 0. Six such
    // steps end at offset 3.
    const float expected[] = {0.0f, 0.25f, 0.5f, 0.0f, -0.5f, -0.25f};
    for (size_t f = 0; f < 6; ++f) {
        EXPECT_FLOAT_EQ(out[f * 2], expected[f]) << "frame " << f;
        EXPECT_FLOAT_EQ(out[f * 2 + 1], expected[f]) << "frame " << f;
    }
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 3);
}

TEST_F(AluMixTest, AMonoSourceAheadAtTheReferenceDistanceIsCentred) {
    const ALuint source = MakeSource();
    alSourcei(source, AL_BUFFER,
              static_cast<ALint>(MakeBuffer16(std::vector<int16_t>(64, 16384), AL_FORMAT_MONO16, 48000)));
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, -1.0f);
    alSourcePlay(source);
    const std::vector<float> out = PumpFloat(4);
    // The sample 16384 is 0.5, the distance takes nothing off at one unit, and a centred sound
    // gives each speaker 0.7071.
    EXPECT_NEAR(out[0], 0.5f * 0.70710678f, 1e-6f);
    EXPECT_NEAR(out[1], 0.5f * 0.70710678f, 1e-6f);
}

TEST_F(AluMixTest, ASourceAtTheListenerTakesTheAmbientWeight) {
    const ALuint source = MakeSource();
    alSourcei(source, AL_BUFFER,
              static_cast<ALint>(MakeBuffer16(std::vector<int16_t>(64, 16384), AL_FORMAT_MONO16, 48000)));
    alSourcef(source, AL_GAIN, 0.5f);
    alSourcePlay(source);
    const std::vector<float> out = PumpFloat(4);
    // The source has no direction to pan by. Its sample 0.5 and its gain 0.5 are multiplied by 1 /
    // sqrt(2) for each speaker, about 0.177.
    EXPECT_NEAR(out[0], 0.5f * 0.5f / std::sqrt(2.0f), 1e-6f);
    EXPECT_NEAR(out[1], out[0], 1e-7f);
}

TEST_F(AluMixTest, ASourcePlayedBetweenUpdatesStartsAtItsFrame) {
    FakeClock clock(5000000);
    Timing_SetClock(&clock);
    const ALuint source =
        MakeUnpannedSource(MakeBuffer16(std::vector<int16_t>(44100, 8192), AL_FORMAT_MONO16, 44100));
    ALu_SetLastMixTime(1000000);
    Audio_SetTickTime(1010000);
    alSourcePlay(source);
    clock.Advance(7777);
    const std::vector<float> out = PumpFloat(1600);
    // The clock object starts at 5000000, yet the time reads 7777, so engine time counts from the
    // moment the clock was installed.
    EXPECT_EQ(ALu_LastMixTime(), 7777) << "the update's end, on the engine clock";
    // The engine must let go of the clock before this local object is destroyed.
    Timing_SetClock(nullptr);
    EXPECT_EQ(out[440 * 2], 0.0f);
    EXPECT_FLOAT_EQ(out[441 * 2], 0.25f);
    EXPECT_FLOAT_EQ(out[1599 * 2 + 1], 0.25f);
    // 1159 frames at a step of 15052 (44100 / 48000 in 14-bit fixed point).
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 1159 * 15052 / 16384);
}

class AluSixteenBitTest : public AudioLayerTest {
  protected:
    AluSixteenBitTest() : AudioLayerTest({48000, 2, 16, false}) {}
};

TEST_F(AluSixteenBitTest, SixteenBitOutputIsScaledClampedAndTruncated) {
    // Enough frames that whole groups of samples are converted together, not one at a time. The
    // last frame of a sound that does not loop is never mixed, so it holds 0.
    const std::vector<float> input = {1.5f,   -1.5f, 0.99999f, -0.00002f, 0.5f,   -0.5f, 2e-5f,
                                      -1.0f,  0.25f, 1.0f,     -0.99f,    3.0f,   -3.0f, 1e-6f,
                                      -1e-6f, 0.1f,  -0.1f,    0.75f,     -0.25f, 0.0f};
    // Each value is the input times 32768, limited to the 16-bit range and cut towards zero. 1.0
    // would be 32768 and is held at 32767; 0.1 gives 3276.8 and so 3276, and -0.1 gives -3276, not
    // -3277.
    const int16_t expected[] = {32767,  -32768, 32767,  0, 16384, -16384, 0,     -32768, 8192,  32767,
                                -32440, 32767,  -32768, 0, 0,     3276,   -3276, 24576,  -8192, 0};
    const ALuint source = MakeUnpannedSource(MakeBufferFloat(input, AL_FORMAT_MONO_FLOAT32, 48000));
    alSourcePlay(source);
    const std::vector<int16_t> out = Pump16(static_cast<int32_t>(input.size()));
    for (size_t f = 0; f < input.size(); ++f) {
        EXPECT_EQ(out[f * 2], expected[f]) << "frame " << f;
        EXPECT_EQ(out[f * 2 + 1], expected[f]) << "frame " << f;
    }
}

TEST_F(AluMixTest, ATinyLoopAtHighPitchWrapsInsideItsData) {
    const ALuint source = MakeUnpannedSource(MakeBuffer16({4096, -8192, 12288}, AL_FORMAT_MONO16, 48000));
    alSourcei(source, AL_LOOPING, 1);
    // Each output frame moves on 100 whole frames, more than 33 times around the loop, so taking
    // the length off once would not bring the position back inside.
    alSourcef(source, AL_PITCH, 100.0f);
    alSourcePlay(source);
    for (int update = 0; update < 3; ++update) {
        // The step has no fraction, so nothing is blended and only the three samples over 32768
        // may appear. Another value would mean a read outside the data.
        for (float sample : PumpFloat(512))
            ASSERT_TRUE(sample == 0.125f || sample == -0.25f || sample == 0.375f) << sample;
        EXPECT_LT(SourceInt(source, AL_SAMPLE_OFFSET), 3);
        EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    }
}

TEST_F(AluMixTest, AtTheOutputRateEveryFrameIsReadWholeAndLoopsWrap) {
    const ALuint source = MakeUnpannedSource(MakeBuffer16({100, -200, 300}, AL_FORMAT_MONO16, 48000));
    alSourcei(source, AL_LOOPING, 1);
    alSourcePlay(source);
    const std::vector<float> out = PumpFloat(7);
    const int16_t expected[] = {100, -200, 300, 100, -200, 300, 100};
    for (size_t f = 0; f < 7; ++f)
        EXPECT_EQ(out[f * 2], expected[f] / 32768.0f) << "frame " << f;
    // Seven frames through a loop of three leave the source at 7 mod 3 = 1.
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 1);
}

/// What a looping mono source gives in updates of `updates` frames each, frame by frame: linear
/// interpolation in 14-bit fixed point, the frame after the last one being the first, except at the
/// very first frame of an update, which holds on the last frame.
std::vector<float> LoopedReference(const std::vector<int16_t>& samples, uint32_t step,
                                   const std::vector<int32_t>& updates) {
    std::vector<float> out;
    const auto frames = static_cast<uint32_t>(samples.size());
    // Both live outside the loop over updates, since the position carries over from one update to
    // the next.
    uint32_t index = 0, fraction = 0;
    for (int32_t update : updates) {
        for (int32_t k = 0; k < update; ++k) {
            // With 1001 frames, index 1000 blends with frame 0, but at the start of an update it
            // blends with itself.
            const uint32_t next = index + 1 < frames ? index + 1 : (k == 0 ? index : 0);
            const float t = static_cast<float>(fraction) / 16384.0f;
            out.push_back((1.0f - t) * (samples[index] / 32768.0f) + t * (samples[next] / 32768.0f));
            // The bits above the lowest 14 are whole frames. At pitch 1.9 the step is 31129, which
            // moves one frame and leaves a fraction of 14745.
            fraction += step;
            index = (index + (fraction >> 14)) % frames;
            fraction &= 16383u;
        }
    }
    return out;
}

TEST_F(AluMixTest, LongLoopsMatchThePlainInterpolationAtEveryPitch) {
    std::vector<int16_t> samples(1001);
    // A fixed seed gives the same noise on every run. The unsigned product wraps without harm, and
    // the upper 16 bits fill the whole sample range.
    uint32_t seed = 7;
    for (int16_t& sample : samples) {
        seed = seed * 1103515245u + 12345u;
        sample = static_cast<int16_t>(seed >> 16);
    }
    // Uneven lengths make updates begin at varied places in the loop, and the 2715 frames together
    // pass its end at each of the three pitches.
    const std::vector<int32_t> updates = {777, 5, 1600, 333};
    for (const float pitch : {1.0f, 0.73f, 1.9f}) {
        SCOPED_TRACE(pitch);
        const ALuint source = MakeUnpannedSource(MakeBuffer16(samples, AL_FORMAT_MONO16, 48000));
        alSourcei(source, AL_LOOPING, 1);
        alSourcef(source, AL_PITCH, pitch);
        alSourcePlay(source);
        // The step is cut to a whole number, 11960 for pitch 0.73; rounding it otherwise would let
        // the reference drift away from the mixer.
        const std::vector<float> expected =
            LoopedReference(samples, static_cast<uint32_t>(pitch * 16384.0f), updates);
        size_t frame = 0;
        for (int32_t update : updates) {
            const std::vector<float> out = PumpFloat(update);
            for (int32_t f = 0; f < update; ++f, ++frame) {
                // Compares floats exactly, so even a reordering of the arithmetic in
                // LoopedReference or in the mixer can fail here.
                ASSERT_EQ(out[static_cast<size_t>(f) * 2], expected[frame]) << "frame " << frame;
                ASSERT_EQ(out[static_cast<size_t>(f) * 2 + 1], expected[frame]) << "frame " << frame;
            }
        }
        // A source left playing would be added to the output of the next pitch.
        alSourceStop(source);
    }
}

TEST_F(AluMixTest, ASourceOutsideTheListenerMaskAdvancesSilentlyToItsEnd) {
    const ALuint source =
        MakeUnpannedSource(MakeBuffer16(std::vector<int16_t>(3000, 9000), AL_FORMAT_MONO16, 48000));
    alSourcePlay(source);
    WZOpenAL_SetSourceMask(source, 2);
    for (float sample : PumpFloat(1600))
        ASSERT_EQ(sample, 0.0f);
    // The silent source still uses up its 3000 frames: 1600 go in this update, and the next one
    // runs past the remaining 1400 and stops it.
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 1600);
    PumpFloat(1600);
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_STOPPED);
}

TEST_F(AluMixTest, AFormatWithoutReaderIsReportedAndStillAdvances) {
    // Buffer data is kept alive by the caller, and the fixture's helpers only store 16-bit and
    // float samples.
    static const double samples[4] = {0.5, 0.5, 0.5, 0.5};
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO_DOUBLE_EXT, samples, sizeof samples, 48000);
    const ALuint source = MakeUnpannedSource(buffer);
    alSourcePlay(source);
    // Capturing starts after the upload and the play call, so the message must come from the
    // mixing. It appears once, although two frames are mixed.
    testing::internal::CaptureStdout();
    const std::vector<float> out = PumpFloat(2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "no mixing function for 1 source channels 8 source bytes\n");
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 2);
}

} // namespace
} // namespace vornak::test
