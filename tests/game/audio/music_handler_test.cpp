/*
 * Checks the music handler: the playlist chosen for each level, the layers that start, and how the
 * player's health and sanity set the layer factors. The music handler keeps its gains and timers,
 * while the audio handler holds the running playlist, its sync group, the fade and the factor of
 * each sound, so most tests act on one and read the other. CreateForLevel comes first, then a
 * player where one is needed, then single events or whole steps.
 */
#include <string>
#include <vector>

#include "engine/audio/audio_settings.h"
#include "engine/audio/ogg/ogg_audio.h"
#include "tests/game/audio/music_test_support.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

using Rows = std::vector<std::vector<double>>;

struct LevelCase {
    const char* level;
    // One inner list per track, holding the sound of each layer in order; -1 stands for a layer
    // the level does not have.
    Rows rows;
};

class MusicLevelTest : public MusicTest, public ::testing::WithParamInterface<LevelCase> {};

// Compares both the handler's own playlist and the one the audio handler is running, so a table
// that was built but not started fails.
TEST_P(MusicLevelTest, TheLevelTableGivesThePlaylistThatStarts) {
    CreateForLevel(obj::obj_music_handler, GetParam().level);
    const Value playlist = GetVariable(obj::obj_music_handler, var::audio_all);
    EXPECT_EQ(PlaylistRows(playlist), GetParam().rows);
    EXPECT_EQ(PlaylistRows(Handler(var::audio_playlist)), GetParam().rows) << "the playlist was started";
    EXPECT_EQ(Handler(var::audio_playlist_track).real(), 0);
    EXPECT_GE(Handler(var::audio_playlist_group).real(), 0);
}

// Tracks may differ in length, and a level the table does not know falls back to the single track
// 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(Levels, MusicLevelTest,
                         ::testing::Values(LevelCase{"Shore", {{14, 1, 2}}},
                                           LevelCase{"TristanasGarden", {{0, 1, 2}, {5}, {4}}},
                                           LevelCase{"Reformatory", {{-1, 1, 2}, {83}, {8}}},
                                           LevelCase{"Theatre", {{-1, -1, -1}, {37}, {38}}},
                                           LevelCase{"Cathedral", {{39, -1, -1}, {41}, {40}}},
                                           LevelCase{"Dazaziv", {{21, 22, 20}, {23}, {19, 22, 20}}},
                                           LevelCase{"Nowhere", {{0, 1, 2}}}));

