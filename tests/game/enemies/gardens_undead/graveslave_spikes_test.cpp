/*
 * Follows graveslave spikes through whole game steps, from creation to the end of a chain. SpikeAt
 * makes one with a chosen direction and chain length, and the tests then watch how many exist,
 * where the successor rises and what contact or damage does.
 */
#include <algorithm>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

class GraveslaveSpikesTest : public EnemyTest {
  protected:
    /// A spike as the summon places one: made on the enemy layer, then given its chain.
    static int32_t SpikeAt(double x, double y, double direction, double chain) {
        const int32_t id =
            CallBuiltin("instance_create_layer", x, y, "Enemy_instances", obj::obj_enemy_graveslave_spikes)
                .int32();
        // These must follow the creation, because the Create event sets spikes_left to 0 itself.
        // The value counts successors still to come, so 2 stands for three spikes in all.
        SetVariable(id, var::direction, direction);
        SetVariable(id, var::spikes_left, chain);
        return id;
    }
};

TEST_F(GraveslaveSpikesTest, TheCreateEventStartsAChainOfOne) {
    const int32_t id =
        CallBuiltin("instance_create_layer", 100, 100, "Enemy_instances", obj::obj_enemy_graveslave_spikes)
            .int32();
    EXPECT_EQ(GetVariable(id, var::master).real(), id);
    EXPECT_EQ(GetVariable(id, var::spikes_left).real(), 0);
    EXPECT_EQ(GetVariable(id, var::spawn_spike).real(), 1);
    EXPECT_EQ(GetVariable(id, var::attack).real(), 1);
    EXPECT_EQ(GetVariable(id, var::hp).real(), 1);
}

TEST_F(GraveslaveSpikesTest, AChainGrowsInAStraightLineThirtyEightPixelsAtATime) {
    const int32_t first = SpikeAt(200, 200, 0, 2);
    int most = 0;
    // The bound keeps a chain that never ends from hanging the test; the count after the loop then
    // fails instead.
    for (int i = 0; i < 120 && InstanceCount(obj::obj_enemy_graveslave_spikes) > 0; ++i) {
        Step();
        most = std::max(most, InstanceCount(obj::obj_enemy_graveslave_spikes));
        // i is 22 in the 23rd step: 22 x 0.225 is 4.95, still short of frame 5, and 23 x 0.225 is
        // 5.175.
        if (i == 22) {
            EXPECT_EQ(InstanceCount(obj::obj_enemy_graveslave_spikes), 2)
                << "raised at frame 5 (23 steps of 0.225)";
            const Value second = CallBuiltin("instance_find", obj::obj_enemy_graveslave_spikes, 1);
            // Direction 0 moves only x: 200 + 38. The chain left drops from 2 to 1, and the first
            // spike's spawn_spike is cleared so that it raises no other.
            EXPECT_EQ(GetVariable(second.int32(), var::x).real(), 238);
            EXPECT_EQ(GetVariable(second.int32(), var::y).real(), 200);
            EXPECT_EQ(GetVariable(second.int32(), var::spikes_left).real(), 1);
            EXPECT_EQ(GetVariable(second.int32(), var::master).real(), second.real()) << "its own master";
            EXPECT_EQ(GetVariable(first, var::spawn_spike).real(), 0);
        }
    }
    EXPECT_EQ(InstanceCount(obj::obj_enemy_graveslave_spikes), 0) << "each sinks away after its animation";
    EXPECT_EQ(most, 2) << "each spike has gone before its grand-successor rises";
}

TEST_F(GraveslaveSpikesTest, ASpikeHurtsThePlayerOnceOnContact) {
    const int32_t player = IdOf(PlayerAt(300, 300));
    // Gives the player a 64 px box to be touched by, as both its sprite and its mask.
    CallBuiltin("sprite_set_bbox", kBoxSprite, 0, 0, 64, 64);
    SetVariable(player, var::sprite_index, kBoxSprite);
    SetVariable(player, var::mask_index, kBoxSprite);
    SpikeAt(300, 300, 0, 0);
    Step();
    const double sanity = GetVariable(player, var::player_sanity).real();
    EXPECT_LT(sanity, 100) << "sanity taken";
    EXPECT_GT(GetVariable(player, var::damaged_amount).real(), 0) << "health taken";
    // Without this, protection left by the first hit could hide a second attempt, and the
    // unchanged sanity would prove nothing.
    SetVariable(player, var::eye_frames, 0);
    Step(3);
    EXPECT_NEAR(GetVariable(player, var::player_sanity).real(), sanity, 1)
        << "one attempt per spike, not another 15 %";
}

TEST_F(GraveslaveSpikesTest, ASpikeBeatenToNothingStopsTakingBlowsButRises) {
    const int32_t spike = SpikeAt(200, 200, 0, 0);
    SetVariable(spike, var::damaged, 1);
    // 5 exceeds the spike's starting health of 1, so one blow is enough. The image index above 0
    // and the count of 1 then show that it still animates and was not removed.
    SetVariable(spike, var::damage_received, 5);
    Step();
    EXPECT_LE(GetVariable(spike, var::hp).real(), 0);
    EXPECT_EQ(GetVariable(spike, var::can_be_damaged).real(), 0);
    EXPECT_GT(GetVariable(spike, var::image_index).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_enemy_graveslave_spikes), 1);
}

} // namespace
} // namespace vornak::game::testing
