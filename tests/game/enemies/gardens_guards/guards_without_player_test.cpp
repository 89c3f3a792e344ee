/*
 * Runs guards and their projectiles for hundreds of steps in a room without a player, to catch
 * code that takes one for granted. The first test makes a fresh guard for each state and destroys
 * it before the next; the second leaves a glob and a shell to end by themselves.
 */
#include <string>

#include "tests/game/enemies/enemy_object_test.h"

namespace vornak::game::testing {
namespace {

/// Every state of each guard, and their projectiles in flight, with the player gone: nothing
/// reads a player that is not there.
class GuardsWithoutPlayerTest : public EnemyObjectTest {};

TEST_F(GuardsWithoutPlayerTest, NoStateReadsAMissingPlayer) {
    // The last field is a count, so the loop covers 0 to 8 for the grey guard and 0 to 7 for the
    // operator, up to the highest state their fixtures name.
    const struct {
        std::string what;
        int32_t object;
        StepEvent step;
        int32_t states;
    } guards[] = {
        {"grey guard", obj::obj_enemy_greyguard, obj_enemy_greyguard_Step_0, 9},
        {"iron-claw operator", obj::obj_enemy_ironclawoperator, obj_enemy_ironclawoperator_Step_0, 8}};
    for (const auto& g : guards) {
        for (int32_t act = 0; act < g.states; ++act) {
            SCOPED_TRACE(g.what + " in state " + std::to_string(act));
            Make(g.object, g.step, 400, 400);
            // Aware and with its timer about to run out, the idle guard comes to a decision at
            // once instead of waiting.
            SetVariable(m_id, var::seen_player, 1);
            SetVariable(m_id, var::current_act, act);
            SetVariable(m_id, var::idle_timer, 0.25);
            for (int i = 0; i < 300; ++i)
                Step();
            CallBuiltin("instance_destroy", m_id);
            Step();
        }
    }
    // Shows that no player came into being meanwhile, or the runs above would prove nothing.
    EXPECT_EQ(InstanceCount(obj::obj_player), 0);
}

TEST_F(GuardsWithoutPlayerTest, TheGlobAndTheShellFlyOnAndEnd) {
    CallBuiltin("instance_create_layer", 500, 500, "Enemy_instances", obj::obj_enemy_greyguard_projectile);
    const int32_t shell = CallBuiltin("instance_create_layer", 500, 500, "Enemy_instances",
                                      obj::obj_enemy_ironclawoperator_projectile)
                              .int32();
    SetVariable(shell, var::target_x, 600);
    SetVariable(shell, var::target_y, 500);
    for (int i = 0; i < 300; ++i)
        Step();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_ironclawoperator_projectile), 0) << "landed and blew up";
    EXPECT_EQ(InstanceCount(obj::obj_enemy_greyguard_projectile), 0) << "burst at the room's edge";
}

} // namespace
} // namespace vornak::game::testing
