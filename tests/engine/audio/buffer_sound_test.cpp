/*
 * Builds sounds from game buffers and checks what the audio layer then holds: bytes, format, rate
 * and length, along with slot numbering, use counts and refusals. Each test fills a game buffer
 * with counting bytes, creates a sound over a range of it, and reads the layer's own data back
 * under the context lock. A live sound counts as a use of its game buffer, which ties the lifetime
 * of the two together.
 */
#include <cstring>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/audio/buffer_sound.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/al_objects.h"
#include "engine/audio/mixer/al_state.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/core/report/runtime_error.h"
#include "engine/io/buffers/buffer_operations.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/audio/audio_engine_fixture.h"

namespace vornak::test {
namespace {

class BufferSoundTest : public AudioEngineTest {
  protected:
    void TearDown() override {
        // Sounds go before the game buffers, because each sound holds a use on the buffer it was
        // made from.
        Audio_Sounds().Clear();
        Buffer_FreeAll();
        AudioEngineTest::TearDown();
    }
    /// A game buffer of `size` used bytes counting up from 0.
    static int32_t CountingBuffer(int32_t size) {
        std::vector<uint8_t> bytes(static_cast<size_t>(size));
        // The byte counter wraps at 256, so offset 999 holds 999 - 3 * 256 = 231.
        std::iota(bytes.begin(), bytes.end(), uint8_t{0});
        return Buffer_CreateFromData(std::move(bytes));
    }
    /// The bytes and format the layer plays for a sound.
    static std::vector<uint8_t> LayerBytes(int32_t soundId, ALenum* format = nullptr,
                                           int32_t* rate = nullptr) {
        // The lock is held until the returned vector has been filled, so the mixer's buffer cannot
        // change during the copy. The id must belong to an existing sound; if the layer has no
        // buffer for it, the result is empty and the outputs stay untouched.
        const ALContextLock lock;
        const ALBuffer* buffer =
            lock.Context()->FindBuffer(static_cast<ALuint>(Audio_GetSound(soundId)->alBuffer));
        if (buffer == nullptr) return {};
        if (format != nullptr) *format = buffer->format;
        if (rate != nullptr) *rate = buffer->frequency;
        return {buffer->data, buffer->data + buffer->size};
    }
    static std::string Printed(const std::function<void()>& action) {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(BufferSoundTest, ALengthOfZeroTakesTheRestOfTheUsedBytes) {
    const int32_t buffer = CountingBuffer(1000);
    // Offset 100 of 1000 used bytes leaves 900; at one byte per frame and 10000 Hz that lasts 0.09
    // s.
    const int32_t sound = Audio_CreateBufferSound(buffer, kAudioFormatU8, 10000, 100, 0, kAudioMono);
    ASSERT_EQ(sound, kBufferSoundBase);
    const std::vector<uint8_t> bytes = LayerBytes(sound);
    ASSERT_EQ(bytes.size(), 900u);
    EXPECT_EQ(bytes.front(), 100);
    EXPECT_EQ(bytes.back(), static_cast<uint8_t>(999));
    EXPECT_FLOAT_EQ(Audio_GetSoundLength(sound), 0.09f);
}

TEST_F(BufferSoundTest, RatesAreClampedAndFormatsFollowTheChannels) {
    struct Case {
        int32_t format, rate, channels;
        ALenum layerFormat;
        int32_t layerRate;
        float seconds; // of the 1000 bytes
    };
    // Rates are held between 1000 and 48000 Hz, and the length follows the clamped rate. In the
    // second row 96000 becomes 48000 and 1000 bytes make 250 four-byte frames, hence 250 / 48000
    // s. A 3D sound is stored as mono: 500 two-byte frames at 1000 Hz last 0.5 s.
    const Case cases[] = {{kAudioFormatU8, 500, kAudioMono, AL_FORMAT_MONO8, 1000, 1.0f},
                          {kAudioFormatS16, 96000, kAudioStereo, AL_FORMAT_STEREO16, 48000, 250.0f / 48000},
                          {kAudioFormatS16, 1000, kAudio3d, AL_FORMAT_MONO16, 1000, 0.5f},
                          {kAudioFormatU8, 2000, kAudioStereo, AL_FORMAT_STEREO8, 2000, 0.25f}};
    const int32_t buffer = CountingBuffer(1000);
    for (const Case& c : cases) {
        const int32_t sound = Audio_CreateBufferSound(buffer, c.format, c.rate, 0, 1000, c.channels);
        ALenum format = 0;
        int32_t rate = 0;
        LayerBytes(sound, &format, &rate);
        EXPECT_EQ(format, c.layerFormat) << c.channels;
        EXPECT_EQ(rate, c.layerRate) << c.rate;
        EXPECT_FLOAT_EQ(Audio_GetSoundLength(sound), c.seconds) << c.channels;
        EXPECT_EQ(Audio_GetSound(sound)->channels, c.channels == kAudioStereo ? 2 : 1);
    }
}

TEST_F(BufferSoundTest, SeventeenSoundsFillTwoBlocksOfSixteenSlots) {
    const int32_t buffer = CountingBuffer(100);
    // Ids are the base plus the slot index. The seventeenth sound finds the first sixteen slots
    // taken and adds another block, giving 32 slots.
    for (int32_t i = 0; i < 17; ++i)
        EXPECT_EQ(Audio_CreateBufferSound(buffer, kAudioFormatU8, 8000, 0, 0, kAudioMono),
                  kBufferSoundBase + i);
    EXPECT_EQ(Audio_Sounds().bufferSounds.size(), 32u);
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 17);
    // Freeing answers 1 for a live sound and 0 for a slot that is already empty, so a repeated
    // free is harmless. The next sound takes slot 3 although slots 17 to 31 are empty too.
    EXPECT_EQ(Audio_FreeBufferSound(kBufferSoundBase + 3), 1);
    EXPECT_EQ(Audio_FreeBufferSound(kBufferSoundBase + 3), 0);
    EXPECT_EQ(Audio_CreateBufferSound(buffer, kAudioFormatU8, 8000, 0, 0, kAudioMono), kBufferSoundBase + 3)
        << "the first empty slot is reused";
}

TEST_F(BufferSoundTest, TheSoundKeepsItsBytesWhateverTheGameBufferDoesAfterwards) {
    const int32_t buffer = CountingBuffer(64);
    const int32_t sound = Audio_CreateBufferSound(buffer, kAudioFormatU8, 8000, 0, 0, kAudioMono);
    IBuffer& game = *Buffer_Get(buffer);
    // Overwriting and then growing the game buffer would expose a sound that still pointed into
    // it: byte 10 would read 0xEE, or come from storage that had moved.
    std::memset(game.Data(), 0xEE, 64);
    game.Resize(1 << 16);
    const std::vector<uint8_t> bytes = LayerBytes(sound);
    ASSERT_EQ(bytes.size(), 64u);
    EXPECT_EQ(bytes[10], 10);
}

TEST_F(BufferSoundTest, AGameBufferInUseByASoundCannotBeDeleted) {
    const int32_t buffer = CountingBuffer(64);
    const int32_t sound = Audio_CreateBufferSound(buffer, kAudioFormatU8, 8000, 0, 0, kAudioMono);
    const SoftErrorScope soft;
    // Cleared first so that a set flag can only come from the refused delete below.
    Code_ClearErrorFlag();
    BufferOp_Delete(buffer);
    EXPECT_NE(Buffer_Get(buffer), nullptr);
    EXPECT_TRUE(Code_ErrorFlag());
    // Freeing the sound gives up its use of the buffer, after which the same delete goes through.
    Audio_FreeBufferSound(sound);
    BufferOp_Delete(buffer);
    EXPECT_EQ(Buffer_Get(buffer), nullptr);
}

TEST_F(BufferSoundTest, BadRequestsAreRefusedWithTheirMessages) {
    const int32_t buffer = CountingBuffer(1000);
    // The expected message names buffer 1, so this has to be the second buffer created in an
    // emptied table.
    const int32_t empty = Buffer_Create(16, 0, 1);
    struct Case {
        int32_t buffer, offset, length;
        const char* printed;
    };
    // Offset 900 plus length 101 passes the 1000 used bytes by one. In the last row the sum is
    // 2147484000, above the int32_t maximum of 2147483647; a 32-bit addition would wrap negative
    // and slip past a plain comparison.
    const Case cases[] = {
        {99, 0, 0, "audio_create_buffer_sound: Invalid buffer id: 99\n"},
        {empty, 0, 0, "audio_create_buffer_sound: not queueing data, buffer 1 is empty\n"},
        {buffer, 900, 101,
         "audio_create_buffer_sound: not enough data in buffer to create sound with offset 900 length 101"},
        {buffer, 0, -5,
         "audio_create_buffer_sound: not enough data in buffer to create sound with offset 0 length -5"},
        {buffer, 2147483000, 1000,
         "audio_create_buffer_sound: not enough data in buffer to create sound with offset 2147483000 length "
         "1000"},
    };
    for (const Case& c : cases) {
        int32_t id = 0;
        EXPECT_EQ(Printed([&] {
                      id = Audio_CreateBufferSound(c.buffer, kAudioFormatU8, 8000, c.offset, c.length, 0);
                  }),
                  c.printed);
        EXPECT_EQ(id, -1) << c.printed;
    }
    // Unknown formats and channel layouts raise the error flag, where the cases above print a
    // message; both kinds return -1.
    const SoftErrorScope soft;
    for (const int32_t format : {2, 8}) {
        Code_ClearErrorFlag();
        EXPECT_EQ(Audio_CreateBufferSound(buffer, format, 8000, 0, 0, kAudioMono), -1);
        EXPECT_TRUE(Code_ErrorFlag()) << format;
    }
    Code_ClearErrorFlag();
    EXPECT_EQ(Audio_CreateBufferSound(buffer, kAudioFormatU8, 8000, 0, 0, 3), -1);
    EXPECT_TRUE(Code_ErrorFlag());
    // A refused request must not leave a use behind, or the game buffer could no longer be
    // deleted.
    EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 0);
}

} // namespace
} // namespace vornak::test