// The -1 entries must be passed over when the first track starts: Reformatory's {-1, 1, 2} starts
// 1 and 2, and Theatre's three missing layers start nothing.
TEST_F(MusicTest, ALayerALevelDoesNotHaveIsNeverPlayed) {
    const struct {
        const char* level;
        std::vector<double> played; ///< the layers of the first track that start
    } cases[] = {{"Reformatory", {1, 2}}, {"Theatre", {}}, {"Cathedral", {39}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Made anew for each level, so it holds only the calls made while that level's handler is
        // created.
        const CallRecorder recorder({"audio_play_in_sync_group"});
        CreateForLevel(obj::obj_music_handler, c.level);
        std::vector<double> played;
        // The second argument of each recorded call is the sound that was started.
        for (const RecordedCall& play : recorder.CallsOf("audio_play_in_sync_group"))
            played.push_back(play.args[1].real());
        EXPECT_EQ(played, c.played);
        // Removes this level's handler so that the next pass again works with a single one.
        CallBuiltin(builtin::instance_destroy, FirstOf(obj::obj_music_handler)->id);
    }
    EXPECT_TRUE(LogStartingWith("Error: no sound exists").empty());
}

TEST_F(MusicTest, CreationSetsTheListenerTheLayerFactorsAndTheFadeIn) {
    // Set to 0 first, so the 1 read below must come from the creation.
    SetHandler(var::fade_target, Value(0));
    CreateForLevel(obj::obj_music_handler, "Shore");
    // Only the first layer starts audible; the other two wait at factor 0 for the player's state
    // to raise them.
    EXPECT_EQ(LayerFactor(14), 1);
    EXPECT_EQ(LayerFactor(1), 0);
    EXPECT_EQ(LayerFactor(2), 0);
    EXPECT_EQ(Handler(var::fade_target).real(), 1);
    EXPECT_DOUBLE_EQ(Handler(var::fade_time).real(), 0.1);
    EXPECT_EQ(GetVariable(obj::obj_music_handler, var::layer_boss).real(), -1);
    EXPECT_EQ(GetVariable(obj::obj_music_handler, var::master_time).real(), 1500);
}

TEST_F(MusicTest, DazazivMovesToItsSecondTrackOnceItsBossIsDefeated) {
    // Must be written before the handler is created, since the creation already requests the move.
    Script(scr_data_write, "enemy", "obj_boss_vulgus_caliax", 512, 2);
    CreateForLevel(obj::obj_music_handler, "Dazaziv");
    // This is a distance in rows and not a row number: two rows on from row 0 lead to {19, 22,
    // 20}, past the single {23}.
    EXPECT_EQ(Handler(var::audio_playlist_next).real(), 2);
    Step();
    EXPECT_EQ(Handler(var::audio_playlist_track).real(), 2);
    // The request is cleared once it is carried out, so the next step does not move again.
    EXPECT_EQ(Handler(var::audio_playlist_next).real(), 0);
    EXPECT_EQ(LayerFactor(19), 1);
}

TEST_F(MusicTest, DazazivWithoutTheBossEntryStaysOnItsFirstTrack) {
    CreateForLevel(obj::obj_music_handler, "Dazaziv");
    Step();
    EXPECT_EQ(Handler(var::audio_playlist_track).real(), 0);
    EXPECT_EQ(LayerFactor(21), 1);
}

// The player's state, followed by the targets that one step must derive from it.
struct PlayerCase {
    double hp;
    double sanity;
    double action;
    double insanity;
    double masterVolume;
};

class MusicPlayerTest : public MusicTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(MusicPlayerTest, HealthAndSanityChooseTheLayerTargets) {
    CreateForLevel(obj::obj_music_handler, "Shore");
    CreatePlayer(GetParam().hp, GetParam().sanity);
    RunEvent(obj::obj_music_handler, obj_music_handler_Step_0);
    EXPECT_EQ(GetVariable(obj::obj_music_handler, var::gain_action).real(), GetParam().action);
    EXPECT_DOUBLE_EQ(GetVariable(obj::obj_music_handler, var::gain_insanity_current).real(),
                     GetParam().insanity);
    EXPECT_EQ(GetVariable(obj::obj_music_handler, var::master_volume).real(), GetParam().masterVolume);
    EXPECT_DOUBLE_EQ(LayerFactor(2), GetParam().insanity);
}

// Health of 26 and 25 sit on both sides of the limit for the action layer. At 0 the action target
// drops back to 0 and the master volume goes to 0 as well.
INSTANTIATE_TEST_SUITE_P(Player, MusicPlayerTest,
                         ::testing::Values(PlayerCase{26, 30, 0, 0, 1}, PlayerCase{25, 15, 1, 0.5, 1},
                                           PlayerCase{0, 15, 0, 0, 0}, PlayerCase{50, 0, 0, 1, 1},
                                           PlayerCase{50, 45, 0, 0, 1}));

// Starts from a player with low health and full sanity, so the action layer wants to rise while
// the insanity layer stays silent.
class MusicActionTest : public MusicTest {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        CreateForLevel(obj::obj_music_handler, "Shore");
        CreatePlayer(10, 100);
    }
    static double Action() { return GetVariable(obj::obj_music_handler, var::gain_action_current).real(); }
    static double Timer() { return GetVariable(obj::obj_music_handler, var::gain_action_timer).real(); }
};

TEST_F(MusicActionTest, TheActionLayerRisesOnePercentAStep) {
    RunEvent(obj::obj_music_handler, obj_music_handler_Step_0);
    EXPECT_DOUBLE_EQ(Action(), 0.01);
    // The step that raises the layer also leaves the counter at 60, the hold that must run out
    // before a fall can begin.
    EXPECT_EQ(Timer(), 60);
    EXPECT_DOUBLE_EQ(LayerFactor(1), 0.01);
}

