/*
 * Plays one long scenario in the loaded level, where Step runs the game as a whole and not a
 * single instance. Its stages build on each other, from the walk into view through two waves to
 * her death, the save and a second load. The numbers given to StepUntil are upper bounds for the
 * wait, not exact timings. Her state is read through static helpers that look her up on every
 * call, so no pointer to her is held across steps or loads.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/bosses/vulgus/vulgus_calia.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

/// Dazaziv loaded as the game loads it, the player placed in the court at (2048, 3300), 484
/// pixels south of her, who walks north until she is well in view: her fight from its start to
/// her death, and her corpse on the way back.
class VulgusCaliaArenaTest : public LoaderRunTest {
  protected:
    static constexpr double kX = 2048, kY = 2816;

    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
        Instance_CreateLayerByName(obj::obj_dialog_handler, 0, 0, "important_instances");
        MakeBlessingCards();
        EnterTheCourt();
        ASSERT_EQ(InstanceCount(obj::obj_boss_vulgus_calia), 1);
    }
    void EnterTheCourt() {
        LoadLevel("Dazaziv", true);
        // The id is taken after the load, so that m_player names the player of the level now
        // running and not of the one before it.
        m_player = FirstOf(obj::obj_player)->id;
        SetVariable(m_player, var::x, 2048);
        SetVariable(m_player, var::y, 3300);
        // The activation window put the court to sleep around the default spawn.
        CallBuiltin("instance_activate_all");
    }
    // The result of FirstOf is used without a test, so callers must know that she exists and is
    // awake. Fighting makes that test first.
    static int32_t Boss() { return FirstOf(obj::obj_boss_vulgus_calia)->id; }
    /// Whether her fight has started; until the player comes near, the level keeps her asleep.
    static bool Fighting() {
        return FirstOf(obj::obj_boss_vulgus_calia) != nullptr && GetVariable(Boss(), var::active).real() == 1;
    }
    static double Act() { return GetVariable(Boss(), var::current_act).real(); }
    static double Minions() {
        return CallBuiltin("ds_list_size", GetVariable(Boss(), var::minion_list)).real();
    }
    static int32_t Minion(int32_t i) {
        return CallBuiltin("ds_list_find_value", GetVariable(Boss(), var::minion_list), i).int32();
    }
    static double Track() { return GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real(); }
    // The condition is tested before each step, so one that already holds costs no step, and once
    // more after the last. At most `cap` steps are taken.
    template <typename Done> bool StepUntil(Done done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    static bool GateRaised() {
        // The level may have put the spikes to sleep, and a sleeping instance cannot be read
        // through its object, so they are woken first.
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes_reversed);
        const double gate = GetVariable(obj::obj_shortcut_spikes_reversed, var::my_tentacle).real();
        // -1 stands for no tentacle. An id alone is not enough either, since the instance behind
        // it may be gone.
        return gate != -1 && CallBuiltin("instance_exists", gate).real() > 0.5;
    }
    std::string Profile() const {
        const std::string name = GetGlobal(var::current_profile).text() + ".vsav";
        std::ifstream file(SaveRoot() / "Vornak" / "savegame" / name, std::ios::binary);
        // A file that cannot be opened yields an empty text, so the check for her entry fails
        // instead of the read.
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static bool At(int32_t instance, double x, double y) {
        return GetVariable(instance, var::x).real() == x && GetVariable(instance, var::y).real() == y;
    }

    int32_t m_player = 0;
};

TEST_F(VulgusCaliaArenaTest, SheFightsThroughHerWavesDiesAndLeavesOnlyHerCorpse) {
    KeyDown(input::kKeyUp);
    ASSERT_TRUE(StepUntil(Fighting, 600)) << "she comes into view";
    // The key is released so that the player does not keep walking north during the fight.
    KeyUp(input::kKeyUp);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_target).real(), 0) << "the music fades";
    Step(3);
    EXPECT_TRUE(GateRaised()) << "her fight start shuts her gate";

    ASSERT_TRUE(StepUntil([] { return Act() == kCaliaClosed; }, 900)) << "ten cycles of her intro";
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_TRUE(StepUntil([] { return Track() == 1; }, 10)) << "her fight's track";
    ASSERT_TRUE(StepUntil([] { return Act() == kCaliaOpen; }, 200)) << "no minion yet: she opens";
    ASSERT_TRUE(StepUntil([] { return Minions() == 2; }, 400)) << "wave 0's two ghosts";
    // The number moves on when a wave is handed out, so it is already 1 while wave 0 is being
    // fought.
    EXPECT_EQ(GetVariable(Boss(), var::current_wave_number).real(), 1);
    EXPECT_GE(GetVariable(Boss(), var::health_alpha).real(), 0.99) << "her bar";
    // The ids are in order of release. The left ghost's entry comes first and waits 15 steps, the
    // right one's waits 30.
    const int32_t left = Minion(0), right = Minion(1);
    EXPECT_EQ(GetVariable(left, var::object_index).real(), obj::obj_enemy_ghost_of_terror);
    // The offsets of -100 and 100 serve to pick a grid; the ghosts appear at the grids themselves,
    // 384 pixels to either side of her.
    EXPECT_TRUE(At(left, kX - 384, kY)) << "the grid nearest to (-100, 0)";
    EXPECT_TRUE(At(right, kX + 384, kY)) << "the grid nearest to (100, 0)";

    ASSERT_TRUE(StepUntil([] { return Act() == kCaliaClosed; }, 900)) << "her open phase ends";
    // Her list must be free of living minions before she opens again, so the wave is ended by
    // hand.
    CallBuiltin("instance_destroy", left);
    CallBuiltin("instance_destroy", right);
    ASSERT_TRUE(StepUntil([] { return Act() == kCaliaOpen; }, 200)) << "her wave dead: she opens again";
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::current_wave_number).real() == 2; }, 200))
        << "with wave 1";

    // Read before the blow, to show that the entry found afterwards was written by her death.
    const std::string before = Profile();
    // With 1 health left, a received hit of 10 kills her through her own step, so the whole death
    // sequence runs. Destroying the instance would skip it.
    SetVariable(Boss(), var::hp, 1);
    SetVariable(Boss(), var::damaged, 1);
    SetVariable(Boss(), var::damage_received, 10);
    ASSERT_TRUE(StepUntil([] { return Act() == kCaliaDead; }, 5));
    // Waits, for 80 steps at most, while scr_file_used reports the file in use, so that the
    // profile is not read half written.
    StepUntil([] { return !static_cast<bool>(Script(scr_file_used)); }, 80);
    EXPECT_THAT(before, ::testing::Not(::testing::HasSubstr("enemy|obj_boss_vulgus_caliax")));
    EXPECT_THAT(Profile(), ::testing::HasSubstr("enemy|obj_boss_vulgus_caliax")) << "saved at once";
    EXPECT_TRUE(Logged("->Trophy Vaduru (23) progression: 100"));
    EXPECT_EQ(InstanceCount(obj::obj_enemy_ghost_of_terror), 0) << "her minions die with her";
    for (int32_t i = 0; i < InstanceCount(obj::obj_metal_grid); ++i)
        EXPECT_NE(
            GetVariable(CallBuiltin("instance_find", obj::obj_metal_grid, i).int32(), var::wave_spawn).kind(),
            KIND_ARRAY)
            << "every grid stopped";

    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_rat_king) == 1; }, 400)) << "the rat king";
    EXPECT_EQ(InstanceCount(obj::obj_boss_vulgus_calia), 0);

    EnterTheCourt();
    // A step is needed after the load, because it is in her step that the saved death turns her
    // into the corpse.
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_boss_vulgus_calia), 0) << "only her corpse";
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(FirstOf(obj::obj_enemy_body)->id, var::sprite_index).real(), spr::spr_1592);
}

} // namespace
} // namespace vornak::game::testing
