/*
 * Runs the player's damage script on lists of enemies and checks the return value, the marks left
 * on each target and the popup text. Hit calls the script as the player and returns how many
 * targets it counted. For each target the damage vector is reduced per type by the resistance
 * vector, then scaled by the multiplier, the player's sanity and the target's overall resistance.
 * A target that is already marked as damaged is skipped, so repeated hits in one test need the
 * mark cleared first.
 */
#include <string>

#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

class DamageEnemyTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        m_target = TargetAt(500, 500);
    }
    /// The player's hit on `targets` with `damage` and `multiplier`, direction 30, block 1.
    double Hit(const Value& damage, double multiplier, const Value& targets, bool ranged = false) const {
        // The ranged flag is a trailing argument that is left out for melee, so the script's
        // behavior without it is exercised too.
        if (ranged)
            return RunAs(m_player, scr_player_damage_enemy, damage, multiplier, targets, 30, 1, 1).real();
        return RunAs(m_player, scr_player_damage_enemy, damage, multiplier, targets, 30, 1).real();
    }
    double Pending() const { return GetVariable(m_target, var::damage_received).real(); }
    std::string PopupText() const {
        CInstance* popup = FirstOf(obj::obj_floating_text);
        // The placeholder turns a missing popup into a readable text mismatch instead of a null
        // access.
        return popup == nullptr ? std::string("<none>") : GetVariable(IdOf(popup), var::text).text();
    }

    CInstance* m_target = nullptr;
};

TEST_F(DamageEnemyTest, AnEmptyListHitsNothing) {
    EXPECT_EQ(Hit(Vector({15, 0, 0, 0, 0, 0}), 1, ListOf({})), 0);
    EXPECT_EQ(GetVariable(m_target, var::damaged).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_floating_text), 0);
}

TEST_F(DamageEnemyTest, ATargetListedTwiceIsHitOnceAndTakesTheWholeHandshake) {
    // The first entry sets damaged, which makes the script pass over the second. The result is one
    // counted hit of 15 * 2 = 30 and not 60.
    EXPECT_EQ(Hit(Vector({15, 0, 0, 0, 0, 0}), 2, ListOf({m_target, m_target}), true), 1);
    EXPECT_DOUBLE_EQ(Pending(), 30);
    EXPECT_EQ(GetVariable(m_target, var::damaged).real(), 1);
    EXPECT_EQ(GetVariable(m_target, var::damage_type).real(), 1) << "ranged";
    EXPECT_EQ(GetVariable(m_target, var::damage_direction_received).real(), 30);
    EXPECT_EQ(GetVariable(m_target, var::damage_block).real(), 1);
    EXPECT_EQ(GetVariable(IdOf(m_target), var::damage_type).kind(), KIND_INT64);
}

TEST_F(DamageEnemyTest, ATargetStillMarkedOrNotDamageableTakesNothingAndIsNotCounted) {
    CInstance* shielded = TargetAt(520, 500);
    SetVariable(IdOf(shielded), var::can_be_damaged, 0);
    // The two targets fail for different reasons, one by an existing mark and one by
    // can_be_damaged, and neither may raise the count.
    SetVariable(IdOf(m_target), var::damaged, 1);
    EXPECT_EQ(Hit(Vector({15, 0, 0, 0, 0, 0}), 1, ListOf({m_target, shielded})), 0);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(GetVariable(shielded, var::damaged).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_floating_text), 0);
}

