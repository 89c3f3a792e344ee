/*
 * Drives four enemies and two projectiles through their step events with no player in the room and
 * expects no error from any of them. The first test crosses every state with every attack number
 * on a fresh enemy, clearing the timers that could hold a branch back. The second lets each lob
 * run until it has destroyed itself. Both drop the fixture's enemy pointer once the instance is
 * gone.
 */
#include <string>

#include "tests/game/enemies/grove_beasts/grove_test.h"

// No state of the musca, the thorn toad, the coleoptera, the rezidezesmonster or the lobs reads a
// missing player:
// each runs 300 steps without one, aware, in every state and attack.
namespace vornak::game::testing {
namespace {

class MorphosisNoPlayerTest : public GroveTest {};

TEST_F(MorphosisNoPlayerTest, EveryStateAndAttackRunsWithoutAnError) {
    const struct {
        std::string name;
        int32_t object;
        StepEvent step;
        // The attack count is exclusive and the last state inclusive: the musca runs 6 states by 4
        // attacks, 24 runs, the toad 18, the coleoptera 6 and the rezidezesmonster 9, 57 in all.
        int attacks;
        int32_t lastAct;
    } enemies[] = {
        {"musca", obj::obj_enemy_musca_morphosis, obj_enemy_musca_morphosis_Step_0, 4, 5},
        {"toad", obj::obj_enemy_thorn_toad, obj_enemy_thorn_toad_Step_0, 3, 5},
        {"coleoptera", obj::obj_enemy_coleoptera_morphosis, obj_enemy_coleoptera_morphosis_Step_0, 1, 5},
        {"rezidezesmonster", obj::obj_enemy_rezidezesmonster, obj_enemy_rezidezesmonster_Step_0, 1, 8}};
    for (const auto& enemy : enemies) {
        for (int32_t act = 0; act <= enemy.lastAct; ++act) {
            for (int32_t attack = 0; attack < enemy.attacks; ++attack) {
                SCOPED_TRACE(::testing::Message() << enemy.name << " state " << act << " attack " << attack);
                Remake(enemy.object, enemy.step);
                SetVariable(m_id, var::seen_player, 1);
                SetVariable(m_id, var::current_attack, attack);
                Show(act, 0);
                // With both cooldowns at zero, no wait keeps the run from the code behind them.
                SetVariable(m_id, var::secondary_cooldown, 0);
                SetVariable(m_id, var::shoot_spike_cooldown, 0);
                SetVariable(m_id, var::counter_scream, 1);
                EXPECT_EQ(ErrorOf([&] {
                              // Some states end the enemy, so the count is checked before each
                              // step and a destroyed instance is not stepped.
                              for (int i = 0; i < 300 && InstanceCount(enemy.object) > 0; ++i)
                                  StepEnemy();
                          }),
                          "");
                if (InstanceCount(enemy.object) == 0) m_enemy = nullptr;
            }
        }
    }
}

TEST_F(MorphosisNoPlayerTest, TheLobsFlyUntilTheyLandAndEnd) {
    const struct {
        int32_t object;
        StepEvent step;
    } lobs[] = {{obj::obj_enemy_musca_morphosis_projectile, obj_enemy_musca_morphosis_projectile_Step_0},
                {obj::obj_enemy_thorn_toad_projectile, obj_enemy_thorn_toad_projectile_Step_0}};
    for (const auto& lob : lobs) {
        SCOPED_TRACE(lob.object);
        Make(lob.object, lob.step, kX, kY);
        // The 300 steps are only a bound; the count afterwards proves that the lob ended by itself
        // and did not just run out of steps.
        EXPECT_EQ(ErrorOf([&] {
                      for (int i = 0; i < 300 && InstanceCount(lob.object) > 0; ++i)
                          StepEnemy();
                  }),
                  "");
        EXPECT_EQ(InstanceCount(lob.object), 0);
        m_enemy = nullptr;
    }
}

} // namespace
} // namespace vornak::game::testing
