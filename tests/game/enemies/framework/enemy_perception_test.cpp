/*
 * Checks how enemies notice the player by sight, by noise and through each other's alarms. The
 * sight tests place a player around one enemy and call the seeing script by hand; each call is one
 * test that may drain view_timer, and the player is seen once the timer is used up. The hearing
 * and alarm tests use several enemies at different distances and read what each one was told.
 */
#include <cmath>
#include <string>

#include "engine/world/instances/instance_queries.h"
#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

/// An enemy at (200, 200) facing along 45 degrees that knows the player exists, and the player.
class EnemySightTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        m_enemy = EnemyAt(200, 200);
        // The script goes by this variable and not by the player instance. It is normally kept by
        // the end step, which does not run here.
        SetVariable(IdOf(m_enemy), var::player_exists, 1);
        m_player = PlayerAt(600, 600);
    }
    double See(double range, double angle, double facing = 45) {
        return RunAs(m_enemy, scr_enemy_see_player, range, angle, facing).real();
    }
    /// The x at which the player, level with the enemy, stands `gap` px right of its box.
    double RightOfBox(double gap) const { return 200 + (100 - Distance_ToPoint(m_enemy, 300, 200)) + gap; }
    double Timer() const { return GetVariable(m_enemy, var::view_timer).real(); }

    CInstance* m_enemy = nullptr;
    CInstance* m_player = nullptr;
};

TEST_F(EnemySightTest, TheTimerDrainsByTheRateOfCentralityAndClosenessTimesTheTestInterval) {
    SetGlobal(var::delta, 1);
    Place(m_player, RightOfBox(50), 200); // 45 degrees off the facing, 50 px from the box
    EXPECT_EQ(See(100, 90), 0);
    // One test takes 24.15 off the timer and leaves 20.85. The second would take it below 0, which
    // is why the next call sees the player.
    EXPECT_NEAR(Timer(), 45 - 30 * 0.805, 1e-9);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::last_player_pos_x).real(), RightOfBox(50));
    EXPECT_EQ(See(100, 90), 1) << "used up at the second test";
    EXPECT_EQ(See(100, 90), 1) << "the timer is not reset on success";
}

TEST_F(EnemySightTest, APlayerInsideTheBoxOrOnTheFacingLineIsNoticedAtOnce) {
    Place(m_player, 202, 201);
    EXPECT_EQ(See(100, 90), 1) << "inside the box";
    // The timer stays used up after a success, so it is refilled here; otherwise the second case
    // would pass on what the first one left.
    SetVariable(IdOf(m_enemy), var::view_timer, 45);
    Place(m_player, RightOfBox(60), 200);
    EXPECT_EQ(See(100, 90, 0), 1) << "straight ahead";
}

TEST_F(EnemySightTest, AZeroRangeOrAngleLiftsTheLimitButNeverDrainsTheTimer) {
    // At 400 px the player would be far outside a range of 100. Range 0 removes that limit but
    // gives no closeness to drain by, so the player is in view, his position is noted, and he is
    // still never noticed.
    Place(m_player, RightOfBox(400), 200);
    EXPECT_EQ(See(0, 90), 0);
    EXPECT_DOUBLE_EQ(Timer(), 45) << "in view at any distance, at rate 0";
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::last_player_pos_x).real(), RightOfBox(400))
        << "the player was in view";
    Place(m_player, 200, 500);
    EXPECT_EQ(See(100, 0, 90), 0);
    EXPECT_DOUBLE_EQ(Timer(), 45);
}

TEST_F(EnemySightTest, ZeroOverZeroCountsAsNoticedAtOnceNeverAsNaN) {
    // Distance over range is 0 / 0 here, which is NaN in floating point. A NaN in the timer would
    // fail each later comparison, so the enemy could never notice anyone again.
    Place(m_player, 200, 200);
    EXPECT_EQ(See(0, 90), 1) << "range 0 at distance 0";
    EXPECT_FALSE(std::isnan(Timer()));
    SetVariable(IdOf(m_enemy), var::view_timer, 45);
    Place(m_player, RightOfBox(30), 200);
    EXPECT_EQ(See(100, 0, 0), 1) << "angle 0 on the facing line";
    EXPECT_FALSE(std::isnan(Timer()));
}

