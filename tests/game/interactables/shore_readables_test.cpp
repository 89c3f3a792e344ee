/*
 * Drives the loaded level Shore and checks where the player arrives and what can be read or
 * blocked there. Most tests write an arrival point or leave it out, load the level, then read the
 * result from the live instances. The stored point has to be written before the load, because the
 * load is what uses it. Reading goes through real key taps, while the spike gate's step is called
 * by hand.
 */
#include <vector>

#include "tests/game/level/loader_test.h"

// Shore as the game plays it: its lore text and its tutorial signs read where the player arrives,
// a spike gate in the player's way, and the precedence of the ways a level chooses the arrival.
namespace vornak::game::testing {
namespace {

// The value of current_act while the player runs its loot action, which also serves for reading
// signs.
constexpr double kReadingAct = 14;
constexpr double kKeyE = 69;

class ShoreReadablesTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
    }
    static CInstance* Player() { return FirstOf(obj::obj_player); }
    static double PlayerX() { return GetVariable(Player()->id, var::x).real(); }
    static double PlayerY() { return GetVariable(Player()->id, var::y).real(); }
    // Writes both halves of the arrival; a test that wants just one of them writes that key
    // itself.
    static void StoreTheArrival(double x, double y) {
        Script(scr_data_write, "level", "spawn_x", x, 2);
        Script(scr_data_write, "level", "spawn_y", y, 2);
    }
    /// Taps E until the player's loot action starts, then lets it run.
    void ReadWhatThePlayerStandsOn() {
        // At most five taps, so a player who never reacts ends in the assertion below and not in
        // an endless loop.
        for (int i = 0; i < 5 && GetVariable(Player()->id, var::current_act).real() != kReadingAct; ++i)
            TapKey(kKeyE);
        // A fatal assertion in a helper returns from the helper alone, so the calling test still
        // goes on to its own checks.
        ASSERT_EQ(GetVariable(Player()->id, var::current_act).real(), kReadingAct);
        Step(30);
    }
};

TEST_F(ShoreReadablesTest, ThePlayerArrivingOnTheLoreTextTakesItWithTheLootActionOncePerProfile) {
    StoreTheArrival(1424, 800);
    LoadLevel("Shore", true);
    ASSERT_EQ(InstanceCount(obj::obj_lore_text), 1);
    const CInstance* lore = FirstOf(obj::obj_lore_text);
    EXPECT_EQ(GetVariable(lore->id, var::preset_id).text(), "World_Quoraths");
    EXPECT_EQ(GetVariable(lore->id, var::setup).real(), 1);
    ReadWhatThePlayerStandsOn();
    EXPECT_EQ(InstanceCount(obj::obj_lore_text), 0);
    EXPECT_TRUE(Logged("New Bestiary entry! New bestiary entry: The Quoraths"));

    // Loading again with false keeps the profile of the first load, so the entry just learned is
    // still known.
    LoadLevel("Shore", false);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_lore_text), 0) << "known to the profile, it is not there again";
}

TEST_F(ShoreReadablesTest, ThePlayerArrivingOnTheFirstSignReadsTutorialOneInABoxThatStaysOpen) {
    StoreTheArrival(896, 1280);
    LoadLevel("Shore", true);
    // FirstOf hands back the newest instance, so the coordinate check below guards against reading
    // another sign of the level.
    const CInstance* sign = FirstOf(obj::obj_tutorial_text);
    ASSERT_EQ(GetVariable(sign->id, var::x).real(), 896) << "the newest sign, the one beside the start";
    EXPECT_EQ(GetVariable(sign->id, var::preset_id).real(), 0);
    ReadWhatThePlayerStandsOn();
    ASSERT_EQ(InstanceCount(obj::obj_active_dialog), 1);
    const CInstance* box = FirstOf(obj::obj_active_dialog);
    EXPECT_EQ(GetVariable(box->id, var::can_be_destroyed).real(), 0);
    EXPECT_EQ(GetVariable(sign->id, var::visible_timer).real(), 20);
    // The expected text comes from the same two scripts the game offers, so the check does not
    // depend on the wording or on the button names put into it.
    EXPECT_EQ(
        GetVariable(box->id, var::active_line).text(),
        Script(scr_text_convert_buttons, Script(scr_localization_get_text, "Tutorial_Texts", "Tutorial1"))
            .text());
    TapKey(input::kKeyEnter);
    Step(5);
    EXPECT_EQ(InstanceCount(obj::obj_active_dialog), 1) << "confirm does not close it";
}

TEST_F(ShoreReadablesTest, AClosedSpikeGateBlocksThePlayersWayAndAnOpeningOneNot) {
    LoadLevel("Shore", true);
    const double x = PlayerX() + 96, y = PlayerY() + 96;
    const auto freeAt = [&](double px, double py) {
        // Run as the player, so the question is whether the player's own shape fits at the point.
        return static_cast<bool>(RunAs(Player(), scr_place_free, px, py).real());
    };
    ASSERT_TRUE(freeAt(x, y)) << "open ground";
    CInstance* gate = Instance_CreateLayerByName(obj::obj_shortcut_spikes, static_cast<float>(x),
                                                 static_cast<float>(y), "Asset_instances");
    // The gate's sprite is its state here: this one stands for closed, the one set further down
    // for opening.
    SetVariable(gate, var::sprite_index, spr::spr_1733);
    EXPECT_FALSE(freeAt(x, y));
    SetVariable(gate, var::sprite_index, spr::spr_1738);
    // One step by hand lets the gate react to its new sprite without moving anything else in the
    // level.
    obj_shortcut_spikes_Step_0(gate, gate);
    EXPECT_TRUE(freeAt(x, y));
}

// The arrival point a shrine stores wins over the level's markers, per coordinate.
TEST_F(ShoreReadablesTest, TheStoredArrivalBeatsTheDefaultSpawnOneCoordinateAtATime) {
    // The row is left unstored: x comes from the store as 1000 while y falls back to 1024. Taking
    // the pair as a whole would give (800, 1024) or an undefined row.
    Script(scr_data_write, "level", "spawn_x", 1000, 2);
    LoadLevel("Shore", true);
    EXPECT_EQ(PlayerX(), 1000);
    EXPECT_EQ(PlayerY(), 1024) << "the default spawn's row";
}

TEST_F(ShoreReadablesTest, WithoutAStoredArrivalTheDefaultSpawnPlacesThePlayer) {
    LoadLevel("Shore", true);
    EXPECT_EQ(PlayerX(), 800);
    EXPECT_EQ(PlayerY(), 1024);
}

TEST_F(ShoreReadablesTest, OfTwoDefaultSpawnsTheOneMadeLastPlacesTheLoader) {
    // StartLoad leaves the loader standing, which the test needs in order to see the spawns move
    // it.
    StartLoad("Shore", true);
    ASSERT_NE(Loader(), nullptr);
    // Made at 500 and then at 700 with no step between, so creating a spawn is enough to move the
    // loader and the second overrides the first.
    for (const double x : {500.0, 700.0})
        Instance_CreateLayerByName(obj::obj_player_spawn_default, static_cast<float>(x), 900,
                                   "Asset_instances");
    EXPECT_EQ(GetVariable(Loader()->id, var::x).real(), 700);
    EXPECT_EQ(GetVariable(Loader()->id, var::y).real(), 900);
}

} // namespace
} // namespace vornak::game::testing
