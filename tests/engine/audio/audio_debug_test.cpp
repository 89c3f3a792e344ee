/*
 * Draws the audio debug displays into a recording drawer and checks the texts and rectangles they
 * emit. The drawer's callbacks append to one process-wide list, and the helpers read that list
 * back by vertical position. Since calls pile up there, a test that draws twice has to clear the
 * list in between. The drawer's line height of 14 fixes where rows fall, so the expected positions
 * are plain numbers.
 */
#include <string>
#include <vector>

#include "engine/audio/audio_debug.h"
#include "engine/audio/mixer/al.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_voice.h"
#include "engine/audio/sync_group.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

/// One call the displays made on the drawer.
struct DrawCall {
    bool text;
    float x, y;
    uint32_t colour;
    std::string what;
    float width;
};

// The drawer's lambdas capture nothing and reach the list through this function. The list outlives
// a test, so SetUp has to empty it.
std::vector<DrawCall>& Calls() {
    static std::vector<DrawCall> calls;
    return calls;
}

/// A drawer whose characters are all 7 pixels wide and whose lines are 14 high.
AudioDebugDrawer RecordingDrawer() {
    AudioDebugDrawer drawer;
    drawer.print = [](float x, float y, uint32_t, uint32_t colour, const char* text) {
        Calls().push_back({true, x, y, colour, text, 0});
    };
    drawer.drawRect = [](float x, float y, float width, float, uint32_t colour) {
        Calls().push_back({false, x, y, colour, "", width});
    };
    // The width depends on the character count alone: the padded "none      " has 10 characters
    // and measures 70 pixels.
    drawer.textWidth = [](const char* text) { return 7.0f * static_cast<float>(std::string(text).size()); };
    drawer.lineHeight = 14.0f;
    return drawer;
}

class AudioDebugTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        Calls().clear();
        // One second of sound at 48 kHz, so a voice is still playing after the 1600 frames that
        // the tests pump.
        LoadSounds({{"snd_loop", wave::MonoWave16(48000, 1000, 48000)}});
    }
    /// The texts drawn on the line at `y`, left to right.
    static std::vector<std::string> TextsAt(float y) {
        std::vector<std::string> texts;
        // Texts come back in the order they were drawn. Comparing floats with == works because the
        // rows lie on whole numbers, which a float holds exactly.
        for (const DrawCall& call : Calls())
            if (call.text && call.y == y) texts.push_back(call.what);
        return texts;
    }
    static std::vector<DrawCall> RectsAt(float y) {
        std::vector<DrawCall> rects;
        for (const DrawCall& call : Calls())
            if (!call.text && call.y == y) rects.push_back(call);
        return rects;
    }
};

// Two lines below the title: 100 + 2 * 14.
constexpr float kFirstRow = 128.0f;

TEST_F(AudioDebugTest, OnlyPlayedSourcesTakeRowsWithTheirGain) {
    const int32_t voice = Audio_PlaySound(0, 10, 1);
    Audio_SoundGain(voice, 0.5f, 0);
    Pump(1600);
    Audio_DrawDebug(RecordingDrawer());
    EXPECT_EQ(TextsAt(100.0f), std::vector<std::string>{"Audio Debug!"});
    EXPECT_EQ(TextsAt(114.0f), std::vector<std::string>{"Active Sources"});
    const std::vector<std::string> row = TextsAt(kFirstRow);
    // A fatal check, because the lines below index into the row and would read past the end of a
    // shorter one.
    ASSERT_EQ(row.size(), 7u) << "one row: the 127 sources never played take none";
    EXPECT_EQ(row[0], std::to_string(Audio_Voices().sources[0]));
    EXPECT_NE(row[1], "-1") << "the voice's buffer";
    // The gain of 0.5 set above is shown as 0.5 * 65536 = 32768.
    EXPECT_EQ(row[4], "32768");
    EXPECT_NE(row[5], "none      ");
    EXPECT_TRUE(TextsAt(kFirstRow + 14.0f).empty());
}

