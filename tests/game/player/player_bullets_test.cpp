/*
 * Fires bullets and arrows from a fixed muzzle and checks where the shot ends, whom it hurts and
 * how long the projectile lives. Fire creates the projectile and sets its variables, which has to
 * happen before the first step, since that step resolves the whole shot: it walks the range in
 * stretches of 8 px, marks the enemies it reaches and moves the projectile to the end point. Later
 * steps only matter for the fade-out. Walls come from cells in the collision grid, 4 px wide.
 */
#include <cmath>

#include "engine/world/instances/instance_id_map.h"
#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

/// The player at (300, 300) firing to the right from a muzzle at (304, 300), at delta 0.5.
class BulletTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        ClearCollisionGrids();
    }
    /// A bullet (or arrow) fired as the player fires it; nothing has stepped yet.
    CInstance* Fire(double length = 320, bool arrow = false) const {
        const Value id = CallBuiltin("instance_create_layer", 304, 300, "Instances", obj::obj_bullet);
        SetVariable(id.int32(), var::bullet_direction, 0);
        SetVariable(id.int32(), var::ranged_damage, Vector({10, 0, 0, 0, 0, 0}));
        SetVariable(id.int32(), var::bullet_length, length);
        SetVariable(id.int32(), var::arrow, arrow ? 1 : 0);
        return Instance_FindById(id.int32());
    }
    static bool Alive(int32_t id) { return CallBuiltin("instance_exists", id).real() != 0; }
    /// The bullet's steps as the game runs them (the draw queue they fill is not drawn here).
    static void StepBullet(CInstance* bullet, int steps = 1) {
        // Calling the bullet's step event directly runs no enemy step between the hit and the
        // checks, so damage_received and damaged are read just as the shot left them.
        for (int i = 0; i < steps; ++i)
            obj_bullet_Step_0(bullet, bullet);
    }
};

TEST_F(BulletTest, InTheOpenTheShotRunsItsFullRangeAndTheBulletMovesToItsEnd) {
    CInstance* bullet = Fire();
    StepBullet(bullet);
    EXPECT_EQ(GetVariable(bullet, var::bullet_length).real(), 320);
    // The range of 320 px divided into stretches of 8 px gives 40.
    EXPECT_EQ(GetVariable(bullet, var::loop_amount).real(), 40);
    EXPECT_NEAR(GetVariable(bullet, var::x).real(), GetVariable(bullet, var::bullet_end_x).real(), 1e-9);
    EXPECT_NEAR(GetVariable(bullet, var::bullet_end_x).real(), 304 + 320, 4);
    EXPECT_EQ(GetVariable(bullet, var::ystart).real(), 300);
}

TEST_F(BulletTest, AWallEndsTheShotAndHidesWhatIsBehindIt) {
    CInstance* before = TargetAt(380, 300);
    CInstance* behind = TargetAt(460, 300);
    // The first target's box, x 373 to 387, lies before the wall and the second's, x 453 to 467,
    // beyond it, so one shot covers both outcomes.
    Block(var::collision_grid, 100, 75); // x 400 to 403
    CInstance* bullet = Fire();
    StepBullet(bullet);
    EXPECT_NEAR(GetVariable(bullet, var::bullet_end_x).real(), 400, 4);
    EXPECT_EQ(GetVariable(before, var::damage_received).real(), 10);
    // TargetAt starts damage_type at 0, so the 1 for a ranged hit must come from the shot.
    EXPECT_EQ(GetVariable(before, var::damage_type).real(), 1);
    EXPECT_EQ(GetVariable(behind, var::damaged).real(), 0);
}

TEST_F(BulletTest, ABulletPiercesEveryEnemyInARow) {
    CInstance* row[] = {TargetAt(350, 300), TargetAt(400, 300), TargetAt(450, 300)};
    StepBullet(Fire());
    for (CInstance* enemy : row)
        EXPECT_EQ(GetVariable(enemy, var::damage_received).real(), 10);
}

