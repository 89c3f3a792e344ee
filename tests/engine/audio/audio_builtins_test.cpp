/*
 * Calls the audio builtins through the function table, as a game would, and checks their
 * registration, results and effects on the sound system. The fixture registers the rows in an
 * emptied table and loads one short sound, which has index 0. Calls that play or create something
 * return an id, and later calls take that id to pause, tune or free it. Most tests check how a
 * call answers for ids that do not exist, for missing arguments or with audio switched off.
 */
#include <array>
#include <cmath>

#include "engine/audio/audio_builtins.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/debug_overlay_flags.h"
#include "engine/ds/ds_map.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tests/engine/core/builtin_caller.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

class AudioBuiltinsTest : public AudioEngineTest {
  protected:
    void SetUp() override {
        AudioEngineTest::SetUp();
        // The table is emptied before registering, so the audio rows start at index 0, which the
        // order test relies on.
        Function_FreeTable();
        Audio_RegisterFunctions();
        // 4800 samples at 48000 a second make a sound of 0.1 seconds.
        LoadSounds({{"snd_loop", wave::MonoWave16(4800, 1000, 48000)}});
    }
    void TearDown() override {
        // The settings outlive a test. The flag is cleared here so that it is restored even when
        // the test that sets it stops early.
        Audio_Settings().noAudio = false;
        Function_FreeTable();
        AudioEngineTest::TearDown();
    }
    /// The number under `key` in the map of `index`; NaN when either is missing.
    static double MapNumber(const Value& index, const char* key) {
        // A missing map or key gives NaN, which equals nothing, so an equality check on it cannot
        // pass by accident.
        const CDS_Map* map = DS_GetMap(static_cast<int32_t>(index.real()));
        const Value name(key);
        const DsMapEntry* entry = map != nullptr ? map->FindEntry(name.raw()) : nullptr;
        return entry != nullptr ? RValue_GetReal(&entry->value) : std::nan("");
    }
    static int32_t CountOf(const char* name) {
        // The count starts at -2, which no row expects, so a lookup that writes nothing is
        // noticed.
        int32_t index = -1, count = -2;
        EXPECT_TRUE(Function_Find(name, &index)) << name;
        Function_GetByIndex(index, nullptr, nullptr, &count);
        return count;
    }
};

TEST_F(AudioBuiltinsTest, RowsKeepTheirOrderAndCounts) {
    struct Row {
        const char* name;
        int32_t count;
    };
    // A selection of rows in table order, each with its registered argument count. Rows not listed
    // may stand between two neighbours, since only the relative order is compared. A new row
    // belongs here at the place where it is registered.
    constexpr std::array kRows = {Row{"MCI_command", 1},
                                  Row{"audio_listener_position", 3},
                                  Row{"audio_listener_orientation", 6},
                                  Row{"audio_play_sound", 3},
                                  Row{"audio_play_sound_on", 4},
                                  Row{"audio_play_sound_at", 9},
                                  Row{"audio_music_gain", 2},
                                  Row{"audio_sound_gain", 3},
                                  Row{"audio_sound_pitch", 2},
                                  Row{"audio_stop_all", 0},
                                  Row{"audio_sound_length", 1},
                                  Row{"audio_emitter_get_gain", 1},
                                  Row{"audio_get_master_gain", 1},
                                  Row{"audio_sound_get_gain", 1},
                                  Row{"audio_sound_get_pitch", 1},
                                  Row{"audio_get_name", 1},
                                  Row{"audio_sound_set_track_position", 2},
                                  Row{"audio_sound_get_track_position", 1},
                                  Row{"audio_group_load", 1},
                                  Row{"audio_group_stop_all", 1},
                                  Row{"audio_group_set_gain", 3},
                                  Row{"audio_create_buffer_sound", 6},
                                  Row{"audio_free_buffer_sound", 1},
                                  Row{"audio_create_play_queue", 3},
                                  Row{"audio_free_play_queue", 0},
                                  Row{"audio_queue_sound", 4},
                                  Row{"audio_start_recording", 1},
                                  Row{"audio_stop_recording", 1},
                                  Row{"audio_get_recorder_count", 0},
                                  Row{"audio_get_recorder_info", 1},
                                  Row{"audio_sound_get_listener_mask", 1},
                                  Row{"audio_get_listener_count", 0},
                                  Row{"audio_create_sync_group", 1},
                                  Row{"audio_destroy_sync_group", 1},
                                  Row{"audio_play_in_sync_group", 4},
                                  Row{"audio_start_sync_group", 1},
                                  Row{"audio_pause_sync_group", 1},
                                  Row{"audio_resume_sync_group", 1},
                                  Row{"audio_stop_sync_group", 1},
                                  Row{"audio_sync_group_get_track_pos", 1},
                                  Row{"audio_sync_group_debug", 1},
                                  Row{"audio_sync_group_is_playing", 1},
                                  Row{"audio_create_stream", 1},
                                  Row{"audio_destroy_stream", 1},
                                  Row{"audio_debug", 1}};
    int32_t previous = -1;
    for (const Row& row : kRows) {
        int32_t index = -1;
        ASSERT_TRUE(Function_Find(row.name, &index)) << row.name;
        // The index must rise strictly from row to row. The start value of -1 lets the first row
        // be 0.
        EXPECT_GT(index, previous) << row.name << " is out of order";
        EXPECT_EQ(CountOf(row.name), row.count) << row.name;
        previous = index;
    }
    int32_t first = -1, last = -1;
    ASSERT_TRUE(Function_Find("MCI_command", &first));
    ASSERT_TRUE(Function_Find("audio_debug", &last));
    EXPECT_EQ(first, 0);
    // The first row is 0 and the last 95, so the table holds 96 audio rows. Adding or removing one
    // changes this number.
    EXPECT_EQ(last, 95);
}

