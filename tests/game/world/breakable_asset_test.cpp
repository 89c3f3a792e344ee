/*
 * Follows breakable props from set-up through damage to breaking, in a running level. A prop is
 * placed, a first step lets its alarm set it up, a hit stores the waiting damage and a further
 * step applies it, so most tests alternate hits and steps in that order. Effects are read from
 * instance variables, from recorded built-in calls and from snapshots of the blocked cells in the
 * asset collision grid. The snapshots are compared before and after a prop goes, to see which
 * cells it gave back.
 */
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "tests/game/world/world_test.h"

namespace vornak::game::testing {
namespace {

/// Sprite 238: 2 hit points, no hit sound, break sound 447, pieces of sprite 1046.
constexpr double kCrate = 238;
/// Sprite 237: 48 hit points, hit sound 454, break sound 453.
constexpr double kBarrel = 237;

using Cells = std::set<std::pair<int32_t, int32_t>>;

class BreakableAssetTest : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Emptied after the level is set up, so that the blocked cells found later come from the
        // test's own props.
        ClearCollisionGrids();
        SetVariable(IdOf(m_player), var::player_sanity, 100);
    }
    /// The blocked cells of the asset grid in the part of the level the tests use.
    static Cells Blocked() {
        // Cells are 4 pixels wide, so 128 of them cover 512 pixels each way; a prop beyond that
        // would not be seen. The ordered set makes snapshots comparable with == and usable with
        // std::includes.
        Cells cells;
        for (int32_t column = 0; column < 128; ++column) {
            for (int32_t row = 0; row < 128; ++row) {
                if (Cell(var::collision_grid_asset, column, row) != 0) cells.insert({column, row});
            }
        }
        return cells;
    }
    /// The player's hit with `damage` per type, from direction 30.
    void PlayerHit(CInstance* prop, std::initializer_list<double> damage) const {
        // Only stores the damage on the prop; its hit points change at the next step.
        RunAs(m_player, scr_player_damage_enemy, Vector(damage), 1, ListOf({prop}), 30, 0);
    }
};

TEST_F(BreakableAssetTest, SetUpTakesSoundsAndPiecesAndBlocksTheBoxOfAHandSetMask) {
    // The four numbers reach left, up, right and down from the origin.
    ManualBox(kCrate, 10, 6, 5, 3);
    CInstance* crate = Breakable(kCrate, 200, 200);
    CInstance* plain = Breakable(kThreeFrameSprite, 400, 400);
    EXPECT_EQ(GetVariable(crate, var::my_mask_data).real(), -1) << "nothing before its alarm";
    Step();
    EXPECT_EQ(GetVariable(crate, var::hit_sound).real(), -1);
    EXPECT_EQ(GetVariable(crate, var::break_sound).real(), 447);
    EXPECT_EQ(GetVariable(crate, var::piece_sprite).real(), spr::spr_1046);
    EXPECT_EQ(GetVariable(crate, var::create_blood_size).real(), 0);
    const Value mask = GetVariable(crate->id, var::my_mask_data);
    EXPECT_EQ(mask.at(0).real(), 10);
    EXPECT_EQ(mask.at(3).real(), 3);
    Cells expected;
    // A crate at 200, 200 covers 190 to 205 across and 194 to 203 down, which is columns 47 to 51
    // and rows 48 to 50. Both end cells are included.
    for (int32_t column = 190 / 4; column <= 205 / 4; ++column) {
        for (int32_t row = 194 / 4; row <= 203 / 4; ++row) {
            expected.insert({column, row});
        }
    }
    // Comparing whole sets also proves that the plain prop, which stands inside the scanned area,
    // added no cells.
    EXPECT_EQ(Blocked(), expected);
    EXPECT_EQ(GetVariable(plain, var::my_mask_data).real(), -1) << "an automatic box blocks nothing";
    EXPECT_EQ(GetVariable(plain, var::piece_sprite).real(), -1);
    // Index 1 is resisted in full and index 0, the physical damage, not at all.
    EXPECT_EQ(GetVariable(crate->id, var::resistance).at(1).real(), 1);
    EXPECT_EQ(GetVariable(crate->id, var::resistance).at(0).real(), 0);
}

