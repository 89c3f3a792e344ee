/*
 * Tests how a pending hit becomes lost health. Hit() writes the damage and direction onto the
 * enemy and runs scr_enemy_hurt as that enemy; the script applies the bonuses, lowers hp, sets the
 * flash and knock-back, and clears the pending damage. Bonuses come from the enemy's state and
 * from the saved card levels, so each test sets these before hitting.
 */
#include <string>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

class EnemyHurtTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        m_enemy = EnemyAt(200, 200);
        SetVariable(IdOf(m_enemy), var::hp, 100);
    }
    // The default direction serves tests that don't look at it.
    void Hit(double damage, double direction = 30) const {
        SetVariable(IdOf(m_enemy), var::damage_received, damage);
        SetVariable(IdOf(m_enemy), var::damage_direction_received, direction);
        RunAs(m_enemy, scr_enemy_hurt);
    }

    CInstance* m_enemy = nullptr;
};

TEST_F(EnemyHurtTest, SneakAttacksAndTheBlessingCardsMultiplyThePendingDamage) {
    const struct {
        std::string what;
        bool seen, elite;
        const char* boss;
        double assassin, quorath; ///< card levels, -1 when not equipped
        double taken;
    } cases[] = {
        {"unaware", false, false, "", -1, -1, 12},
        {"unaware, assassin at level 0", false, false, "", 0, -1, 14.4},
        {"aware elite, quorath at level 1", true, true, "", -1, 1, 12},
        {"unaware elite, both at level 0", false, true, "", 0, 0, 10 * 1.2 * 1.2 * 1.1},
        {"aware boss, quorath at level 0", true, false, "Lorn", -1, 0, 11},
        {"aware, quorath but no boss", true, false, "", -1, 0, 10},
    };
    for (const auto& c : cases) {
        // Slot 0 means equipped and -1 not equipped. Both cards are written for each case, so none
        // carries over from the one before.
        Script(scr_data_write, "blessing", "assassinslot", c.assassin < 0 ? -1 : 0, 2);
        Script(scr_data_write, "blessing", "assassinlvl", c.assassin, 2);
        Script(scr_data_write, "blessing", "quorathslot", c.quorath < 0 ? -1 : 0, 2);
        Script(scr_data_write, "blessing", "quorathlvl", c.quorath, 2);
        SetVariable(IdOf(m_enemy), var::seen_player, c.seen ? 1 : 0);
        SetVariable(IdOf(m_enemy), var::elite, c.elite ? 1 : 0);
        SetVariable(IdOf(m_enemy), var::boss_name, c.boss);
        SetVariable(IdOf(m_enemy), var::hp, 100);
        // Starting at 1 instead of 0 shows that the damage is added to the total and doesn't
        // replace it.
        SetVariable(IdOf(m_enemy), var::damage_amount, 1);
        Hit(10);
        EXPECT_NEAR(GetVariable(m_enemy, var::hp).real(), 100 - c.taken, 1e-9) << c.what;
        EXPECT_NEAR(GetVariable(m_enemy, var::damage_amount).real(), 1 + c.taken, 1e-9) << c.what;
        // Knock-back is five times the damage, counted up to 2, so a hit of 10 gives 5 * 2 = 10
        // whatever the bonuses.
        EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::knockback_damage).real(), 10) << c.what;
        EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::damage_received).real(), 0) << c.what;
    }
    // Quorath's factor is logged for the third, fourth and fifth case. The bonuses for unaware
    // enemies write no such line.
    EXPECT_EQ(LogStartingWith("Damage boost! "),
              (std::vector<std::string>{"Damage boost! 1.20", "Damage boost! 1.10", "Damage boost! 1.10"}));
}

TEST_F(EnemyHurtTest, AHitSetsTheFlashTheDirectionsAndAKnockBackOfFiveTimesTheDamageUpToTwo) {
    // An enemy that has seen the player takes no sneak bonus, so 0.5 stays 0.5.
    SetVariable(IdOf(m_enemy), var::seen_player, 1);
    Hit(0.5, 135);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::hp).real(), 99.5);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::knockback_damage).real(), 2.5);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::knockback_direction).real(), 135);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::damage_dir).real(), 135);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::hit_timer).real(), 3);
    Hit(0);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::hp).real(), 99.5) << "no pending hit";
    // A run without damage also sets the knock-back of the earlier hit to 0.
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::knockback_damage).real(), 0);
}

TEST_F(EnemyHurtTest, GodmodeKillsWithAnyHit) {
    SetVariable(IdOf(m_enemy), var::seen_player, 1);
    CInstance* console = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
    // The first hit, with the switch off, shows that the console's mere presence doesn't kill.
    SetVariable(IdOf(console), var::godmode, 0);
    Hit(1);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::hp).real(), 99);
    SetVariable(IdOf(console), var::godmode, 1);
    // Even a run with no pending damage brings hp to 0 while the switch is on.
    Hit(0);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::hp).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
