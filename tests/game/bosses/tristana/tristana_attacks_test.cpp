/*
 * Runs her attack, jump and aim scripts one at a time, with no game steps between, and reads back
 * what each wrote on her, on the player or on the spike spawner it made. The player starts 300
 * pixels to her left and is moved by the tests that need another distance. Since instances made by
 * one run stay for the next, the tests look up the newest spawner or compare counts taken before
 * and after.
 */
#include <algorithm>

#include "tests/game/bosses/tristana/tristana_test.h"

namespace vornak::game::testing {
namespace {

class TristanaAttacksTest : public TristanaTest {
  protected:
    void SetUp() override {
        TristanaTest::SetUp();
        Player(kX - 300, kY);
    }
    /// The spawner of her last spike attack: the newest.
    static int32_t Spawner() {
        // Instance ids grow as instances are made, so the highest id is the newest spawner; -1
        // comes back when there is none.
        int32_t newest = -1;
        for (int32_t i = 0; i < static_cast<int32_t>(InstanceCount(obj::obj_spike_spawner)); ++i)
            newest = std::max(newest, IdOf(Instance_Find(nullptr, nullptr, obj::obj_spike_spawner, i)));
        return newest;
    }
    void PlayerMoving(double speed, double acceleration, double heading) const {
        const int32_t player = IdOf(m_player);
        SetVariable(player, var::move_speed, speed);
        SetVariable(player, var::acceleration, acceleration);
        SetVariable(player, var::current_direction, heading);
    }
};

// The health she is given, and the counts expected of her spiral and of her scream at that health.
struct PatternRow {
    double hp;
    double spiralSpikes, screamWaves;
};

TEST_F(TristanaAttacksTest, TheSpikePatternsGrowWithTheHealthSheHasLost) {
    // Both counts start at 3 at full health, are 4 with 700 points lost and reach 7 with a single
    // point left.
    const PatternRow rows[] = {{2500, 3, 3}, {1800, 4, 4}, {1, 7, 7}};
    for (const PatternRow& row : rows) {
        SCOPED_TRACE(row.hp);
        SetVariable(m_id, var::hp, row.hp);
        SetVariable(m_id, var::attack_spirals, 0);
        // With attack_spirals at 0 the spawner keeps the same 7 waves of 14 spikes in each row, so
        // this pattern does not depend on her health.
        Run(scr_boss_tristana_attack_spikes);
        int32_t s = Spawner();
        EXPECT_EQ(GetVariable(s, var::waves).real(), 7) << "the spawner's own rings";
        EXPECT_EQ(GetVariable(s, var::spikes).real(), 14);
        EXPECT_EQ(GetVariable(s, var::spike_duration).real(), 0);
        SetVariable(m_id, var::attack_spirals, 1);
        Run(scr_boss_tristana_attack_spikes);
        // Each run makes another spawner, so it must be looked up again; the old id would still
        // show the 7 waves of the first pattern.
        s = Spawner();
        EXPECT_EQ(GetVariable(s, var::waves).real(), 14);
        EXPECT_EQ(GetVariable(s, var::radius).real(), 15);
        EXPECT_EQ(GetVariable(s, var::radius_increase).real(), 18);
        EXPECT_EQ(GetVariable(s, var::spikes).real(), row.spiralSpikes);
        EXPECT_EQ(GetVariable(s, var::spike_increase).real(), 0);
        EXPECT_EQ(GetVariable(s, var::wave_delay).real(), 12);
        EXPECT_EQ(GetVariable(s, var::spike_duration).real(), 30);
        // attack_spirals is still 1 here, so these values also show that the scream does not take
        // over the spiral's pattern.
        Run(scr_boss_tristana_attack_scream_spikes);
        s = Spawner();
        EXPECT_EQ(GetVariable(s, var::waves).real(), row.screamWaves);
        EXPECT_EQ(GetVariable(s, var::radius).real(), 20);
        EXPECT_EQ(GetVariable(s, var::spikes).real(), 5);
        EXPECT_EQ(GetVariable(s, var::spike_increase).real(), 3);
        EXPECT_EQ(GetVariable(s, var::wave_delay).real(), 15);
        EXPECT_EQ(GetVariable(s, var::offset_anlge_increase).real(), 0);
        EXPECT_EQ(GetVariable(s, var::spike_duration).real(), 90);
        EXPECT_EQ(GetVariable(s, var::x).real(), kX);
    }
}

TEST_F(TristanaAttacksTest, ALandingEndsTheGlideAndStrikesAroundHer) {
    // Ten pixels aside leaves the player inside the 50 x 50 box; the 300 pixels of SetUp would be
    // out of its reach.
    Player(kX + 10, kY);
    SetVariable(m_id, var::flying, 1);
    SetVariable(m_id, var::spd, 3);
    Run(scr_boss_tristana_attack_spikes);
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 0);
    EXPECT_GT(GetVariable(IdOf(m_player), var::damaged_amount).real(), 0) << "the 50 x 50 box on her";
}

TEST_F(TristanaAttacksTest, AJumpToWhereSheStandsHasNoSpeedAndTheLeapGlidesAlongIt) {
    RunAs(m_enemy, scr_boss_tristana_start_jump, kX, kY);
    EXPECT_EQ(GetVariable(m_id, var::leap_speed).real(), 0);
    EXPECT_EQ(Entry(), kTristanaAnimJump);
    // The speed is 0.0275 of the distance, so 400 pixels give 11, and a jump on the spot gives 0.
    // Up the screen is 90 degrees because y grows downward.
    RunAs(m_enemy, scr_boss_tristana_start_jump, kX, kY - 400);
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::leap_speed).real(), 11);
    EXPECT_EQ(GetVariable(m_id, var::leap_direction).real(), 90);
    EXPECT_EQ(GetVariable(m_id, var::walk_speed).real(), 0);
    // The leap takes its direction and speed from what the jump's start stored, so it has to run
    // second.
    Run(scr_boss_tristana_leap);
    EXPECT_EQ(GetVariable(m_id, var::direction).real(), 90);
    EXPECT_DOUBLE_EQ(GetVariable(m_id, var::spd).real(), 11);
    EXPECT_EQ(GetVariable(m_id, var::flying).real(), 1);
}