TEST_F(BreakableAssetTest, ThePlayersWeaponsHurtItOnlyWithPhysicalDamage) {
    CInstance* barrel = Breakable(kBarrel, 300, 300);
    Step();
    PlayerHit(barrel, {0, 10, 10, 10, 10, 0});
    // A hit without physical damage still marks the prop as hit, with nothing waiting to be
    // subtracted.
    EXPECT_EQ(GetVariable(barrel, var::damaged).real(), 1);
    EXPECT_EQ(GetVariable(barrel, var::damage_received).real(), 0);
    Step();
    EXPECT_EQ(GetVariable(barrel, var::hp).real(), 48) << "elemental damage does not count";
    PlayerHit(barrel, {4, 3, 0, 0, 0, 0});
    // Of 4 and 3 only the physical 4 is kept.
    EXPECT_EQ(GetVariable(barrel, var::damage_received).real(), 4);
    CallRecorder sounds{"audio_play_sound_on"};
    Step();
    // The step takes the waiting 4 from 48 and then clears both the mark and the amount, so that
    // the next step does not subtract it again.
    EXPECT_EQ(GetVariable(barrel, var::hp).real(), 44);
    EXPECT_EQ(GetVariable(barrel, var::damaged).real(), 0);
    EXPECT_EQ(GetVariable(barrel, var::damage_received).real(), 0);
    EXPECT_NEAR(GetVariable(barrel, var::hit_timer).real(), 3 - Delta(), 1e-4)
        << "flashing, drawn once since";
    EXPECT_EQ(GetVariable(barrel, var::knockback_direction).real(), 30);
    ASSERT_EQ(sounds.Calls().size(), 1u);
    EXPECT_EQ(sounds.Calls()[0].Numbers()[1], 454) << "the hit sound";
}

TEST_F(BreakableAssetTest, AnEnemysMeleeBlowReplacesTheWaitingDamageInFull) {
    CInstance* barrel = Breakable(kBarrel, 300, 300);
    Step();
    PlayerHit(barrel, {5, 0, 0, 0, 0, 0});
    CInstance* enemy = EnemyAt(300, 260);
    RunAs(enemy, scr_enemy_attack, 12, 1, 270, 40, 40, 40, 1);
    // The blow overwrites the 5 already waiting, so 48 - 12 = 36 is left; adding them up would
    // leave 31.
    EXPECT_EQ(GetVariable(barrel, var::damage_received).real(), 12);
    Step();
    EXPECT_EQ(GetVariable(barrel, var::hp).real(), 36);
}

TEST_F(BreakableAssetTest, BreakingSoundsAlertsThrowsPiecesAndGoes) {
    CInstance* crate = Breakable(kCrate, 400, 400);
    CInstance* listener = EnemyAt(600, 600);
    SetVariable(listener, var::attack_distance, 100000);
    Step();
    // Exactly the crate's 2 hit points, so reaching zero is enough to break it.
    PlayerHit(crate, {2, 0, 0, 0, 0, 0});
    CallRecorder sounds{"audio_play_sound_on"};
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset), 0);
    // A crate has no hit sound, and the breaking blow plays the break sound alone.
    ASSERT_EQ(sounds.Calls().size(), 1u);
    EXPECT_EQ(sounds.Calls()[0].Numbers()[1], 447) << "the break sound";
    ASSERT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 1);
    const CInstance* piece = FirstOf(obj::obj_breakable_asset_piece);
    EXPECT_EQ(GetVariable(piece, var::sprite_index).real(), spr::spr_1046);
    // 30 - 120 / 2 is -30, stored as 330; the single piece goes to the edge where the fan opens.
    EXPECT_EQ(GetVariable(piece, var::direction).real(), 330) << "the fan of 120 degrees around the hit's 30";
    EXPECT_EQ(GetVariable(listener, var::heard_player).real(), 1);
    EXPECT_EQ(GetVariable(listener, var::heard_noise_volume).real(), 0.5);
}

