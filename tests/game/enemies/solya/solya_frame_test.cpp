/*
 * Runs the same checks over five Solya enemies, so that rules they share are stated once and the
 * exceptions stand out. Each SolyaObject supplies what a loop needs: the object to create, its
 * step event and the act in which it dies. MakeOf puts that enemy in place of the current one, and
 * m_enemy and m_id then refer to it. The tests give no delta, so each step counts 0.5. The last
 * test looks at the sprite data instead, including sprites of the skull hives.
 */
#include <string>
#include <vector>

#include "tests/game/enemies/solya/solya_test.h"

// What the Solya enemies share: their created values, the order of death and hurt, the
// view, the notice by a hit, and the end of a risen ghost.
namespace vornak::game::testing {
namespace {

// One row of the family. The name is used only for traces, which tell a reader which enemy failed
// inside a loop.
struct SolyaObject {
    std::string name;
    int32_t object;
    SolyaTest::StepEvent step;
    // The value current_act must take once health is spent. It is 3 for all five kinds here, but
    // the skull hives use 2.
    int32_t dyingAct;
};

const SolyaObject kSquidGuard{"squid guard", obj::obj_enemy_squidguard, obj_enemy_squidguard_Step_0, 3};
const SolyaObject kFishPeople{"fish people", obj::obj_enemy_fishpeople, obj_enemy_fishpeople_Step_0, 3};
const SolyaObject kFishBeast{"fish beast", obj::obj_enemy_fishbeast, obj_enemy_fishbeast_Step_0, 3};
const SolyaObject kLeech{"leech", obj::obj_enemy_leech, obj_enemy_leech_Step_0, 3};
const SolyaObject kFishShaman{"fish shaman", obj::obj_enemy_fishshaman, obj_enemy_fishshaman_Step_0, 3};
// Holds copies of the five constants above. They are defined in the same file and in this order,
// so they are ready when the array is built.
const SolyaObject kAll[] = {kSquidGuard, kFishPeople, kFishBeast, kLeech, kFishShaman};

/// One created value: a variable (an element of it when `index` is not -1) and its value.
struct Created {
    int32_t slot;
    int32_t index;
    double value;
};

class SolyaFrameTest : public SolyaTest {
  protected:
    // Replaces the enemy under test, which lets one test visit several kinds. Values set on the
    // previous enemy are not meant to carry over, so each loop sets its own after this call.
    void MakeOf(const SolyaObject& kind) { Remake(kind.object, kind.step); }
    void ExpectCreated(const std::vector<Created>& values) const {
        for (const Created& c : values) {
            // The slot and index are traced because all the values share one expectation, whose
            // text alone would not tell which variable was wrong.
            SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " [" << c.index << "]");
            EXPECT_NEAR(GetVariable(m_id, c.slot, c.index).real(), c.value, 1e-9);
        }
    }
    // Turns a list into one Created entry per element, indexed by position: {0.2, 0.4} becomes
    // element 0 with 0.2 and element 1 with 0.4. An empty list gives no entries and so checks
    // nothing.
    static std::vector<Created> Array(int32_t slot, const std::vector<double>& values) {
        std::vector<Created> created;
        for (size_t i = 0; i < values.size(); ++i)
            created.push_back({slot, static_cast<int32_t>(i), values[i]});
        return created;
    }
    // The first list is taken by value, so the caller's list stays as it was; this matters for the
    // common list, which is joined again for each kind. Duplicates are kept, and both entries
    // would then be checked.
    static std::vector<Created> Join(std::vector<Created> a, const std::vector<Created>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

// Shorter name for the tables below, marking a variable that is read whole and not by element.
constexpr int32_t kScalar = kNoArrayIndex;

TEST_F(SolyaFrameTest, TheCreateEventsGiveTheFamilysValues) {
    // Holds for all five kinds. The resistance values are checked element by element, since the
    // enemies store them as an array.
    const std::vector<Created> common{{var::current_act, kScalar, 0}, {var::resistance, 0, 0},
                                      {var::resistance, 1, 1},        {var::resistance, 2, 0},
                                      {var::resistance, 3, -1},       {var::resistance, 4, 0}};
    // Each row joins plain variables with the sprite and anim_speed arrays, which have equal
    // lengths within a row because an act uses the same index in both. In these rows health_width
    // is 24 + 104 * hp / 500: the squid guard's 60 health gives the factor 0.12 and a width of
    // 36.48. The idle timer starts equal to update_distance, and the three health values start
    // equal too, so a change to one usually needs its partners changed.
    const struct {
        SolyaObject kind;
        std::vector<Created> values;
    } cases[] = {
        {kSquidGuard, Join(Join({{var::hp, kScalar, 60},
                                 {var::full_hp, kScalar, 60},
                                 {var::original_hp, kScalar, 60},
                                 {var::health_width, kScalar, 24 + 104 * 0.12},
                                 {var::update_distance, kScalar, 10},
                                 {var::original_update_distance, kScalar, 10},
                                 {var::idle_timer, kScalar, 10},
                                 {var::attack_distance, kScalar, 140},
                                 {var::go_home_distance, kScalar, 60},
                                 {var::view_size, kScalar, 120},
                                 {var::give_xp, kScalar, 250},
                                 {var::uses_deactivation, kScalar, 1},
                                 {var::wandering_allowed, kScalar, 0},
                                 {var::block_resistance, kScalar, 1},
                                 {var::step_sound, kScalar, 1},
                                 {var::move_speed, kScalar, 1.3},
                                 {var::attack_width, kScalar, 60},
                                 {var::attack_height, kScalar, 16},
                                 {var::attack_width_hitbox, kScalar, 85},
                                 {var::attack_height_hitbox, kScalar, 24},
                                 {var::attack_width_goal, kScalar, 42},
                                 {var::attack_height_goal, kScalar, 4.8},
                                 {var::attack_damage, kScalar, 30},
                                 {var::attack_image, kScalar, 9}},
                                Array(var::sprite, {1325, 1327, 1321, 1323, 1322, 1326, 1323})),
                           Array(var::anim_speed, {0.2, 0.4, 0.4, 0.4, 0.2, 0.2, 0.4}))},
        {kFishPeople, Join(Join({{var::hp, kScalar, 25},
                                 {var::full_hp, kScalar, 25},
                                 {var::original_hp, kScalar, 25},
                                 {var::health_width, kScalar, 24 + 104 * 0.05},
                                 {var::update_distance, kScalar, 10},
                                 {var::original_update_distance, kScalar, 10},
                                 {var::idle_timer, kScalar, 10},
                                 {var::attack_distance, kScalar, 240},
                                 {var::go_home_distance, kScalar, 96},
                                 {var::view_size, kScalar, 80},
                                 {var::give_xp, kScalar, 50},
                                 {var::uses_deactivation, kScalar, 1},
                                 {var::wandering_allowed, kScalar, 1},
                                 {var::block_resistance, kScalar, 0},
                                 {var::move_speed, kScalar, 2.5},
                                 {var::swing_sound, kScalar, 0},
                                 {var::hit_sound, kScalar, 0}},
                                Array(var::sprite, {1296, 1298, 1293, 1294, 1294, 1297})),
                           Array(var::anim_speed, {0.3, 0.4, 0.6, 0.4, 0.2, 0.3}))},
        {kFishBeast, Join(Join({{var::hp, kScalar, 30},
                                {var::full_hp, kScalar, 30},
                                {var::original_hp, kScalar, 30},
                                {var::health_width, kScalar, 24 + 104 * 0.06},
                                {var::update_distance, kScalar, 15},
                                {var::original_update_distance, kScalar, 15},
                                {var::idle_timer, kScalar, 15},
                                {var::attack_distance, kScalar, 90},
                                {var::go_home_distance, kScalar, 16},
                                {var::view_size, kScalar, 40},
                                {var::give_xp, kScalar, 25},
                                {var::uses_deactivation, kScalar, 1},
                                {var::wandering_allowed, kScalar, 1},
                                {var::step_sound, kScalar, 1},
                                {var::spawn_tits, kScalar, 0},
                                {var::move_speed, kScalar, 0.8},
                                {var::attack_width, kScalar, 80},
                                {var::attack_height, kScalar, 16},
                                {var::attack_width_hitbox, kScalar, 60},
                                {var::attack_height_hitbox, kScalar, 16},
                                {var::attack_width_goal, kScalar, 56},
                                {var::attack_height_goal, kScalar, 8},
                                {var::attack_damage, kScalar, 15},
                                {var::attack_image, kScalar, 6}},
                               Array(var::sprite, {1331, 1332, 1328, 1329})),
                          Array(var::anim_speed, {0.2, 0.2, 0.4, 0.4}))},
        {kLeech, Join(Join({{var::hp, kScalar, 40},
                            {var::full_hp, kScalar, 40},
                            {var::original_hp, kScalar, 40},
                            {var::health_width, kScalar, 24 + 104 * 0.08},
                            {var::update_distance, kScalar, 20},
                            {var::original_update_distance, kScalar, 20},
                            {var::idle_timer, kScalar, 20},
                            {var::attack_distance, kScalar, 240},
                            {var::go_home_distance, kScalar, 120},
                            {var::view_size, kScalar, 70},
                            {var::give_xp, kScalar, 50},
                            {var::uses_deactivation, kScalar, 1},
                            {var::step_sound, kScalar, 1},
                            {var::spit_timer, kScalar, 5},
                            {var::move_speed, kScalar, 1.8},
                            {var::attack_width, kScalar, 60},
                            {var::attack_height, kScalar, 10},
                            {var::attack_width_hitbox, kScalar, 70},
                            {var::attack_height_hitbox, kScalar, 32},
                            {var::attack_width_goal, kScalar, 48},
                            {var::attack_height_goal, kScalar, 5},
                            {var::attack_damage, kScalar, 20},
                            {var::attack_image, kScalar, 7}},
                           Array(var::sprite, {1338, 1340, 1335, 1336, 1339})),
                      Array(var::anim_speed, {0.2, 0.4, 0.4, 0.4, 0.4}))},
        {kFishShaman, Join(Join({{var::hp, kScalar, 60},
                                 {var::full_hp, kScalar, 60},
                                 {var::original_hp, kScalar, 60},
                                 {var::health_width, kScalar, 24 + 104 * 0.12},
                                 {var::update_distance, kScalar, 40},
                                 {var::original_update_distance, kScalar, 40},
                                 {var::idle_timer, kScalar, 40},
                                 {var::attack_distance, kScalar, 960},
                                 {var::go_home_distance, kScalar, 16},
                                 {var::view_size, kScalar, 45},
                                 {var::give_xp, kScalar, 100},
                                 {var::uses_deactivation, kScalar, 1},
                                 {var::wandering_allowed, kScalar, 0},
                                 {var::summon_sound, kScalar, 1},
                                 {var::attack_timer, kScalar, 30},
                                 {var::move_speed, kScalar, 0.75},
                                 {var::attack_width, kScalar, 960},
                                 {var::attack_height, kScalar, 480}},
                                Array(var::sprite, {1358, 1359, 1360, 1357, 1357})),
                           Array(var::anim_speed, {0.2, 0.3, 0.4, 0.3, 0.3}))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.name);
        MakeOf(c.kind);
        // Shared and own values go through one call, so a failure in either is traced with the
        // name of the kind.
        ExpectCreated(Join(common, c.values));
        // ExpectCreated compares through real(), which hides the stored type; the act has to be a
        // 64-bit integer and not a double.
        EXPECT_EQ(GetVariable(m_id, var::current_act).kind(), static_cast<uint32_t>(KIND_INT64));
    }
}

TEST_F(SolyaFrameTest, ALethalHitStartsTheDyingStateOneStepLater) {
    for (const SolyaObject& kind : kAll) {
        SCOPED_TRACE(kind.name);
        MakeOf(kind);
        Player(kX + 300, kY);
        // An enemy already aware of the player is not alerted by the blow. Otherwise the hit would
        // clear the idle timer and the enemy could leave act 0 in the first step.
        SetVariable(m_id, var::seen_player, 1);
        // Long enough to outlast both steps, so a change of act can come only from the death.
        SetVariable(m_id, var::idle_timer, 50);
        SetVariable(m_id, var::hp, 5);
        Blow(2);
        StepEnemy();
        // The blow takes at least the 5 points left, so health is spent in this first step.
        EXPECT_LE(GetVariable(m_id, var::hp).real(), 0);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 0) << "hurt after the death check";
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), kind.dyingAct);
        // Cleared on entering the dying act, so later blows do not hurt a dying enemy.
        EXPECT_EQ(GetVariable(m_id, var::can_be_damaged).real(), 0);
    }
}