TEST_F(BulletTest, AnArrowStopsAtTheFirstStretchThatTouchesAnEnemy) {
    CInstance* first = TargetAt(332, 300, 2);  // within stretch 3, x 328 to 336
    CInstance* second = TargetAt(348, 300, 2); // within stretch 5
    CInstance* arrow = Fire(320, true);
    StepBullet(arrow);
    // Stretches count from 0, so stretch 3 starts 3 * 8 = 24 px from the muzzle, at x 328. The
    // arrow is cut back to that start, short of the first enemy's box at x 330 to 334.
    EXPECT_EQ(GetVariable(arrow, var::bullet_length).real(), 24);
    EXPECT_EQ(GetVariable(arrow, var::bullet_end_x).real(), 328);
    EXPECT_EQ(GetVariable(first, var::damaged).real(), 0) << "its box lies wholly past the end point";
    EXPECT_EQ(GetVariable(second, var::damaged).real(), 0);
}

TEST_F(BulletTest, AMuzzleBehindAWallHurtsNothing) {
    CInstance* enemy = TargetAt(350, 300);
    // The player stands left of the wall and the muzzle right of it. The path from muzzle to enemy
    // is open, so what stops the shot is the wall between player and muzzle.
    SetVariable(IdOf(m_player), var::x, 290);
    Block(var::collision_grid, 74, 75); // x 296 to 299, between the player and the muzzle
    CInstance* bullet = Fire();
    StepBullet(bullet);
    EXPECT_EQ(GetVariable(bullet, var::bullet_length).real(), 0);
    EXPECT_EQ(GetVariable(bullet, var::x).real(), 304);
    EXPECT_EQ(GetVariable(enemy, var::damaged).real(), 0);
}

TEST_F(BulletTest, TheGunslingerCardRaisesRangedDamage) {
    const struct {
        bool equipped;
        // The bonus is 0.2 times the level plus one: level 0 gives 10 * 1.2 = 12, level 2 gives 10
        // * 1.6 = 16.
        double level, damage;
    } cases[] = {{false, 0, 10}, {true, 0, 12}, {true, 2, 16}};
    for (const auto& c : cases) {
        CInstance* enemy = TargetAt(350, 300);
        Script(scr_data_write, "blessing", "gunslingerslot", c.equipped ? 0 : -1, 2);
        Script(scr_data_write, "blessing", "gunslingerlvl", c.level, 2);
        StepBullet(Fire());
        EXPECT_NEAR(GetVariable(enemy, var::damage_received).real(), c.damage, 1e-9) << c.level;
        // The next case places its target on the same spot, so the old one, already marked as
        // damaged, has to go first.
        CallBuiltin("instance_destroy", IdOf(enemy));
    }
}

TEST_F(BulletTest, BulletsAndArrowsFadeOutAtTheirOwnPace) {
    const struct {
        bool arrow;
        int lastStep;
    } cases[] = {{false, 11}, {true, 41}};
    for (const auto& c : cases) {
        CInstance* bullet = Fire(320, c.arrow);
        // The id is taken while the instance exists, because the last step destroys it and the
        // pointer may not be used after that.
        const int32_t id = IdOf(bullet);
        StepBullet(bullet, c.lastStep - 1);
        ASSERT_TRUE(Alive(id)) << c.arrow;
        // The first step leaves the length at 1 and each later one multiplies it by 0.725. A
        // bullet after 10 steps is therefore at 0.725 to the 9th, about 0.055, and its 11th step
        // removes it.
        EXPECT_NEAR(GetVariable(bullet, var::bullet_fadeout_length).real(), std::pow(0.725, c.lastStep - 2),
                    1e-9);
        StepBullet(bullet);
        EXPECT_FALSE(Alive(id)) << c.arrow;
    }
}

} // namespace
} // namespace vornak::game::testing
