/*
 * Exercises the layer's buffer objects: filling them, queueing them on sources, deleting them
 * while in use, and who frees their samples. Tests create names through the fixture's helpers,
 * pump the mixer by a number of frames, and then read source state and the error code. A buffer
 * belongs to one queue at a time, and a queue call that fails changes nothing. The last test works
 * on a context of its own and so saves and restores the current one.
 */
#include "engine/core/memory/memory_manager.h"
#include "tests/engine/audio/mixer/audio_layer_fixture.h"

namespace vornak::test {
namespace {

using AlBufferTest = AudioLayerTest;

TEST_F(AlBufferTest, DataIsCheckedForSizeAndFormat) {
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    static const uint8_t bytes[1004] = {};
    struct Case {
        ALenum format;
        ALsizei size;
        ALenum error;
    };
    // Sizes must be non-zero whole frames. 1001 is no multiple of the four-byte stereo frame,
    // while 1004 makes 251 frames. 1000 bytes would divide evenly into quad frames, so that row
    // fails on its format; the double format fails on size, as 1000 / 16 is not whole.
    const Case cases[] = {
        {AL_FORMAT_STEREO16, 1001, AL_INVALID_VALUE}, {AL_FORMAT_QUAD16, 1000, AL_INVALID_ENUM},
        {AL_FORMAT_MONO8, 0, AL_INVALID_VALUE},       {AL_FORMAT_STEREO_DOUBLE_EXT, 1000, AL_INVALID_VALUE},
        {AL_FORMAT_STEREO16, 1004, AL_NO_ERROR},
    };
    for (const Case& c : cases) {
        alBufferData(buffer, c.format, bytes, c.size, 44100);
        EXPECT_EQ(alGetError(), c.error)
            << "format 0x" << std::hex << c.format << std::dec << " size " << c.size;
    }
    ALint value = 0;
    const std::pair<ALenum, ALint> expected[] = {
        {AL_FREQUENCY, 44100}, {AL_BITS, 16}, {AL_CHANNELS, 2}, {AL_SIZE, 1004}};
    for (const auto& [param, want] : expected) {
        alGetBufferi(buffer, param, &value);
        EXPECT_EQ(value, want);
    }
    alGetBufferi(0, AL_SIZE, &value);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    alGetBufferi(buffer, AL_SIZE, nullptr);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_TRUE(alIsBuffer(buffer));
    EXPECT_FALSE(alIsBuffer(0));
}

TEST_F(AlBufferTest, DeletingABufferDetachesItFromEverySourceThatHoldsIt) {
    const ALuint playing = MakeBuffer16(std::vector<int16_t>(4800, 1000), AL_FORMAT_MONO16, 48000);
    const ALuint queued[2] = {MakeBuffer16(std::vector<int16_t>(480, 1), AL_FORMAT_MONO16, 48000),
                              MakeBuffer16(std::vector<int16_t>(480, 1), AL_FORMAT_MONO16, 48000)};
    const ALuint direct = MakeUnpannedSource(playing);
    const ALuint queue = MakeSource();
    alSourceQueueBuffers(queue, 2, queued);
    alSourcePlay(direct);
    alSourcePlay(queue);
    // Standard OpenAL refuses to delete a buffer that is in use. Here the delete goes ahead and
    // every source holding the buffer has to let go of it, even in the middle of playing.
    alDeleteBuffers(1, &playing);
    alDeleteBuffers(1, &queued[0]);
    EXPECT_EQ(SourceInt(direct, AL_BUFFER), 0);
    EXPECT_EQ(SourceInt(queue, AL_BUFFERS_QUEUED), 1);
    // The surviving buffer stays queued but does not take over as current, so its non-zero samples
    // are not heard in the pump below either.
    EXPECT_EQ(SourceInt(queue, AL_BUFFER), 0) << "the deleted head was current";
    for (float sample : PumpFloat(256))
        ASSERT_EQ(sample, 0.0f) << "nothing reads the freed samples";
    EXPECT_FALSE(alIsBuffer(playing));
}

TEST_F(AlBufferTest, ABufferJoinsOneQueueOnly) {
    const ALuint buffer = MakeBuffer16({1, 2}, AL_FORMAT_MONO16, 48000);
    const ALuint a = MakeSource();
    const ALuint b = MakeSource();
    alSourceQueueBuffers(a, 1, &buffer);
    alSourceQueueBuffers(b, 1, &buffer);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_EQ(SourceInt(b, AL_BUFFERS_QUEUED), 0);
    const ALuint twice[2] = {MakeBuffer16({1, 2}, AL_FORMAT_MONO16, 48000), 0};
    // A name repeated within a single call breaks the one-queue rule too, and the whole call is
    // refused: not even the first copy is queued.
    const ALuint repeated[2] = {twice[0], twice[0]};
    alSourceQueueBuffers(b, 2, repeated);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_EQ(SourceInt(b, AL_BUFFERS_QUEUED), 0);
    alSourceQueueBuffers(b, 2, twice);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "name 0 is skipped";
    EXPECT_EQ(SourceInt(b, AL_BUFFERS_QUEUED), 1);
}

TEST_F(AlBufferTest, QueuesCountProcessedBuffersAndRunDryIntoStopped) {
    ALuint names[3];
    for (ALuint& name : names)
        name = MakeBuffer16(std::vector<int16_t>(1600, 2000), AL_FORMAT_MONO16, 48000);
    const ALuint source = MakeSource();
    alSourcei(source, AL_UNPANNED_WZ, 1);
    alSourceQueueBuffers(source, 3, names);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 1) << "the queue head became current";
    alSourcePlay(source);
    // Buffer and mixer both run at 48000 Hz, so pumping 1600 frames uses up exactly one queued
    // buffer.
    PumpFloat(1600);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_PROCESSED), 1);
    ALuint removed[2] = {};
    // Unqueueing is all or nothing: asking for two when one is processed removes none, and the
    // queue still counts three.
    alSourceUnqueueBuffers(source, 2, removed);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE) << "only one is processed";
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 3);
    alSourceUnqueueBuffers(source, 1, removed);
    EXPECT_EQ(removed[0], names[0]);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_PROCESSED), 0);
    PumpFloat(1600);
    PumpFloat(1600);
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_STOPPED);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 0) << "a queue that ran dry leaves no current buffer";
}