TEST_F(SolyaFrameTest, OutOfViewAnEnemyNeitherLooksNorDrawsButStillStands) {
    for (const SolyaObject& kind : kAll) {
        SCOPED_TRACE(kind.name);
        MakeOf(kind);
        // Far outside the view that contains kX, kY, to which the enemy returns below.
        Place(m_enemy, 5000, 5000);
        SetVariable(m_id, var::idle_timer, 50);
        // Read from the enemy because the created value differs by kind, from 10 for the squid
        // guard to 40 for the fish shaman.
        const double sight = GetVariable(m_id, var::update_distance).real();
        StepEnemy(4);
        EXPECT_EQ(GetVariable(m_id, var::shadow_inview).real(), 0);
        EXPECT_EQ(GetVariable(m_id, var::update_distance).real(), sight) << "no sight countdown";
        // Four steps of 0.5 take 50 to 48. The skull hive differs here: out of view its idle timer
        // stops as well.
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 48) << "the state machine runs";
        Place(m_enemy, kX, kY);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::shadow_inview).real(), 1);
        // One step in view takes off a single 0.5, which also shows that the four steps outside
        // were not made up for.
        EXPECT_EQ(GetVariable(m_id, var::update_distance).real(), sight - 0.5) << "in view it counts";
    }
}

