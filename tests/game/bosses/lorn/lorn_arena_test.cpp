#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/bosses/lorn/lorn.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

/// LornArena loaded as the game loads it, the player placed at (500, 1500) in the passage that
/// leads through the arena's south door: the whole encounter, from the trigger to his corpse.
class LornArenaTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
        // What the splash screen and the boot make before a level: the dialogue handler with his
        // dying lines' tree, and the blessing cards.
        MakeBlessingCards();
        Instance_CreateLayerByName(obj::obj_dialog_handler, 0, 0, "important_instances");
        EnterTheArena();
    }
    /// The level loaded as a new level, all of it awake (the activation window sleeps what is
    /// far from the default spawn), the player inside the arena.
    void EnterTheArena() {
        LoadLevel("LornArena", true);
        CallBuiltin("instance_activate_all");
        m_player = FirstOf(obj::obj_player)->id;
        SetVariable(m_player, var::y, 1500);
        SetVariable(m_player, var::x, 500);
    }
    static int32_t Boss() { return FirstOf(obj::obj_boss_lorn)->id; }
    static double Behaviour() { return GetVariable(Boss(), var::current_behaviour).real(); }
    static bool Plays(int32_t entry) {
        return GetVariable(Boss(), var::current_animation).real() ==
               GetGlobal(var::enemy_animations).at(entry).real();
    }
    /// Steps while `done` does not hold, at most `cap` steps; whether it came to hold. `done` is
    /// asked once per step, so that it may act (a blow that lands).
    template <typename Done> bool StepUntil(Done done, int cap) {
        bool held = done();
        for (int steps = 0; !held && steps < cap; ++steps) {
            Step();
            held = done();
        }
        return held;
    }
    enum class Gate { kOpen, kShut, kReleased };
    /// His gate at the arena door: its spikes standing, or let go (the reversed gate gone and its
    /// spikes sinking or gone). Both are woken first, as the activation window sleeps them.
    static Gate GateAtTheDoor() {
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes_reversed);
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes);
        if (InstanceCount(obj::obj_shortcut_spikes_reversed) == 0) {
            const bool sinking = InstanceCount(obj::obj_shortcut_spikes) == 0 ||
                                 GetVariable(obj::obj_shortcut_spikes, var::die).real() == 1;
            return sinking ? Gate::kReleased : Gate::kShut;
        }
        const double spikes = GetVariable(obj::obj_shortcut_spikes_reversed, var::my_tentacle).real();
        return spikes != -1 && CallBuiltin("instance_exists", spikes).real() > 0.5 ? Gate::kShut
                                                                                   : Gate::kOpen;
    }
    /// A blow of the player's sword through the player's hit code; whether it landed.
    bool Strike() const {
        Value damage = CallBuiltin("array_create", 6, 0);
        damage.set(0, Value(10));
        const Value targets = CallBuiltin("ds_list_create");
        CallBuiltin("ds_list_add", targets, Boss());
        const double landed =
            RunAs(FirstOf(obj::obj_player), scr_player_damage_enemy, damage, 1, targets, 90, 0).real();
        CallBuiltin("ds_list_destroy", targets);
        return landed == 1;
    }
    /// The save file of the current profile, as text.
    std::string Profile() const {
        const std::filesystem::path file =
            SaveRoot() / "Vornak" / "savegame" / (GetGlobal(var::current_profile).text() + ".vsav");
        std::ostringstream text;
        text << std::ifstream(file, std::ios::binary).rdbuf();
        return text.str();
    }
    /// How many of the HUD's titles read `text`.
    static int Titles(const std::string& text) {
        const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
        int count = 0;
        for (double i = 0; i < CallBuiltin("ds_list_size", quests).real(); ++i)
            if (CallBuiltin("ds_list_find_value", quests, i).text() == text) ++count;
        return count;
    }
    static double Slots() { return Script(scr_data_read, "blessing", "slots", 0, 2).real(); }

    int32_t m_player = 0;
};

TEST_F(LornArenaTest, HisTriggerAndWayPointsLieInsideTheArenaOnFreePathCells) {
    const double size = GetGlobal(var::path_grid_size).real();
    const struct { double x, y; } points[] = {{500, 1350}, {203, 1088}, {394, 1253}};
    for (const auto& p : points) {
        EXPECT_TRUE(p.x > 96 && p.x < 1248 && p.y > 864 && p.y < 1568) << p.x << ", " << p.y;
        EXPECT_EQ(CallBuiltin("mp_grid_get_cell", GetGlobal(var::path_grid), CallBuiltin("floor", p.x / size),
                              CallBuiltin("floor", p.y / size))
                      .real(),
                  0)
            << p.x << ", " << p.y;
    }
}

