/*
 * Follows her through the encounter by stepping her with chosen positions, sprites, frames and
 * health: creation, lullaby, waking, jump, camera and defeat. Most tests set the state just before
 * a threshold, step her once or more, and read what changed on her, on the player or in the saved
 * data. Several cues are stepped more than once, because the point is that they fire a single
 * time. The order of the steps matters, since her state carries over from one to the next.
 */
#include <cmath>

#include <vector>

#include "tests/game/bosses/tristana/tristana_test.h"

namespace vornak::game::testing {
namespace {

// Adds a reader for the saved blessing values, which the defeat test compares before and after.
class TristanaEncounterTest : public TristanaTest {
  protected:
    double Blessing(const char* key) const { return Script(scr_data_read, "blessing", key, 0, 2).real(); }
};

TEST_F(TristanaEncounterTest, HerCreateSetsHerUpAsHerTableGivesIt) {
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 2500);
    EXPECT_EQ(GetVariable(m_id, var::full_hp).real(), 2500);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 180);
    EXPECT_EQ(GetVariable(m_id, var::give_xp).real(), 3000);
    EXPECT_EQ(GetVariable(m_id, var::boss_name).text(), "[Bosses | tristana_name]");
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 10).real(), -11);
    EXPECT_EQ(GetVariable(m_id, var::shadow_array, 11).real(), -4);
    EXPECT_EQ(GetVariable(m_id, var::target_x).real(), kX - 70);
    // -4 is GameMaker's noone: she has no target until she is woken.
    EXPECT_EQ(GetVariable(m_id, var::target).real(), -4);
    EXPECT_EQ(GetVariable(m_id, var::lullaby).real(), -1);
    // The two lulls she still plays before waking; the state machine tests count them off.
    EXPECT_EQ(GetVariable(m_id, var::lull_counter).real(), 2);
    EXPECT_EQ(GetVariable(m_id, var::music_range).real(), 600);
    EXPECT_EQ(GetVariable(m_id, var::exhaustion_range_penalty).real(), 10);
    EXPECT_EQ(GetVariable(m_id, var::walk_speed_rage).real(), 1.5);
    EXPECT_EQ(GetVariable(m_id, var::camera_need_x).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::camerazoom).real(), 1);
    EXPECT_EQ(GetVariable(m_id, var::attack_max_range_placenta).real(), 200);
    EXPECT_EQ(GetVariable(m_id, var::attack_max_range_quick).real(), 50);
    EXPECT_EQ(GetVariable(m_id, var::attack_range).real(), 30);
    EXPECT_EQ(GetVariable(m_id, var::attack_damage_placenta).real(), 20);
    EXPECT_EQ(GetVariable(m_id, var::attack_damage_quick).real(), 20);
    EXPECT_EQ(GetVariable(m_id, var::attack_placenta_lead).real(), 18);
    EXPECT_EQ(GetVariable(m_id, var::weapon_animation, 0).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::weapon_animation, 1).real(), kX);
    // Pins the stored kind, which comparing the act's value alone would not show.
    EXPECT_EQ(GetVariable(m_enemy, var::current_act).kind(), KIND_INT64);
    EXPECT_EQ(Act(), kTristanaLull);
    EXPECT_EQ(Entry(), kTristanaAnimLull);
    EXPECT_EQ(GetVariable(m_id, var::sprite_index).real(), spr::spr_1511);
    EXPECT_EQ(GetVariable(m_id, var::damage_resistance).real(), 1) << "the lull's first keyframe";
    EXPECT_EQ(GetVariable(m_id, var::dialog).real(), -4);
}

TEST_F(TristanaEncounterTest, WithoutAPlayerHerStepDoesNothingAndAReloadLeavesOnlyHerCorpse) {
    // Marks her as loaded already beaten. The mark must outlast the step without a player, since
    // the swap for the corpse comes only in the next one.
    SetVariable(m_id, var::load_state, 1);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_tristana), 1) << "no player: not even the corpse check";
    Player(kX - 100, kY);
    StepEnemy();
    EXPECT_EQ(InstanceCount(obj::obj_boss_tristana), 0);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_body), 1);
    const int32_t body = IdOf(FirstOf(obj::obj_enemy_body));
    EXPECT_EQ(GetVariable(body, var::sprite_index).real(), spr::spr_1531);
    EXPECT_EQ(GetVariable(body, var::image_index).real(), 7) << "the last of her 8 dying frames";
    EXPECT_EQ(InstanceCount(obj::obj_spike_spawner), 0);
}

