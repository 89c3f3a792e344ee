/*
 * Tests what an enemy's Destroy event gives out: experience, a bestiary page, and health, sanity
 * or stamina for the player. The event tells a kill from a mere removal by the enemy's hp, so the
 * fixture starts at 0. A drain value worked out from full_hp is multiplied by the player's on-kill
 * factors, and the result is limited before it is applied. The registry lists are updated in
 * either case.
 */
#include <cmath>

#include "tests/game/enemies/framework/enemy_registry_test.h"

namespace vornak::game::testing {
namespace {

class EnemyKillRewardsTest : public EnemyRegistryTest {
  protected:
    void SetUp() override {
        EnemyRegistryTest::SetUp();
        m_enemy = RegisteredEnemy(300, 300);
        SetVariable(IdOf(m_enemy), var::hp, 0);
        SetVariable(IdOf(m_enemy), var::full_hp, 100);
    }
    /// A player with 50 health, sanity, stamina and the given on-kill factors for both kinds of kill.
    static int32_t Player(double sanity, double health = 0, double sane = 0, double stamina = 0) {
        const int32_t id = IdOf(PlayerAt(0, 0));
        // Health, stamina and the pending heal start at 50, which leaves room to see both gains
        // and losses.
        SetVariable(id, var::player_sanity, sanity);
        for (const int32_t value : {var::player_hp, var::player_stamina, var::health_taken})
            SetVariable(id, value, 50);
        // The factors are arrays indexed by damage_type, where 1 is a bullet kill. Filling both
        // makes the result independent of the kind.
        for (int32_t kind = 0; kind < 2; ++kind) {
            SetVariable(id, var::health_on_kill, health, kind);
            SetVariable(id, var::sanity_on_kill, sane, kind);
            SetVariable(id, var::stamina_on_kill, stamina, kind);
        }
        return id;
    }
    // Tests compare this before and after a kill, so the handler's starting value doesn't matter.
    static double Xp() { return GetVariable(obj::obj_levelup_handler, var::player_xp).real(); }
    static double Bestiary(const char* name) { return Script(scr_data_read, "bestiary", name, 0, 2).real(); }
    // Calls the event without removing the instance, so its variables can be read afterwards and a
    // test can kill the same enemy repeatedly.
    void Kill() { obj_enemy_parent_Destroy_0(m_enemy, m_enemy); }

    CInstance* m_enemy = nullptr;
};

TEST_F(EnemyKillRewardsTest, AShadowEnemyWithTheLearnedCardGivesTheWorkedExample) {
    Player(80);
    Equip("learned", 2);
    SetVariable(IdOf(m_enemy), var::shadow_enemy, 1);
    const double before = Xp();
    Kill();
    // Half of full_hp 100 is the base, and 50 * 1.95 = 97.5.
    EXPECT_DOUBLE_EQ(Xp() - before, 97.5);
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::xp_boost).real(), 1.95);
}

TEST_F(EnemyKillRewardsTest, HealthAboveAHundredDrainsLessAndLess) {
    Player(50);
    for (const double full : {150.0, 300.0, 1000.0}) {
        SetVariable(IdOf(m_enemy), var::full_hp, full);
        Kill();
        // Health up to 100 counts in full and the excess to the power 0.7: 150 gives about 115.5,
        // and 300 gives 140.8.
        EXPECT_NEAR(GetVariable(m_enemy, var::drain_value).real(), 100 + std::pow(full - 100, 0.7), 1e-9)
            << full;
    }
    EXPECT_NEAR(GetVariable(m_enemy, var::drain_value).real(), 216.942, 0.001);
}