// Below zero the counter climbs by 1 a step and blocks the rise: from -60 it reaches 0 after 60
// steps, and the next step adds the first 0.01.
TEST_F(MusicActionTest, ANegativeCounterDelaysTheRiseBySixtySteps) {
    SetVariable(obj::obj_music_handler, var::gain_action_timer, Value(-60));
    RunEvent(obj::obj_music_handler, obj_music_handler_Step_0, 60);
    EXPECT_EQ(Action(), 0);
    EXPECT_EQ(Timer(), 0);
    RunEvent(obj::obj_music_handler, obj_music_handler_Step_0);
    EXPECT_DOUBLE_EQ(Action(), 0.01);
}

TEST_F(MusicActionTest, AfterRecoveryTheLayerHoldsThenFallsLinearly) {
    SetVariable(obj::obj_music_handler, var::gain_action_current, Value(1));
    SetVariable(obj::obj_music_handler, var::gain_action_timer, Value(150));
    // Health above the limit turns the action target to 0, which starts the countdown.
    SetVariable(obj::obj_player, var::player_hp, Value(80));
    // All 150 steps go into the hold, so the layer is still at 1; only the step after them takes
    // off 0.01.
    RunEvent(obj::obj_music_handler, obj_music_handler_Step_0, 150);
    EXPECT_EQ(Action(), 1);
    RunEvent(obj::obj_music_handler, obj_music_handler_Step_0);
    EXPECT_NEAR(Action(), 0.99, 1e-9);
}

// The player's health still asks for the layer, so only the pause can explain the unchanged
// values.
TEST_F(MusicActionTest, NothingChangesWhilePaused) {
    SetGlobal(var::pause, Value(1));
    RunEvent(obj::obj_music_handler, obj_music_handler_Step_0);
    EXPECT_EQ(Action(), 0);
    EXPECT_EQ(Timer(), 0);
}

TEST_F(MusicTest, WithoutAPlayerTheStepChangesNothing) {
    CreateForLevel(obj::obj_music_handler, "Shore");
    RunEvent(obj::obj_music_handler, obj_music_handler_Step_0);
    EXPECT_EQ(GetVariable(obj::obj_music_handler, var::gain_action_timer).real(), 0);
    EXPECT_EQ(LayerFactor(1), 0);
}

TEST_F(MusicTest, TheEndOfTheRoomStopsTheMusic) {
    CreateForLevel(obj::obj_music_handler, "Shore");
    const int32_t group = Handler(var::audio_playlist_group).int32();
    // Proves the group existed, so that the null found after the event means it was removed.
    ASSERT_NE(OggAudio().SyncGroup(group), nullptr);
    RunEvent(obj::obj_music_handler, obj_music_handler_Other_5);
    EXPECT_EQ(Handler(var::audio_playlist_group).real(), -1);
    EXPECT_EQ(OggAudio().SyncGroup(group), nullptr);
}

TEST_F(MusicTest, BackgroundFadeTimeIsCountedInSteps) {
    CreateForLevel(obj::obj_music_handler, "Shore");
    SetGlobal(var::delta, Value(0.5));
    Script(scr_music_background_fade, 0, 60);
    EXPECT_EQ(GetVariable(obj::obj_music_handler, var::master_volume).real(), 0);
    // The 60 given is divided by delta: 60 / 0.5 = 120.
    EXPECT_EQ(GetVariable(obj::obj_music_handler, var::master_time).real(), 120);
}

TEST_F(MusicTest, WithoutAudioTheHandlersRunOnAnswersThatAreNoNumbers) {
    Audio_Settings().noAudio = true;
    CreateForLevel(obj::obj_music_handler, "Shore");
    CreateForLevel(obj::obj_ambiance_handler, "Shore");
    CreatePlayer(10, 100);
    Step(3);
    // The setting is shared by the whole engine, so it is put back before the checks.
    Audio_Settings().noAudio = false;
    EXPECT_EQ(InstanceCount(obj::obj_music_handler), 1);
    EXPECT_EQ(InstanceCount(obj::obj_ambiance_handler), 0) << "no sound answered: no ambience";
    // The handler's own arithmetic goes on without sound: a health of 10 still raises the action
    // layer.
    EXPECT_GT(GetVariable(obj::obj_music_handler, var::gain_action_current).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
