/*
 * Decodes whole Ogg streams held in memory into mixer buffers and checks the buffer's properties,
 * its samples and the exact text printed. The streams are tones, some of them cut short or
 * rewritten to claim a false length, which lead the decoder into its short-decode and refusal
 * paths. A refused stream gives buffer 0 and a message, while a short one gives a buffer of what
 * was decoded. The last test goes through the engine's sound loading instead of calling the
 * decoder directly.
 */
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/decompress_ogg.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tests/engine/audio/mixer/audio_layer_fixture.h"
#include "tests/engine/audio/ogg/ogg_image.h"

namespace vornak::test {
namespace {

using DecompressOggTest = AudioLayerTest;

// The sound points into the string's own bytes, so the string must outlive it and stay unchanged.
// Callers therefore keep the stream in a named variable until decoding is done.
CSound InMemory(const std::string& ogg) {
    CSound sound;
    sound.oggData = reinterpret_cast<const uint8_t*>(ogg.data());
    sound.oggSize = static_cast<uint32_t>(ogg.size());
    return sound;
}

ALint BufferInt(ALuint buffer, ALenum param) {
    // Starts at -1, which no expected size, rate or channel count equals, so a query that writes
    // nothing shows up as a failure.
    ALint value = -1;
    alGetBufferi(buffer, param, &value);
    return value;
}

TEST_F(DecompressOggTest, WholeStreamsBecomeSixteenBitBuffersOfTheirLengthRateAndChannels) {
    struct Case {
        int32_t channels, rate, frames;
    };
    for (const Case& c : {Case{1, 22050, 11025}, Case{2, 44100, 4410}, Case{1, 48000, 24000}}) {
        const std::string ogg = OggTone(c.channels, c.rate, c.frames, 441);
        testing::internal::CaptureStdout();
        const ALuint buffer = DecompressOgg(InMemory(ogg), "snd_tone");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Decoding ogg snd_tone ...\n");
        ASSERT_NE(buffer, 0u) << c.channels << " channels at " << c.rate;
        WZOpenAL_SetBufferOwnsData(buffer);
        EXPECT_EQ(BufferInt(buffer, AL_FREQUENCY), c.rate);
        EXPECT_EQ(BufferInt(buffer, AL_CHANNELS), c.channels);
        EXPECT_EQ(BufferInt(buffer, AL_BITS), 16);
        // Two bytes per sample and channel: 4410 stereo frames give 4410 * 2 * 2 = 17640 bytes.
        EXPECT_EQ(BufferInt(buffer, AL_SIZE), c.frames * c.channels * 2);
    }
}

TEST_F(DecompressOggTest, DecodedSamplesFollowTheTone) {
    const std::string ogg = OggTone(1, 48000, 4800, 480);
    testing::internal::CaptureStdout();
    const ALuint buffer = DecompressOgg(InMemory(ogg), "snd_tone");
    testing::internal::GetCapturedStdout();
    ASSERT_NE(buffer, 0u);
    WZOpenAL_SetBufferOwnsData(buffer);
    // Mixed unpanned at the buffer's own rate, the output frames are the decoded samples.
    const ALuint source = MakeUnpannedSource(buffer);
    alSourcePlay(source);
    const std::vector<float> out = PumpFloat(4800);
    double error = 0.0;
    // The output is interleaved stereo, so the left sample of frame f is at index 2 * f. The 3000
    // frames from the middle are compared, leaving out the start and the end of the tone.
    for (int32_t f = 1000; f < 4000; ++f)
        error += std::fabs(out[static_cast<size_t>(f) * 2] - 0.5 * std::sin(6.2831853 * 480.0 * f / 48000.0));
    EXPECT_LT(error / 3000.0, 0.02) << "mean distance from the tone";
}

TEST_F(DecompressOggTest, AStreamCutShortDecodesItsWholePagesOnly) {
    // Cut mid-page, the stream's length is that of its last whole page, and that much decodes.
    const std::string cut = OggTone(1, 22050, 220500, 220, 60);
    testing::internal::CaptureStdout();
    const ALuint buffer = DecompressOgg(InMemory(cut), "snd_cut");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Decoding ogg snd_cut ...\n");
    ASSERT_NE(buffer, 0u);
    WZOpenAL_SetBufferOwnsData(buffer);
    EXPECT_GT(BufferInt(buffer, AL_SIZE), 0);
    // 220500 * 2 is the size of the uncut stream, mono at two bytes a sample.
    EXPECT_LT(BufferInt(buffer, AL_SIZE), 220500 * 2);
}

/// The stream with its last page's granule position raised by `extra` frames and the page's
/// checksum made again: a well-formed stream that claims more samples than it holds.
std::string ClaimingMore(std::string ogg, int64_t extra) {
    // `at` runs from page to page and `last` trails it, so that `last` is the start of the final
    // page when the loop ends.
    size_t at = 0, last = 0;
    while (at + 27 <= ogg.size()) {
        last = at;
        const auto segments = static_cast<uint8_t>(ogg[at + 26]);
        // A page is a 27-byte header, a table with one byte per segment and then the body, whose
        // length is the sum of the table's entries. With the table 255, 10 the page takes 27 + 2 +
        // 265 = 294 bytes.
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i)
            size += static_cast<uint8_t>(ogg[at + 27 + i]);
        at += size;
    }
    // The walk must land exactly on the end, or the stream does not consist of whole pages. These
    // checks are EXPECT and not ASSERT because a fatal assertion needs a function that returns
    // void.
    EXPECT_EQ(at, ogg.size());
    EXPECT_EQ(ogg.compare(last, 4, "OggS"), 0);
    EXPECT_TRUE(ogg[last + 5] & 4) << "the end-of-stream page";
    int64_t granule = 0;
    // The 64-bit field need not be aligned within the string, so it is copied out and back instead
    // of being accessed in place.
    std::memcpy(&granule, &ogg[last + 6], 8);
    granule += extra;
    std::memcpy(&ogg[last + 6], &granule, 8);
    // The checksum covers its own four bytes as zeros, so they are cleared before the sum is made.
    std::memset(&ogg[last + 22], 0, 4);
    uint32_t crc = 0;
    // The sum runs over the final page alone, highest bit first and starting from 0. Other pages
    // are unchanged and keep their checksums.
    for (size_t i = last; i < ogg.size(); ++i) {
        crc ^= static_cast<uint32_t>(static_cast<uint8_t>(ogg[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    std::memcpy(&ogg[last + 22], &crc, 4);
    return ogg;
}

TEST_F(DecompressOggTest, AShortDecodeSaysSoAndKeepsWhatDecoded) {
    // 1000 frames more are claimed than held; the decoder gives the samples it holds, its last
    // block untrimmed.
    const std::string ogg = ClaimingMore(OggTone(1, 22050, 220500, 220), 1000);
    testing::internal::CaptureStdout();
    const ALuint buffer = DecompressOgg(InMemory(ogg), "snd_long");
    const std::string said = testing::internal::GetCapturedStdout();
    ASSERT_NE(buffer, 0u);
    WZOpenAL_SetBufferOwnsData(buffer);
    const ALint size = BufferInt(buffer, AL_SIZE);
    // The stream holds 220500 frames and claims 221500, which is 443000 bytes. The decoded size
    // lies between the two because the last block is not trimmed, so the message is built from the
    // size found.
    EXPECT_GE(size, 220500 * 2);
    EXPECT_LT(size, 221500 * 2);
    EXPECT_EQ(said, "Decoding ogg snd_long ...\nOgg unexpected decompressed size: " + std::to_string(size) +
                        " (expected: 443000)\n");
}

TEST_F(DecompressOggTest, ALengthWithNoBufferSizeIsRefusedWithItsLowBits) {
    struct Case {
        const char* what;
        int32_t channels, rate, frames, hertz;
        int64_t claimedFrames;
        int32_t printedBytes;
    };
    // The printed number is the low 32 bits of the byte count, read as signed. 1100220500 mono
    // frames are 2200441000 bytes, and minus 2^32 that is -2094526296. For the stereo case, (2^62
    // + 1000) * 4 is 2^64 + 4000, which leaves 4000: a plausible size that must still be refused.
    const Case cases[] = {
        {"ending before it begins", 1, 22050, 220500, 220, -5000, 0},
        {"past 2 GB", 1, 22050, 220500, 220, 1100220500, -2094526296},
        {"wrapping to 4000 bytes when multiplied", 2, 22050, 110250, 441, (int64_t{1} << 62) + 1000, 4000},
    };
    for (const Case& c : cases) {
        // The argument is a difference: adding claimedFrames - frames to a final position of
        // `frames` makes the stream claim exactly claimedFrames.
        const std::string ogg =
            ClaimingMore(OggTone(c.channels, c.rate, c.frames, c.hertz), c.claimedFrames - c.frames);
        testing::internal::CaptureStdout();
        const ALuint buffer = DecompressOgg(InMemory(ogg), "snd_claim");
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_EQ(buffer, 0u) << c.what;
        EXPECT_EQ(said, "Decoding ogg snd_claim ...\nERROR: failed to allocate buffer of " +
                            std::to_string(c.printedBytes) + " bytes for sound snd_claim\n")
            << c.what;
    }
}

TEST_F(DecompressOggTest, EmptyAndUnreadableStreamsGiveNoBuffer) {
    // A well-formed stream without samples opens, and is then refused for its size of 0 bytes.
    const std::string empty = OggTone(1, 44100, 0, 440);
    testing::internal::CaptureStdout();
    EXPECT_EQ(DecompressOgg(InMemory(empty), "snd_empty"), 0u);
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "Decoding ogg snd_empty ...\nERROR: failed to allocate buffer of 0 bytes for sound snd_empty\n");

    const std::string garbage(4096, 'x');
    testing::internal::CaptureStdout();
    EXPECT_EQ(DecompressOgg(InMemory(garbage), "snd_bad"), 0u);
    const std::string said = testing::internal::GetCapturedStdout();
    // The error number between the two fragments is left open; just the text around it is fixed.
    EXPECT_THAT(said, ::testing::HasSubstr("Error -"));
    EXPECT_THAT(said, ::testing::HasSubstr(" opening ogg stream for snd_bad\n"));

    // A sound that was given no bytes also answers 0.
    EXPECT_EQ(DecompressOgg(CSound{}, "snd_none"), 0u);
}

using OggSoundTest = AudioEngineTest;

TEST_F(OggSoundTest, ADecodeAtLoadSoundIsPreparedIntoItsOwnBufferAndPlays) {
    // The two storage kinds part ways here: 103 is decoded while loading, 102 stays compressed.
    LoadSounds(
        {{"snd_chime", OggTone(2, 44100, 22050, 660), 103}, {"snd_stream", OggTone(1, 44100, 100, 1), 102}});
    const CSound& chime = *Audio_GetSound(0);
    // The buffer exists before anything has been played, so the decoding happened during the load.
    ASSERT_GT(chime.alBuffer, 0);
    const int32_t voice = Audio_PlaySound(0, 1, 0);
    EXPECT_TRUE(Audio_IsPlaying(voice));
    const CSound& stream = *Audio_GetSound(1);
    EXPECT_LE(stream.alBuffer, 0) << "compressed sounds are decoded while they play";
    EXPECT_NE(stream.oggData, nullptr);
}

} // namespace
} // namespace vornak::test