TEST_F(AlBufferTest, StopMarksEveryQueuedBufferProcessed) {
    ALuint names[2] = {MakeBuffer16(std::vector<int16_t>(1600, 1), AL_FORMAT_MONO16, 48000),
                       MakeBuffer16(std::vector<int16_t>(1600, 1), AL_FORMAT_MONO16, 48000)};
    const ALuint source = MakeSource();
    alSourceQueueBuffers(source, 2, names);
    alSourcePlay(source);
    // No frame has been mixed since the play, so the count of two comes from the stop alone. This
    // is what lets a caller stop a source and take its whole queue back at once.
    alSourceStop(source);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_PROCESSED), 2);
    ALuint removed[2] = {};
    alSourceUnqueueBuffers(source, 2, removed);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 0);
}

TEST(AlContextLifetime, DestroyingTheContextFreesTheSamplesItsBuffersOwn) {
    ALCcontext* previous = alcGetCurrentContext();
    ALCcontext* context = alcCreateContext(nullptr, nullptr);
    alcMakeContextCurrent(context);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    void* samples = MemoryManager_Alloc(1000, __FILE__, __LINE__, true);
    alBufferData(buffer, AL_FORMAT_MONO16, samples, 1000, 8000);
    // From here the buffer owns the samples, so the test must not free them itself.
    WZOpenAL_SetBufferOwnsData(buffer);
    // Counted after the allocation, so the drop of one after the destroy is this sample block.
    const int64_t blocks = MemoryManager_BlockCount();
    alcDestroyContext(context);
    EXPECT_EQ(MemoryManager_BlockCount(), blocks - 1);
    // Destroying the current context also leaves none current, so the earlier one is made current
    // again for whatever runs next.
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    alcMakeContextCurrent(previous);
}

} // namespace
} // namespace vornak::test
