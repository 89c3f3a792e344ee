/*
 * Runs the player's special attack scripts directly and checks what they leave behind: a
 * configured spike spawner, damage written on targets, and the screenshake values on the player.
 * Targets report a hit through their own damage variables, so a test reads those instead of
 * watching the attack. The spike is the exception in timing: its step event is called by hand
 * until the instance is gone.
 */
#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

class SpecialsTest : public CombatTest {};

TEST_F(SpecialsTest, TheSpikeRingsGrowWithTheHealthLost) {
    // The counts match 2 + 5 * the share of health lost, with the fraction going up: 4.5 gives 5
    // at 50 health and 6.95 gives 7 at 1 health. The centre lies 40 pixels from x 300 on the side
    // image_xscale points to.
    const struct {
        double hp, xscale, spikes, centre;
    } cases[] = {{100, 1, 2, 340}, {50, -1, 5, 260}, {1, 1, 7, 340}};
    for (const auto& c : cases) {
        SetVariable(IdOf(m_player), var::player_hp, c.hp);
        SetVariable(IdOf(m_player), var::image_xscale, c.xscale);
        RunAs(m_player, scr_player_spawn_tristana_spikes);
        CInstance* spawner = FirstOf(obj::obj_spike_spawner);
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(GetVariable(spawner, var::spikes).real(), c.spikes) << c.hp;
        EXPECT_EQ(GetVariable(spawner, var::x).real(), c.centre) << c.hp;
        EXPECT_EQ(GetVariable(spawner, var::radius).real(), 15);
        EXPECT_EQ(GetVariable(spawner, var::radius_increase).real(), 18);
        EXPECT_EQ(GetVariable(spawner, var::waves).real(), 5);
        EXPECT_EQ(GetVariable(spawner, var::spike_object).real(), obj::obj_player_spike);
        EXPECT_EQ(GetVariable(m_player, var::horizontal_screenshake).real(), 120);
        // FirstOf could otherwise return this spawner in the next round instead of the new one.
        CallBuiltin("instance_destroy", IdOf(spawner));
    }
}

TEST_F(SpecialsTest, TheLastShakeRequestWins) {
    RunAs(m_player, scr_player_set_screenshake, 180, 180);
    // Smaller than the first request and zero vertically, so neither a maximum nor a sum of the
    // two would pass.
    RunAs(m_player, scr_player_set_screenshake, 120, 0);
    EXPECT_EQ(GetVariable(m_player, var::horizontal_screenshake).real(), 120);
    EXPECT_EQ(GetVariable(m_player, var::vertical_screenshake).real(), 0);
}

TEST_F(SpecialsTest, LightningStrikesTheSquareAhead) {
    SetVariable(IdOf(m_player), var::current_direction, 0);
    // Its origin at 395 is beyond the square's edge, so only a test against the box can hit it.
    CInstance* overlapping = TargetAt(395, 300, 7); // box from x 388, inside the square to 390
    CInstance* outside = TargetAt(400, 300, 7);     // box from x 393
    RunAs(m_player, scr_player_spawn_lightning);
    EXPECT_EQ(GetVariable(overlapping, var::damage_received).real(), 50);
    EXPECT_EQ(GetVariable(overlapping, var::damage_block).real(), 100);
    EXPECT_EQ(GetVariable(outside, var::damaged).real(), 0);
    EXPECT_EQ(GetVariable(m_player, var::vertical_screenshake).real(), 180);
}

TEST_F(SpecialsTest, ASpikeStrikesWhatStandsOnItsPointOnce) {
    CInstance* enemy = TargetAt(500, 500);
    const Value id = CallBuiltin("instance_create_layer", 500, 500, "Instances", obj::obj_player_spike);
    SetVariable(id.int32(), var::sprite_index, spr::spr_1137); // nine frames
    SetVariable(id.int32(), var::duration, 30);
    int strikes = 0;
    CInstance* spike = FirstOf(obj::obj_player_spike);
    // The limit of 100 makes a spike that never sinks fail the last check instead of looping
    // forever. Existence is tested before each call because the spike pointer may be used only
    // while the instance lives.
    for (int step = 0; step < 100 && CallBuiltin("instance_exists", id).real() != 0; ++step) {
        obj_player_spike_Step_0(spike, spike); // the draw queue it fills is not drawn here
        if (GetVariable(enemy, var::damaged).real() != 0) {
            ++strikes;
            EXPECT_EQ(GetVariable(enemy, var::damage_received).real(), 10);
            // Clearing the hit lets a second strike show up as a new one and be counted.
            SetVariable(IdOf(enemy), var::damaged, 0);
            SetVariable(IdOf(enemy), var::damage_received, 0);
        }
    }
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(CallBuiltin("instance_exists", id).real(), 0) << "sunk after its last frame";
}

} // namespace
} // namespace vornak::game::testing