TEST_F(SolyaFrameTest, AHitOnAnUnawareEnemyMakesItDecideAtOnce) {
    for (const SolyaObject& kind : kAll) {
        SCOPED_TRACE(kind.name);
        MakeOf(kind);
        // Near enough to be noticed, yet placed so that none of the five kinds can attack from
        // where it stands and each has to walk.
        Player(kX + 60, kY + 30);
        // At 0.5 a step this would last 100 steps, so a decision in the next step can come only
        // from the hit.
        SetVariable(m_id, var::idle_timer, 50);
        Blow(2);
        StepEnemy();
        EXPECT_EQ(GetVariable(m_id, var::seen_player).real(), 1);
        EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 1) << "out of reach, it walks up";
        // The walking act sets its own timer of 10. Without the hit it would read 49.5.
        EXPECT_EQ(GetVariable(m_id, var::idle_timer).real(), 10) << "idle_timer 0 ran out at once";
    }
}

TEST_F(SolyaFrameTest, ARisenGhostHitToNothingEndsWithoutCorpse) {
    // Two signs of a ghost are tested apart from each other: the shadow_enemy flag while the act
    // is 0, and the special act, 6 for the squid guard and 4 for the other two, while the flag is
    // 0. Either one alone must be enough.
    const struct {
        SolyaObject kind;
        int32_t act;
        double shadow;
    } cases[] = {{kSquidGuard, 0, 1}, {kSquidGuard, 6, 0}, {kFishPeople, 0, 1},
                 {kFishPeople, 4, 0}, {kFishShaman, 0, 1}, {kFishShaman, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind.name << " in state " << c.act);
        MakeOf(c.kind);
        SetVariable(m_id, var::current_act, c.act);
        SetVariable(m_id, var::shadow_enemy, c.shadow);
        // Health is set directly and no blow is given, so the test reaches the death check without
        // the hurt code and its effects.
        SetVariable(m_id, var::hp, 0);
        StepEnemy();
        // Gone after one step, whereas an ordinary enemy would first enter its dying act and stay
        // for the animation.
        EXPECT_EQ(InstanceCount(c.kind.object), 0);
        EXPECT_EQ(InstanceCount(obj::obj_enemy_body), 0);
        // The step has destroyed the instance, so the pointer is dropped before the next MakeOf or
        // the end of the test can use it.
        m_enemy = nullptr;
    }
}

