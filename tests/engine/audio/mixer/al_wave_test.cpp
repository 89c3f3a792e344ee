/*
 * Feeds WAVE images built in memory to the layer's loader and checks which ones become buffers.
 * Plain 8-bit and 16-bit PCM in mono or stereo is accepted and keeps its rate, channels and size;
 * other formats and damaged images give the name 0.
 */
#include <string>

#include "tests/engine/audio/mixer/audio_layer_fixture.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

using AlWaveTest = AudioLayerTest;

ALuint Load(const std::string& image) {
    return WZOpenAL_CreateBufferFromWave(image.data(), static_cast<int32_t>(image.size()));
}

TEST_F(AlWaveTest, EightAndSixteenBitPcmBecomeBuffersOverTheImage) {
    struct Case {
        uint32_t channels, bits;
        ALint alBits;
    };
    // Eight bytes are whole frames in all four layouts, whose frames take 1, 2, 2 and 4 bytes, so
    // the size reads 8 each time.
    const std::string samples(8, '\x10');
    for (const Case& c : {Case{1, 8, 8}, Case{2, 8, 8}, Case{1, 16, 16}, Case{2, 16, 16}}) {
        // The three-byte LIST chunk needs a pad byte, so the loader must skip both an unknown
        // chunk and its padding to find the data.
        const std::string image = wave::Wave(wave::Format(1, c.channels, 22050, c.bits) +
                                             wave::Chunk("LIST", "odd") + wave::Chunk("data", samples));
        const ALuint buffer = Load(image);
        ASSERT_NE(buffer, 0u) << c.channels << " channels " << c.bits << " bits";
        ALint value = 0;
        alGetBufferi(buffer, AL_CHANNELS, &value);
        EXPECT_EQ(value, static_cast<ALint>(c.channels));
        alGetBufferi(buffer, AL_BITS, &value);
        EXPECT_EQ(value, c.alBits);
        alGetBufferi(buffer, AL_FREQUENCY, &value);
        EXPECT_EQ(value, 22050);
        alGetBufferi(buffer, AL_SIZE, &value);
        EXPECT_EQ(value, 8);
    }
}

TEST_F(AlWaveTest, OtherImagesGiveNoBuffer) {
    // Twelve bytes hold whole frames in each format tried below, so those rows fail because of the
    // format and not the size.
    const std::string data = wave::Chunk("data", std::string(12, '\0'));
    const std::string good = wave::Wave(wave::Format(1, 1, 44100, 16) + data);
    const std::pair<const char*, std::string> cases[] = {
        {"24-bit", wave::Wave(wave::Format(1, 1, 44100, 24) + data)},
        {"float", wave::Wave(wave::Format(3, 1, 44100, 32) + data)},
        {"extensible", wave::Wave(wave::Format(0xFFFE, 2, 44100, 16) + data)},
        {"data before fmt", wave::Wave(data + wave::Format(1, 1, 44100, 16))},
        {"three channels", wave::Wave(wave::Format(1, 3, 44100, 16) + data)},
        {"odd chunk without its pad byte",
         wave::Wave(wave::Format(1, 1, 44100, 16) + wave::Chunk("LIST", "odd", false) + data)},
        {"truncated", good.substr(0, good.size() - 1)},
        {"cut in the header", good.substr(0, 10)},
        {"not RIFF", "RIFX" + good.substr(4)},
        {"no data chunk", wave::Wave(wave::Format(1, 1, 44100, 16))},
    };
    for (const auto& [name, image] : cases)
        EXPECT_EQ(Load(image), 0u) << name;
    // The unaltered image loads, so the refusals come from the changes made to it. They also leave
    // no error code; the returned 0 is the only sign.
    EXPECT_NE(Load(good), 0u);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

} // namespace
} // namespace vornak::test