TEST_F(AudioBuiltinsTest, SyncGroupRowsForwardToTheSoundSystem) {
    // The argument says whether the group loops, and 2 counts as true just as 1 would.
    const Value group = CallBuiltin("audio_create_sync_group", {2});
    // An assertion, because the next line follows the pointer looked up with this id.
    ASSERT_GE(group.real(), 0.0);
    EXPECT_TRUE(OggAudio().SyncGroup(group.int32())->IsLooping());
    EXPECT_FALSE(OggAudio().SyncGroup(CallBuiltin("audio_create_sync_group", {0}).int32())->IsLooping());
    testing::internal::CaptureStdout();
    // The fixture's sound is uncompressed, which a sync group refuses with a message and -1. The
    // group therefore has nothing to play in the check that follows.
    EXPECT_EQ(CallBuiltin("audio_play_in_sync_group", {group, 0}).real(), -1.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Error: cannot play uncompressed sounds in a sync group\n");
    EXPECT_EQ(CallBuiltin("audio_sync_group_is_playing", {group}).real(), 0.0);
    // An id with no group gives -1 and no failure.
    EXPECT_EQ(CallBuiltin("audio_sync_group_get_track_pos", {99}).real(), -1.0);
    const Value stopped = CallBuiltin("audio_stop_sync_group", {group});
    EXPECT_EQ(stopped.kind(), KIND_NUMBER);
    EXPECT_EQ(CallBuiltin("audio_destroy_sync_group", {group}).kind(), KIND_NUMBER);
    // The id no longer finds a group once it has been destroyed.
    EXPECT_EQ(OggAudio().SyncGroup(group.int32()), nullptr);
}

TEST_F(AudioBuiltinsTest, TheDebugRowsReplaceTheOverlayFlagWord) {
    struct Case {
        const char* name;
        double argument;
        uint32_t flags;
    };
    // The flag word is replaced and not added to: starting from 2, audio_debug with 1 leaves 16,
    // not 18. A group number of 3 sets 32, and -1 in either call leaves no flag.
    const Case cases[] = {{"audio_debug", 1, 16},
                          {"audio_debug", 0, 0},
                          {"audio_debug", -1, 0},
                          {"audio_sync_group_debug", 3, 32},
                          {"audio_sync_group_debug", -1, 0}};
    for (const Case& c : cases) {
        // Puts a foreign flag in the word before each call, so that a call which merely added its
        // own bit would fail.
        DebugOverlayFlags() = 2;
        CallBuiltin(c.name, {c.argument});
        EXPECT_EQ(DebugOverlayFlags(), c.flags) << c.name << " " << c.argument;
    }
    // The last case passed -1, which also deselects the group being shown.
    EXPECT_EQ(OggAudio().DebugSyncGroup(), -1);
    // The flag word is shared by the whole process, so it is cleared for the tests that follow.
    DebugOverlayFlags() = 0;
}

TEST_F(AudioBuiltinsTest, AVoicePlaysPausesResumesAndStops) {
    const Value voice = CallBuiltin("audio_play_sound", {0, 10, 1});
    // Ids of playing voices start far above the sound indices, so one number can tell a call
    // whether it is given a voice or a sound. The first voice of a test gets 400001.
    EXPECT_EQ(voice.real(), 400001);
    EXPECT_EQ(CallBuiltin("audio_is_playing", {voice}).real(), 1.0);
    CallBuiltin("audio_pause_sound", {voice});
    EXPECT_EQ(CallBuiltin("audio_is_paused", {voice}).real(), 1.0);
    CallBuiltin("audio_resume_sound", {voice});
    EXPECT_EQ(CallBuiltin("audio_is_paused", {voice}).real(), 0.0);
    CallBuiltin("audio_stop_all");
    EXPECT_EQ(CallBuiltin("audio_is_playing", {voice}).real(), 0.0);
}

TEST_F(AudioBuiltinsTest, AVoiceTakesAListenerMaskASoundDoesNot) {
    const Value voice = CallBuiltin("audio_play_sound", {0, 10, 1});
    CallBuiltin("audio_sound_set_listener_mask", {voice, -2});
    // The mask is read back as an unsigned 32-bit number, so -2 becomes 4294967296 - 2.
    EXPECT_EQ(CallBuiltin("audio_sound_get_listener_mask", {voice}).real(), 4294967294.0);
    // Here 0 is a sound index, not a voice. The call changes nothing and the mask still reads 1.
    CallBuiltin("audio_sound_set_listener_mask", {0, 6});
    EXPECT_EQ(CallBuiltin("audio_sound_get_listener_mask", {0}).real(), 1.0);
}

TEST_F(AudioBuiltinsTest, AMissingArgumentCountsAsZero) {
    // Only the sound is given. The other two arguments read as 0 and the call still plays.
    const Value voice = CallBuiltin("audio_play_sound", {0});
    EXPECT_EQ(voice.real(), 400001) << "sound 0 at priority 0, not looping";
    EXPECT_EQ(CallBuiltin("audio_is_playing", {voice}).real(), 1.0);
}

TEST_F(AudioBuiltinsTest, EmittersAreMadeTunedAndFreed) {
    const Value emitter = CallBuiltin("audio_emitter_create");
    ASSERT_GE(emitter.real(), 0);
    EXPECT_EQ(CallBuiltin("audio_emitter_exists", {emitter}).real(), 1.0);
    CallBuiltin("audio_emitter_gain", {emitter, 0.5});
    CallBuiltin("audio_emitter_pitch", {emitter, 2.0});
    EXPECT_EQ(CallBuiltin("audio_emitter_get_gain", {emitter}).real(), 0.5);
    EXPECT_EQ(CallBuiltin("audio_emitter_get_pitch", {emitter}).real(), 2.0);
    CallBuiltin("audio_emitter_set_listener_mask", {emitter, -1});
    // All 32 bits set read back as the largest unsigned value, not as -1.
    EXPECT_EQ(CallBuiltin("audio_emitter_get_listener_mask", {emitter}).real(), 4294967295.0);

    // Six different numbers are used, so the getter at position axis must return axis + 1. Swapped
    // axes, or a position mixed up with a velocity, would show.
    CallBuiltin("audio_emitter_position", {emitter, 1, 2, 3});
    CallBuiltin("audio_emitter_velocity", {emitter, 4, 5, 6});
    const char* const getters[] = {"audio_emitter_get_x",  "audio_emitter_get_y",  "audio_emitter_get_z",
                                   "audio_emitter_get_vx", "audio_emitter_get_vy", "audio_emitter_get_vz"};
    for (int axis = 0; axis < 6; ++axis) {
        EXPECT_EQ(CallBuiltin(getters[axis], {emitter}).real(), axis + 1) << getters[axis];
        // For an emitter that does not exist the getters answer 0.
        EXPECT_EQ(CallBuiltin(getters[axis], {99}).real(), 0.0) << getters[axis] << " of no emitter";
    }

    const Value voice = CallBuiltin("audio_play_sound_on", {emitter, 0, 1, 5});
    EXPECT_EQ(CallBuiltin("audio_is_playing", {voice}).real(), 1.0);
    // Freeing the emitter also ends the voice played on it, so its id must not be expected to play
    // on.
    CallBuiltin("audio_emitter_free", {emitter});
    EXPECT_EQ(CallBuiltin("audio_emitter_exists", {emitter}).real(), 0.0);
    EXPECT_EQ(CallBuiltin("audio_is_playing", {voice}).real(), 0.0) << "its voices stop with it";
}

TEST_F(AudioBuiltinsTest, OnlyListenerZeroExists) {
    CallBuiltin("audio_set_master_gain", {0, 0.25});
    // Listener 1 does not exist, so this gain is dropped and the 0.25 of listener 0 stays.
    CallBuiltin("audio_set_master_gain", {1, 0.75});
    EXPECT_EQ(CallBuiltin("audio_get_master_gain", {0}).real(), 0.25);
    // The form without a listener index sets the same gain as the one for listener 0.
    CallBuiltin("audio_master_gain", {0.5});
    EXPECT_EQ(CallBuiltin("audio_get_master_gain", {0}).real(), 0.5);
    EXPECT_EQ(CallBuiltin("audio_get_listener_count").real(), 1.0);
}

TEST_F(AudioBuiltinsTest, ListenerMapsDescribeListenerZeroOnly) {
    CallBuiltin("audio_listener_set_position", {0, 1, 2, 3});
    // Ignored as well: the map read below still has the values given to listener 0.
    CallBuiltin("audio_listener_set_position", {1, 7, 7, 7});
    // The first three numbers are the look-at direction and the last three the up direction, so
    // lookat_y is 1 and up_z is -1.
    CallBuiltin("audio_listener_orientation", {0, 1, 0, 0, 0, -1});
    // The result is the index of a ds map, and -1 when the listener does not exist.
    const Value data = CallBuiltin("audio_listener_get_data", {0});
    EXPECT_EQ(MapNumber(data, "x"), 1.0);
    EXPECT_EQ(MapNumber(data, "z"), 3.0);
    EXPECT_EQ(MapNumber(data, "lookat_y"), 1.0);
    EXPECT_EQ(MapNumber(data, "up_z"), -1.0);
    EXPECT_EQ(CallBuiltin("audio_listener_get_data", {1}).real(), -1.0);

    const Value info = CallBuiltin("audio_get_listener_info", {0});
    EXPECT_EQ(MapNumber(info, "mask"), 1.0);
    EXPECT_EQ(MapNumber(info, "index"), 0.0);
    EXPECT_EQ(CallBuiltin("audio_get_listener_info", {2}).real(), -1.0);
    // The row is registered with a count of 0 and yet reads an argument when one is given, so both
    // forms of the call have to work.
    EXPECT_EQ(CountOf("audio_get_listener_info"), 0);
    EXPECT_GE(CallBuiltin("audio_get_listener_info").real(), 0) << "no argument reads as listener 0";
}

TEST_F(AudioBuiltinsTest, GainPitchLengthAndPositionReachTheSound) {
    CallBuiltin("audio_sound_gain", {0, 0.5, 0});
    EXPECT_EQ(CallBuiltin("audio_sound_get_gain", {0}).real(), 0.5);
    CallBuiltin("audio_group_set_gain", {0, 0.25, 0});
    // The group's gain replaces the sound's own. Were the two multiplied, this would read 0.125.
    EXPECT_EQ(CallBuiltin("audio_sound_get_gain", {0}).real(), 0.25);
    CallBuiltin("audio_sound_pitch", {0, 1000});
    // A pitch of 1000 is limited to 256.
    EXPECT_EQ(CallBuiltin("audio_sound_get_pitch", {0}).real(), 256.0);
    // 4800 / 48000 is 0.1, compared as a float because 0.1 has no exact binary form.
    EXPECT_FLOAT_EQ(CallBuiltin("audio_sound_length", {0}).real(), 0.1f);
    // This position is 1/16 and exact in binary, so it can be compared for equality. It also lies
    // inside the sound's 0.1 seconds.
    CallBuiltin("audio_sound_set_track_position", {0, 0.0625});
    EXPECT_EQ(CallBuiltin("audio_sound_get_track_position", {0}).real(), 0.0625);
}

TEST_F(AudioBuiltinsTest, APlayQueueIsFreedOnlyWhenItsIdIsGiven) {
    // Creating the queue prints to the console. The text is captured and dropped because this test
    // does not check it.
    testing::internal::CaptureStdout();
    const Value queue = CallBuiltin("audio_create_play_queue", {1, 8000, 0});
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(queue.real(), 200000);
    // The row is registered with no arguments, but it needs the id. Without one it answers 0 and
    // the queue stays, which is why the second call can still free it.
    EXPECT_EQ(CallBuiltin("audio_free_play_queue").real(), 0.0);
    EXPECT_EQ(CallBuiltin("audio_free_play_queue", {queue}).real(), 1.0);
}

TEST_F(AudioBuiltinsTest, WithoutAudioOnlyTheAlwaysRowsAnswer) {
    Audio_Settings().noAudio = true;
    // With audio off most rows return undefined without doing anything. A few answer all the same,
    // and those are checked between the undefined ones.
    EXPECT_EQ(CallBuiltin("audio_sound_get_gain", {0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallBuiltin("audio_sound_length", {0}).kind(), KIND_UNDEFINED);
    testing::internal::CaptureStdout();
    // This row still runs with audio off: it reports that recorder 0 is idle and returns -1.
    EXPECT_EQ(CallBuiltin("audio_stop_recording", {0}).real(), -1.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "audio_stop_recording : recorder 0 is not currently recording\n");
    EXPECT_EQ(CallBuiltin("audio_play_sound", {0, 10, 0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallBuiltin("audio_is_playing", {0}).kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallBuiltin("audio_sound_is_playable", {0}).real(), 0.0);
    // The answer stays 1 although audio is switched off, so a game cannot use it to detect the
    // setting.
    EXPECT_EQ(CallBuiltin("audio_system_is_available").real(), 1.0);
    EXPECT_EQ(TextOf(CallBuiltin("MCI_command", {"play cdaudio"})), "");
}

TEST_F(AudioBuiltinsTest, SoundQueriesAnswerThroughTheTable) {
    EXPECT_EQ(CallBuiltin("audio_sound_is_playable", {0}).real(), 1.0);
    // Only sound 0 is loaded, so index 7 names nothing.
    EXPECT_EQ(CallBuiltin("audio_exists", {7}).real(), 0.0);
    EXPECT_EQ(TextOf(CallBuiltin("audio_get_name", {0})), "snd_loop");
    EXPECT_EQ(CallBuiltin("audio_group_is_loaded", {0}).real(), 1.0);
}

TEST_F(AudioBuiltinsTest, DeprecatedMusicCallsSaySo) {
    testing::internal::CaptureStdout();
    const Value playing = CallBuiltin("audio_music_is_playing");
    CallBuiltin("audio_play_music", {0, 1});
    // The two messages are compared as one text, so the order of the calls above matters.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "audio_music_is_playing :: deprecated function\naudio_play_music :: deprecated function\n");
    // The deprecated query still returns a number, so a game that uses it reads 0 for not playing.
    EXPECT_EQ(playing.real(), 0.0);
}

} // namespace
} // namespace vornak::test