TEST_F(SolyaFrameTest, AShadowFishBeastDiesThroughItsDyingState) {
    MakeOf(kFishBeast);
    // The same flag that ends the three ghosts at once. For the fish beast it must make no
    // difference to the way it dies.
    SetVariable(m_id, var::shadow_enemy, 1);
    SetVariable(m_id, var::hp, 0);
    StepEnemy();
    // Still present after the step, so the death has begun but has not been cut short.
    EXPECT_EQ(InstanceCount(obj::obj_enemy_fishbeast), 1);
    EXPECT_EQ(GetVariable(m_id, var::current_act).real(), 3);
}

TEST_F(SolyaFrameTest, ThePackedSpritesReachTheFramesTheEnemiesAct) {
    // Pairs a sprite with a frame on which its enemy does something. Some repeat values used
    // elsewhere: 1321 with 9, 1328 with 6 and 1335 with 7 are the attack sprites and attack_image
    // values of the squid guard, fish beast and leech, and 1228 and 1226 with 4 are the skull
    // hive's birth and burst. A change to such a frame has to be made here too.
    const struct {
        double sprite;
        double frame;
    } frames[] = {{1327, 1},  {1321, 9}, {1323, 1}, {1293, 9}, {1328, 6}, {1332, 2}, {1329, 4},  {1230, 3},
                  {1231, 10}, {1294, 1}, {1297, 1}, {1322, 1}, {1228, 4}, {1226, 4}, {1233, 11}, {1234, 5},
                  {1236, 5},  {1355, 7}, {1356, 2}, {1335, 7}, {1339, 7}, {1360, 18}};
    for (const auto& f : frames) {
        SCOPED_TRACE(::testing::Message() << "sprite " << f.sprite);
        // Frames count from 0, so the last index is the number less 1. Frame 9 of sprite 1321
        // therefore needs at least 11 frames. If the action fell on the last frame, the end of the
        // animation could come first and the action would be lost.
        EXPECT_GT(CallBuiltin("sprite_get_number", f.sprite).real(), f.frame + 1)
            << "the frame is reached before the last";
    }
}

} // namespace
} // namespace vornak::game::testing
