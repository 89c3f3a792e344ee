/*
 * Checks the scripts that throw bursts of blood drops, from the number and marks of the drops to
 * what each leaves where it lands. Acid and poison bursts are given a place, while the hive burst
 * runs as an enemy and starts from that enemy's position. All three make the same drop object, so
 * the tests clear old drops before counting new ones. Drops are stepped by hand until they land,
 * which destroys them, and the puddles and hives left behind are then compared with what the burst
 * asked for.
 */
#include <functional>
#include <vector>

#include "game/facade/script_constants.h"
#include "tests/game/effects/effects_test.h"

namespace vornak::game::testing {
namespace {

class BurstSpawnersTest : public EffectsTest {
  protected:
    // Returns ids, not pointers, because a drop is destroyed when it lands. The order is that of
    // the instance index, which the tests below take as the order of creation.
    static std::vector<int32_t> Drops() {
        std::vector<int32_t> drops;
        for (int32_t i = 0; i < InstanceCount(obj::obj_blood_drop_particle); ++i)
            drops.push_back(IdOf(Instance_Find(nullptr, nullptr, obj::obj_blood_drop_particle, i)));
        return drops;
    }
    static void ClearDrops() { CallBuiltin("instance_destroy", obj::obj_blood_drop_particle); }
    /// An enemy that is, or is not, an enemy's shadow, at (400, 300).
    static CInstance* Caller(bool shadow) {
        CInstance* enemy = EnemyAt(400, 300);
        SetVariable(enemy, var::shadow_enemy, Value::Bool(shadow));
        return enemy;
    }
    /// Steps the drop `id` at delta 1 until it lands, at most 200 steps.
    static void Land(int32_t id) {
        // The alive check comes before each lookup, so Instance_Find is never asked for a drop
        // that has landed. A drop still in the air after 200 steps is simply left there, and the
        // caller's own count of puddles then fails.
        for (int i = 0; i < 200 && Alive(id); ++i)
            StepAt(obj_blood_drop_particle_Step_0, Instance_Find(nullptr, nullptr, id, 0));
    }
};

TEST_F(BurstSpawnersTest, ABurstThrowsTheWholePartOfItsCount) {
    CInstance* caller = Caller(false);
    // The last two arguments are the lowest and highest ground speed. The hive script takes no
    // place, as it uses the caller's.
    const std::vector<std::function<void(double)>> bursts{
        [](double count) { Script(scr_acid_blood_burst_create, 300, 300, count, 3, 9); },
        [](double count) { Script(scr_poison_burst_create, 300, 300, count, 3, 9); },
        [caller](double count) { RunAs(caller, scr_skull_hives_spawn, count, 3, 9); }};
    for (const auto& burst : bursts) {
        // The fraction is dropped, not rounded: 2.9 gives two drops, and 0 gives none.
        for (const auto& [count, drops] : {std::pair{0.0, 0u}, {2.9, 2u}, {7.0, 7u}}) {
            ClearDrops();
            burst(count);
            EXPECT_EQ(Drops().size(), drops) << "count " << count;
        }
    }
}

TEST_F(BurstSpawnersTest, EachBurstMarksItsDropsWithItsSpritePuddleHeightAndEnemy) {
    struct Marks {
        std::function<void()> burst;
        double sprite, puddle, z, puddleScale, multiplier, enemy;
    };
    CInstance* caller = Caller(false);
    // Each script is run once with its defaults and once with its optional arguments. The duration
    // reaches the drop as a share of 600 steps: 150 becomes 0.25, 600 becomes 1 and 60 becomes
    // 0.1, while the default of 0.5 stands for 300. The hive burst differs in its defaults, with a
    // height of 10 and a small hive as the enemy to hatch.
    const std::vector<Marks> cases{
        {[] { Script(scr_acid_blood_burst_create, 300, 300, 3, 3, 9); }, spr::spr_1561,
         obj::obj_acid_blood_puddle, 0, 1, 0.5, kNoone},
        {[] { Script(scr_acid_blood_burst_create, 300, 300, 3, 3, 9, 0.5, 150, 10, 20, -1, kFixtureEnemy); },
         spr::spr_1561, obj::obj_acid_blood_puddle, 20, 0.5, 0.25, kFixtureEnemy},
        {[] { Script(scr_poison_burst_create, 300, 300, 3, 3, 9); }, spr::spr_1577, obj::obj_poison_puddle, 0,
         1, 0.5, kNoone},
        {[] { Script(scr_poison_burst_create, 300, 300, 3, 3, 9, 0.4, 600, 5, 7); }, spr::spr_1577,
         obj::obj_poison_puddle, 7, 0.4, 1, kNoone},
        {[caller] { RunAs(caller, scr_skull_hives_spawn, 3, 3, 9); }, spr::spr_1640,
         obj::obj_acid_blood_puddle, 10, 1, 0.5, obj::obj_enemy_skullhive_small},
        {[caller] { RunAs(caller, scr_skull_hives_spawn, 3, 3, 9, kFixtureEnemy, 2, 60, 5, 0); },
         spr::spr_1640, obj::obj_acid_blood_puddle, 0, 2, 0.1, kFixtureEnemy},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Marks& marks = cases[i];
        ClearDrops();
        marks.burst();
        // Without this check a burst that made no drops would pass, since the loop below would
        // have nothing to compare.
        ASSERT_EQ(Drops().size(), 3u) << "case " << i;
        for (const int32_t drop : Drops()) {
            EXPECT_EQ(GetVariable(drop, var::sprite_index).real(), marks.sprite) << "case " << i;
            EXPECT_EQ(GetVariable(drop, var::puddle_object).real(), marks.puddle) << "case " << i;
            EXPECT_EQ(GetVariable(drop, var::z).real(), marks.z) << "case " << i;
            EXPECT_EQ(GetVariable(drop, var::puddle_scale).real(), marks.puddleScale) << "case " << i;
            EXPECT_DOUBLE_EQ(GetVariable(drop, var::puddle_duration_multiplier).real(), marks.multiplier)
                << "case " << i;
            EXPECT_EQ(GetVariable(drop, var::enemy_object).real(), marks.enemy) << "case " << i;
        }
    }
}

TEST_F(BurstSpawnersTest, AnAcidBurstGivenADirectionThrowsEveryDropThatWay) {
    // The last argument is the direction in degrees. At 90 a drop flies up the screen, where y
    // falls, so a speed from 3 up to but not including 9 gives a v_speed of at most -3 and above
    // -9.
    Script(scr_acid_blood_burst_create, 300, 300, 10, 3, 9, 1, 300, 5, 0, 90);
    ASSERT_EQ(Drops().size(), 10u);
    for (const int32_t drop : Drops()) {
        // The cosine of 90 degrees is not exactly 0 in floating point, hence the tolerance.
        EXPECT_NEAR(GetVariable(drop, var::h_speed).real(), 0, 1e-9);
        EXPECT_LE(GetVariable(drop, var::v_speed).real(), -3) << "up the screen at 3 to 9";
        EXPECT_GT(GetVariable(drop, var::v_speed).real(), -9);
        EXPECT_GE(GetVariable(drop, var::z_speed).real(), 1.5) << "rising at half the ground speed's range";
        EXPECT_LT(GetVariable(drop, var::z_speed).real(), 4.5);
    }
}

TEST_F(BurstSpawnersTest, ALandedDropLeavesAPuddleWithExactlyTheWantedSteps) {
    for (const double duration : {600.0, 150.0, 300.0}) {
        // The puddle of the last round is removed so that FirstOf can only find the new one. The
        // drop needs no clearing, because landing destroyed it.
        CallBuiltin("instance_destroy", obj::obj_acid_blood_puddle);
        Script(scr_acid_blood_burst_create, 300, 300, 1, 3, 9, 1, duration);
        Land(Drops().at(0));
        ASSERT_EQ(InstanceCount(obj::obj_acid_blood_puddle), 1);
        // The duration makes a round trip: 150 travels on the drop as the multiplier 0.25 and must
        // come out as 150 steps again.
        EXPECT_DOUBLE_EQ(GetVariable(FirstOf(obj::obj_acid_blood_puddle), var::duration).real(), duration);
    }
}

TEST_F(BurstSpawnersTest, AShadowOfAnEnemySpawnsNoHives) {
    RunAs(Caller(true), scr_skull_hives_spawn, 5, 3, 9);
    EXPECT_TRUE(Drops().empty());
}

TEST_F(BurstSpawnersTest, EachLandedHiveDropLeavesAnAcidPuddleAndAHiveBelowIt) {
    CInstance* caller = Caller(false);
    RunAs(caller, scr_skull_hives_spawn, 4, 3, 9);
    const std::vector<int32_t> drops = Drops();
    ASSERT_EQ(drops.size(), 4u);
    for (const int32_t drop : drops) {
        EXPECT_EQ(GetVariable(drop, var::x).real(), 400);
        EXPECT_EQ(GetVariable(drop, var::y).real(), 300);
        EXPECT_GE(GetVariable(drop, var::z_speed).real(), 3) << "rising as fast as it flies";
        EXPECT_LT(GetVariable(drop, var::z_speed).real(), 9);
    }
    for (size_t i = 0; i < drops.size(); ++i) {
        const int32_t drop = drops[i];
        // Without ground speed the drop lands where it started, so the places below can be
        // compared exactly.
        SetVariable(drop, var::h_speed, 0);
        SetVariable(drop, var::v_speed, 0);
        // The place is read before landing, as the drop no longer exists afterwards.
        const double x = GetVariable(drop, var::x).real(), y = GetVariable(drop, var::y).real();
        Land(drop);
        ASSERT_EQ(InstanceCount(obj::obj_acid_blood_puddle), static_cast<int32_t>(i + 1));
        ASSERT_EQ(InstanceCount(obj::obj_enemy_skullhive_small), static_cast<int32_t>(i + 1));
        for (const int32_t object : {obj::obj_acid_blood_puddle, obj::obj_enemy_skullhive_small}) {
            // Earlier puddles and hives stay, so after drop i there are i + 1 of each and index i
            // is the newest.
            const CInstance* made = Instance_Find(nullptr, nullptr, object, static_cast<int32_t>(i));
            EXPECT_EQ(GetVariable(made, var::x).real(), x);
            EXPECT_EQ(GetVariable(made, var::y).real(), y + 4);
        }
    }
}

TEST_F(BurstSpawnersTest, ADropDrawsItsDirectionThenItsGroundThenItsUpwardSpeed) {
    CInstance* caller = Caller(false);
    struct Order {
        std::function<void()> burst;
        double upward;
    };
    const std::vector<Order> orders{{[] { Script(scr_acid_blood_burst_create, 300, 300, 3, 2, 8); }, 0.5},
                                    {[] { Script(scr_poison_burst_create, 300, 300, 3, 2, 8); }, 0.5},
                                    {[caller] { RunAs(caller, scr_skull_hives_spawn, 3, 2, 8); }, 1}};
    for (const Order& order : orders) {
        ClearDrops();
        // The burst runs from a known seed, then the same seed is set again and the draws are
        // repeated by hand. Both sequences agree only if the number and the order of the draws are
        // the same.
        CallBuiltin("random_set_seed", 17);
        order.burst();
        const std::vector<int32_t> drops = Drops();
        ASSERT_EQ(drops.size(), 3u);
        CallBuiltin("random_set_seed", 17);
        for (const int32_t drop : drops) {
            // Each draw has a statement of its own, which fixes the order. For an upward factor of
            // 0.5 the third range is 1 to 4, for 1 it is 2 to 8.
            const Value direction = CallBuiltin(builtin::random, 360);
            const Value ground = CallBuiltin(builtin::random_range, 2, 8);
            const Value upward = CallBuiltin(builtin::random_range, 2 * order.upward, 8 * order.upward);
            // The drop's own create event draws next.
            Create(obj::obj_blood_drop_particle, 0, 0);
            EXPECT_DOUBLE_EQ(GetVariable(drop, var::h_speed).real(),
                             CallBuiltin(builtin::lengthdir_x, ground, direction).real());
            EXPECT_DOUBLE_EQ(GetVariable(drop, var::v_speed).real(),
                             CallBuiltin(builtin::lengthdir_y, ground, direction).real());
            EXPECT_DOUBLE_EQ(GetVariable(drop, var::z_speed).real(), upward.real());
        }
    }
}

} // namespace
} // namespace vornak::game::testing
