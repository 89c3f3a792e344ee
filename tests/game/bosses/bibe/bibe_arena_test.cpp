/*
 * Plays one complete encounter in the loaded Theatre and checks each phase as it comes: the walk
 * into view, the overture, the opening, the fire, the fall of the two minions, the death, the
 * saved profile and the opened gate. Every phase starts from the state the one before it left, so
 * the order of the steps matters. Waiting is done by stepping until a condition holds, with a cap
 * that turns a stalled encounter into a failure. At the end the level is loaded again to see that
 * the defeat lasts.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/bosses/bibe/bibe.h"
#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

/// The Theatre loaded as the game loads it, the player placed below the stage at (1024, 800), who
/// walks north until Bibe is in view: the whole encounter, from his overture to his corpse. A
/// shield of eye frames keeps the player standing through the long fight.
class BibeArenaTest : public LoaderRunTest {
  protected:
    void SetUp() override {
        LoaderRunTest::SetUp();
        PrepareToPlay();
        Instance_CreateLayerByName(obj::obj_dialog_handler, 0, 0, "important_instances");
        MakeBlessingCards();
        EnterTheTheatre();
        // Boss() dereferences the first boss found without a check, so the test must not go on
        // without him.
        ASSERT_EQ(InstanceCount(obj::obj_boss_bibe), 1);
    }
    // Serves the first entry and the return after the fight. The player's id is fetched anew each
    // time, since the id from an earlier load need not name the player of this one.
    void EnterTheTheatre() {
        LoadLevel("Theatre", true);
        m_player = FirstOf(obj::obj_player)->id;
        SetVariable(m_player, var::x, 1024);
        SetVariable(m_player, var::y, 800);
        // The activation window put the stage to sleep around the default spawn; the wake-up
        // takes effect after the next step's pass.
        CallBuiltin("instance_activate_all");
        Step();
    }
    // Valid only while he exists; the wait for the end of his death therefore asks for the
    // instance count before it calls this.
    static int32_t Boss() { return FirstOf(obj::obj_boss_bibe)->id; }
    static double Act() { return GetVariable(Boss(), var::current_act).real(); }
    static bool Plays(int32_t entry) {
        return GetVariable(Boss(), var::current_animation).real() ==
               GetGlobal(var::enemy_animations).at(entry).real();
    }
    /// One step with the player shielded from every blow.
    void ShieldedStep() {
        // Set again before each step, so the shield never runs down however long the fight lasts.
        SetVariable(m_player, var::eye_frames, 100);
        Step();
    }
    // Asks before stepping, so a condition that already holds costs no step, and asks once more
    // after the last step. With a cap of 300 that makes at most 300 steps and 301 checks.
    template <typename Done> bool StepUntil(Done done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            ShieldedStep();
        }
        return done();
    }
    static bool GateRaised() {
        // Instances put to sleep by the activation window are not counted, so the gate is woken
        // before it is looked for.
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes_reversed);
        if (InstanceCount(obj::obj_shortcut_spikes_reversed) == 0) return false;
        const double gate = GetVariable(obj::obj_shortcut_spikes_reversed, var::my_tentacle).real();
        // A value of -1 means that the gate has no spikes yet; the comparison comes first so that
        // -1 is never looked up as an instance.
        return gate != -1 && CallBuiltin("instance_exists", gate).real() > 0.5;
    }
    /// Whether the reversed gate has let its spikes at the door go: it is gone, and they sink or
    /// are gone. The spikes of the backstage passage are another gate.
    static bool GateReleased() {
        CallBuiltin("instance_activate_object", obj::obj_shortcut_spikes);
        if (InstanceCount(obj::obj_shortcut_spikes_reversed) > 0) return false;
        for (double i = 0; i < InstanceCount(obj::obj_shortcut_spikes); ++i) {
            const int32_t spikes = CallBuiltin("instance_find", obj::obj_shortcut_spikes, i).int32();
            if (GetVariable(spikes, var::y).real() == 1584 && GetVariable(spikes, var::die).real() != 1)
                return false;
        }
        return true;
    }
    /// A blow of the player's hit code that leaves the minion no health.
    static void Fell(int32_t minion) {
        // Only marks the hit. The minion takes the damage in its own step, so callers have to step
        // on before they look for the result.
        const int32_t id = FirstOf(minion)->id;
        SetVariable(id, var::damaged, 1);
        SetVariable(id, var::damage_received, GetVariable(id, var::hp).real() + 1);
    }
    static double Missiles() {
        return InstanceCount(obj::obj_fire_projectile) + InstanceCount(obj::obj_bloob_bone_ball) +
               InstanceCount(obj::obj_bloob_explosion);
    }
    // Returns the profile's bytes unchanged, or an empty string if the file cannot be opened, in
    // which case the searches for its keys fail.
    std::string Profile() const {
        const std::string name = GetGlobal(var::current_profile).text() + ".vsav";
        std::ifstream file(SaveRoot() / "Vornak" / "savegame" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    static double Track() { return GetVariable(obj::obj_audio_handler, var::audio_playlist_track).real(); }

    int32_t m_player = 0;
};

TEST_F(BibeArenaTest, HePerformsHisMinionsFightHisFireFallsAndHeFallsWhenBothAreGone) {
    // The music is checked relative to the track playing before the encounter: one further for the
    // overture, two further for the fight.
    const double quietTrack = Track();
    KeyDown(input::kKeyUp);
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::active).real() == 1; }, 300))
        << "he comes into view";
    KeyUp(input::kKeyUp);
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 1);
    EXPECT_TRUE(StepUntil([quietTrack] { return Track() == quietTrack + 1; }, 200)) << "his overture";
    EXPECT_TRUE(Plays(kBibeAnimIntro));
    ShieldedStep();
    EXPECT_TRUE(GateRaised()) << "his gate shuts";
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_boss_bibe_wig) == 1; }, 1500)) << "his wig";
    ASSERT_TRUE(StepUntil([] { return Act() == kBibeFirstShow; }, 1500)) << "the end of his opening";
    EXPECT_TRUE(Plays(kBibeAnimFirstShow));
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_TRUE(StepUntil([quietTrack] { return Track() == quietTrack + 2; }, 200)) << "his fight's music";
    ASSERT_EQ(InstanceCount(obj::obj_enemy_bibe_minion_melee), 1);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_bibe_minion_ranged), 1);
    // The y axis points down, so the view's top plus its height is its lower edge, and a minion
    // with a larger y stands beneath the picture.
    const Value camera = CallBuiltin("view_get_camera", 0);
    const double bottom = CallBuiltin("camera_get_view_y", camera).real() +
                          CallBuiltin("camera_get_view_height", camera).real();
    EXPECT_GT(GetVariable(obj::obj_enemy_bibe_minion_melee, var::y).real(), bottom) << "from below the view";
    ASSERT_TRUE(StepUntil([] { return GetVariable(Boss(), var::health_alpha).real() >= 0.99; }, 300))
        << "his bar";

    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_fire_projectile) > 0; }, 1000))
        << "the first wave";
    // The first wave of his cycle uses lanes 0 and 3, which lie at x 822 and 1111. The order in
    // which the two projectiles were made is left open.
    EXPECT_EQ(InstanceCount(obj::obj_fire_projectile), 2);
    for (double i = 0; i < 2; ++i) {
        const double x =
            GetVariable(CallBuiltin("instance_find", obj::obj_fire_projectile, i).int32(), var::x).real();
        EXPECT_TRUE(x == 822 || x == 1111) << x;
    }
    // Moves the player off both lanes, so that the fire ends on the walls and not on the player.
    SetVariable(m_player, var::x, 1300);
    SetVariable(m_player, var::y, 1000);
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_fire_projectile) == 0; }, 600))
        << "burst on walls";

    // Takes the highest number of missiles in flight over 3000 steps. Missiles that were never
    // destroyed would pile up wave after wave and pass the limit.
    double most = 0;
    for (int i = 0; i < 3000; ++i) {
        ShieldedStep();
        most = std::max(most, Missiles());
    }
    EXPECT_LT(most, 60);

    // The ratio is one minus the minions' joint health over 4500. The melee minion carries 3000 of
    // it, so its death lifts the ratio by about 0.67, clear of the 0.5 asked for.
    const double ratio = GetVariable(Boss(), var::damage_taken_ratio).real();
    Fell(obj::obj_enemy_bibe_minion_melee);
    ASSERT_TRUE(StepUntil([] { return InstanceCount(obj::obj_enemy_bibe_minion_melee) == 0; }, 600));
    // One step more, because Bibe works out his health and ratio in his own step, which may have
    // run before the minion vanished.
    ShieldedStep();
    EXPECT_GT(GetVariable(Boss(), var::damage_taken_ratio).real(), ratio + 0.5) << "the tempo rises";
    const double slots = Script(scr_data_read, "blessing", "slots", 0, 2).real();
    Fell(obj::obj_enemy_bibe_minion_ranged);
    ASSERT_TRUE(StepUntil([] { return Act() == kBibeDying; }, 600)) << "both corpses lie";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 2);
    EXPECT_EQ(InstanceCount(obj::obj_bloob_bone_ball), 0);
    EXPECT_TRUE(Logged("->Trophy Bibe (22) progression: 100"));
    EXPECT_EQ(Script(scr_data_read, "blessing", "slots", 0, 2).real(), slots + 1);
    // Waits for the file system script to report that it is idle, so that the profile is not read
    // half written. Running into the cap is no failure by itself; the searches below decide.
    StepUntil([] { return !static_cast<bool>(Script(scr_file_used)); }, 80);
    EXPECT_THAT(Profile(), ::testing::HasSubstr("enemy|obj_boss_bibex")) << "saved at once";
    EXPECT_THAT(Profile(), ::testing::HasSubstr("blessing|slots"));
    EXPECT_EQ(GetVariable(obj::obj_audio_handler, var::fade_target).real(), 0) << "the music fades";

    const Value quests = GetVariable(obj::obj_UI, var::quest_texts);
    const double titles = CallBuiltin("ds_list_size", quests).real();
    // The lowest opacity of his bar is kept while he still exists, since nothing can be read from
    // him after the death animation has removed him.
    double faded = 1;
    ASSERT_TRUE(StepUntil(
        [&faded] {
            if (InstanceCount(obj::obj_boss_bibe) == 0) return true;
            faded = std::min(faded, GetVariable(Boss(), var::health_alpha).real());
            return false;
        },
        1000))
        << "his death plays out";
    EXPECT_EQ(faded, 0) << "his bar fades out";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 3) << "his corpse";
    ASSERT_EQ(CallBuiltin("ds_list_size", quests).real(), titles + 1);
    // The list counts from zero, so its old size is the index of the title just added.
    EXPECT_EQ(CallBuiltin("ds_list_find_value", quests, titles).text(), "Victory");
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    // The door lies outside the activation window of the stage: the player walks down to it.
    SetVariable(m_player, var::y, 1450);
    ASSERT_TRUE(StepUntil([] { return GateReleased(); }, 30)) << "his gate opens";

    // Enters the level again with the defeat recorded. He is then replaced by his corpse, and the
    // bodies of the two minions do not come back, which leaves one body instead of three.
    EnterTheTheatre();
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_boss_bibe), 0) << "only his corpse";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 1);
}

} // namespace
} // namespace vornak::game::testing
