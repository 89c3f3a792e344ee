/*
 * Runs single thorns through whole game frames and reads their phase from sprite_index: rising,
 * standing, then sinking. Each test makes a thorn on the enemy layer, may write a hit or a line's
 * settings into its variables, and steps until the phase it needs. A player, where one is wanted,
 * is made only after the thorn stands. The later tests follow lines of flora soul thorns, in which
 * one thorn raises the next, by counting the live instances after each step.
 */
#include <algorithm>
#include <set>

#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

/// The hollow's and the flora soul's thorns, made on the enemy layer and run by the game's steps.
/// A player made after a thorn takes its pending blows in its own step of the same frame, so the
/// damage shows in its health.
class GroveSpikesTest : public EnemyTest {
  protected:
    static constexpr int32_t kRising = spr::spr_1252, kStanding = spr::spr_1253, kSinking = spr::spr_1254;
    static int32_t SpikeAt(int32_t object, double x, double y) {
        return CallBuiltin("instance_create_layer", x, y, "Enemy_instances", object).int32();
    }
    // Makes the first thorn of a line. Direction and spikes_left are written before any step runs,
    // so the thorn uses them from its first frame. spikesLeft counts the successors and not the
    // thorn itself: 3 gives four thorns in all, 1 gives two.
    static int32_t LineSpikeAt(double x, double y, double direction, double spikesLeft) {
        const int32_t id = SpikeAt(obj::obj_enemy_florasoul_spikes, x, y);
        SetVariable(id, var::direction, direction);
        SetVariable(id, var::spikes_left, spikesLeft);
        return id;
    }
    // Leaves a hit of 10 in the thorn's variables for its next step to find, so no player or
    // weapon is needed. It has no effect until a Step follows.
    static void Break(int32_t id) {
        SetVariable(id, var::damaged, 1);
        SetVariable(id, var::damage_received, 10);
    }
    /// Steps until the spike stands, at most `cap` steps; false when it never did.
    bool StepUntilStanding(int32_t id, int cap = 200) {
        for (int i = 0; i < cap; ++i) {
            // The test comes before the step, so a thorn that already stands is not moved on by a
            // frame.
            if (GetVariable(id, var::sprite_index).real() == kStanding) return true;
            Step();
        }
        return false;
    }
    // The mask is set to a 64 by 64 box, so contact depends on position and not on the drawn shape
    // of the player's sprite.
    int32_t BoxedPlayer(double x, double y) {
        const int32_t player = IdOf(BoxedPlayerAt(x, y));
        CallBuiltin("sprite_set_bbox", kBoxSprite, 0, 0, 64, 64);
        return player;
    }
};

TEST_F(GroveSpikesTest, EachKindOfThornRisesHurtsThePlayerOnceAndSinks) {
    for (const int32_t object : {obj::obj_enemy_wanderinghollow_spikes, obj::obj_enemy_florasoul_spikes}) {
        SCOPED_TRACE(object);
        const int32_t spike = SpikeAt(object, 300, 300);
        EXPECT_EQ(GetVariable(spike, var::sprite_index).real(), kRising);
        ASSERT_TRUE(StepUntilStanding(spike));
        const int32_t player = BoxedPlayer(300, 300);
        const double health = GetVariable(player, var::player_hp).real();
        // One step does both: the thorn strikes and starts to sink, and the player made after it
        // takes the damage.
        Step();
        EXPECT_LT(GetVariable(player, var::player_hp).real(), health);
        EXPECT_EQ(GetVariable(spike, var::sprite_index).real(), kSinking);
        const double hurt = GetVariable(player, var::player_hp).real();
        // With eye_frames cleared, the unchanged health below is due to the thorn striking only
        // once, not to the player's own grace after a hit.
        SetVariable(player, var::eye_frames, 0);
        Step(3);
        EXPECT_EQ(GetVariable(player, var::player_hp).real(), hurt) << "once";
        Step(60);
        EXPECT_EQ(InstanceCount(object), 0);
        // The player must go before the next kind is tried, or it would already stand in the place
        // where the new thorn rises.
        CallBuiltin("instance_destroy", obj::obj_player);
    }
}

TEST_F(GroveSpikesTest, AHollowSpikeStandsFor180Frames) {
    const int32_t spike = SpikeAt(obj::obj_enemy_wanderinghollow_spikes, 300, 300);
    EXPECT_EQ(GetVariable(spike, var::idle_timer).real(), 180);
    ASSERT_TRUE(StepUntilStanding(spike));
    // 0.25 is less than one step takes off the timer, so the next step ends the wait without
    // running all of it.
    SetVariable(spike, var::idle_timer, 0.25);
    Step();
    EXPECT_EQ(GetVariable(spike, var::sprite_index).real(), kSinking);
}

