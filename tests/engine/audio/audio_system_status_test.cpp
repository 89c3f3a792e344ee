/*
 * Checks that posting the audio status queues one system event saying "available", even while the
 * noAudio setting is on.
 */
#include <map>
#include <string>

#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_system.h"
#include "tests/engine/net/async_events_fake.h"

namespace vornak::test {
namespace {

TEST(AudioSystemStatusTest, AvailabilityIsASystemEventEvenWithAudioSwitchedOff) {
    AsyncEventsFake events;
    Audio_Settings().noAudio = true;
    Audio_PostSystemStatus();
    // The setting outlives this test, so it is put back before an assertion can leave the function
    // early.
    Audio_Settings().noAudio = false;
    Async_ProcessQueue();
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].subtype, ev_system_event);
    EXPECT_EQ(events.seen[0].map, (std::map<std::string, std::string>{{"event_type", "audio_system_status"},
                                                                      {"status", "available"}}));
}

} // namespace
} // namespace vornak::test
