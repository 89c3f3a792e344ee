/*
 * Exercises the scripts that build playlists and those that ask the audio handler to change track,
 * fade or set a layer's gain. A playlist is a two-dimensional array with one row per track and one
 * column per layer. The request scripts only record values in the handler, so the tests read them
 * back without running a step.
 */
#include "tests/game/audio/music_test_support.h"

namespace vornak::game::testing {
namespace {

using PlaylistScriptsTest = MusicTest;

// Rows keep their own lengths, so a track with one layer can stand between two tracks with three.
TEST_F(PlaylistScriptsTest, TracksBecomeRowsInTheOrderGiven) {
    const Value first = Script(scr_audio_track_create, 14, 1, 2);
    Value playlist = Script(scr_audio_playlist_create, first);
    // The longer playlist is the script's return value, so the result has to be assigned back.
    playlist = Script(scr_audio_playlist_add, playlist, Script(scr_audio_track_create, 8));
    playlist = Script(scr_audio_playlist_add, playlist, Script(scr_audio_track_create, 19, 22, 20));
    EXPECT_EQ(CallBuiltin(builtin::array_height_2d, playlist).real(), 3);
    EXPECT_EQ(PlaylistRow(playlist, 0), (std::vector<double>{14, 1, 2}));
    EXPECT_EQ(PlaylistRow(playlist, 1), (std::vector<double>{8}));
    EXPECT_EQ(PlaylistRow(playlist, 2), (std::vector<double>{19, 22, 20}));
}

// The new row goes into a separate array: the shared playlist still has one row while the result
// has two.
TEST_F(PlaylistScriptsTest, AddingToASharedPlaylistLeavesTheOtherHolderUnchanged) {
    const Value shared = Script(scr_audio_playlist_create, Script(scr_audio_track_create, 14));
    const Value added = Script(scr_audio_playlist_add, shared, Script(scr_audio_track_create, 8));
    EXPECT_EQ(CallBuiltin(builtin::array_height_2d, shared).real(), 1);
    EXPECT_EQ(CallBuiltin(builtin::array_height_2d, added).real(), 2);
}

struct StepCase {
    bool forward;
    int argumentCount; // 2: one row; 3: the third argument's rows
    // Counted in rows and signed: forward is positive, backward negative, and without a third
    // argument it is one row.
    double expectedStep;
};

class PlaylistStepTest : public AudioTest, public ::testing::WithParamInterface<StepCase> {};

// The current music is told to fade to 0 over the first time, while the second time and the row
// step are stored for later.
TEST_P(PlaylistStepTest, AStepRequestFadesOutAndRecordsTheRows) {
    const StepCase& c = GetParam();
    const ScriptFn script = c.forward ? scr_audio_playlist_track_next : scr_audio_playlist_track_previous;
    if (c.argumentCount == 3)
        Script(script, 0.25, 0.5, 2);
    else
        Script(script, 0.25, 0.5);
    EXPECT_EQ(Handler(var::fade_time).real(), 0.25);
    EXPECT_EQ(Handler(var::fade_time_next).real(), 0.5);
    EXPECT_EQ(Handler(var::fade_target).real(), 0);
    EXPECT_EQ(Handler(var::audio_playlist_next).real(), c.expectedStep);
}

INSTANTIATE_TEST_SUITE_P(Directions, PlaylistStepTest,
                         ::testing::Values(StepCase{true, 2, 1}, StepCase{true, 3, 2}, StepCase{false, 2, -1},
                                           StepCase{false, 3, -2}));

// No step runs after the fade request, so the gain must follow the target and not the current
// fade. The same factor gives 0.5 * 0 = 0 first and 0.5 * 1 = 0.5 after the target changes.
TEST_F(PlaylistScriptsTest, SetGainRecordsTheFactorAndUsesTheFadeTarget) {
    Script(scr_audio_playlist_fade, 0, 0.1);
    EXPECT_EQ(Handler(var::fade_target).real(), 0);
    EXPECT_EQ(Handler(var::fade_time).real(), 0.1);
    Script(scr_audio_set_gain, snd::snd_42, 0.5);
    EXPECT_EQ(CallBuiltin(builtin::ds_map_find_value, Handler(var::audio_layer_data), snd::snd_42).real(),
              0.5);
    EXPECT_EQ(CallBuiltin(builtin::audio_sound_get_gain, snd::snd_42).real(), 0);
    Script(scr_audio_playlist_fade, 1, 0.1);
    Script(scr_audio_set_gain, snd::snd_42, 0.5);
    EXPECT_NEAR(CallBuiltin(builtin::audio_sound_get_gain, snd::snd_42).real(), 0.5, 1e-6);
}

} // namespace
} // namespace vornak::game::testing
