/*
 * Covers source objects: parameter ranges, integer and float queries, the play, pause and stop
 * states, playback offsets, and the reuse of deleted names. A typical test makes a source over a
 * constant buffer, changes it, pumps the mixer by some frames and compares the state and the error
 * code. Several results depend on order, since a gain shows only once it has been mixed and an
 * offset set before playing waits for the next play. The layer differs from standard OpenAL in
 * places, and these tests pin that behaviour down.
 */
#include <cmath>
#include <limits>

#include "tests/engine/audio/mixer/audio_layer_fixture.h"

namespace vornak::test {
namespace {

using AlSourceTest = AudioLayerTest;

struct FloatCase {
    ALenum param;
    float value;
    ALenum error;
    float readBack; ///< what alGetSourcef answers afterwards (unchecked when the call fails)
};

TEST_F(AlSourceTest, FloatParametersCheckTheirRangesAndStoreWhatTheyAccept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A pitch of 0 is accepted but raised to 0.001, whereas negative values are refused. NaN
    // compares false with everything, so a range check has to be written to reject it rather than
    // to look for values outside the limits.
    const FloatCase cases[] = {
        {AL_PITCH, 0.0f, AL_NO_ERROR, 0.001f},
        {AL_PITCH, 2.5f, AL_NO_ERROR, 2.5f},
        {AL_PITCH, -1.0f, AL_INVALID_VALUE, 0},
        {AL_GAIN, -0.1f, AL_INVALID_VALUE, 0},
        {AL_MIN_GAIN, 0.25f, AL_NO_ERROR, 0.25f},
        {AL_MAX_GAIN, 1.5f, AL_INVALID_VALUE, 0},
        {AL_CONE_OUTER_GAIN, nan, AL_INVALID_VALUE, 0},
        {AL_CONE_INNER_ANGLE, 360.0f, AL_NO_ERROR, 360.0f},
        {AL_CONE_OUTER_ANGLE, 361.0f, AL_INVALID_VALUE, 0},
        {AL_REFERENCE_DISTANCE, 3.0f, AL_NO_ERROR, 3.0f},
        {AL_ROLLOFF_FACTOR, -2.0f, AL_INVALID_VALUE, 0},
        {AL_MAX_DISTANCE, 500.0f, AL_NO_ERROR, 500.0f},
        {AL_DOPPLER_FACTOR_WZ, 0.5f, AL_NO_ERROR, 0.5f},
        {AL_DOPPLER_FACTOR_WZ, 1.5f, AL_INVALID_VALUE, 0},
        {AL_SAMPLE_OFFSET, -1.0f, AL_INVALID_VALUE, 0},
        {0x1234, 1.0f, AL_INVALID_ENUM, 0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "param 0x" << std::hex << c.param << " value " << c.value);
        // A new source for each row keeps a value accepted earlier from showing up in a later
        // read.
        const ALuint source = MakeSource();
        alSourcef(source, c.param, c.value);
        EXPECT_EQ(alGetError(), c.error);
        if (c.error != AL_NO_ERROR) continue;
        float read = -1.0f;
        alGetSourcef(source, c.param, &read);
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        EXPECT_FLOAT_EQ(read, c.readBack);
    }
}

TEST_F(AlSourceTest, GainReadsBackTheLastAppliedGainUntilTheMixerUsesTheNewOne) {
    const ALuint source =
        MakeUnpannedSource(MakeBuffer16(std::vector<int16_t>(48000, 100), AL_FORMAT_MONO16, 48000));
    alSourcePlay(source);
    // This first pump applies the default gain of 1.0, and that is what the getter answers until
    // another pump takes up 0.5. A caller cannot confirm a gain by reading it straight back.
    PumpFloat(64);
    alSourcef(source, AL_GAIN, 0.5f);
    float gain = 0.0f;
    alGetSourcef(source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 1.0f);
    PumpFloat(64);
    alGetSourcef(source, AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);
}

TEST_F(AlSourceTest, IntegerQueriesAnswerFlagsAndTruncatedFloats) {
    // This buffer is made only to use up a name, so that the one under test has a name different
    // from the flag value 1.
    MakeBuffer16({1, 2}, AL_FORMAT_MONO16, 22050);
    const ALuint buffer = MakeBuffer16({1, 2, 3, 4}, AL_FORMAT_MONO16, 22050);
    const ALuint source = MakeSource();
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 0);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_REFERENCE_DISTANCE, 2.9f);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 1) << "a flag, not the buffer's name " << buffer;
    EXPECT_EQ(SourceInt(source, AL_REFERENCE_DISTANCE), 2);
    // The distance was never set, and its integer query answers the largest ALint.
    EXPECT_EQ(SourceInt(source, AL_MAX_DISTANCE), std::numeric_limits<ALint>::max());
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_INITIAL);
    // Attaching a buffer leaves the type undetermined, where standard OpenAL would report a static
    // source.
    EXPECT_EQ(SourceInt(source, AL_SOURCE_TYPE), AL_UNDETERMINED);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    // Pitch has no integer query, although the reference distance above is answered by truncating
    // 2.9 to 2.
    SourceInt(source, AL_PITCH);
    EXPECT_EQ(alGetError(), AL_INVALID_ENUM);
}

