/*
 * Steps four orbiters round a puppet that itself stays unstepped, and checks how they appear,
 * orbit, hit and burst. The sprite marks the phase: spr_1246 while appearing, spr_1244 in orbit,
 * spr_1245 while bursting. An orbiter is tied to its puppet through master, bursts when that
 * puppet is dead or gone, and gives its place back in the puppet's projectiles count. Tests call
 * IntoOrbit before they check orbit, hit or burst, since a hit taken while appearing is undone.
 */
#include <cmath>

#include <vector>

#include "tests/game/enemies/gardens_guards/puppet_test.h"

namespace vornak::game::testing {
namespace {

/// The four orbiters of one summon round the puppet, stepped on their own.
class PuppetOrbiterTest : public PuppetTest {
  protected:
    // Builds by hand what a summon makes: angles 0, 90, 180 and 270 at radius 32, with the puppet
    // as master and a count of 4 on it. The sine is subtracted because y grows downward, so the
    // orbiter at 90 starts at (400, 368).
    void SetUp() override {
        PuppetTest::SetUp();
        for (int i = 0; i < 4; ++i) {
            const double angle = 90.0 * i;
            CInstance* orbiter = Instance_CreateDepth(
                obj::obj_enemy_puppet_projectile, static_cast<float>(kX + 32 * std::cos(angle * M_PI / 180)),
                static_cast<float>(kY - 32 * std::sin(angle * M_PI / 180)), 0);
            SetVariable(IdOf(orbiter), var::master, m_id);
            SetVariable(IdOf(orbiter), var::current_direction, angle);
            m_orbiters.push_back(orbiter);
        }
        SetVariable(m_id, var::projectiles, 4);
    }
    // Works in rounds: the four take one step each before the next round begins, so they keep the
    // same pace. One that has ended is passed over, which lets a test go on stepping while they
    // burst.
    void StepOrbiters(int count = 1) {
        for (int i = 0; i < count; ++i)
            for (CInstance* orbiter : m_orbiters)
                if (Alive(IdOf(orbiter))) obj_enemy_puppet_projectile_Step_0(orbiter, orbiter);
    }
    /// Steps until the first orbiter is in its orbit.
    void IntoOrbit() {
        // The first stands for the four, as they are made together and stepped together.
        for (int i = 0; i < 100 && GetVariable(m_orbiters[0], var::sprite_index).real() == spr::spr_1246; ++i)
            StepOrbiters();
        ASSERT_EQ(GetVariable(m_orbiters[0], var::sprite_index).real(), spr::spr_1244);
    }

    std::vector<CInstance*> m_orbiters;
};

TEST_F(PuppetOrbiterTest, ItAppearsInPlaceAndAHitMeanwhileIsUndone) {
    const double x = GetVariable(m_orbiters[0], var::x).real(), y = GetVariable(m_orbiters[0], var::y).real();
    SetVariable(IdOf(m_orbiters[0]), var::damaged, 1);
    // Far more than its 1 hp, so an hp of 1 once in orbit shows that the hit was dropped.
    SetVariable(IdOf(m_orbiters[0]), var::damage_received, 50);
    StepOrbiters();
    EXPECT_EQ(GetVariable(m_orbiters[0], var::x).real(), x);
    EXPECT_EQ(GetVariable(m_orbiters[0], var::y).real(), y);
    IntoOrbit();
    EXPECT_EQ(GetVariable(m_orbiters[0], var::hp).real(), 1);
    EXPECT_EQ(GetVariable(m_orbiters[0], var::destroy).real(), 0);
}

TEST_F(PuppetOrbiterTest, TheOrbitWidensTowards48WithoutPassingItAndTheFourKeepTheirSpacing) {
    IntoOrbit();
    double last = GetVariable(m_orbiters[0], var::current_distance).real();
    // The distance creeps up on 48 without reaching it: over 2000 steps it may not shrink, must
    // stay below 48 and has to end above 47.9.
    for (int i = 0; i < 2000; ++i) {
        StepOrbiters();
        const double now = GetVariable(m_orbiters[0], var::current_distance).real();
        ASSERT_GE(now, last);
        ASSERT_LT(now, 48);
        last = now;
    }
    EXPECT_GT(last, 47.9);
    // Directions are compared modulo 360, however often the orbit has gone round. For the fourth
    // orbiter, 270 becomes -90 on both sides.
    for (int i = 1; i < 4; ++i)
        EXPECT_NEAR(std::remainder(GetVariable(m_orbiters[i], var::current_direction).real() -
                                       GetVariable(m_orbiters[0], var::current_direction).real(),
                                   360),
                    std::remainder(90.0 * i, 360), 1e-6);
}

TEST_F(PuppetOrbiterTest, ItHurtsThePlayerOnceAndBursts) {
    IntoOrbit();
    StepOrbiters(10);
    // A point 12 px above the projectile is the middle of the band the hit covers, 8 to 16 above
    // it.
    Player(GetVariable(m_orbiters[0], var::x).real(), GetVariable(m_orbiters[0], var::y).real() - 12);
    StepOrbiters();
    EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 20);
    EXPECT_EQ(GetVariable(m_orbiters[0], var::sprite_index).real(), spr::spr_1245) << "bursting";
    SetVariable(IdOf(m_player), var::damaged_amount, 0);
    SetVariable(IdOf(m_player), var::eye_frames, 0);
    StepOrbiters();
    EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0) << "once";
}

