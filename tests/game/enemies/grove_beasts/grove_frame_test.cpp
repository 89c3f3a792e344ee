/*
 * Runs tables of cases over the beasts: a case names a beast and what is expected of it, MakeOf
 * replaces the enemy under test with a fresh one of that kind, and the loop body sets variables,
 * steps and compares. A GroveObject carries the beast's own act numbers, since one number means
 * different things: 5 is the cannibal's rising and the hog beast's stagger. Steps run at delta 0.5
 * unless a test sets it, so a countdown falls by 0.5 a step. Long idle timers hold a beast in its
 * state while something else is measured.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// What the Grove beasts share through their frame: the created values, each beast's row of
// departures (first sight, the hit reaction and its order, the ghost and dying states), the sight
// period, the death threshold and the shadow enemy's view.
namespace vornak::game::testing {
namespace {

// One beast for the tables. The step function has to belong to the object, because Remake takes
// the two as a pair. The act numbers are valid for this beast alone and cannot be carried over to
// another row.
struct GroveObject {
    std::string name;
    int32_t object;
    SolyaTest::StepEvent step;
    // The state in which the beast dies, entered in the step after a lethal hit.
    int32_t dyingAct;
    int32_t steadyAct; ///< a state that a hit does not change
};

const GroveObject kHogBeast{"hog beast", obj::obj_enemy_hogbeast, obj_enemy_hogbeast_Step_0, 7, 2};
const GroveObject kCannibal{"cannibal", obj::obj_enemy_cannibal, obj_enemy_cannibal_Step_0, 4, 3};
const GroveObject kMaskedBeast{"masked beast", obj::obj_enemy_maskedbeast, obj_enemy_maskedbeast_Step_0, 4,
                               2};
const GroveObject kBroccoli{"broccoli", obj::obj_enemy_broccoli, obj_enemy_broccoli_Step_0, 2, 1};
const GroveObject kMadman{"undead madman", obj::obj_enemy_undead_madmen, obj_enemy_undead_madmen_Step_0, 3,
                          2};
// Copies of the constants above. Objects in one source file are initialised in the order they are
// written, so this array has to stay below them.
const GroveObject kAll[] = {kHogBeast, kCannibal, kMaskedBeast, kBroccoli, kMadman};

// One variable expected after the Create event. The index picks an element when the slot holds an
// array and is kScalar when it holds a single value.
struct Created {
    int32_t slot;
    int32_t index;
    double value;
};

constexpr int32_t kScalar = kNoArrayIndex;

class GroveFrameTest : public GroveTest {
  protected:
    // Afterwards m_id and m_enemy stand for the new instance. Whatever was set on the former one
    // is lost, so a case sets its variables after this call.
    void MakeOf(const GroveObject& kind) { Remake(kind.object, kind.step); }
    /// The sounds of one step, each pair of alternatives named by its first.
    std::vector<std::string> HitSounds() {
        std::vector<std::string> sounds;
        for (const std::string& e : EffectsOfStep()) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: creations are skipped and the sounds keep their order.
            if (e.rfind("create", 0) == 0) continue;
            // The hurt sound is 268 or 269 and the hog beast's cry 221 or 222. Folding the second
            // of a pair into the first lets a case list one fixed sequence.
            sounds.push_back(e == "269" ? "268" : e == "222" ? "221" : e);
        }
        return sounds;
    }
};

// Only the variables listed are checked, so a row is not the beast's whole state. The test runs no
// step of its own, which leaves timers and hit points as the Create event set them. In the
// broccoli's resistances a negative value is expected as well.
TEST_F(GroveFrameTest, TheCreateEventsGiveEachBeastsValues) {
    const struct {
        GroveObject kind;
        std::vector<Created> values;
    } cases[] = {
        {kHogBeast,
         {{var::hp, kScalar, 320},
          {var::original_hp, kScalar, 320},
          {var::update_distance, kScalar, 20},
          {var::original_update_distance, kScalar, 20},
          {var::attack_distance, kScalar, 200},
          {var::go_home_distance, kScalar, 90},
          {var::view_size, kScalar, 90},
          {var::idle_timer, kScalar, 0},
          {var::give_xp, kScalar, 450},
          {var::uses_deactivation, kScalar, 1},
          {var::move_speed, kScalar, 2},
          {var::update_direction, kScalar, 0},
          {var::attack_width, kScalar, 80},
          {var::attack_height, kScalar, 16},
          {var::attack_width_hitbox, kScalar, 100},
          {var::attack_height_hitbox, kScalar, 32},
          {var::attack_width_goal, kScalar, 48},
          {var::attack_height_goal, kScalar, 8},
          {var::attack_damage, kScalar, 20},
          {var::attack_image, kScalar, 8},
          {var::sprite, 2, 1318},
          {var::sprite, 7, 1312},
          {var::anim_speed, 3, 0.6},
          {var::anim_speed, 6, 0.25}}},
        {kCannibal,
         {{var::hp, kScalar, 110},
          {var::original_hp, kScalar, 110},
          {var::update_distance, kScalar, 5},
          {var::attack_distance, kScalar, 240},
          {var::go_home_distance, kScalar, 60},
          {var::view_size, kScalar, 120},
          {var::idle_timer, kScalar, 5},
          {var::give_xp, kScalar, 250},
          {var::move_speed, kScalar, 2.4},
          {var::shank_hit_counter, kScalar, 2},
          {var::attack_width, kScalar, 50},
          {var::attack_height, kScalar, 16},
          {var::attack_width_goal, kScalar, 40},
          {var::attack_height_goal, kScalar, 8},
          {var::attack_damage, kScalar, 15},
          {var::attack_image, kScalar, 6},
          {var::attack_heavy_damage, kScalar, 35},
          {var::death_sound, kScalar, 1},
          {var::knife_swing_sound, kScalar, 1},
          {var::bag_swing_sound, kScalar, 1},
          {var::sprite, 3, 1308},
          {var::sprite, 5, 1305},
          {var::anim_speed, 5, 0.25},
          {var::anim_speed, 6, 0.15}}},
        {kMaskedBeast,
         {{var::hp, kScalar, 300},
          {var::update_distance, kScalar, 10},
          {var::attack_distance, kScalar, 320},
          {var::go_home_distance, kScalar, 64},
          {var::view_size, kScalar, 180},
          {var::idle_timer, kScalar, 10},
          {var::give_xp, kScalar, 800},
          {var::wandering_allowed, kScalar, 1},
          {var::move_speed, kScalar, 3.6},
          {var::attack_width, kScalar, 96},
          {var::attack_height, kScalar, 32},
          {var::attack_width_goal, kScalar, 80},
          {var::attack_height_goal, kScalar, 8},
          {var::stepping_sound, kScalar, 1},
          {var::attack_sound, kScalar, 1},
          {var::death_sound, kScalar, 1},
          {var::sprite, 2, 1341},
          {var::sprite, 6, 1346},
          {var::anim_speed, 1, 0.38},
          {var::anim_speed, 6, 0.2}}},
        {kBroccoli,
         {{var::hp, kScalar, 50},
          {var::update_distance, kScalar, 10},
          {var::attack_distance, kScalar, 260},
          {var::view_size, kScalar, 85},
          {var::give_xp, kScalar, 150},
          {var::move_speed, kScalar, 1.5},
          {var::use_paths, kScalar, 0},
          {var::attack_width_hitbox, kScalar, 24},
          {var::attack_height_hitbox, kScalar, 24},
          {var::attack_damage, kScalar, 10},
          {var::attack_width_goal, kScalar, 0},
          {var::resistance, 0, 0},
          {var::resistance, 1, -1},
          {var::resistance, 2, 1},
          {var::resistance, 3, 0},
          {var::resistance, 5, 1},
          {var::sprite, 3, 1381},
          {var::anim_speed, 3, 0.3}}},
        {kMadman,
         {{var::hp, kScalar, 300},
          {var::original_hp, kScalar, 300},
          {var::update_distance, kScalar, 20},
          {var::attack_distance, kScalar, 120},
          {var::go_home_distance, kScalar, 100},
          {var::view_size, kScalar, 90},
          {var::idle_timer, kScalar, 20},
          {var::give_xp, kScalar, 250},
          {var::wandering_allowed, kScalar, 1},
          {var::uses_deactivation, kScalar, 1},
          {var::use_paths, kScalar, 1},
          {var::attack_sound, kScalar, 1},
          {var::move_speed, kScalar, 1.5},
          {var::runaway_attack, kScalar, 0},
          {var::heavy_attack, kScalar, 0},
          {var::attack_width, kScalar, 70},
          {var::attack_height, kScalar, 16},
          {var::attack_width_goal, kScalar, 56},
          {var::attack_height_goal, kScalar, 8},
          {var::sprite, 0, 1350},
          {var::sprite, 1, 1351},
          {var::sprite, 2, 1347},
          {var::sprite, 3, 1353},
          {var::sprite, 4, 1349},
          {var::sprite, 5, 1348},
          {var::anim_speed, 0, 0.25},
          {var::anim_speed, 1, 0.3},
          {var::anim_speed, 2, 0.4},
          {var::anim_speed, 3, 0.3},
          {var::anim_speed, 4, 0.3},
          {var::anim_speed, 5, 0.4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        MakeOf(c.kind);
        for (const Created& v : c.values) {
            // Names the slot and index in a failure, since the loop would otherwise report the
            // same source line for every entry.
            SCOPED_TRACE(::testing::Message() << "slot " << v.slot << " [" << v.index << "]");
            EXPECT_NEAR(GetVariable(m_id, v.slot, v.index).real(), v.value, 1e-9);
        }
        // Comparing numbers would not notice a state stored as a real, so the kind is checked by
        // itself.
        EXPECT_EQ(GetVariable(m_id, var::current_act).kind(), static_cast<uint32_t>(KIND_INT64));
    }
}

// The player stands 150 px to the left and the beast looks that way. The hog beast goes to act 6
// and keeps its timer of 50; the cannibal stays in act 0 and has its 50 replaced by 10.
TEST_F(GroveFrameTest, OnFirstSightTheHogRoarsLeavingItsIdleTimerAndTheCannibalWaitsTenSteps) {
    const struct {
        GroveObject kind;
        int32_t act;
        double idle;
    } cases[] = {{kHogBeast, 6, 50}, {kCannibal, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        MakeOf(c.kind);
        Player(kX - 150, kY);
        SetVariable(m_id, var::direction, 180);
        SetVariable(m_id, var::player_exists, 1);
        SetVariable(m_id, var::view_timer, 0);
        SetVariable(m_id, var::idle_timer, 50);
        // One step's worth of countdown, so the sight test falls due in the single step below and
        // not after the created period of 20 or 5.
        SetVariable(m_id, var::update_distance, 0.5);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
        // Standing already counts the timer down in the step of first sight, so the cannibal shows
        // 10 - 0.5 = 9.5. The roaring hog beast does not count, and 50 stays 50.
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), c.idle - (c.act == 0 ? 0.5 : 0));
    }
}

// Walking home unaware, the way home its patrol step plans is followed in the same step: the
// path's step comes after the patrol's.
TEST_F(GroveFrameTest, TheHogAndTheCannibalFollowTheWayHomeInTheStepItIsPlanned) {
    for (const GroveObject& kind : {kHogBeast, kCannibal}) {
        SCOPED_TRACE(kind.name);
        MakeOf(kind);
        // Home is where the beast was made, so it now stands 300 px to the right of it, well
        // beyond the created go_home_distance of 90 or 60.
        Place(m_enemy, kX + 300, kY);
        // Written as an int64, the kind the Create event gives this variable.
        SetVariable(m_id, var::current_act, Value::Int64(1));
        SetVariable(m_id, var::idle_timer, 50);
        SetVariable(m_id, var::direction, 0);
        SetVariable(m_id, var::seek_home, Value::Bool(true));
        StepEnemy();
        // -1 stands for no path. The check is fatal because the two after it make sense only with
        // a path.
        ASSERT_NE(GetVariable(m_id, var::my_path).real(), -1) << "the way home is planned";
        // Home lies due left at 180. The range of 135 to 225 allows a slanting first leg but
        // rejects the starting direction of 0.
        EXPECT_NEAR(GetVariable(m_id, var::direction).real(), 180, 45) << "and turned to at once";
        EXPECT_LT(GetVariable(m_id, var::x).real(), kX + 300);
    }
}

// The act before and after the blow shows whether the beast was interrupted. The hog beast goes
// from 0 to 5 when standing but stays in 2 while swinging; the cannibal goes from 2 to 6 when
// stabbing but stays in 3 with its bag. Sounds are compared as a sequence, so the hog beast's 268
// before its 221 would fail.
TEST_F(GroveFrameTest, EachBeastReactsToAHitInItsOwnOrder) {
    const struct {
        std::string what;
        GroveObject kind;
        int32_t act;
        std::vector<std::string> effects;
        int32_t after;
    } cases[] = {
        {"hog standing: its own cry before the hurt sound, staggered", kHogBeast, 0, {"221", "268"}, 5},
        {"hog swinging: no stagger", kHogBeast, 2, {"221", "268"}, 2},
        {"cannibal stabbing: staggered", kCannibal, 2, {"268"}, 6},
        {"cannibal swinging its bag: goes on", kCannibal, 3, {"268"}, 3},
        {"masked beast bursting: flinches", kMaskedBeast, 3, {"268"}, 6},
        {"masked beast clawing: goes on", kMaskedBeast, 2, {"268"}, 2},
        {"madman summoning: goes on", kMadman, 4, {"268"}, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeOf(c.kind);
        Player(kX + 300, kY);
        // With the player already seen, first sight cannot change the act in the measured step.
        SetVariable(m_id, var::seen_player, 1);
        Show(c.act, 1);
        Blow(2);
        EXPECT_EQ(HitSounds(), c.effects);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.after);
        // The blow costs 10 hit points whichever beast takes it: a cannibal falls from 110 to 100.
        EXPECT_EQ(GetVariable(m_id, var::hp).real(), GetVariable(m_id, var::original_hp).real() - 10);
    }
}

// A step checks for death before it applies a hit. The first step therefore brings the hit points
// to 0 or below with the act unchanged, and only the check in the second step finds them there.
TEST_F(GroveFrameTest, ALethalHitStartsTheDyingStateOneStepLater) {
    for (const GroveObject& kind : kAll) {
        SCOPED_TRACE(kind.name);
        MakeOf(kind);
        Player(kX + 300, kY);
        SetVariable(m_id, var::seen_player, 1);
        // The state must be one that a hit leaves alone. A stagger would change the act in the
        // first step and hide the delay being tested.
        Show(kind.steadyAct, 1);
        SetVariable(m_id, var::hp, 5);
        Blow(0);
        StepEnemy();
        EXPECT_LE(GetVariable(m_id, var::hp).real(), 0);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kind.steadyAct) << "hurt after the death check";
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kind.dyingAct);
        EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    }
}

// A hog beast with 0.000005 hit points goes to its dying act 7 in the same step, while one with
// 0.00002 stays in act 0, so the limit lies between the two. A comparison with exactly 0 would
// keep the first one alive.
TEST_F(GroveFrameTest, HitPointsWithinTheToleranceOfZeroCountAsDead) {
    const struct {
        double hp;
        int32_t act;
    } cases[] = {{0.000005, 7}, {0.00002, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        MakeOf(kHogBeast);
        // Keeps a living hog beast standing, so act 0 afterwards means that the death check passed
        // it over.
        SetVariable(m_id, var::idle_timer, 50);
        SetVariable(m_id, var::hp, c.hp);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), c.act);
    }
}

// The last column is the number of instances after one step at 0 hit points. Act 5 is the
// cannibal's rising state, where it vanishes even without the shadow flag; the hog beast and the
// madman in their act 5 survive the step. With the flag at 1 all three are gone from act 0.
TEST_F(GroveFrameTest, AGhostEndsInTheGhostStateOrAsAShadowButAHogBeastOrMadmanOnlyAsAShadow) {
    const struct {
        GroveObject kind;
        int32_t act;
        double shadow;
        int32_t left;
    } cases[] = {{kCannibal, 5, 0, 0}, {kCannibal, 0, 1, 0}, {kHogBeast, 5, 0, 1},
                 {kHogBeast, 0, 1, 0}, {kMadman, 5, 0, 1},   {kMadman, 0, 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind.name << " in state " << c.act << " shadow " << c.shadow);
        MakeOf(c.kind);
        Show(c.act, 0);
        SetVariable(m_id, var::shadow_enemy, c.shadow);
        SetVariable(m_id, var::hp, 0);
        StepEnemy();
        EXPECT_EQ(InstanceCount(c.kind.object), c.left);
        // This holds in all six cases: a vanishing ghost leaves no corpse, and a beast that
        // remains has not left one in this step.
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
        // The pointer is dropped only if the instance was destroyed; otherwise it still refers to
        // the live beast.
        if (c.left == 0) m_enemy = nullptr;
    }
}

// The cannibal's period of 5 falls by delta. At 1.75 it goes to 3.25, then 1.5, and the third step
// would take it to -0.25, which restarts it at the full 5. The overshoot is dropped: carrying it
// over would give 4.75.
TEST_F(GroveFrameTest, TheSightTestRunsEveryPeriodOfDrawnSteps) {
    const struct {
        double delta;
        std::vector<double> countdown;
    } cases[] = {{1, {4, 3, 2, 1, 5, 4, 3, 2, 1, 5}}, {1.75, {3.25, 1.5, 5, 3.25, 1.5, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        MakeOf(kCannibal);
        SetGlobal(var::delta, c.delta);
        // Outlasts both runs, which use 10 at delta 1 and 10.5 at delta 1.75, so the cannibal
        // keeps standing.
        SetVariable(m_id, var::idle_timer, 500);
        std::vector<double> countdown;
        for (size_t i = 0; i < c.countdown.size(); ++i) {
            StepEnemy();
            countdown.push_back(GetVariable(m_id, var::update_distance).real());
        }
        // Exact comparison is sound here because whole numbers and quarters have exact binary
        // values.
        EXPECT_EQ(countdown, c.countdown);
    }
}

// The flag is an input for the cannibal's step, which leaves it as set even though the beast now
// stands thousands of pixels from where it was made.
TEST_F(GroveFrameTest, AShadowEnemyKeepsTheViewItHadWhenItRose) {
    for (const double inView : {0.0, 1.0}) {
        SCOPED_TRACE(inView);
        MakeOf(kCannibal);
        SetVariable(m_id, var::shadow_enemy, 1);
        SetVariable(m_id, var::shadow_inview, inView);
        SetVariable(m_id, var::idle_timer, 500);
        Place(m_enemy, 5000, 5000);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::shadow_inview).real(), inView);
        // Flagged in view, the sight countdown goes from 5 to 4.5 in the step; with the flag at 0
        // it rests at 5.
        EXPECT_EQ(GetVariable(m_id, var::update_distance).real(), inView == 1 ? 4.5 : 5)
            << "it looks only while flagged in view";
    }
}

// The madman steps its shadow whatever it is, so a shadow madman out of view is neither drawn nor
// looks.
TEST_F(GroveFrameTest, AShadowMadmanStillStepsItsShadow) {
    MakeOf(kMadman);
    SetVariable(m_id, var::shadow_enemy, 1);
    SetVariable(m_id, var::shadow_inview, 1);
    SetVariable(m_id, var::idle_timer, 500);
    Place(m_enemy, 5000, 5000);
    StepEnemy();
    // The flag was set to 1 and comes back as 0, where a shadow cannibal in the same place would
    // have kept its 1.
    EXPECT_EQ(GetVariable(m_id, var::shadow_inview).real(), 0);
    // The created period, untouched. A step that counted would have left 19.5, so the flag is
    // already down when the sight countdown is reached.
    EXPECT_EQ(GetVariable(m_id, var::update_distance).real(), 20);
}

// The states act on fixed frame numbers, so a sprite cut too short would never reach the frame
// that its blow or sound waits for.
TEST_F(GroveFrameTest, ThePackedSpritesReachTheFramesTheBeastsAct) {
    const struct {
        double sprite;
        double frame;
    } frames[] = {{1318, 8}, {1316, 2}, {1311, 6},  {1308, 9}, {1305, 1},  {1345, 6}, {1341, 26},
                  {1344, 7}, {1342, 2}, {1347, 15}, {1349, 9}, {1348, 13}, {1352, 13}};
    for (const auto& f : frames) {
        SCOPED_TRACE(::testing::Message() << "sprite " << f.sprite);
        // Frames count from 0, so frame 8 is the ninth. Sprite 1318 has 12 frames, and 12 > 8 + 1
        // leaves at least one after it.
        EXPECT_GT(CallBuiltin("sprite_get_number", f.sprite).real(), f.frame + 1)
            << "the frame is reached before the last";
    }
    // Exact totals, which are stricter than the limits above: with 11 frames in place of 12,
    // sprite 1318 would still pass the first table but fail here.
    const struct {
        double sprite;
        double frames;
    } counts[] = {{1314, 8},  {1319, 8},  {1318, 12}, {1315, 8},  {1316, 8},  {1317, 6},  {1320, 10},
                  {1312, 10}, {1307, 8},  {1310, 8},  {1311, 10}, {1308, 12}, {1305, 10}, {1309, 6},
                  {1343, 8},  {1345, 8},  {1341, 30}, {1344, 10}, {1342, 10}, {1346, 6},  {1350, 8},
                  {1351, 8},  {1347, 18}, {1353, 10}, {1349, 12}, {1348, 16}, {1352, 18}};
    for (const auto& c : counts)
        EXPECT_EQ(CallBuiltin("sprite_get_number", c.sprite).real(), c.frames) << "sprite " << c.sprite;
}

} // namespace
} // namespace vornak::game::testing
