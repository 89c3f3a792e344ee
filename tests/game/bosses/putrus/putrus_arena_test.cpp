#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "game/bosses/putrus/putrus.h"
#include "game/input/input_codes.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

/// What his fight leaves lying about and flying; none of it is capped, so the fight must keep it
/// in bounds by itself.
constexpr std::initializer_list<int32_t> kFightLitter{obj::obj_poison_puddle, obj::obj_poison_projectile,
                                                      obj::obj_enemy_cicada};

/// The Felfields loaded as the game loads it, the player placed in the pit at (4500, 1024), 620
/// pixels west of him, who walks east until he is in view: the whole fight, from the intro to his
/// corpse.
class PutrusArenaTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
        // What the menus would have made before a level: Rezideze's lines and the cards his
        // unlock names.
        MakeBlessingCards();
        Instance_CreateLayerByName(obj::obj_dialog_handler, 0, 0, "important_instances");
        EnterThePit();
        ASSERT_EQ(InstanceCount(obj::obj_boss_putrus), 1);
    }
    /// A new load of the level, the player put at the pit's west end and the pit woken, which
    /// the window around the level's own start put to sleep.
    void EnterThePit() {
        LoadLevel("Felfields", true);
        m_player = FirstOf(obj::obj_player)->id;
        SetVariable(m_player, var::x, 4500);
        SetVariable(m_player, var::y, 1024);
        CallBuiltin("instance_activate_all");
    }
    static int32_t Boss() { return FirstOf(obj::obj_boss_putrus)->id; }
    /// A variable of his, -1 while he sleeps: more than 600 pixels from the player the enemies' window puts
    /// him to sleep.
    static double WhileAwake(int32_t slot) {
        return FirstOf(obj::obj_boss_putrus) == nullptr ? -1 : GetVariable(Boss(), slot).real();
    }
    static double Act() { return WhileAwake(var::current_act); }
    template <typename Done> bool StepUntil(Done done, int cap) {
        for (int i = 0; i < cap && !done(); ++i)
            Step();
        return done();
    }
    /// Whether the gate at his door stands raised (woken first: the activation window puts what is
    /// far from the player to sleep).
    static bool GateShut() {
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes_reversed);
        const double spikes = GetVariable(obj::obj_shortcut_spikes_reversed, var::my_tentacle).real();
        return spikes != -1 && CallBuiltin("instance_exists", spikes).real() > 0.5;
    }
    /// The player cannot fall while the test watches the fight.
    void KeepThePlayerUp() const {
        SetVariable(m_player, var::player_hp, GetVariable(m_player, var::player_hp_max).real());
    }
    static int32_t Litter() {
        int32_t live = 0;
        for (const int32_t object : kFightLitter)
            live += InstanceCount(object);
        return live;
    }
    /// Steps the fight at `share` of his health lost until `seen` has held once; whether it did.
    template <typename Seen> bool FightUntil(double share, Seen seen, int cap) {
        SetVariable(Boss(), var::hp, 5000 * (1 - share));
        for (int i = 0; i < cap; ++i) {
            KeepThePlayerUp();
            Step();
            m_mostLitter = std::max(m_mostLitter, Litter());
            if (seen()) return true;
        }
        return false;
    }
    std::string Profile() const {
        const std::string name = GetGlobal(var::current_profile).text() + ".vsav";
        std::ifstream file(SaveRoot() / "Vornak" / "savegame" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static Value Damage(double amount) {
        Value vector = CallBuiltin("array_create", 6, 0);
        vector.set(0, Value(amount));
        return vector;
    }

    int32_t m_player = 0;
    int32_t m_mostLitter = 0;
};

TEST_F(PutrusArenaTest, HeWakesFightsThroughHisFourPhasesFallsAndLeavesHisCorpse) {
    EXPECT_FALSE(GateShut());
    KeyDown(input::kKeyRight);
    ASSERT_TRUE(StepUntil([] { return WhileAwake(var::active) == 1; }, 400)) << "he comes into view";
    KeyUp(input::kKeyRight);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    Step(3);
    EXPECT_TRUE(GateShut()) << "the encounter start's link shuts his gate";
    EXPECT_TRUE(StepUntil(
        [] { return GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real() == 1; }, 120))
        << "the music fades out into his track";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_putrus_tongue) > 0; }, 1500))
        << "two intro plays, then the tongue";
    EXPECT_EQ(Act(), kPutrusPhase1);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    ASSERT_TRUE(StepUntil([] { return WhileAwake(var::health_alpha) >= 0.99; }, 200)) << "his bar";

    // Close to him, the player takes his close attacks; each phase is reached by its share of health.
    SetVariable(m_player, var::x, GetVariable(Boss(), var::x).real() - 60);
    EXPECT_TRUE(FightUntil(
        0.3, [] { return InstanceCount(obj::obj_boss_putrus_splash) > 0; }, 3000))
        << "a splash ring";
    EXPECT_TRUE(FightUntil(
        0.3, [] { return Act() == kPutrusPhase2; }, 2000));
    EXPECT_TRUE(FightUntil(
        0.6, [] { return Act() == kPutrusPhase3; }, 2000));
    EXPECT_TRUE(FightUntil(
        0.6, [] { return InstanceCount(obj::obj_poison_projectile) > 0; }, 3000))
        << "a cannon volley";
    EXPECT_TRUE(FightUntil(
        0.6, [] { return InstanceCount(obj::obj_poison_puddle) > 0; }, 600))
        << "its shots end as puddles";
    EXPECT_TRUE(FightUntil(
        0.8, [] { return Act() == kPutrusPhase4; }, 2000));
    EXPECT_TRUE(FightUntil(
        0.8, [] { return InstanceCount(obj::obj_poison_mortar_projectile) > 0; }, 3000))
        << "a mortar shell";
    EXPECT_TRUE(FightUntil(
        0.8, [] { return InstanceCount(obj::obj_enemy_cicada) > 0; }, 3000))
        << "cicadas";
    FightUntil(
        0.8, [] { return false; }, 3000);
    EXPECT_LT(m_mostLitter, 300) << "puddles, shots and cicadas together";

    const std::string before = Profile();
    const double titles = CallBuiltin("ds_list_size", GetVariable(obj::obj_UI, var::quest_texts)).real();
    SetVariable(Boss(), var::hp, 1);
    const Value list = CallBuiltin("ds_list_create");
    CallBuiltin("ds_list_add", list, Boss());
    RunAs(FirstOf(obj::obj_player), scr_player_damage_enemy, Damage(50), 1, list, 0, 0);
    ASSERT_TRUE(StepUntil([] { return Act() == kPutrusDead; }, 5));
    const double bossX = GetVariable(Boss(), var::x).real(), bossY = GetVariable(Boss(), var::y).real();
    EXPECT_TRUE(StepUntil([] { return WhileAwake(var::health_alpha) == 0; }, 10))
        << "his bar fades while he dies";
    EXPECT_TRUE(Logged("->Trophy Putrus (24) progression: 100"));
    EXPECT_EQ(InstanceCount(obj::obj_poison_puddle) + InstanceCount(obj::obj_poison_projectile) +
                  InstanceCount(obj::obj_poison_mortar_projectile),
              0)
        << "no poison left";
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_target).real(), 0) << "the music fades";
    StepUntil([] { return !static_cast<bool>(Script(scr_file_used)); }, 80);
    EXPECT_THAT(before, ::testing::Not(::testing::HasSubstr("enemy|obj_boss_putrusx")));
    EXPECT_THAT(Profile(), ::testing::HasSubstr("enemy|obj_boss_putrusx")) << "saved at once";
    EXPECT_THAT(Profile(), ::testing::HasSubstr("blessing|slots"));

    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_putrus_rezideze) > 0; }, 400));
    const int32_t rezideze = FirstOf(obj::obj_boss_putrus_rezideze)->id;
    EXPECT_EQ(GetVariable(rezideze, var::x).real(), bossX);
    EXPECT_EQ(GetVariable(rezideze, var::y).real(), bossY + 40) << "40 pixels below him";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_putrus) == 0; }, 400));
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1) << "his corpse";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_active_dialog) > 0; }, 600)) << "it speaks";
    ASSERT_TRUE(StepUntil(
        [this] {
            TapKey(input::kKeyEnter);
            return InstanceCount(obj::obj_active_dialog) == 0;
        },
        4000))
        << "the player reads its lines";
    Step();
    SetVariable(rezideze, var::damaged, 1);
    ASSERT_TRUE(StepUntil(
        [titles] {
            return CallBuiltin("ds_list_size", GetVariable(obj::obj_UI, var::quest_texts)).real() > titles;
        },
        200))
        << "the last blow and the victory title";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_putrus_rezideze) == 0; }, 1200));
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 2) << "his corpse and Rezideze's";
    Step(3);
    CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes_reversed);
    EXPECT_EQ(InstanceCount(obj::obj_shortcut_spikes_reversed), 0) << "his gate opens";
    EXPECT_EQ(Script(scr_data_read, "blessing", "recoveryunlocked", 0, 2).real(), 1);

    EnterThePit();
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_boss_putrus), 0) << "only the corpses";
    EXPECT_EQ(InstanceCount(obj::obj_boss_putrus_rezideze), 0);
}

} // namespace
} // namespace vornak::game::testing