TEST_F(DamageEnemyTest, ResistancesScaleEachTypeAndSanityScalesTheTotal) {
    const struct {
        const char* what;
        double resistance, sanity, overall;
        // The base is 10 + 10 = 20. Sanity adds nothing at 50 or above, then raises the factor to
        // 1.5 at 25 and 2 at 0. A fully resisted hit still counts and still marks its target.
        double pending;
    } cases[] = {
        {"no resistance, calm", 0, 100, 0, 20},
        {"fully resisted", 1, 100, 0, 0},
        {"weak to both", -1, 100, 0, 40},
        {"half resisted", 0.5, 50, 0, 10},
        {"sanity 25", 0, 25, 0, 30},
        {"sanity 0", 0, 0, 0, 40},
        {"damage_resistance a half", 0, 100, 0.5, 10},
    };
    for (const auto& c : cases) {
        // The mark from the previous case would make the next hit return 0, so it is cleared
        // before every case.
        SetVariable(IdOf(m_target), var::damaged, 0);
        SetVariable(IdOf(m_target), var::damage_received, 0);
        SetVariable(IdOf(m_target), var::damage_resistance, c.overall);
        SetVariable(IdOf(m_target), var::resistance, Vector({c.resistance, c.resistance, 0, 0, 0, 0}));
        SetVariable(IdOf(m_player), var::player_sanity, c.sanity);
        EXPECT_EQ(Hit(Vector({10, 10, 0, 0, 0, 0}), 1, ListOf({m_target})), 1) << c.what;
        EXPECT_NEAR(Pending(), c.pending, 1e-9) << c.what;
        EXPECT_EQ(GetVariable(m_target, var::damaged).real(), 1) << c.what;
    }
}

TEST_F(DamageEnemyTest, BleedAloneMarksTheTargetWithoutDamage) {
    // The last of the six entries is bleed. It stays out of the pending damage, yet the target has
    // to be marked and counted as hit.
    EXPECT_EQ(Hit(Vector({0, 0, 0, 0, 0, 12}), 1, ListOf({m_target})), 1);
    EXPECT_EQ(Pending(), 0);
    EXPECT_EQ(GetVariable(m_target, var::damaged).real(), 1);
    EXPECT_EQ(InstanceCount(obj::obj_floating_text), 0);
}

TEST_F(DamageEnemyTest, ThePopupShowsResistedNumbersWithoutTheMultipliers) {
    SetVariable(IdOf(m_player), var::player_sanity, 0);
    SetVariable(IdOf(m_target), var::resistance, Vector({0, 0, 0.5, 0, 0, 0}));
    Hit(Vector({12.4, 0, 5, 0, 0, 5}), 5, ListOf({m_target}));
    // Each line is an icon, 23 plus the type's index, followed by the amount rounded up: 12.4
    // shows as 13, and 5 at half resistance is 2.5 and shows as 3. The multiplier of 5, the sanity
    // bonus and the bleed entry do not appear.
    EXPECT_EQ(PopupText(), "#icon2313\n#icon253\n");
    CInstance* popup = FirstOf(obj::obj_floating_text);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GetVariable(popup, var::y).real(), 490);
}

TEST_F(DamageEnemyTest, NoPopupWhenTheyAreSwitchedOff) {
    SetVariable(IdOf(m_player), var::show_damage_values, 0);
    Hit(Vector({50, 0, 0, 0, 0, 0}), 1, ListOf({m_target}));
    EXPECT_EQ(InstanceCount(obj::obj_floating_text), 0);
}

TEST_F(DamageEnemyTest, ShortVectorsReadTheMissingTypesAsZero) {
    SetVariable(IdOf(m_target), var::resistance, Vector({0.5}));
    EXPECT_EQ(Hit(Vector({10, 4}), 1, ListOf({m_target})), 1);
    // The first type is halved to 5, and the second has no resistance entry and keeps its 4, which
    // makes 9.
    EXPECT_DOUBLE_EQ(Pending(), 9);
    EXPECT_EQ(Script(scr_character_get_total_damage, Vector({10, 4}), Vector({})).real(), 14);
}

TEST_F(DamageEnemyTest, TheTotalLeavesBleedAndFullyResistedTypesOut) {
    const Value damage = Vector({10, 5, 5, 5, 5, 100});
    // A resistance of 2 counts as full and gives 0 rather than -5, so it cannot heal the target. A
    // resistance of -1 doubles 5 to 10, and the bleed of 100 is ignored, for a total of 22.5.
    EXPECT_DOUBLE_EQ(Script(scr_character_get_total_damage, damage, Vector({0, 1, 2, -1, 0.5, 0})).real(),
                     10 + 0 + 0 + 10 + 2.5);
    // Types that come to 0 get no line at all, so only indices 0, 3 and 4 are listed, with 2.5
    // rounded up to 3.
    EXPECT_EQ(Script(scr_character_get_total_damage_text, damage, Vector({0, 1, 2, -1, 0.5, 0})).text(),
              "#icon2310\n#icon2610\n#icon273\n");
}

} // namespace
} // namespace vornak::game::testing