TEST_F(BreakableAssetTest, TheNoiseComesFromTheNearestOpenPathCell) {
    const double s = GetGlobal(var::path_grid_size).real();
    // The cell is found by rounding the position over the cell size, and the noise is placed at a
    // cell's centre, half a cell further on.
    const double column = std::round(420 / s), row = std::round(420 / s);
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> blocked;
        double x, y;
    } cases[] = {
        {"the cell under it", {}, column * s + s / 2, row * s + s / 2},
        {"right", {{column, row}}, (column + 1) * s + s / 2, row * s + s / 2},
        {"up", {{column, row}, {column + 1, row}}, column * s + s / 2, (row - 1) * s + s / 2},
        {"down",
         {{column, row}, {column + 1, row}, {column, row - 1}, {column - 1, row}},
         column * s + s / 2,
         (row + 1) * s + s / 2},
        {"its own position",
         {{column, row}, {column + 1, row}, {column, row - 1}, {column - 1, row}, {column, row + 1}},
         420,
         420},
    };
    CInstance* listener = EnemyAt(700, 700);
    SetVariable(listener, var::attack_distance, 100000);
    for (const auto& c : cases) {
        // Cells blocked by the previous row would otherwise carry over.
        CallBuiltin("mp_grid_clear_all", GetGlobal(var::path_grid));
        for (const auto& [x, y] : c.blocked) {
            // Here x and y are column and row of the path grid, not pixels.
            CallBuiltin("mp_grid_add_cell", GetGlobal(var::path_grid), x, y);
        }
        CInstance* crate = Breakable(kCrate, 420, 420);
        // This step sets the crate up and the one after the hit breaks it, so each row starts
        // without a crate from the last.
        Step();
        PlayerHit(crate, {5, 0, 0, 0, 0, 0});
        Step();
        EXPECT_EQ(GetVariable(listener, var::heard_player_x).real(), c.x) << c.what;
        EXPECT_EQ(GetVariable(listener, var::heard_player_y).real(), c.y) << c.what;
    }
}

TEST_F(BreakableAssetTest, AMirroredPropFreesExactlyTheCellsItBlocked) {
    ManualBox(kCrate, 10, 6, 5, 3);
    CInstance* neighbour = Breakable(kCrate, 185, 200);
    Step();
    // Taken before the mirrored prop exists, as the state to return to.
    const Cells neighbourOnly = Blocked();
    // Mirrored, the box spans 195 to 210, columns 48 to 52, while the neighbour ends at column 47.
    // Freeing the unmirrored 190 to 205 would open the neighbour's column 47 and leave column 52
    // blocked.
    CInstance* mirrored = Breakable(kCrate, 200, 200, -1);
    Step();
    const Cells both = Blocked();
    EXPECT_TRUE(both.contains({210 / 4, 200 / 4})) << "the mirrored box reaches 10 px right";
    EXPECT_FALSE(neighbourOnly.contains({210 / 4, 200 / 4}));
    PlayerHit(mirrored, {5, 0, 0, 0, 0, 0});
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset), 1);
    EXPECT_EQ(Blocked(), neighbourOnly);
    EXPECT_EQ(GetVariable(neighbour, var::hp).real(), 2);
}

TEST_F(BreakableAssetTest, BreakingOneOfTwoOverlappingPropsLeavesTheOthersCellsBlocked) {
    ManualBox(kCrate, 10, 6, 5, 3);
    Breakable(kCrate, 300, 300);
    Step();
    const Cells standing = Blocked();
    // Its box spans 298 to 313 and shares columns 74 to 76 with the first crate, so freeing it
    // also touches cells the first still needs.
    CInstance* overlapping = Breakable(kCrate, 308, 302);
    Step();
    // Makes sure the second crate blocked cells of its own; without that the last check would
    // prove nothing.
    EXPECT_NE(Blocked(), standing);
    PlayerHit(overlapping, {5, 0, 0, 0, 0, 0});
    Step();
    EXPECT_EQ(Blocked(), standing);
}