TEST_F(TristanaEncounterTest, TheLullabyPlaysWithinSixHundredPixelsUntilSheIsActive) {
    // The order is the test: at exactly 600 the lullaby keeps its last state, off after 601 but on
    // after 599. Only a distance below 600 switches it on, and only one above 600 switches it off.
    const struct {
        double distance, lullaby;
    } steps[] = {{601, -1}, {600, -1}, {599, 1}, {600, 1}, {601, -1}};
    for (const auto& s : steps) {
        Player(kX, kY + s.distance);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::lullaby).real(), s.lullaby) << s.distance;
    }
    // The lullaby has to be on before she becomes active; then 700 pixels, which would otherwise
    // switch it off, must leave it alone.
    Player(kX, kY + 100);
    StepEnemy();
    SetVariable(m_id, var::active, 1);
    Player(kX, kY + 700);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::lullaby).real(), 1) << "never switched once she is active";
}

TEST_F(TristanaEncounterTest, TheWakeCueFiresHerLinksOnceAndTheScreamCueComesOnlyAfterIt) {
    Player(kX - 1000, kY);
    // The wake cue queues its request on this holder, so one must exist before she is stepped.
    Instance_CreateDepth(obj::obj_link_holder, 0, 0, 0);
    const Value links = CallBuiltin("ds_list_create");
    SetVariable(m_id, var::linked_with, links.real());
    // Her scream's cue frame is shown first while intro_scene is still 0, to prove that it is
    // ignored until the wake has set it to 1.
    SetVariable(m_id, var::sprite_index, spr::spr_1516);
    SetVariable(m_id, var::image_index, 11);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::intro_scene).real(), 0) << "the scream before the wake";
    SetVariable(m_id, var::sprite_index, spr::spr_1512);
    SetVariable(m_id, var::image_index, 4);
    // Two steps, so that a cue firing on each of them would queue a second request.
    StepEnemy(2);
    EXPECT_EQ(GetVariable(m_id, var::intro_scene).real(), 1);
    const Value queue = GetVariable(obj::obj_link_holder, var::link_list);
    ASSERT_EQ(CallBuiltin("ds_list_size", queue).real(), 1) << "once";
    const Value request = CallBuiltin("ds_list_find_value", queue, 0);
    // The request carries the id of her own list of links in its first place.
    EXPECT_EQ(request.at(0).real(), links.real());
    EXPECT_EQ(request.at(4).real(), 11);
    SetVariable(m_id, var::sprite_index, spr::spr_1516);
    SetVariable(m_id, var::image_index, 11);
    StepEnemy(2);
    EXPECT_EQ(GetVariable(m_id, var::intro_scene).real(), 2);
}

TEST_F(TristanaEncounterTest, SheFacesRightOnlyStrictlyBetweenNinetyAndTwoHundredSeventyDegrees) {
    Player(kX - 1000, kY);
    // Directions run anticlockwise from the right, so those from 91 to 269 point left and give an
    // image_xscale of 1. Straight up and straight down, 90 and 270, count with the other side and
    // give -1.
    const struct {
        double direction, xscale;
    } cases[] = {{90, -1}, {91, 1}, {180, 1}, {269, 1}, {270, -1}, {0, -1}};
    for (const auto& c : cases) {
        SetVariable(m_id, var::direction, c.direction);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::image_xscale).real(), c.xscale) << c.direction;
    }
}

