/*
 * Runs the recording calls against an offline capture device with two named inputs and checks
 * their return codes, printed messages and the event that carries the samples. SetUp installs a
 * maker that hands the device to the audio layer and keeps a borrowed pointer to it, through which
 * a test feeds samples. Audio_Tick gathers what was fed, and Async_ProcessQueue delivers the
 * resulting event to the fake. Devices have to be counted before a recorder can start.
 */
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_recorder.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer/wzopenal.h"
#include "engine/io/buffers/buffer_table.h"
#include "platform/audio/offline/offline_audio.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tests/engine/net/async_events_fake.h"

namespace vornak::test {
namespace {

/// Recording on scripted capture devices; the device the layer opened last is fed by the test.
class AudioRecorderTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        WZOpenAL_SetCaptureMaker([this] {
            auto capture = std::make_unique<OfflineAudioCapture>(std::vector<std::string>{"Mic A", "Mic B"});
            m_capture = capture.get();
            return capture;
        });
    }
    void TearDown() override {
        AudioEngineTest::TearDown();
        // The maker set in SetUp captures this fixture, so it must be replaced before the fixture
        // dies, or a later open would write through a dangling pointer.
        WZOpenAL_SetCaptureMaker([] { return PlatformAudioCapture_Make(AudioBackend::Sdl2); });
    }
    static std::string Printed(int32_t (*call)(int32_t), int32_t argument, int32_t expected) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(call(argument), expected) << argument;
        return testing::internal::GetCapturedStdout();
    }

    OfflineAudioCapture* m_capture = nullptr;
    AsyncEventsFake m_events;
};

TEST_F(AudioRecorderTest, DevicesAreKnownOnlyAfterTheyAreCounted) {
    EXPECT_EQ(Printed(Audio_StartRecording, 0, -1), "audio_start_recording: device 0 not available\n");
    EXPECT_EQ(Printed(Audio_StartRecording, 1, -1), "audio_start_recording: device 1 out of range\n");
    EXPECT_EQ(Audio_GetRecorderCount(), 2);
    // The result is a recorder slot, not the device number: device 1 gets slot 0, and slot numbers
    // are what Audio_StopRecording takes.
    EXPECT_EQ(Audio_StartRecording(1), 0) << "the first recorder, whatever the device";
    EXPECT_EQ(Printed(Audio_StartRecording, 1, -1), "audio_start_recording: device 1 already recording\n");
    EXPECT_EQ(Printed(Audio_StartRecording, 3, -1), "audio_start_recording: device 3 out of range\n");
    EXPECT_EQ(Printed(Audio_GetRecorderInfo, 2, -1),
              "audio_get_recorder_info: device 2 no longer attached\n");
    EXPECT_EQ(Printed(Audio_GetRecorderInfo, -1, -1), "audio_get_recorder_info: device -1 not available\n");
    EXPECT_EQ(AsyncEventsFake::MapPairs(Audio_GetRecorderInfo(1)),
              (std::map<std::string, std::string>{{"channels", "0"},
                                                  {"data_format", "4"},
                                                  {"index", "1"},
                                                  {"name", "Mic B"},
                                                  {"sample_rate", "16000"}}));
}

TEST_F(AudioRecorderTest, StoppingNeedsARecordingRecorder) {
    // The space before the colon belongs to the printed text, unlike in the start messages, and is
    // compared exactly.
    EXPECT_EQ(Printed(Audio_StopRecording, 0, -1),
              "audio_stop_recording : recorder 0 is not currently recording\n");
    Audio_GetRecorderCount();
    const int32_t recorder = Audio_StartRecording(0);
    EXPECT_EQ(Audio_StopRecording(recorder), 0);
    EXPECT_EQ(Printed(Audio_StopRecording, recorder, -1),
              "audio_stop_recording : recorder 0 is not currently recording\n");
    EXPECT_EQ(Audio_StartRecording(0), recorder) << "a stopped recorder's slot is reused";
}

TEST_F(AudioRecorderTest, MoreThanATenthOfASecondBecomesOneRecordingEvent) {
    Audio_GetRecorderCount();
    ASSERT_EQ(Audio_StartRecording(0), 0);
    // At 16000 Hz, 1600 samples are exactly a tenth of a second, and the limit must be exceeded,
    // not just reached. The values run from -3000 to 8193, so a lost, swapped or sign-damaged
    // sample shows up.
    std::vector<int16_t> fed(1600);
    for (size_t i = 0; i < fed.size(); ++i)
        fed[i] = static_cast<int16_t>(i * 7 - 3000);
    ASSERT_TRUE(m_capture->Feed(fed));
    Audio_Tick();
    Async_ProcessQueue();
    EXPECT_TRUE(m_events.seen.empty()) << "1600 samples wait for more";

    ASSERT_TRUE(m_capture->Feed({42}));
    fed.push_back(42);
    std::vector<int16_t> received;
    // The samples are copied inside the callback because the buffer is gone once the event has
    // been handled. UsedSize counts bytes, so 3202 bytes give 1601 samples, the 1600 held back
    // earlier plus the late one.
    m_events.onEvent = [&](const SeenEvent& event) {
        const IBuffer* buffer = Buffer_Get(std::stoi(event.map.at("buffer_id")));
        ASSERT_NE(buffer, nullptr);
        received.resize(static_cast<size_t>(buffer->UsedSize()) / 2);
        std::memcpy(received.data(), buffer->Data(), received.size() * 2);
    };
    Audio_Tick();
    Async_ProcessQueue();
    ASSERT_EQ(m_events.seen.size(), 1u);
    EXPECT_EQ(m_events.seen[0].subtype, ev_audio_recording);
    EXPECT_EQ(m_events.seen[0].map.at("data_len"), "3202");
    EXPECT_EQ(m_events.seen[0].map.at("channel_index"), "0");
    EXPECT_EQ(received, fed);
    EXPECT_EQ(Buffer_CountLive(), 0) << "the buffer lives only through its event";
}

} // namespace
} // namespace vornak::test
