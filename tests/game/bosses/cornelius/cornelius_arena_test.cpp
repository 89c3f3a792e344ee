/*
 * Plays the whole Cornelius encounter in the loaded level as one long test, from the walk into the
 * hall to a second visit after his death. Time passes through Step, mostly inside StepUntil, which
 * polls a condition under a cap so that a stage that never comes fails instead of hanging. The
 * stages build on each other: the track number, the gate and the slot count read early are
 * compared again later. The save file is read from disk to show when the victory is stored.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/bosses/cornelius/cornelius.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

/// The Reformatory loaded as the game loads it, the player placed in the hall at (1024, 1150),
/// who walks north until Cornelius is in view: the whole encounter, from his chains to his corpse.
class CorneliusArenaTest : public LoaderRunTest {
  protected:
    // The dialogue handler and the blessing cards have to exist before the level is entered. The
    // boss count is checked here and not in EnterTheHall, because the second visit at the end of
    // the test expects no boss.
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
        // The splash screen makes the dialogue handler, with his dying lines' tree, and the boot the
        // blessing cards.
        Instance_CreateLayerByName(obj::obj_dialog_handler, 0, 0, "important_instances");
        MakeBlessingCards();
        EnterTheHall();
        ASSERT_EQ(InstanceCount(obj::obj_boss_cornelius), 1);
    }
    // Also used to come back after the fight, so the player's id is fetched anew after each load,
    // along with the position and the protection from damage.
    void EnterTheHall() {
        LoadLevel("Reformatory", true);
        m_player = FirstOf(obj::obj_player)->id;
        SetVariable(m_player, var::x, 1024);
        SetVariable(m_player, var::y, 1150);
        // The player only watches: no hook or blow of his may end the run in a death.
        SetVariable(m_player, var::eye_frames, 1e9);
        // The activation window put the hall to sleep around the default spawn.
        CallBuiltin("instance_activate_all");
    }
    // Needs a boss that is awake and not yet destroyed, since the result of FirstOf is used
    // unchecked. The wait for his appearance therefore tests for null before calling it.
    static int32_t Boss() { return FirstOf(obj::obj_boss_cornelius)->id; }
    static double Act() { return GetVariable(Boss(), var::current_act).real(); }
    static double Track() { return GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real(); }
    // The condition is tested before each step and once more after the last, so nothing is stepped
    // if it already holds. A condition may also act, as the one that taps a key does, and then
    // acts once per test.
    template <typename Done> bool StepUntil(Done done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// The spike gate that his reversed gate raised in the door; -1 while none stands.
    static double DoorGate() {
        // The gate may be asleep outside the activation window, and a sleeping instance cannot be
        // read, so it is woken first.
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes_reversed);
        return GetVariable(obj::obj_shortcut_spikes_reversed, var::my_tentacle).real();
    }
    /// Whether the door's gate has been let go: it sinks, or it is gone.
    static bool Opened(double gate) {
        // The reversed gate must be gone as well. Whether the spike gate exists is asked before
        // its die variable is read, as it may already have sunk and been removed.
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes);
        return InstanceCount(obj::obj_shortcut_spikes_reversed) == 0 &&
               (CallBuiltin("instance_exists", gate).real() < 0.5 || GetVariable(gate, var::die).real() == 1);
    }
    // Leaves a hit of 10 for the boss to find. Nothing happens until he is stepped.
    void Hit() const {
        SetVariable(Boss(), var::damaged, 1);
        SetVariable(Boss(), var::damage_received, 10);
    }
    // Reads the raw bytes of the save. A file that cannot be opened gives an empty string, so text
    // that must be absent passes without a save, while text that must be present fails.
    std::string Profile() const {
        const std::string name = GetGlobal(var::current_profile).text() + ".vsav";
        std::ifstream file(SaveRoot() / "Vornak" / "savegame" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static double Slots() { return Script(scr_data_read, "blessing", "slots", 0, 2).real(); }

    int32_t m_player = 0;
};

TEST_F(CorneliusArenaTest, HeBreaksFreeThrowsHisHooksFallsAndLeavesHisCorpseAndTheCard) {
    // The key stays down through the whole wait, which is what walks the player north, and is
    // released once the boss is active.
    KeyDown(input::kKeyUp);
    // Far from the player the activation window puts him to sleep: he counts again once awake.
    ASSERT_TRUE(StepUntil(
        [] {
            return FirstOf(obj::obj_boss_cornelius) != nullptr &&
                   GetVariable(Boss(), var::active).real() == 1;
        },
        600))
        << "he comes into view";
    KeyUp(input::kKeyUp);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(Boss(), var::update_camera).real(), 1);
    // Tracks are compared with the one playing now and not with fixed numbers: one further for the
    // intro, two further for the fight.
    const double calm = Track();
    ASSERT_TRUE(StepUntil([calm] { return Track() == calm + 1; }, 60)) << "the intro's track";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_debris_particle) > 0; }, 1200))
        << "he breaks free";
    // The exact count works because the wait ends on the first step that shows any debris, before
    // pieces can vanish.
    EXPECT_EQ(InstanceCount(obj::obj_debris_particle), 25);
    ASSERT_TRUE(StepUntil([calm] { return Track() == calm + 2; }, 120)) << "his fight's track";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_cornelius_hook) == 2; }, 600))
        << "two hooks";
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::update_camera).real(), 1) << "the camera handed back";
    // Remembered now, while the gate stands, because its id is needed after his death to tell
    // whether it was let go.
    const double gate = DoorGate();
    ASSERT_NE(gate, -1) << "the end of his intro shut the door";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_acid_blood_puddle) > 20; }, 60)) << "they drip";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_cornelius_hook) == 0; }, 4000))
        << "they return and are caught";
    ASSERT_TRUE(StepUntil([] { return Act() == kCorneliusCloseForCombo; }, 600)) << "he hauls them in";
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::health_alpha).real() >= 0.99; }, 200))
        << "his bar";

    // Taken before the killing blow, so that the record appearing later can only come from this
    // victory.
    const std::string before = Profile();
    const double slots = Slots();
    // With hp at 1, one hit of 10 is certain to finish him without playing out the rest of the
    // fight.
    SetVariable(Boss(), var::hp, 1);
    Hit();
    StepUntil([] { return Act() == kCorneliusDefeated; }, 5);
    ASSERT_EQ(Act(), kCorneliusDefeated);
    EXPECT_EQ(InstanceCount(obj::obj_boss_cornelius_hook), 0);
    // Saving takes several steps, so the file is read only after scr_file_used reports that it is
    // no longer busy.
    StepUntil([] { return !static_cast<bool>(Script(scr_file_used)); }, 80);
    EXPECT_THAT(before, ::testing::Not(::testing::HasSubstr("enemy|obj_boss_corneliusx")));
    EXPECT_THAT(Profile(), ::testing::Not(::testing::HasSubstr("enemy|obj_boss_corneliusx")))
        << "not saved while he speaks";
    EXPECT_EQ(Slots(), slots) << "no slot while he speaks";
    EXPECT_TRUE(Logged("->Trophy Cornelius (21) progression: 100"));
    ASSERT_EQ(InstanceCount(obj::obj_active_dialog), 1) << "his dying lines";
    ASSERT_TRUE(StepUntil(
        [this] {
            // The tap comes before each step, which then handles it, so his lines are paged
            // through one key press at a time until the dialogue is gone.
            TapKey(input::kKeyEnter);
            return InstanceCount(obj::obj_active_dialog) == 0;
        },
        2000))
        << "the player reads and closes his lines";
    // The effects of closing the dialogue, such as the end of the cutscene and the new slot, are
    // given one more step to arrive.
    Step();
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(Slots(), slots + 1) << "his slot when his lines close";
    StepUntil([] { return !static_cast<bool>(Script(scr_file_used)); }, 80);
    EXPECT_THAT(Profile(), ::testing::HasSubstr("enemy|obj_boss_corneliusx")) << "saved when his lines close";
    EXPECT_THAT(Profile(), ::testing::HasSubstr("blessing|slots"));
    EXPECT_TRUE(StepUntil([gate] { return Opened(gate); }, 300)) << "his gate opens";
    EXPECT_EQ(Script(scr_data_read, "blessing", "stoutnessunlocked", 0, 2).real(), 1) << "the card";

    const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
    // Counted before the second blow, because the title is expected from that blow and not from
    // his defeat.
    const double titles = CallBuiltin("ds_list_size", quests).real();
    // After his lines he can be struck once more, and this hit is the one that brings the title
    // and leads to his corpse.
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::can_be_damaged).real() == 1; }, 60));
    Hit();
    Step();
    EXPECT_EQ(CallBuiltin("ds_list_size", quests).real(), titles + 1) << "the victory title";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_cornelius) == 0; }, 600));
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "his corpse";

    // Loading the level again shows that the victory lasts: the boss is not made a second time,
    // and a single corpse lies in his place.
    EnterTheHall();
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_boss_cornelius), 0) << "only his corpse";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

} // namespace
} // namespace vornak::game::testing
