#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "game/bosses/odius/odius.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/bosses/odius/trophy_log.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

/// The Cathedral loaded as the game loads it, the player placed below the altar at (1024, 800),
/// who walks north until Odius is in view: the whole encounter, from his intro to the credits.
class OdiusArenaTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
        MakeBlessingCards();
        // The splash screen makes the dialogue handler, with his trees.
        Instance_CreateLayerByName(obj::obj_dialog_handler, 0, 0, "important_instances");
        EnterTheCathedral();
        ASSERT_EQ(InstanceCount(obj::obj_boss_odius), 1);
    }
    /// The level loaded as a new level, the player below the altar.
    void EnterTheCathedral() {
        LoadLevel("Cathedral", true);
        m_player = FirstOf(obj::obj_player)->id;
        m_sanity = GetVariable(m_player, var::player_sanity);
        for (const auto& [slot, value] :
             {std::pair<NameIdRecord, int>{var::x, 1024}, std::pair<NameIdRecord, int>{var::y, 800}})
            SetVariable(m_player, slot, value);
        // The activation window put the altar to sleep around the default spawn; the waking
        // takes effect after a step.
        CallBuiltin("instance_activate_all");
        Step();
    }
    static double Act() { return GetVariable(obj::obj_boss_odius, var::current_act).real(); }
    static bool Plays(int32_t entry) {
        return GetVariable(obj::obj_boss_odius, var::current_animation).real() ==
               GetGlobal(var::enemy_animations).at(entry).real();
    }
    static double Boxes() { return InstanceCount(obj::obj_active_dialog); }
    /// One step in which the player cannot die: the fight's blows and drains are not under test here.
    void FightStep() {
        SetVariable(m_player, var::player_hp, GetVariable(m_player, var::player_hp_max));
        SetVariable(m_player, var::player_sanity, m_sanity);
        Step();
    }
    /// Fight steps until `done` holds, at most `cap` steps; whether it did.
    template <typename Done> bool StepUntil(Done done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            FightStep();
        }
        return done();
    }
    /// The player reads the box out: Enter until it is gone.
    bool CloseTheBox() {
        return StepUntil(
            [this] {
                TapKey(input::kKeyEnter);
                return Boxes() == 0;
            },
            3000);
    }
    /// His health set to `hp` with nothing left to restore, as the fight would bring it.
    static void HealthTo(double hp) {
        SetVariable(obj::obj_boss_odius, var::regen, 0);
        SetVariable(obj::obj_boss_odius, var::hp, hp);
    }
    static void Hit() {
        SetVariable(obj::obj_boss_odius, var::damaged, 1);
        SetVariable(obj::obj_boss_odius, var::damage_received, 10);
    }
    /// Whether his gate stands: the reversed gate's spikes are up (the Cathedral has no others).
    static bool GateRaised() {
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes);
        return InstanceCount(obj::obj_shortcut_spikes) > 0;
    }
    static bool QuestText(const std::string& text) {
        const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
        return CallBuiltin("ds_list_find_index", quests, text).real() != -1;
    }
    /// The save file of the current profile.
    std::string Profile() const {
        std::ifstream file(SaveRoot() / "Vornak" / "savegame" /
                           (GetGlobal(var::current_profile).text() + ".vsav"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    int32_t m_player = 0;
    Value m_sanity;
};

TEST_F(OdiusArenaTest, HeSpeaksFightsFallsRisesFallsForGoodAndTheGameEnds) {
    KeyDown(input::kKeyUp);
    ASSERT_TRUE(StepUntil([] { return GetVariable(obj::obj_boss_odius, var::active).real() == 1; }, 200))
        << "he comes into view";
    KeyUp(input::kKeyUp);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_EQ(GetVariable(obj::obj_boss_odius, var::intro).real(), 1);
    Step(3);
    EXPECT_TRUE(GateRaised()) << "his activation shuts his gate";
    ASSERT_TRUE(StepUntil([] { return Boxes() == 1; }, 400)) << "his intro lines";
    EXPECT_LE(GetVariable(obj::obj_boss_odius, var::dialog_delay).real(), 0);
    EXPECT_EQ(GetVariable(obj::obj_boss_odius, var::dialog_started).real(), 1);
    ASSERT_TRUE(CloseTheBox());
    ASSERT_TRUE(
        StepUntil([] { return Act() == kOdiusFirstPhase && GetGlobal(var::in_cutscene).real() == 0; }, 400));
    EXPECT_EQ(GetVariable(obj::obj_boss_odius, var::camera_lerp_x).real(), 0.5);
    EXPECT_EQ(GetVariable(obj::obj_boss_odius, var::target).real(), obj::obj_player);
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::audio_playlist_next).real(), 1) << "his fight's track";
    ASSERT_TRUE(
        StepUntil([] { return GetVariable(obj::obj_boss_odius, var::health_alpha).real() >= 0.99; }, 200))
        << "his bar";

    HealthTo(1200);
    ASSERT_TRUE(StepUntil([] { return Act() == kOdiusHealed; }, 1200)) << "the heal below a quarter";
    EXPECT_TRUE(Plays(kOdiusAnimHeal));
    ASSERT_EQ(Boxes(), 1) << "his heal's lines";
    ASSERT_TRUE(StepUntil([] { return Boxes() == 0; }, 400)) << "the box closes itself";

    HealthTo(0);
    FightStep();
    EXPECT_EQ(Act(), kOdiusDown);
    EXPECT_TRUE(Plays(kOdiusAnimCollapse));
    ASSERT_EQ(Boxes(), 1) << "his collapse's lines";
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_target).real(), 0) << "the music fades";
    ASSERT_TRUE(CloseTheBox());
    FightStep();
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    Hit();
    FightStep();
    EXPECT_EQ(Act(), kOdiusSecondPhase) << "the rise";
    EXPECT_EQ(GetVariable(obj::obj_boss_odius, var::hp).real(), 1000);
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::audio_playlist_next).real(), 1)
        << "the music steps on";
    ASSERT_TRUE(StepUntil([] { return Boxes() == 0; }, 600)) << "his rise's lines close themselves";

    // His second phase, as it plays: a ring, three blows, the double ring, demons and miasma.
    bool rocks = false;
    ASSERT_TRUE(StepUntil(
        [&rocks] {
            rocks = rocks || InstanceCount(obj::obj_boss_odius_rock) > 0;
            return InstanceCount(obj::obj_enemy_miasma) == 8;
        },
        6000))
        << "his summons";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_demon), 3);
    EXPECT_TRUE(rocks) << "his rings rose";

    const std::string before = Profile();
    const int32_t miasma = FirstOf(obj::obj_enemy_miasma)->id;
    SetVariable(m_player, var::no_damage, 1);
    HealthTo(0);
    FightStep();
    EXPECT_EQ(Act(), kOdiusDown);
    EXPECT_TRUE(Plays(kOdiusAnimDeathLoop));
    EXPECT_EQ(TrophyReports(Log(), 6), 1) << "perfection";
    EXPECT_EQ(TrophyReports(Log(), 25), 1);
    EXPECT_TRUE(CallBuiltin("instance_exists", miasma).real() == 0 ||
                GetVariable(miasma, var::hp).real() <= 0)
        << "every other enemy dies";
    StepUntil([] { return !static_cast<bool>(Script(scr_file_used)); }, 80);
    EXPECT_THAT(before, ::testing::Not(::testing::HasSubstr("enemy|obj_boss_odiusx")));
    EXPECT_THAT(Profile(), ::testing::HasSubstr("enemy|obj_boss_odiusx")) << "saved at once";
    ASSERT_EQ(Boxes(), 1) << "his last words";
    ASSERT_TRUE(CloseTheBox());
    FightStep();
    Hit();
    FightStep();
    EXPECT_EQ(Act(), kOdiusDown);
    EXPECT_TRUE(Plays(kOdiusAnimLastDeath)) << "the final blow";
    EXPECT_TRUE(QuestText("Victory"));

    double bar = 1;
    ASSERT_TRUE(StepUntil(
        [&bar] {
            if (InstanceCount(obj::obj_boss_odius) == 0) return true;
            bar = GetVariable(obj::obj_boss_odius, var::health_alpha).real();
            return false;
        },
        1200));
    EXPECT_EQ(bar, 0) << "his bar has faded";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "his corpse";
    EXPECT_EQ(TrophyReports(Log(), 5), 1) << "duty";
    EXPECT_TRUE(QuestText("Redemption achieved"));
    EXPECT_EQ(InstanceCount(obj::obj_game_end), 1);
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_credits) > 0; }, 6000)) << "the credits";
    int presses = 0;
    EXPECT_TRUE(StepUntil(
        [this, &presses] {
            if (++presses % 30 == 0) TapKey(input::kKeyEnter);
            return CurrentRoom() == room::rm_main_menu;
        },
        6000))
        << "the player leaves the credits for the main menu";
    EXPECT_TRUE(LogStartingWith("ERROR").empty());
}

TEST_F(OdiusArenaTest, AProfileHoldingHisDefeatShowsOnlyHisCorpse) {
    Script(scr_data_write, "enemy", "obj_boss_odiusx", 1024, 2);
    Script(scr_data_write, "enemy", "obj_boss_odiusy", 576, 2);
    Script(scr_data_write, "enemy", "obj_boss_odiusxscale", 1, 2);
    EnterTheCathedral();
    Step(2);
    EXPECT_EQ(InstanceCount(obj::obj_boss_odius), 0);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    EXPECT_EQ(GetVariable(obj::obj_enemy_body, var::sprite_index).real(), spr::spr_1610);
}

} // namespace
} // namespace vornak::game::testing