TEST_F(TristanaEncounterTest, HerJumpGlidesTheClosedFormShareOfTheWayAndLandsOnce) {
    Player(kX - 300, kY + 300);
    Fighting();
    SetVariable(m_id, var::update_camera, 0);
    RunAs(m_enemy, scr_boss_tristana_start_jump, kX + 400, kY);
    // Counts the steps in which she moved. The jump is level, so watching x alone is enough.
    int moving = 0;
    double lastX = kX;
    // The cap of 200 steps makes a jump that never ends fail the checks below instead of hanging
    // the test.
    for (int i = 0; i < 200 && Entry() == kTristanaAnimJump; ++i) {
        StepEnemy();
        if (GetVariable(m_id, var::x).real() != lastX) ++moving;
        lastX = GetVariable(m_id, var::x).real();
    }
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 0);
    ASSERT_TRUE(moving == 34 || moving == 35) << moving;
    // Her speed starts at 0.0275 of the way and is cut to 0.98 of itself before each move, so the
    // moves form a geometric series with this sum. For 34 moves it is about 0.670 and for 35 about
    // 0.683: she covers some 268 or 273 of the 400 pixels, not the whole way.
    const double share = 0.0275 * 0.98 * (1 - std::pow(0.98, moving)) / 0.02;
    // Her position is kept in single precision.
    EXPECT_NEAR(GetVariable(m_id, var::x).real() - kX, 400 * share, 0.01);
    EXPECT_EQ(InstanceCount(obj::obj_spike_spawner), 1) << "the landing's rings";
}

TEST_F(TristanaEncounterTest, HerCameraEasesToHerAndKeepsThePlayersOff) {
    Player(kX - 1000, kY);
    // Switched on beforehand, so that the 0 read at the end can only come from her step.
    SetVariable(IdOf(m_player), var::update_camera, 1);
    // In her encounter already: its start would put her camera where the view stands.
    SetVariable(m_id, var::active, 1);
    SetVariable(m_id, var::update_camera, 1);
    // From 0 the first step shows the easing directly: the position covers 0.075 of the way to
    // her, and the zoom gains 0.025.
    SetVariable(m_id, var::camerax, 0);
    SetVariable(m_id, var::cameray, 0);
    SetVariable(m_id, var::camerazoom, 0);
    StepEnemy();
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camerax).real(), kX * 0.075);
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::cameray).real(), kY * 0.075);
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::camerazoom).real(), 0.025);
    EXPECT_EQ(GetVariable(IdOf(m_player), var::update_camera).real(), 0);
}

TEST_F(TristanaEncounterTest, HerDefeatIsRewardedAndSavedOnceAndOnlyAHitInItGivesTheFinalBlow) {
    Player(kX - 1000, kY);
    Fighting();
    Animate(kTristanaAnimWalk);
    // The same blow is struck before and after the defeat; only the second may change her act.
    Blow(0);
    StepEnemy();
    EXPECT_EQ(Act(), kTristanaDecide) << "a hit before the defeat leaves her state";
    // Read before the defeat so the test depends on the one slot gained, not on how many the
    // profile had.
    const double slots = Blessing("slots");
    // Health below 0 is brought back to exactly 0 by the step that finds her beaten.
    SetVariable(m_id, var::hp, -5);
    StepEnemy();
    EXPECT_EQ(GetVariable(m_id, var::hp).real(), 0);
    EXPECT_EQ(Act(), kTristanaDefeated);
    EXPECT_EQ(Entry(), kTristanaAnimDefeated);
    EXPECT_EQ(Blessing("slots"), slots + 1);
    // The saved record of her defeat holds the x where she fell; later loads and the closing rite
    // look for this key.
    EXPECT_EQ(Script(scr_data_read, "enemy", "obj_boss_tristanax", -1, 2).real(), kX);
    EXPECT_EQ(GetVariable(m_id, var::dialog_started).real(), 1);
    // Her health stays 0 in these steps, so a reward tied to health alone would be given again.
    StepEnemy(3);
    EXPECT_EQ(Blessing("slots"), slots + 1) << "once";
    EXPECT_EQ(Act(), kTristanaDefeated);
    // Without the dialogue handler's trees no box opens: the cut-scene is over at once.
    EXPECT_EQ(GetGlobal(var::in_cutscene).real(), 0);
    EXPECT_EQ(GetVariable(m_id, var::update_camera).real(), 0);
    Blow(0);
    StepEnemy();
    EXPECT_EQ(Act(), kTristanaDying);
    EXPECT_EQ(Entry(), kTristanaAnimDying);
}

} // namespace
} // namespace vornak::game::testing