// The player's offset from her and movement go in; the attack range and direction come out.
struct AimRow {
    const char* what;
    double playerDx, speed, acceleration, heading;
    double range, direction;
};

// The lead is 18 times speed times acceleration, along the heading. In the second row it is 18 * 1
// * 0.5 = 9 pixels toward her, so 100 becomes 91; at speed 20 it would be 360 and is cut to 45, so
// 200 becomes 245. A range below 30 is raised to 30.
TEST_F(TristanaAttacksTest, SheAimsAheadOfAMovingPlayerAtMost45PixelsAndNeverCloserThan30) {
    const AimRow rows[] = {
        {"standing: exact", -100, 0, 1, 90, 100, 180},
        {"a small lead", -100, 1, 0.5, 0, 91, 180},
        {"a fast player: 45", -200, 20, 1, 180, 245, 180},
        {"a faster one: still 45", -200, 1000, 1, 180, 245, 180},
        {"on her: 30", 0, 0, 1, 0, 30, 0},
        {"10 away: 30", 10, 0, 1, 0, 30, 0},
    };
    for (const AimRow& row : rows) {
        SCOPED_TRACE(row.what);
        Player(kX + row.playerDx, kY);
        PlayerMoving(row.speed, row.acceleration, row.heading);
        Run(scr_boss_tristana_aim);
        EXPECT_NEAR(GetVariable(m_id, var::attack_range).real(), row.range, 1e-9);
        EXPECT_NEAR(GetVariable(m_id, var::direction).real(), row.direction, 1e-9);
    }
}

TEST_F(TristanaAttacksTest, AParriedPlacentaStaggersHerAndAnyOtherRunsOn) {
    const struct {
        const char* what;
        double block;
        bool staggered;
    } cases[] = {{"taken", 0, false}, {"parried", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player(kX - 100, kY);
        SetVariable(IdOf(m_player), var::block_state, c.block);
        SetVariable(IdOf(m_player), var::image_xscale, 1);
        Fighting();
        Animate(kTristanaAnimPlacenta);
        SetVariable(m_id, var::weapon_animation, 1, 0);
        // Range 100 at 180 degrees puts the blow exactly on the player, who stands 100 pixels to
        // her left.
        SetVariable(m_id, var::attack_range, 100);
        SetVariable(m_id, var::direction, 180);
        // The second case runs among the particles of the first, so only the growth of the counts
        // means anything.
        const double drops = InstanceCount(obj::obj_blood_drop_particle);
        const double blood = InstanceCount(obj::obj_blood_particle);
        Run(scr_boss_tristana_attack_placenta);
        EXPECT_EQ(Entry(), c.staggered ? kTristanaAnimStagger : kTristanaAnimPlacenta);
        EXPECT_EQ(GetVariable(m_id, var::weapon_animation, 0).real(), c.staggered ? 0 : 1);
        EXPECT_EQ(Act(), kTristanaDecide);
        EXPECT_EQ(InstanceCount(obj::obj_blood_particle), blood + 5);
        // About one drop per 15 degrees of the ring.
        EXPECT_GT(InstanceCount(obj::obj_blood_drop_particle), drops + 12);
        // A full ring at 15 degrees a drop is 24 drops; the limits of 12 and 60 leave room on both
        // sides.
        EXPECT_LT(InstanceCount(obj::obj_blood_drop_particle), drops + 60);
    }
}

} // namespace
} // namespace vornak::game::testing