TEST_F(EnemySightTest, SneakingShrinksTheRangeAndTheShadowCardShrinksItAgain) {
    // Sneaking cuts the range of 100 to 45, and the card cuts that to 37.5. The gaps lie just
    // either side of these limits. The card alone changes nothing, as the last row shows.
    const struct {
        std::string what;
        bool sneaking, card;
        double gap;
        bool inView;
    } cases[] = {
        {"walking at 90 px", false, false, 90, true},
        {"sneaking at 46 px (range 45)", true, false, 46, false},
        {"sneaking at 44 px", true, false, 44, true},
        {"sneaking with the card at 38 px (range 37.5)", true, true, 38, false},
        {"sneaking with the card at 37 px", true, true, 37, true},
        {"walking with the card at 90 px", false, true, 90, true},
    };
    for (const auto& c : cases) {
        // A stored slot of 0 means that the card is worn, -1 that it is not.
        Script(scr_data_write, "blessing", "shadowslot", c.card ? 0 : -1, 2);
        SetVariable(IdOf(m_player), var::sneaking, c.sneaking ? 1 : 0);
        // The start value of 20 tells the outcomes apart: out of range resets the timer to 45,
        // while in view drains it below 20. Facing 0 puts the player straight ahead, so only the
        // distance decides.
        SetVariable(IdOf(m_enemy), var::view_timer, 20);
        Place(m_player, RightOfBox(c.gap), 200);
        See(100, 90, 0);
        EXPECT_EQ(Timer() != 45, c.inView) << c.what;
    }
}

TEST_F(EnemySightTest, OutOfTheConeResetsTheTimerButAWallInBetweenKeepsIt) {
    SetVariable(IdOf(m_enemy), var::view_timer, 20);
    // The helper's x is used as a y here, which puts the player straight below the enemy, 90
    // degrees off facing 0.
    Place(m_player, 200, RightOfBox(50));
    EXPECT_EQ(See(100, 40, 0), 0) << "90 degrees off a cone of 40";
    EXPECT_DOUBLE_EQ(Timer(), 45);
    SetVariable(IdOf(m_enemy), var::view_timer, 20);
    Place(m_player, RightOfBox(60), 200);
    // Grid cells are 4 px wide, so y = 200 is row 50. The wall stands 30 px from the box, halfway
    // to the player at 60.
    Block(var::collision_grid, static_cast<int32_t>(RightOfBox(30) / 4), 50);
    EXPECT_EQ(See(100, 90, 0), 0);
    EXPECT_DOUBLE_EQ(Timer(), 20);
}

TEST_F(EnemySightTest, NoPlayerIsNeverSeen) {
    SetVariable(IdOf(m_enemy), var::player_exists, 0);
    // At this spot an enemy that knows of the player notices him at once, so only player_exists
    // can hold it back.
    Place(m_player, 202, 201);
    EXPECT_EQ(See(100, 90), 0);
    EXPECT_DOUBLE_EQ(Timer(), 45);
}