TEST_F(AudioDebugTest, ASourceWhoseVoiceEndedShowsNoBuffer) {
    const int32_t voice = Audio_PlaySound(0, 10, 1);
    Pump(1600);
    // Clearing the flag by hand leaves the mixer source alone. The source still takes a row, but
    // the columns that come from its voice fall back to "-1" and "none".
    Audio_Voices().voices[0]->active = false;
    Audio_DrawDebug(RecordingDrawer());
    const std::vector<std::string> row = TextsAt(kFirstRow);
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[1], "-1");
    EXPECT_EQ(row[5], "none      ");
    // The flag is set back so that the voice is stopped in the state in which it was playing.
    Audio_Voices().voices[0]->active = true;
    Audio_StopSound(voice);
}

TEST_F(AudioDebugTest, QueuedBuffersAreBoxes105PixelsApartWithTheMarkerInTheCurrentOne) {
    ALuint source = 0, buffers[3] = {};
    alGenSources(1, &source);
    alGenBuffers(3, buffers);
    // 2000 bytes are 1000 frames of 16-bit mono, the length of each of the three buffers.
    const std::string samples(2 * 1000, '\0');
    for (ALuint buffer : buffers)
        alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size()), 48000);
    alSourceQueueBuffers(source, 3, buffers);
    alSourcePlay(source);
    // After 1500 frames the first buffer is used up and playback stands 500 frames into the
    // second, so the marker belongs in the second box.
    Pump(1500);
    Audio_DrawDebug(RecordingDrawer());
    // The marker is drawn straight after the box it lies in, so the order is box, box, marker,
    // box: index 2 is the marker and index 3 the third box.
    const std::vector<DrawCall> rects = RectsAt(kFirstRow);
    ASSERT_EQ(rects.size(), 4u) << "three boxes and one marker";
    const float first = rects[0].x;
    EXPECT_FLOAT_EQ(rects[1].x, first + 105.0f);
    EXPECT_FLOAT_EQ(rects[1].width, 100.0f);
    EXPECT_FLOAT_EQ(rects[2].width, 1.0f) << "the marker is drawn in the second, current, box";
    EXPECT_GT(rects[2].x, rects[1].x);
    EXPECT_LT(rects[2].x, rects[1].x + 100.0f);
    EXPECT_FLOAT_EQ(rects[3].x, first + 210.0f);
    alSourceStop(source);
    alDeleteSources(1, &source);
}

TEST_F(AudioDebugTest, TheSyncGroupDisplayNamesItsGroupOrOnlyCountsThem) {
    OggAudio().SetPassesDrivenByCaller(true);
    // This test has not created a group yet, so index 3 has nothing to describe and the display
    // draws just the count.
    Audio_SetSyncGroupDebug(3);
    Audio_DebugList(RecordingDrawer());
    EXPECT_EQ(TextsAt(100.0f),
              std::vector<std::string>{"Audio Sync Count " + std::to_string(OggAudio().SyncGroupsUsed())});
    // Both drawings put their heading at y = 100, so the first one must go before the second is
    // compared.
    Calls().clear();
    const int32_t group = Audio_CreateSyncGroup(true);
    Audio_SetSyncGroupDebug(group);
    Audio_DebugList(RecordingDrawer());
    EXPECT_EQ(TextsAt(100.0f),
              std::vector<std::string>{"Audio Sync Count " + std::to_string(OggAudio().SyncGroupsUsed()) +
                                       " Debug " + std::to_string(group) + ", 0 channels, 0 fails"});
    EXPECT_EQ(TextsAt(128.0f), std::vector<std::string>{"0 buffers queued"});
    Calls().clear();
    // With -1 the display is off: not even the count is drawn.
    Audio_SetSyncGroupDebug(-1);
    Audio_DebugList(RecordingDrawer());
    EXPECT_TRUE(Calls().empty());
    OggAudio().SetPassesDrivenByCaller(false);
}

} // namespace
} // namespace vornak::test