TEST_F(AlSourceTest, GettersAndStateCallsReportBadNamesAndMissingOutputs) {
    const ALuint source = MakeSource();
    alGetSourcef(source, AL_GAIN, nullptr);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    float value = 0.0f;
    alGetSourcef(source + 100, AL_GAIN, &value);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    alSourcePlay(source + 100);
    EXPECT_EQ(alGetError(), AL_INVALID_NAME);
    // Unlike the getter and the play call, this setter reports nothing for an unknown name, so the
    // error code after a set does not show whether the source exists.
    alSourcef(source + 100, AL_GAIN, 0.5f);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "setters ignore unknown sources silently";
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "alGetError clears the code";
}

TEST_F(AlSourceTest, PlayPausePlayContinuesWhilePlayPlayRestarts) {
    const ALuint source =
        MakeUnpannedSource(MakeBuffer16(std::vector<int16_t>(48000, 100), AL_FORMAT_MONO16, 48000));
    alSourcePlay(source);
    PumpFloat(1000);
    alSourcePause(source);
    PumpFloat(1000);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 1000) << "a paused source neither mixes nor advances";
    alSourcePlay(source);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 1000);
    PumpFloat(500);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 1500);
    // Playing a source that is already playing starts it over from 0; only a paused one continues
    // where it was, as at offset 1000 above.
    alSourcePlay(source);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 0);
}

TEST_F(AlSourceTest, BufferCanOnlyBeSetOnAnInitialOrStoppedSource) {
    const ALuint buffer = MakeBuffer16(std::vector<int16_t>(100, 1), AL_FORMAT_MONO16, 48000);
    const ALuint source = MakeUnpannedSource(buffer);
    alSourcePlay(source);
    // Even detaching with 0 is refused while the source plays, and the old buffer stays attached.
    // The source has to be stopped first.
    alSourcei(source, AL_BUFFER, 0);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 1);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(SourceInt(source, AL_BUFFER), 0);
}

TEST_F(AlSourceTest, ARegeneratedSourceKeepsItsNameAndParametersButStartsAfresh) {
    const ALuint buffer = MakeBuffer16(std::vector<int16_t>(100, 1), AL_FORMAT_MONO16, 48000);
    const ALuint first = MakeSource();
    const ALuint second = MakeSource();
    alSourcef(first, AL_PITCH, 1.75f);
    alSourceQueueBuffers(first, 1, &buffer);
    alSourcePlay(first);
    alDeleteSources(1, &first);
    // The deleted name is handed out again with its old pitch, so code that generates a source
    // must set each parameter it relies on. Only the playback state, the buffer and the queue
    // start fresh.
    EXPECT_EQ(MakeSource(), first);
    float pitch = 0.0f;
    alGetSourcef(first, AL_PITCH, &pitch);
    EXPECT_FLOAT_EQ(pitch, 1.75f);
    EXPECT_EQ(SourceInt(first, AL_SOURCE_STATE), AL_INITIAL);
    EXPECT_EQ(SourceInt(first, AL_BUFFER), 0);
    EXPECT_EQ(SourceInt(first, AL_BUFFERS_QUEUED), 0);
    // A buffer may sit in one queue only, so its acceptance here proves that deleting the first
    // source released it.
    alSourceQueueBuffers(second, 1, &buffer);
    EXPECT_EQ(alGetError(), AL_NO_ERROR) << "the deleted source let its queued buffer go";
    EXPECT_EQ(MakeSource(), second + 1);
}