TEST_F(EnemyTest, HearingReachesAttackDistanceTimesVolumeAndZeroIsUnlimited) {
    CInstance* near = EnemyAt(100, 100);
    CInstance* far = EnemyAt(900, 900);
    CInstance* deaf = EnemyAt(900, 100);
    SetVariable(IdOf(far), var::attack_distance, 0);
    SetVariable(IdOf(near), var::view_timer, 12);
    // The noise is 60 px from the first enemy, within its 100 times volume 1, and 800 px from the
    // third, which therefore hears nothing.
    Script(scr_enemy_alarm_sound, 100, 160, 1);
    EXPECT_DOUBLE_EQ(GetVariable(near, var::heard_player).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(near, var::heard_player_y).real(), 160);
    EXPECT_DOUBLE_EQ(GetVariable(near, var::heard_noise_volume).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(near, var::last_player_pos_y).real(), 160);
    EXPECT_DOUBLE_EQ(GetVariable(near, var::view_timer).real(), 45) << "a noise is no sight";
    EXPECT_DOUBLE_EQ(GetVariable(far, var::heard_player).real(), 1)
        << "attack_distance 0 hears from anywhere";
    EXPECT_DOUBLE_EQ(GetVariable(deaf, var::heard_player).real(), 0);
    // The third enemy is about 566 px from this noise, well beyond its attack distance of 100.
    Script(scr_enemy_alarm_sound, 500, 500, 0);
    EXPECT_DOUBLE_EQ(GetVariable(deaf, var::heard_player_x).real(), 500) << "volume 0 is heard from anywhere";
}

TEST_F(EnemyTest, AChildWithoutTheParentsSetUpHearsNothingAndEndsNothing) {
    CInstance* heard = EnemyAt(100, 100);
    SetVariable(IdOf(heard), var::attack_distance, Value::Int64(100)); // a whole number hears too
    // The pot is about 63 px from the noise, near enough to hear it with a distance of 100. It is
    // passed over because its attack_distance is not a number, and the other enemy must still be
    // reached.
    const int32_t pot =
        CallBuiltin("instance_create_layer", 120, 100, "Enemy_instances", obj::obj_enemy_yagamoer_pot)
            .int32();
    ASSERT_NE(GetVariable(pot, var::attack_distance).kind(), KIND_NUMBER) << "the pot keeps no set-up";
    Script(scr_enemy_alarm_sound, 100, 160, 1);
    EXPECT_DOUBLE_EQ(GetVariable(heard, var::heard_player).real(), 1);
    EXPECT_NE(GetVariable(pot, var::heard_player).kind(), KIND_NUMBER) << "nothing written on it";
}

TEST_F(EnemyTest, AnAlarmWarnsEachEnemyNearTheCallerOnce) {
    CInstance* caller = EnemyAt(100, 100);
    CInstance* near = EnemyAt(150, 100);
    CInstance* other = EnemyAt(100, 180);
    CInstance* far = EnemyAt(600, 100);
    // The neighbours are 50 and 80 px away, inside the radius of 200; the last enemy is 500 px
    // away. The caller matches the object too but must not warn itself.
    RunAs(caller, scr_enemy_alarm, kFixtureEnemy, 200);
    EXPECT_DOUBLE_EQ(GetVariable(caller, var::seen_player).real(), 0);
    EXPECT_DOUBLE_EQ(GetVariable(caller, var::alarmed_others).real(), 1);
    for (CInstance* alarmed : {near, other}) {
        EXPECT_DOUBLE_EQ(GetVariable(alarmed, var::seen_player).real(), 1);
        EXPECT_DOUBLE_EQ(GetVariable(alarmed, var::alarmed_others).real(), 1);
        EXPECT_DOUBLE_EQ(GetVariable(alarmed, var::last_player_pos_x).real(), 100);
        // The reaction time is random, so only its bounds and its being whole are fixed.
        const double reaction = GetVariable(alarmed, var::idle_timer).real();
        EXPECT_EQ(reaction, std::floor(reaction));
        EXPECT_GE(reaction, 10);
        EXPECT_LE(reaction, 30);
    }
    EXPECT_DOUBLE_EQ(GetVariable(far, var::seen_player).real(), 0);
    // 99 lies outside 10 to 30, so a second warning would show. The two neighbours are about 94 px
    // apart, so distance is not what prevents it.
    SetVariable(IdOf(near), var::idle_timer, 99);
    RunAs(other, scr_enemy_alarm, kFixtureEnemy, 200);
    EXPECT_DOUBLE_EQ(GetVariable(near, var::idle_timer).real(), 99) << "warned once";
}

} // namespace
} // namespace vornak::game::testing