TEST_F(LornArenaTest, HeWalksHisWayPointsFightsFallsAndLeavesHisCorpseAndTheCard) {
    ASSERT_EQ(InstanceCount(obj::obj_boss_lorn), 1);
    Step();
    EXPECT_EQ(GetVariable(Boss(), var::active).real(), 0);
    KeyDown(input::kKeyUp);
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::active).real() == 1; }, 200))
        << "the player walks north";
    KeyUp(input::kKeyUp);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_target).real(), 0) << "the music fades";
    EXPECT_EQ(GateAtTheDoor(), Gate::kOpen);
    ASSERT_TRUE(StepUntil(
        [] { return GetVariable(Boss(), var::intro_phase).real() == 0 && Plays(kLornAnimPause); }, 2400));
    EXPECT_NEAR(GetVariable(Boss(), var::x).real(), 203, 10);
    EXPECT_NEAR(GetVariable(Boss(), var::y).real(), 1088, 10);
    ASSERT_TRUE(StepUntil([] { return Plays(kLornAnimSniff); }, 600)) << "he sniffs there";
    ASSERT_TRUE(StepUntil(
        [] { return GetVariable(Boss(), var::intro_phase).real() == 1 && Plays(kLornAnimWalk); }, 600))
        << "on";
    ASSERT_TRUE(StepUntil([] { return Plays(kLornAnimPause); }, 2400));
    EXPECT_NEAR(GetVariable(Boss(), var::x).real(), 394, 10);
    EXPECT_NEAR(GetVariable(Boss(), var::y).real(), 1253, 10);
    const double track = GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real();
    ASSERT_TRUE(StepUntil([] { return Behaviour() == kLornEngaging; }, 600)) << "the fight starts";
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    Step(3);
    EXPECT_EQ(GateAtTheDoor(), Gate::kShut) << "his gate shuts";
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::health_alpha).real() >= 0.99; }, 200))
        << "his bar";
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real(), track + 1)
        << "the music moved to his fight's track";

    const double slots = Slots();
    SetVariable(Boss(), var::hp, 1);
    ASSERT_TRUE(StepUntil([this] { return Strike(); }, 200)) << "a blow lands";
    Step();
    ASSERT_EQ(Behaviour(), kLornDead);
    StepUntil([] { return !static_cast<bool>(Script(scr_file_used)); }, 80);
    EXPECT_THAT(Profile(), ::testing::HasSubstr("enemy|obj_boss_lornx")) << "saved at once";
    EXPECT_THAT(Profile(), ::testing::HasSubstr("blessing|slots"));
    EXPECT_EQ(Slots(), slots + 2);
    EXPECT_TRUE(Logged("->Trophy Lorn (19) progression: 100"));
    ASSERT_EQ(InstanceCount(obj::obj_active_dialog), 1) << "his dying lines";
    EXPECT_FALSE(Strike()) << "immune while he speaks";
    ASSERT_TRUE(StepUntil(
        [this] {
            TapKey(input::kKeyEnter);
            return InstanceCount(obj::obj_active_dialog) == 0;
        },
        3000))
        << "the player reads and closes his lines";
    Step();
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);

    EXPECT_EQ(Titles("Victory"), 0);
    ASSERT_TRUE(StepUntil([this] { return Strike(); }, 200)) << "the finishing blow lands";
    Step();
    EXPECT_EQ(Titles("Victory"), 1) << "the victory title";
    Step(3);
    EXPECT_EQ(GateAtTheDoor(), Gate::kReleased) << "his gate opens";
    EXPECT_EQ(Script(scr_data_read, "blessing", "slasherunlocked", 0, 2).real(), 1) << "the card";
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::health_alpha).real() == 0; }, 200))
        << "his bar fades";
    const double fightTrack = GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real();
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_lorn) == 0; }, 600));
    Step(2);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "his corpse";
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real(), fightTrack + 1)
        << "the music moves on";

    EnterTheArena();
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_boss_lorn), 0) << "only his corpse";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

} // namespace
} // namespace vornak::game::testing
