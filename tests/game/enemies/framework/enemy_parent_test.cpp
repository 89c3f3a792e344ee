/*
 * Checks the life of an enemy as its parent events shape it: start values at creation, tuning and
 * registration in alarm 9, facing and grid cell in the end step, and release in the clean-up. The
 * helpers call the events directly, so a test can set the inputs an event reads just before it
 * runs. Results are read from the enemy and from the deactivation handler's lists and grid, which
 * the registry base class reaches.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/enemies/framework/enemy_registry_test.h"

namespace vornak::game::testing {
namespace {

class EnemyParentTest : public EnemyRegistryTest {
  protected:
    /// An enemy whose own Create set these values, tuned by alarm 9 in the level `level`.
    static CInstance* TunedEnemy(const char* level, double giveXp, double hp, const char* boss = "") {
        // The level and the enemy's values must be in place before alarm 9 is called, since it
        // works from them. No step is run here, so the alarm armed by the creation does not fire
        // as well and register the enemy twice.
        SetVariable(IdOf(FirstOf(obj::obj_game_handler)), var::current_level, level);
        CInstance* enemy = EnemyAt(300, 300);
        SetVariable(IdOf(enemy), var::give_xp, giveXp);
        SetVariable(IdOf(enemy), var::hp, hp);
        SetVariable(IdOf(enemy), var::boss_name, boss);
        obj_enemy_parent_Alarm_9(enemy, enemy);
        return enemy;
    }
    /// Runs the end step after the enemy's own step moved it by (dx, 0) asking for `xscale`.
    static void EndStepAfter(CInstance* enemy, double dx, double xscale) {
        // The old position is stored before x changes, so the end step sees a movement of exactly
        // dx across and none down. With dx = 0 the enemy counts as standing.
        const double x = GetVariable(enemy, var::x).real();
        SetVariable(IdOf(enemy), var::xprevious, x);
        SetVariable(IdOf(enemy), var::yprevious, GetVariable(enemy, var::y).real());
        SetVariable(IdOf(enemy), var::x, x + dx);
        SetVariable(IdOf(enemy), var::image_xscale, xscale);
        obj_enemy_parent_Step_2(enemy, enemy);
    }
};

TEST_F(EnemyParentTest, CreationSetsTheSharedStartValues) {
    CallBuiltin("sprite_set_bbox", kBoxSprite, 25, 25, 39, 39);
    CInstance* enemy = Instance_CreateDepth(kFixtureEnemy, 120, 80, 0);
    // These are the values before alarm 9 has run; no step passes between the creation and the
    // checks. Home is the place of creation, here (120, 80).
    const struct {
        int32_t slot;
        double value;
    } table[] = {
        {var::is_player, 0},
        {var::linked_with, -1},
        {var::my_path, -1},
        {var::uses_deactivation, 1},
        {var::collide_with_player, 1},
        {var::give_xp, 50},
        {var::xp_boost, 1},
        {var::update_distance, 30},
        {var::attack_distance, 100},
        {var::view_size, 90},
        {var::view_timer, 45},
        {var::current_xscale, 1},
        {var::xscale_timer, 2},
        {var::patrolling_point, 1},
        {var::patrolling_hold_point, -1},
        {var::active, 0},
        {var::wandering_allowed, 1},
        {var::visual_offset_normalize_speed, 0.1},
        {var::home_x, 120},
        {var::home_y, 80},
        {var::can_be_damaged, 1},
        {var::damage_type, 0},
        {var::attack, 1},
        {var::shadow_enemy_scale, 1},
        {var::use_paths, 0},
        {var::flying_enemy, 0},
    };
    for (const auto& row : table)
        EXPECT_DOUBLE_EQ(GetVariable(enemy, row.slot).real(), row.value) << var::kNames[row.slot];
    EXPECT_EQ(GetVariable(IdOf(enemy), var::boss_name).text(), "");
    EXPECT_EQ(GetVariable(IdOf(enemy), var::damage_type).kind(), static_cast<uint32_t>(KIND_INT32));
    // An alarm of 1 is due in the next step, which leaves an enemy type's own Create time to
    // change hp or give_xp first.
    EXPECT_DOUBLE_EQ(Alarm(IdOf(enemy), 9), 1);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_speed).real(), 0);
    const double resurrect = GetVariable(enemy, var::resurrect_timer).real();
    // The timer differs from enemy to enemy, so only its range and its being a whole number can be
    // checked.
    EXPECT_TRUE(resurrect >= 20 && resurrect <= 90 && resurrect == std::floor(resurrect)) << resurrect;
    // Six damage types are set up; only type 0 deals melee damage at the start, and no type has a
    // resistance.
    for (int32_t type = 0; type < 6; ++type) {
        EXPECT_DOUBLE_EQ(GetVariable(IdOf(enemy), var::melee_damage, type).real(), type == 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(GetVariable(IdOf(enemy), var::resistance, type).real(), 0);
        EXPECT_DOUBLE_EQ(GetVariable(IdOf(enemy), var::attack_mask, type).real(), 0);
    }
    EXPECT_NE(GetVariable(IdOf(enemy), var::mask_data).kind(), static_cast<uint32_t>(KIND_UNDEFINED))
        << "the mask data is saved at creation";
}

TEST_F(EnemyParentTest, AlarmNineTunesForTheLevelAndSizesTheBar) {
    // In this level experience grows by 1.4 (800 to 1120), the update distance shrinks by 0.8 (30
    // to 24), and the attack distance and view size grow by 1.3 (100 to 130, 90 to 117). The hp of
    // 100 is copied to full_hp unchanged.
    CInstance* enemy = TunedEnemy("Necropolis", 800, 100);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::give_xp).real(), 1120);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::full_hp).real(), 100);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::health_width).real(), 44.8);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::update_distance).real(), 24);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::attack_distance).real(), 130);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::view_size).real(), 117);
    // Twice the hp gives the same width, so the bar stops growing at 128.
    const struct {
        double hp;
        double width;
    } bars[] = {{500, 128}, {1000, 128}};
    for (const auto& bar : bars)
        EXPECT_DOUBLE_EQ(GetVariable(TunedEnemy("Necropolis", 50, bar.hp), var::health_width).real(),
                         bar.width)
            << bar.hp;
}

TEST_F(EnemyParentTest, OtherLevelsAndNamedBossesKeepTheirValues) {
    EXPECT_DOUBLE_EQ(GetVariable(TunedEnemy("necropolis", 800, 100), var::give_xp).real(), 800)
        << "names match exactly";
    // A boss name switches the tuning off, so experience and view size keep the values they had
    // before the alarm.
    CInstance* boss = TunedEnemy("Necropolis", 800, 100, "Lorn");
    EXPECT_DOUBLE_EQ(GetVariable(boss, var::give_xp).real(), 800);
    EXPECT_DOUBLE_EQ(GetVariable(boss, var::view_size).real(), 90);
    EXPECT_DOUBLE_EQ(GetVariable(TunedEnemy("Necropolis", 800, 100, ""), var::give_xp).real(), 1120);
}

TEST_F(EnemyParentTest, AlarmNineRegistersTheEnemyInTheNextRow) {
    CInstance* first = TunedEnemy("Shore", 50, 10);
    CInstance* second = TunedEnemy("Shore", 50, 10);
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 2);
    EXPECT_DOUBLE_EQ(GetVariable(second, var::activation_id).real(), 1);
    EXPECT_DOUBLE_EQ(ListIndex(var::enemy_list_active, IdOf(first)), 0);
    EXPECT_DOUBLE_EQ(ListIndex(var::enemy_list_active, IdOf(second)), 1);
    // Rows count from 0, so the second enemy has row 1, matching its activation_id and its place
    // in the active list. Column 0 holds the instance id, and the last two columns hold its
    // position.
    const double row[] = {static_cast<double>(IdOf(second)), 1, 300, 300};
    for (int32_t column = 0; column < 4; ++column)
        EXPECT_DOUBLE_EQ(Cell(column, 1), row[column]) << column;
}

TEST_F(EnemyParentTest, TheGameRunsAlarmNineOneStepAfterCreation) {
    CInstance* enemy = EnemyAt(300, 300);
    // The hp is set between creation and alarm, as an enemy type's own Create would do, and
    // full_hp must pick it up.
    SetVariable(IdOf(enemy), var::hp, 10);
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 0);
    Step();
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::full_hp).real(), 10);
}

TEST_F(EnemyParentTest, AnEnemyOutsideTheRegistryStaysOut) {
    CInstance* enemy = EnemyAt(300, 300);
    // With the flag at 0 neither event may touch the registry: alarm 9 adds no row, and the
    // clean-up must not list as dead an enemy that was never registered.
    SetVariable(IdOf(enemy), var::uses_deactivation, 0);
    obj_enemy_parent_Alarm_9(enemy, enemy);
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 0);
    obj_enemy_parent_CleanUp_0(enemy, enemy);
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_dead), 0);
}

// A moving enemy that kept its facing for a step and then asks for the other one every step.
TEST_F(EnemyParentTest, ANewFacingShowsAfterFiveFramesOfAsking) {
    // A kept facing sets the count to 5, and each end step that asks for the other facing takes
    // delta off it; the turn comes when nothing is left. At 1.75 the count goes 3.25, 1.5, -0.25,
    // so the third step turns. These deltas are exact in binary, so 20 steps of 0.25 end at
    // exactly 0.
    const struct {
        double delta;
        int step;
    } table[] = {{1, 5}, {1.75, 3}, {0.25, 20}};
    for (const auto& row : table) {
        SetGlobal(var::delta, row.delta);
        CInstance* enemy = EnemyAt(300, 300);
        // This step keeps the facing and so replaces the start value of 2 by the full count.
        EndStepAfter(enemy, 1, 1);
        int shown = 0;
        for (int step = 1; step <= 40 && shown == 0; ++step) {
            EndStepAfter(enemy, -1, -1);
            // The wish was written to image_xscale itself, so reading 1 here means that the end
            // step put the shown facing back over it.
            if (GetVariable(enemy, var::image_xscale).real() == -1) shown = step;
        }
        EXPECT_EQ(shown, row.step) << "delta " << row.delta;
    }
}

TEST_F(EnemyParentTest, TheFirstCountStartsFromTwoAndAStandingEnemyTurnsAtOnce) {
    SetGlobal(var::delta, 1);
    CInstance* enemy = EnemyAt(300, 300);
    // No step has kept the facing yet, so the count still stands at the 2 from creation: the first
    // request leaves 1, the second leaves 0 and turns.
    EndStepAfter(enemy, -1, -1);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), 1);
    EndStepAfter(enemy, -1, -1);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), -1);
    EndStepAfter(enemy, 0, 1);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::current_xscale).real(), 1) << "standing";
}

TEST_F(EnemyParentTest, AnAlternatingWishNeverTurns) {
    SetGlobal(var::delta, 1);
    CInstance* enemy = EnemyAt(300, 300);
    EndStepAfter(enemy, 1, 1);
    for (int step = 0; step < 30; ++step) {
        // Each request for the shown facing refills the count. It swings between 4 and 5 and never
        // runs out, which keeps an undecided enemy from flickering.
        EndStepAfter(enemy, 1, step % 2 == 0 ? -1 : 1);
        ASSERT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), 1) << step;
    }
}

TEST_F(EnemyParentTest, TheEndStepKeepsPresenceSolidityAndTheFreeGridCell) {
    CInstance* enemy = EnemyAt(300, 300);
    const int32_t id = IdOf(enemy);
    SetVariable(id, var::solid, 0);
    SetVariable(id, var::use_paths, 1);
    // Starting from 0 makes it visible that the end step writes the cell.
    SetVariable(id, var::grid_pos_x, 0);
    SetVariable(id, var::grid_pos_y, 0);
    PlayerAt(500, 500);
    obj_enemy_parent_Step_2(enemy, enemy);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::player_exists).real(), 1);
    EXPECT_TRUE(GetVariable(id, var::solid).real() != 0);
    const double size = GetGlobal(var::path_grid_size).real();
    // The cell position is kept in room pixels, rounded to a multiple of the grid size, whereas
    // mp_grid_add_cell below takes cell indices; hence the division by size there.
    const double gx = std::round(300 / size) * size, gy = std::round(300 / size) * size;
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::grid_pos_x).real(), gx);
    CallBuiltin("mp_grid_add_cell", GetGlobal(var::path_grid), gx / size + 1, gy / size);
    // One grid size to the right rounds to the cell just blocked.
    SetVariable(id, var::x, 300 + size);
    obj_enemy_parent_Step_2(enemy, enemy);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::grid_pos_x).real(), gx)
        << "a blocked cell keeps the last free one";
    SetVariable(id, var::collide_with_player, 0);
    // The end steps above raised solid, so it is cleared by hand; without collision with the
    // player it must stay down.
    SetVariable(id, var::solid, 0);
    obj_enemy_parent_Step_2(enemy, enemy);
    EXPECT_DOUBLE_EQ(GetVariable(id, var::solid).real(), 0);
}

TEST_F(EnemyParentTest, CleanUpFreesThePatrolPathAndReportsTheEnemyGone) {
    // The enemy has to be registered first, or there would be no active entry to move to the dead
    // list.
    CInstance* enemy = TunedEnemy("Shore", 50, 10);
    const double patrol = CallBuiltin("path_add").real();
    SetVariable(IdOf(enemy), var::patrolling_path, patrol);
    obj_enemy_parent_CleanUp_0(enemy, enemy);
    // A path is a resource of its own that does not vanish with the instance using it, so the
    // clean-up has to delete it.
    EXPECT_FALSE(CallBuiltin("path_exists", patrol).real() != 0);
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_active), 0);
    EXPECT_DOUBLE_EQ(ListIndex(var::enemy_list_dead, IdOf(enemy)), 0);
}

TEST_F(EnemyParentTest, CleanUpWithoutAHandlerTouchesNoList) {
    CInstance* enemy = TunedEnemy("Shore", 50, 10);
    // The list is fetched while the handler still exists, because it can only be reached through
    // the handler's variable. Its size of 1 afterwards is the entry made by alarm 9.
    const Value active = HandlerValue(var::enemy_list_active);
    CallBuiltin("instance_destroy", Handler());
    obj_enemy_parent_CleanUp_0(enemy, enemy);
    EXPECT_DOUBLE_EQ(CallBuiltin("ds_list_size", active).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