TEST_F(GroveSpikesTest, ADodgingPlayerIsNotHurtAndTheHollowSpikeStaysUp) {
    const int32_t spike = SpikeAt(obj::obj_enemy_wanderinghollow_spikes, 300, 300);
    ASSERT_TRUE(StepUntilStanding(spike));
    const int32_t player = BoxedPlayer(300, 300);
    const double health = GetVariable(player, var::player_hp).real();
    // A single step of contact is enough to hurt and to sink the thorn, so five dodged steps show
    // that contact without effect does not use it up.
    for (int i = 0; i < 5; ++i) {
        SetVariable(player, var::dodging, 1); // the player's own step ends a dodge it did not start
        Step();
    }
    EXPECT_EQ(GetVariable(player, var::player_hp).real(), health);
    EXPECT_EQ(GetVariable(spike, var::sprite_index).real(), kStanding);
}

TEST_F(GroveSpikesTest, AHitWhileRisingOnlyFlashesAHollowSpike) {
    const int32_t spike = SpikeAt(obj::obj_enemy_wanderinghollow_spikes, 300, 300);
    Break(spike);
    Step();
    // The first hit takes no health and does not stop the rise; only hit_timer shows that it
    // arrived.
    EXPECT_EQ(GetVariable(spike, var::hp).real(), 1);
    EXPECT_GT(GetVariable(spike, var::hit_timer).real(), 0);
    EXPECT_EQ(GetVariable(spike, var::sprite_index).real(), kRising);
    ASSERT_TRUE(StepUntilStanding(spike));
    // The hit is written again because the first one was spent during the rise. That the thorn
    // went on to stand shows it was not saved up for later.
    Break(spike);
    Step();
    EXPECT_EQ(GetVariable(spike, var::sprite_index).real(), kSinking) << "raised, it breaks";
    EXPECT_EQ(GetVariable(spike, var::can_be_damaged).real(), 0);
}

TEST_F(GroveSpikesTest, AFloraSpikeLineRisesFourThornsAlongItsDirection) {
    LineSpikeAt(248, 300, 0, 3);
    // The set keeps each position once, though a thorn is seen in many frames. It compares
    // exactly, which works here because direction 0 moves the line along x by whole pixels, 38 at
    // a time: 248, 286, 324, 362.
    std::set<double> xs;
    // The count is read anew on each pass because thorns appear and vanish between steps. The cap
    // of 400 ends the loop if a line never does.
    for (int i = 0; i < 400 && InstanceCount(obj::obj_enemy_florasoul_spikes) > 0; ++i) {
        for (int32_t k = 0; k < InstanceCount(obj::obj_enemy_florasoul_spikes); ++k) {
            const int32_t spike = CallBuiltin("instance_find", obj::obj_enemy_florasoul_spikes, k).int32();
            xs.insert(GetVariable(spike, var::x).real());
            EXPECT_EQ(GetVariable(spike, var::y).real(), 300);
        }
        Step();
    }
    EXPECT_EQ(InstanceCount(obj::obj_enemy_florasoul_spikes), 0) << "each thorn ends by itself";
    EXPECT_EQ(xs, (std::set<double>{248, 286, 324, 362})) << "48, 86, 124 and 162 from a soul at 200";
}

TEST_F(GroveSpikesTest, AFloraSpikeBrokenWhileRisingEndsItsLine) {
    const int32_t spike = LineSpikeAt(248, 300, 0, 3);
    Break(spike);
    // The highest count over the whole run is kept, because a successor could come and go before
    // the loop ends. A value of 1 means none was raised.
    int most = 0;
    for (int i = 0; i < 200 && InstanceCount(obj::obj_enemy_florasoul_spikes) > 0; ++i) {
        Step();
        most = std::max(most, InstanceCount(obj::obj_enemy_florasoul_spikes));
    }
    EXPECT_EQ(most, 1);
}

TEST_F(GroveSpikesTest, AFloraSpikeBrokenLaterHasRaisedItsSuccessor) {
    const int32_t spike = LineSpikeAt(248, 300, 0, 1);
    ASSERT_TRUE(StepUntilStanding(spike));
    // One more step after standing is run before the hit, so the successor has been raised by the
    // time the thorn breaks.
    Step();
    Break(spike);
    Step();
    EXPECT_EQ(GetVariable(spike, var::sprite_index).real(), kSinking);
    // The two are the broken thorn, still sinking, and its one successor. Breaking a thorn
    // therefore does not take back the next.
    EXPECT_EQ(InstanceCount(obj::obj_enemy_florasoul_spikes), 2);
}

TEST_F(GroveSpikesTest, AFloraSpikeLineAimedOffTheRoomEnds) {
    LineSpikeAt(1000, 300, 0, 3);
    // The line may end before all its thorns have risen, so only its end is checked, not their
    // number.
    for (int i = 0; i < 400 && InstanceCount(obj::obj_enemy_florasoul_spikes) > 0; ++i)
        Step();
    EXPECT_EQ(InstanceCount(obj::obj_enemy_florasoul_spikes), 0);
}

} // namespace
} // namespace vornak::game::testing