TEST_F(EnemyKillRewardsTest, DrainsGoToThePlayerWithTheirFloors) {
    const struct {
        double health, sanity, stamina, kind;
        double hp, taken, sane, fit;
    } table[] = {
        // a bullet kill healing through the pending heal: round(140.806 * 0.05) = 7
        {0.05, 0, 0, 1, 50, 57, 50, 50},
        // losses stop at 5, 5 and 10
        {-1, -1, -1, 0, 45, 50, 45, 40},
    };
    for (const auto& row : table) {
        const int32_t player = Player(50, row.health, row.sanity, row.stamina);
        SetVariable(IdOf(m_enemy), var::full_hp, row.kind == 1 ? 300 : 100);
        SetVariable(IdOf(m_enemy), var::damage_type, row.kind);
        Kill();
        EXPECT_DOUBLE_EQ(GetVariable(player, var::player_hp).real(), row.hp);
        EXPECT_DOUBLE_EQ(GetVariable(player, var::health_taken).real(), row.taken);
        EXPECT_DOUBLE_EQ(GetVariable(player, var::player_sanity).real(), row.sane);
        EXPECT_DOUBLE_EQ(GetVariable(player, var::player_stamina).real(), row.fit);
        // Removed so that the next row's player is the only one the scripts can find.
        CallBuiltin("instance_destroy", player);
    }
}

TEST_F(EnemyKillRewardsTest, ASanityLossStopsAtZero) {
    // The loss may be as much as 5, more than the 3 left, so without a floor sanity would end at
    // -2.
    const int32_t player = Player(3, 0, -1, 0);
    Kill();
    EXPECT_DOUBLE_EQ(GetVariable(player, var::player_sanity).real(), 0);
}

TEST_F(EnemyKillRewardsTest, AnEnemyRemovedAliveOnlyGivesBackWhatItHeld) {
    // Factors of 1 would make any drain show up as a changed value.
    Player(50, 1, 1, 1);
    SetVariable(IdOf(m_enemy), var::hp, 1);
    SetVariable(IdOf(m_enemy), var::elite, 1);
    const double before = Xp();
    Kill();
    EXPECT_DOUBLE_EQ(Xp(), before);
    EXPECT_DOUBLE_EQ(Bestiary("obj_enemy_fixture"), 0);
    EXPECT_DOUBLE_EQ(GetVariable(obj::obj_player, var::health_taken).real(), 50);
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_active), 0);
    // A removal without a kill still takes the enemy off the active list and reports it as dead.
    EXPECT_DOUBLE_EQ(ListIndex(var::enemy_list_dead, IdOf(m_enemy)), 0);
}

TEST_F(EnemyKillRewardsTest, AnEnemyWorthNoExperienceUnlocksItsPageButDrainsNothing) {
    Player(50, 1, 1, 1);
    SetVariable(IdOf(m_enemy), var::give_xp, 0);
    const double before = Xp();
    Kill();
    EXPECT_DOUBLE_EQ(Xp(), before);
    // The page depends on the kill itself, while the drains are skipped together with the
    // experience.
    EXPECT_DOUBLE_EQ(Bestiary("obj_enemy_fixture"), 2);
    EXPECT_DOUBLE_EQ(GetVariable(obj::obj_player, var::health_taken).real(), 50);
    EXPECT_DOUBLE_EQ(GetVariable(obj::obj_player, var::player_sanity).real(), 50);
}

TEST_F(EnemyKillRewardsTest, WithoutAPlayerTheSanityTermTakesAQuarterAndNothingIsDrained) {
    const double before = Xp();
    Kill();
    EXPECT_DOUBLE_EQ(Xp() - before, 50 * 0.75);
    // The drain value is still worked out and stored on the enemy, although no player is there to
    // receive it.
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::drain_value).real(), 100);
}

TEST_F(EnemyKillRewardsTest, BothTempleGuardsOpenTheSpearGuardsPage) {
    Player(50);
    CInstance* guard = Instance_CreateDepth(obj::obj_enemy_trguard_sword, 100, 100, 0);
    SetVariable(IdOf(guard), var::hp, 0);
    SetVariable(IdOf(guard), var::full_hp, 10);
    // This guard is really destroyed, so the event runs through the engine and not through Kill().
    CallBuiltin("instance_destroy", IdOf(guard));
    // Killing the sword guard writes the spear guard's entry and leaves its own at 0.
    EXPECT_DOUBLE_EQ(Bestiary("obj_enemy_trguard_spear"), 2);
    EXPECT_DOUBLE_EQ(Bestiary("obj_enemy_trguard_sword"), 0);
}

} // namespace
} // namespace vornak::game::testing
