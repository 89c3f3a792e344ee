#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/bosses/tristana/tristana.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

/// TristanasGarden loaded as the game loads it, the player placed in the garden at (2240, 2048),
/// 576 pixels west of her, who walks east until she is in view: the whole encounter, from the
/// lullaby to her corpse.
class TristanaArenaTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
        // The splash screen makes the dialogue handler, with her dying lines' tree, and the boot the
        // blessing cards.
        Instance_CreateLayerByName(obj::obj_dialog_handler, 0, 0, "important_instances");
        MakeBlessingCards();
        EnterTheGarden();
        ASSERT_EQ(InstanceCount(obj::obj_boss_tristana), 1);
    }
    /// The level loaded as a new level, the player moved into the garden.
    void EnterTheGarden() {
        LoadLevel("TristanasGarden", true);
        m_player = FirstOf(obj::obj_player)->id;
        SetVariable(m_player, var::x, 2240);
        SetVariable(m_player, var::y, 2048);
        // The activation window put the garden to sleep around the default spawn.
        CallBuiltin("instance_activate_all");
    }
    static int32_t Boss() { return FirstOf(obj::obj_boss_tristana)->id; }
    static double Act() { return GetVariable(Boss(), var::current_act).real(); }
    /// Steps until `done` holds, at most `cap` steps; whether it did.
    template <typename Done> bool StepUntil(Done done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    /// Whether her gate's spikes stand; the gate is woken first, since the activation window puts
    /// what is far from the player to sleep.
    static bool GateRaised() {
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes_reversed);
        const double gate = GetVariable(obj::obj_shortcut_spikes_reversed, var::my_tentacle).real();
        return gate != -1 && CallBuiltin("instance_exists", gate).real() > 0.5;
    }
    /// Whether the reversed gate has let its spikes go: it is gone, and they sink or are gone.
    static bool GateReleased() {
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes);
        if (InstanceCount(obj::obj_shortcut_spikes_reversed) > 0) return false;
        return InstanceCount(obj::obj_shortcut_spikes) == 0 ||
               GetVariable(obj::obj_shortcut_spikes, var::die).real() == 1;
    }
    void Hit() const {
        SetVariable(Boss(), var::damaged, 1);
        SetVariable(Boss(), var::damage_received, 10);
    }
    /// The save file of the current profile.
    std::string Profile() const {
        const std::string name = GetGlobal(var::current_profile).text() + ".vsav";
        std::ifstream file(SaveRoot() / "Vornak" / "savegame" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    int32_t m_player = 0;
};

TEST_F(TristanaArenaTest, SheWakesFightsFallsAndLeavesHerCorpseTheCardAndTheOrgan) {
    Step();
    EXPECT_EQ(GetVariable(Boss(), var::lullaby).real(), 1) << "576 pixels away";
    KeyDown(input::kKeyRight);
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::active).real() == 1; }, 400))
        << "she comes into view as the player walks at her";
    KeyUp(input::kKeyRight);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(Boss(), var::update_camera).real(), 1);
    EXPECT_FALSE(GateRaised());
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::intro_scene).real() == 1; }, 1200))
        << "lull, lull, wake";
    Step(2);
    EXPECT_TRUE(GateRaised()) << "her wake cue shuts her gate";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_tristana_spikes) > 0; }, 600))
        << "the scream";
    ASSERT_TRUE(
        StepUntil([] { return Act() == kTristanaDecide && GetGlobal(var::in_cutscene).real() == 0; }, 600));
    EXPECT_EQ(GetVariable(m_player, var::update_camera).real(), 1) << "the camera handed back";
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::health_alpha).real() >= 0.99; }, 200))
        << "her bar";

    const std::string before = Profile();
    SetVariable(Boss(), var::hp, 1);
    Hit();
    StepUntil([] { return Act() == kTristanaDefeated; }, 5);
    ASSERT_EQ(Act(), kTristanaDefeated);
    StepUntil([] { return !static_cast<bool>(Script(scr_file_used)); }, 80);
    EXPECT_THAT(before, ::testing::Not(::testing::HasSubstr("enemy|obj_boss_tristanax")));
    EXPECT_THAT(Profile(), ::testing::HasSubstr("enemy|obj_boss_tristanax")) << "saved at once";
    EXPECT_THAT(Profile(), ::testing::HasSubstr("blessing|slots"));
    EXPECT_TRUE(Logged("->Trophy Tristana (20) progression: 100"));
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_target).real(), 0) << "the music fades";
    ASSERT_EQ(InstanceCount(obj::obj_active_dialog), 1) << "her dying lines";
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    ASSERT_TRUE(StepUntil(
        [this] {
            TapKey(input::kKeyEnter);
            return InstanceCount(obj::obj_active_dialog) == 0;
        },
        2000))
        << "the player reads and closes her lines";
    Step();
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);

    const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
    const double titles = CallBuiltin("ds_list_size", quests).real();
    Hit();
    Step();
    EXPECT_EQ(Act(), kTristanaDying) << "the final blow";
    EXPECT_EQ(CallBuiltin("ds_list_size", quests).real(), titles + 1) << "the victory title";
    const double fightTrack = GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real();
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_tristana) == 0; }, 600));
    Step(2);
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real(), fightTrack - 2)
        << "the music two tracks back";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "her corpse";
    Step(3);
    EXPECT_TRUE(GateReleased()) << "her gate opens";
    EXPECT_EQ(InstanceCount(obj::obj_blessing_unlock), 0) << "the card unlocked where she fell";
    EXPECT_EQ(Script(scr_data_read, "blessing", "healerunlocked", 0, 2).real(), 1);

    const int32_t organ = FirstOf(obj::obj_editor_loot)->id;
    EXPECT_EQ(GetVariable(organ, var::draw_item).real(), 1) << "The Organ lies where she fell";

    EnterTheGarden();
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_boss_tristana), 0) << "only her corpse";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

} // namespace
} // namespace vornak::game::testing