TEST_F(BreakableAssetTest, AStatueRemovedWithoutBreakingLeavesTheSharedCellsOfAPropFree) {
    SetVariable(FirstOf(obj::obj_game_handler)->id, var::current_level, "Shore");
    // The saved entry is named after the position, so it must match the 308, 302 where the statue
    // is placed below.
    Script(scr_data_write, "Shore", "Statue308.302", 1, 2);
    ManualBox(kCrate, 10, 6, 5, 3);
    ManualBox(1715, 10, 6, 5, 3);
    Breakable(kCrate, 300, 300);
    Step();
    const Cells standing = Blocked();
    Breakable(1715, 308, 302);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset), 1);
    const Cells left = Blocked();
    // The boxes share columns 74 to 76 and rows 74 to 75, six of the crate's fifteen cells. The
    // statue goes during its own set-up, not by breaking, and the crate does not block them again.
    EXPECT_LT(left.size(), standing.size()) << "only a prop that broke lets its neighbours block again";
    EXPECT_TRUE(std::includes(standing.begin(), standing.end(), left.begin(), left.end()));
}

TEST_F(BreakableAssetTest, TwoPropsOfOneSpriteAtOnePlaceWarnAndBothStayBreakable) {
    Breakable(kCrate, 96, 160);
    CInstance* twin = Breakable(kCrate, 96, 160);
    Step();
    // Two warnings because each of the twins reports the other.
    EXPECT_EQ(CountOf(Log(), "[Warning] Duplicate asset: spr_238 | 96/160"), 2u);
    PlayerHit(twin, {5, 0, 0, 0, 0, 0});
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset), 1);
}

TEST_F(BreakableAssetTest, AHitFlashesWhiteForThreeDrawnFramesAtDeltaOne) {
    CInstance* barrel = Breakable(kBarrel, 300, 300);
    Step();
    PlayerHit(barrel, {1, 0, 0, 0, 0, 0});
    Step();
    // Set after the step, so that each draw below takes a whole unit off the timer of 3.
    SetGlobal(var::delta, 1);
    SetGlobal(var::camera_draw_x, 100);
    SetGlobal(var::camera_draw_y, 50);
    CallRecorder draws{"draw_self", "draw_sprite_ext"};
    for (int frame = 0; frame < 4; ++frame) {
        // The draw event is called directly, without a step, so nothing else moves the timer
        // between frames.
        obj_breakable_asset_Draw_0(barrel, barrel);
    }
    ASSERT_EQ(draws.Calls().size(), 4u);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(draws.Calls()[static_cast<size_t>(frame)].name, "draw_self") << frame;
    }
    EXPECT_EQ(draws.Calls()[3].name, "draw_sprite_ext");
    // 300 - 100 = 200 across and 300 - 50 = 250 down.
    EXPECT_EQ(draws.Calls()[3].Numbers()[2], 200) << "drawn relative to the camera's corner";
    EXPECT_EQ(draws.Calls()[3].Numbers()[3], 250);
    // Whatever shift the drawing needs must not remain in the prop's position.
    EXPECT_EQ(GetVariable(barrel, var::x).real(), 300);
}

TEST_F(BreakableAssetTest, WithGodModeOnEveryHitBreaksIt) {
    CInstance* console = Instance_CreateDepth(obj::obj_debugger, 0, 0, 0);
    SetVariable(console, var::godmode, 1);
    CInstance* barrel = Breakable(kBarrel, 300, 300);
    Step();
    // A damage of 1 against 48 hit points would leave the barrel standing without god mode.
    PlayerHit(barrel, {1, 0, 0, 0, 0, 0});
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset), 0);
}

TEST_F(BreakableAssetTest, AStatueBrokenBeforeGoesAtItsSetUpAndFreesItsCells) {
    SetVariable(FirstOf(obj::obj_game_handler)->id, var::current_level, "Shore");
    // Marks the statue at 300, 300 as already broken before it is placed, since its set-up reads
    // the entry.
    Script(scr_data_write, "Shore", "Statue300.300", 1, 2);
    ManualBox(1715, 10, 6, 5, 3);
    Breakable(1715, 300, 300);
    CallRecorder sounds{"audio_play_sound_on"};
    // The set-up step alone removes the statue. There is no hit, so it must leave no blocked
    // cells, sound or pieces behind.
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset), 0);
    EXPECT_TRUE(Blocked().empty());
    EXPECT_TRUE(sounds.Calls().empty());
    EXPECT_EQ(InstanceCount(obj::obj_breakable_asset_piece), 0);
}

} // namespace
} // namespace vornak::game::testing