TEST_F(AlSourceTest, DistanceModelsAreCheckedForTheContextButStoredUncheckedForASource) {
    alDistanceModel(0xD00F);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    alDistanceModel(AL_EXPONENT_DISTANCE);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    const ALuint source = MakeSource();
    // The context refused this same value above, but a source stores it as given, so the caller
    // has to check the model itself.
    alSourcei(source, AL_DISTANCE_MODEL_WZ, 0xD00F);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    EXPECT_EQ(SourceInt(source, AL_DISTANCE_MODEL_WZ), 0xD00F);
}

TEST_F(AlSourceTest, OffsetsReadZeroUnlessPlayingAndSecondsFollowTheBufferRate) {
    const ALuint source =
        MakeUnpannedSource(MakeBuffer16(std::vector<int16_t>(48000, 1), AL_FORMAT_MONO16, 24000));
    alSourcef(source, AL_SEC_OFFSET, 0.5f);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 0) << "not playing";
    alSourcePlay(source);
    alSourcef(source, AL_SEC_OFFSET, 0.5f);
    // Seconds convert at the buffer's own rate of 24000 Hz, not the mixer's: 0.5 * 24000 = 12000.
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 12000);
    float seconds = 0.0f;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    EXPECT_FLOAT_EQ(seconds, 0.5f);
    // The byte offset reads 0 even though the source stands at sample 12000.
    EXPECT_EQ(SourceInt(source, AL_BYTE_OFFSET), 0);
}

TEST_F(AlSourceTest, AnOffsetSetBeforePlayIsWherePlayStarts) {
    struct Case {
        const char* name;
        bool stopFirst;
        bool integer;
        ALenum param;
        float value;
        ALint started;
    };
    // The offset is kept until the next play, whether the source is new or stopped. One second
    // becomes sample 24000 at this buffer's rate, and a byte offset is accepted without an error
    // but has no effect.
    for (const Case& c : {Case{"seconds on a new source", false, false, AL_SEC_OFFSET, 0.5f, 12000},
                          Case{"samples on a stopped source", true, false, AL_SAMPLE_OFFSET, 300, 300},
                          Case{"integer samples", false, true, AL_SAMPLE_OFFSET, 700, 700},
                          Case{"integer seconds", true, true, AL_SEC_OFFSET, 1, 24000},
                          Case{"bytes change nothing", false, true, AL_BYTE_OFFSET, 50, 0}}) {
        SCOPED_TRACE(c.name);
        const ALuint source =
            MakeUnpannedSource(MakeBuffer16(std::vector<int16_t>(48000, 1), AL_FORMAT_MONO16, 24000));
        // Playing and stopping moves the source out of its initial state, so both states that can
        // hold a waiting offset are covered.
        if (c.stopFirst) {
            alSourcePlay(source);
            alSourceStop(source);
        }
        if (c.integer) {
            alSourcei(source, c.param, static_cast<ALint>(c.value));
        } else {
            alSourcef(source, c.param, c.value);
        }
        EXPECT_EQ(alGetError(), AL_NO_ERROR);
        alSourcePlay(source);
        EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), c.started);
        // The play above used up the waiting offset, so a further play after a stop begins at 0.
        alSourceStop(source);
        alSourcePlay(source);
        EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 0) << "used once: the next play rewinds";
    }
}

TEST_F(AlSourceTest, ANegativeIntegerOffsetIsRefused) {
    const ALuint source =
        MakeUnpannedSource(MakeBuffer16(std::vector<int16_t>(48000, 1), AL_FORMAT_MONO16, 24000));
    alSourcePlay(source);
    alSourcei(source, AL_SAMPLE_OFFSET, 100);
    // The refused value leaves the position at 100 instead of rewinding or clamping it to 0.
    alSourcei(source, AL_SAMPLE_OFFSET, -1);
    EXPECT_EQ(alGetError(), AL_INVALID_VALUE);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 100);
}

TEST_F(AlSourceTest, WithoutACurrentContextCallsDoNothing) {
    ALCcontext* context = alcGetCurrentContext();
    alcMakeContextCurrent(nullptr);
    // The arbitrary starting value shows that the call writes no name at all. The error query is
    // silent too, so a caller gets no sign that the context is missing.
    ALuint name = 77;
    alGenSources(1, &name);
    alSourcePlay(1);
    EXPECT_EQ(name, 77u);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    alcMakeContextCurrent(context);
}

} // namespace
} // namespace vornak::test