// Kept as the game has it: the hit rectangle is thrown with its top below its bottom, so only a
// player box that covers the whole band 8 to 16 pixels above the projectile is struck.
TEST_F(PuppetOrbiterTest, APlayerBoxLessThanEightPixelsTallIsNeverHit) {
    IntoOrbit();
    StepOrbiters(10);
    // Left, top, right and bottom from the player's origin. The box is 6 px tall, so placed 12
    // above the projectile it spans 9 to 15 and leaves both ends of the band uncovered.
    const double hitbox[] = {-10, -3, 10, 3};
    for (int32_t i = 0; i < 4; ++i)
        SetVariable(IdOf(m_player), var::hitbox, hitbox[i], i);
    Player(GetVariable(m_orbiters[0], var::x).real(), GetVariable(m_orbiters[0], var::y).real() - 12);
    StepOrbiters();
    EXPECT_EQ(GetVariable(m_player, var::damaged_amount).real(), 0);
    EXPECT_EQ(GetVariable(m_orbiters[0], var::sprite_index).real(), spr::spr_1244) << "still orbiting";
}

TEST_F(PuppetOrbiterTest, ItsPuppetDyingBurstsThemAndEachBurstGivesItsPlaceBack) {
    IntoOrbit();
    // The puppet isn't stepped here, so the orbiters must notice its hp themselves. The count
    // falls from 4 to 0, one for each burst.
    SetVariable(m_id, var::hp, 0);
    for (int i = 0; i < 100 && !All(obj::obj_enemy_puppet_projectile).empty(); ++i)
        StepOrbiters();
    EXPECT_TRUE(All(obj::obj_enemy_puppet_projectile).empty());
    EXPECT_EQ(GetVariable(m_id, var::projectiles).real(), 0);
}

TEST_F(PuppetOrbiterTest, WithItsPuppetGoneItBurstsInPlace) {
    IntoOrbit();
    CallBuiltin("instance_destroy", m_id);
    // Read before the step, because the burst must leave the orbiter where it was.
    const double x = GetVariable(m_orbiters[0], var::x).real();
    StepOrbiters();
    EXPECT_EQ(GetVariable(m_orbiters[0], var::sprite_index).real(), spr::spr_1245);
    EXPECT_EQ(GetVariable(m_orbiters[0], var::x).real(), x);
    for (int i = 0; i < 100 && !All(obj::obj_enemy_puppet_projectile).empty(); ++i)
        StepOrbiters();
    EXPECT_TRUE(All(obj::obj_enemy_puppet_projectile).empty());
}

} // namespace
} // namespace vornak::game::testing
