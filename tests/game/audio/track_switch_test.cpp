/*
 * Runs the music scripts on a playlist and checks which group of layers plays after a start, a
 * stop, a cross-fade and a step past either end. Each playlist row lists the sound ids of one
 * track's layers, and the handler keeps the current row, the pending row change and the id of the
 * playing group. The tests start a change through a script, advance it with Step, then read the
 * handler and look the group up by its stored id.
 */
#include <vector>

#include "engine/audio/ogg/ogg_audio.h"
#include "tests/game/audio/music_test_support.h"

namespace vornak::game::testing {
namespace {

/// A frame long enough for delta 1.75: a fade at rate 1 reaches its target in one step.
constexpr int64_t kLongFrame = 100000;

class TrackSwitchTest : public MusicTest {
  protected:
    /// Rows [14, 1, 2], [8], [19, 22, 20] started on row 0.
    static Value PlayThreeTracks() {
        Value playlist = Script(scr_audio_playlist_create, Script(scr_audio_track_create, 14, 1, 2));
        playlist = Script(scr_audio_playlist_add, playlist, Script(scr_audio_track_create, 8));
        playlist = Script(scr_audio_playlist_add, playlist, Script(scr_audio_track_create, 19, 22, 20));
        Script(scr_audio_playlist_play, playlist);
        return playlist;
    }
    // Looks the id up afresh on each call, because a stop destroys the group and sets the field to
    // -1; a pointer taken before a stop must not be used after it.
    static COggSyncThread* Group() {
        return OggAudio().SyncGroup(Handler(var::audio_playlist_group).int32());
    }
};

TEST_F(TrackSwitchTest, RowZeroPlaysInAGroupThatLoopsUnlessItsFirstLayerIsNoSound) {
    Script(scr_audio_playlist_play, Script(scr_audio_playlist_create, Script(scr_audio_track_create, 14, 1)));
    ASSERT_NE(Group(), nullptr);
    EXPECT_TRUE(Group()->IsLooping());
    EXPECT_EQ(Group()->ChannelCount(), 2);
    EXPECT_TRUE(Group()->IsPlaying());
    Script(scr_audio_playlist_stop);
    // Only the first layer differs from the track above, 0 in place of 14, so the change in
    // looping comes from it.
    Script(scr_audio_playlist_play, Script(scr_audio_playlist_create, Script(scr_audio_track_create, 0, 1)));
    EXPECT_FALSE(Group()->IsLooping());
}

TEST_F(TrackSwitchTest, StopDestroysTheGroupAndLeavesThePlaylist) {
    PlayThreeTracks();
    // Read before the stop, which overwrites the field with -1.
    const int32_t group = Handler(var::audio_playlist_group).int32();
    Script(scr_audio_playlist_stop);
    EXPECT_EQ(OggAudio().SyncGroup(group), nullptr);
    EXPECT_EQ(Handler(var::audio_playlist_group).real(), -1);
    EXPECT_EQ(PlaylistRow(Handler(var::audio_playlist), 2), (std::vector<double>{19, 22, 20}));
    Script(scr_audio_playlist_stop);
    EXPECT_EQ(Handler(var::audio_playlist_group).real(), -1) << "a second stop is harmless";
}

TEST_F(TrackSwitchTest, ACrossFadeTwoRowsOnEndsOnRowTwoWithItsFactorsReset) {
    PlayThreeTracks();
    // Layer 22 belongs to the target row, so its factor of 1 at the end must come from the switch.
    Script(scr_audio_set_gain, 22, 0.3);
    Script(scr_audio_playlist_track_next, 1, 1, 2);
    // The fade-out covers its whole range in this step, yet the row changes only in the next one,
    // to 0 + 2 = 2.
    Step(1, kLongFrame);
    EXPECT_EQ(Handler(var::audio_playlist_track).real(), 0) << "the layers were still heard";
    EXPECT_EQ(Handler(var::fade_current).real(), 0);
    Step(1, kLongFrame);
    EXPECT_EQ(Handler(var::audio_playlist_track).real(), 2);
    EXPECT_EQ(Handler(var::audio_playlist_next).real(), 0);
    for (double layer : {19, 22, 20})
        EXPECT_EQ(LayerFactor(layer), 1) << layer;
    EXPECT_EQ(Handler(var::fade_target).real(), 1);
    EXPECT_EQ(Group()->ChannelCount(), 3);
    EXPECT_TRUE(Group()->IsLooping());
}

TEST_F(TrackSwitchTest, AStepBackFromRowOneEndsOnRowZero) {
    PlayThreeTracks();
    SetHandler(var::audio_playlist_track, Value(1));
    // With the music silent there are no audible layers to wait for, so two steps are enough even
    // at a rate of 0.05.
    SetGlobal(var::gain_music, Value(0));
    Script(scr_audio_playlist_track_previous, 0.05, 0.05);
    Step(2);
    EXPECT_EQ(Handler(var::audio_playlist_track).real(), 0);
    EXPECT_DOUBLE_EQ(Handler(var::fade_time).real(), 0.05);
}

TEST_F(TrackSwitchTest, AStepBelowRowZeroIsIgnoredWithALine) {
    PlayThreeTracks();
    const int32_t group = Handler(var::audio_playlist_group).int32();
    SetGlobal(var::gain_music, Value(0));
    Script(scr_audio_playlist_track_previous, 0.05, 0.05);
    Step(2);
    EXPECT_TRUE(Logged("[Warning] Music track step below row 0 ignored"));
    EXPECT_EQ(Handler(var::audio_playlist_track).real(), 0);
    EXPECT_EQ(Handler(var::audio_playlist_next).real(), 0);
    EXPECT_EQ(Handler(var::audio_playlist_group).real(), group) << "the track plays on";
    // The fade aims at full again, so an ignored step does not leave the music faded out.
    EXPECT_EQ(Handler(var::fade_target).real(), 1);
}

TEST_F(TrackSwitchTest, AStepPastTheLastRowStartsAnEmptyGroup) {
    PlayThreeTracks();
    SetGlobal(var::gain_music, Value(0));
    // The rows are 0 to 2 and this asks for 0 + 3 = 3: the row number is taken as it is, and a
    // group exists but holds no channels.
    Script(scr_audio_playlist_track_next, 1, 1, 3);
    Step(2);
    EXPECT_EQ(Handler(var::audio_playlist_track).real(), 3);
    ASSERT_NE(Group(), nullptr);
    EXPECT_EQ(Group()->ChannelCount(), 0);
}

TEST_F(TrackSwitchTest, DestroyingTheHandlerStopsTheMusic) {
    PlayThreeTracks();
    const int32_t group = Handler(var::audio_playlist_group).int32();
    RunEvent(obj::obj_audio_handler, obj_audio_handler_Destroy_0);
    EXPECT_EQ(OggAudio().SyncGroup(group), nullptr);
}

} // namespace
} // namespace vornak::game::testing
