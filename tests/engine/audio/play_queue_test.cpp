/*
 * Queues small game buffers on a play queue, plays or frees the queue, and checks the playback
 * event raised for each buffer. Mixing consumes the buffers, the audio tick notices it, and
 * processing the asynchronous queue delivers the events to the fake that records them. A buffer
 * counts as in use from queuing until it has been reported, so the tests also check that the count
 * falls back to 0.
 */
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/buffer_sound.h"
#include "engine/audio/play_queue.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/io/buffers/buffer_table.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tests/engine/net/async_events_fake.h"

namespace vornak::test {
namespace {

using Pairs = std::map<std::string, std::string>;

// Creates one queue per test, of unsigned 8-bit mono at 8000 Hz; being the first, it gets the id
// 200000 that the expected events name.
class PlayQueueTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        testing::internal::CaptureStdout();
        m_queue = Audio_CreatePlayQueue(kAudioFormatU8, 8000, kAudioMono);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "create queue 200000\n");
    }
    void TearDown() override {
        // The sounds made from the buffers go first, then the buffers themselves, and the engine
        // last.
        Audio_Sounds().Clear();
        Buffer_FreeAll();
        AudioEngineTest::TearDown();
    }
    /// Queues `count` game buffers of 80 bytes (10 ms each); answers their ids.
    std::vector<int32_t> QueueBuffers(int count) {
        std::vector<int32_t> buffers;
        for (int i = 0; i < count; ++i) {
            buffers.push_back(Buffer_CreateFromData(std::vector<uint8_t>(80, 200)));
            // Keeps the answer for the last buffer queued; the earlier ones are overwritten.
            m_voice = Audio_QueueSound(m_queue, buffers.back(), 0, 0);
        }
        return buffers;
    }
    static Pairs Playback(int32_t buffer, int shutdown) {
        // Event maps carry their numbers as text, so ids and the shutdown flag are converted
        // before comparing.
        return {{"buffer_id", std::to_string(buffer)},
                {"queue_id", "200000"},
                {"queue_shutdown", std::to_string(shutdown)}};
    }
    /// The maps of the events raised so far, all of them playback events.
    std::vector<Pairs> RaisedPlaybacks() {
        // Events wait in the asynchronous queue until it is processed. The fake keeps what it has
        // seen, so a second call would answer the earlier maps again.
        Async_ProcessQueue();
        std::vector<Pairs> maps;
        for (const SeenEvent& event : m_events.seen) {
            EXPECT_EQ(event.subtype, ev_audio_playback);
            maps.push_back(event.map);
        }
        return maps;
    }

    AsyncEventsFake m_events;
    int32_t m_queue = -1;
    int32_t m_voice = -1;
};

TEST_F(PlayQueueTest, EachPlayedBufferIsReportedAndReleased) {
    const std::vector<int32_t> buffers = QueueBuffers(3);
    ASSERT_GT(m_voice, kVoiceBase);
    // Three buffers take the sound slots 0 to 2, so the last slot must be filled.
    EXPECT_EQ(Audio_Sounds().bufferSounds[2] != nullptr, true);
    EXPECT_GT(Audio_PlaySound(m_queue, 10, 0), kVoiceBase);
    EXPECT_EQ(Audio_PlaySound(m_queue, 10, 0), -1) << "the queue is playing";
    // 4800 frames are 0.1 s at 48000 Hz, longer than the 30 ms queued, so a single tick finds all
    // three buffers played.
    Pump(48000 / 10);
    Audio_Tick();
    EXPECT_EQ(RaisedPlaybacks(),
              (std::vector{Playback(buffers[0], 0), Playback(buffers[1], 0), Playback(buffers[2], 0)}));
    for (const int32_t buffer : buffers)
        EXPECT_EQ(Buffer_Get(buffer)->InUseCount(), 0) << buffer;
    // Reporting a buffer also drops the sound that was made for it, leaving its slot empty.
    for (const auto& sound : Audio_Sounds().bufferSounds)
        EXPECT_EQ(sound, nullptr);
}

TEST_F(PlayQueueTest, FreeingAQueueReportsTheBuffersStillQueuedAsShutDown) {
    const std::vector<int32_t> buffers = QueueBuffers(2);
    // Nothing has been played, so both buffers come back with the shutdown flag set, in the order
    // they were queued.
    EXPECT_EQ(Audio_FreePlayQueue(m_queue), 1);
    EXPECT_EQ(RaisedPlaybacks(), (std::vector{Playback(buffers[0], 1), Playback(buffers[1], 1)}));
    EXPECT_EQ(Audio_GetSound(m_queue), nullptr);
    // The id is no longer valid after the first call, so freeing it again answers 0.
    EXPECT_EQ(Audio_FreePlayQueue(m_queue), 0);
    EXPECT_EQ(Buffer_Get(buffers[1])->InUseCount(), 0);
}

TEST_F(PlayQueueTest, QueueingNeedsAQueueAndABufferSound) {
    const int32_t buffer = Buffer_CreateFromData(std::vector<uint8_t>(8, 1));
    testing::internal::CaptureStdout();
    EXPECT_EQ(Audio_QueueSound(kQueueBase + 5, buffer, 0, 0), -1);
    // The buffer has id 0, so the next id names none. No sound can be made from it, and the queue
    // then refuses the resulting id of -1, which is why this one call prints two lines.
    EXPECT_EQ(Audio_QueueSound(m_queue, buffer + 1, 0, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "audio_queue_buffer_sound : Invalid queue id: 200005\n"
              "audio_create_buffer_sound: Invalid buffer id: 1\n"
              "audio_queue_buffer_sound : Invalid buffer sound id: -1\n");
    EXPECT_EQ(Audio_GetTrackPos(m_queue), 0.0) << "no voice yet";
}

} // namespace
} // namespace vornak::test
