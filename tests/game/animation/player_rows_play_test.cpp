#include "tests/game/animation/animation_test_support.h"

namespace vornak::game::testing {
namespace {

/// The player's variables that a frame of an attack or parry sets, frame by frame.
struct FrameState {
    double roll;
    // Play does not clear heavy_attack_allowed between rows, so its first value comes from the row
    // itself or from what stood before.
    double heavyWindow;
    double heavyAdvantage;
    // Takes the values 0 to 3 in the table below, so compare it as a level and not as a flag.
    double block;
};

class PlayerRowsPlay : public AnimationTest {
  protected:
    void SetUp() override {
        AnimationTest::SetUp();
        CallBuiltin(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_animation_handler);
        SetSelf(var::is_player, Value(1));
        SetSelf(var::melee_speed, Value(1));
        // The rows' frame callbacks (swings, hits, the leap, stamina drains) act on the player.
        for (int32_t slot : {var::current_direction, var::parry_attack, var::current_act, var::grid_pos_x,
                             var::grid_pos_y, var::acceleration, var::move_speed, var::current_zoom,
                             var::stamina_cooldown, var::camera_angle})
            SetSelf(slot, Value(0));
        for (int32_t slot : {var::weapon_range, var::stamina_cooldown_time, var::player_stamina,
                             var::stamina_drain, var::stamina_drain_heavy, var::player_sanity})
            SetSelf(slot, Value(1));
        SetSelf(var::melee_damage, CallBuiltin(builtin::array_create, 6, 0));
        SetSelf(var::hit_list, CallBuiltin(builtin::ds_list_create));
        SetSelf(var::hit_asset_list, CallBuiltin(builtin::ds_list_create));
        SetSelf(var::debug_attack_grid, CallBuiltin(builtin::ds_grid_create, 4, 9)); // self is a debugger
        // Fixed so that the number of advances per frame is the same on every run.
        SetGlobal(var::delta, 0.5);
    }
    // Fills the fields by position, so the reads must keep the order of FrameState's members.
    FrameState State() const {
        return {Self(var::roll_allowed).real(), Self(var::heavy_attack_allowed).real(),
                Self(var::heavy_attack_advantage).real(), Self(var::block_state).real()};
    }
    /// Plays the row to its end, noting the state after each frame and the advance that reached it.
    void Play(int32_t row, std::vector<FrameState>& states, std::vector<int32_t>& reachedOn) {
        // A row keeps what the one before it left where it sets nothing; each case starts clean.
        for (int32_t slot : {var::roll_allowed, var::heavy_attack_advantage, var::block_state})
            SetSelf(slot, Value(0));
        Run(scr_animation_start, GetGlobal(var::player_animations).at(row));
        // Frame 0 is shown by the start alone, which is why reachedOn begins with 0.
        states.push_back(State());
        reachedOn.push_back(0);
        // The bound stops a row that never reports its end; the longest row here reaches its last
        // frame on advance 21.
        for (int32_t advance = 1; advance < 200; ++advance) {
            const double shown = SelfBuiltin(var::image_index).real();
            // The advance that ends the row returns before anything is recorded, so it adds no
            // state.
            if (static_cast<bool>(Run(scr_animation_advance))) return;
            // An advance that leaves the image unchanged is skipped: in row 0 advance 1 records
            // nothing and advance 2 records frame 1.
            if (SelfBuiltin(var::image_index).real() == shown) continue;
            states.push_back(State());
            reachedOn.push_back(advance);
        }
    }
};

TEST_F(PlayerRowsPlay, AttacksAndParriesOpenTheirWindowsOnTheirFrames) {
    struct Case {
        int32_t row;
        std::vector<FrameState> states;
        // Runs parallel to states: entry i is the advance on which frame i appeared.
        std::vector<int32_t> reachedOn;
    };
    // In row 2 rolling is barred only on frame 5 (advance 10), and the heavy window is open on
    // frames 7 and 8, from advance 15 until frame 9 closes it on advance 20.
    const Case cases[] = {
        {0,
         {{1, 0, 0, 0},
          {1, 0, 0, 0},
          {1, 0, 0, 2},
          {1, 0, 0, 2},
          {1, 0, 0, 3},
          {1, 0, 0, 2},
          {1, 0, 0, 1},
          {1, 0, 0, 1},
          {1, 0, 0, 1}},
         {0, 2, 4, 6, 8, 11, 13, 15, 17}},
        {2,
         {{1, 0, 0, 0},
          {1, 0, 0, 0},
          {1, 0, 0, 0},
          {1, 0, 0, 0},
          {1, 0, 0, 0},
          {0, 0, 0, 0},
          {1, 0, 0, 0},
          {1, 1, 3, 0},
          {1, 1, 3, 0},
          {1, 0, 0, 0},
          {1, 0, 0, 0}},
         {0, 2, 4, 5, 8, 10, 13, 15, 18, 20, 21}},
        {18,
         {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {1, 0, 0, 3}, {1, 0, 0, 1}},
         {0, 3, 5, 7, 9, 11}},
    };
    for (const Case& c : cases) {
        std::vector<FrameState> states;
        std::vector<int32_t> reachedOn;
        Play(c.row, states, reachedOn);
        // Must be fatal, because the loop below indexes the expected states by the recorded frame
        // number.
        ASSERT_EQ(states.size(), c.states.size()) << "row " << c.row;
        for (size_t frame = 0; frame < states.size(); ++frame) {
            const FrameState& got = states[frame];
            const FrameState& want = c.states[frame];
            EXPECT_EQ(got.roll, want.roll) << "row " << c.row << " frame " << frame;
            EXPECT_EQ(got.heavyWindow, want.heavyWindow) << "row " << c.row << " frame " << frame;
            EXPECT_EQ(got.heavyAdvantage, want.heavyAdvantage) << "row " << c.row << " frame " << frame;
            EXPECT_EQ(got.block, want.block) << "row " << c.row << " frame " << frame;
        }
        EXPECT_EQ(reachedOn, c.reachedOn) << "row " << c.row;
    }
}

} // namespace
} // namespace vornak::game::testing
