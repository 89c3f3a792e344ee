/*
 * Drives the handler that puts enemies far from the view to sleep and wakes them again. Its
 * registry is a grid with one row per enemy: column 0 holds the id, column 1 the state (1 awake,
 * -1 asleep), columns 2 and 3 the position saved on falling asleep. Beside it stand a list of
 * active ids and a list of dead ones that the next update clears out. Tests place the view, run
 * the update event directly, check the registry, and then take a step before asking whether the
 * instance itself is awake.
 */
#include <string>

#include "tests/game/enemies/framework/enemy_registry_test.h"

namespace vornak::game::testing {
namespace {

class EnemyDeactivationHandlerTest : public EnemyRegistryTest {
  protected:
    /// View 0 with its corner at (x, y), then the handler's update; the engine applies the
    /// (de)activations after the event pass, here at the end of the next step.
    void UpdateWithViewAt(double x, double y) {
        CallBuiltin("camera_set_view_pos", CallBuiltin("view_get_camera", 0), x, y);
        Update();
    }
    void Update() { obj_enemy_deactivation_handler_Other_10(HandlerInstance(), HandlerInstance()); }
    // A deactivated instance is not counted by instance_number, so a count of 0 means asleep or
    // gone.
    static bool Awake(CInstance* enemy) { return CallBuiltin("instance_number", IdOf(enemy)).real() >= 1; }
    void ApplyActivations() { Step(); }
};

TEST_F(EnemyDeactivationHandlerTest, CreationBuildsAnEmptyRegistry) {
    EXPECT_DOUBLE_EQ(HandlerValue(var::list_limit).real(), 300);
    EXPECT_DOUBLE_EQ(CallBuiltin("ds_grid_height", HandlerValue(var::enemy_list)).real(), 300);
    EXPECT_DOUBLE_EQ(CallBuiltin("ds_grid_width", HandlerValue(var::enemy_list)).real(), 4);
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 0);
    EXPECT_DOUBLE_EQ(HandlerValue(var::activation_width).real(), 600);
    EXPECT_DOUBLE_EQ(HandlerValue(var::activation_height).real(), 400);
}

TEST_F(EnemyDeactivationHandlerTest, TheViewPutsAnEnemyToSleepWhereItStoodAndWakesItThere) {
    CInstance* enemy = RegisteredEnemy(300, 300);
    UpdateWithViewAt(0, 0);
    EXPECT_DOUBLE_EQ(Cell(1, 0), 1);
    // The enemy at x 300 stays awake until the view's left edge passes 300 + activation_width =
    // 900. The edge at 905 puts it to sleep and at 895 wakes it.
    UpdateWithViewAt(300 + 600 + 5, 0);
    // The row and the active list change during the update itself, before the engine has
    // deactivated the instance.
    EXPECT_DOUBLE_EQ(Cell(1, 0), -1);
    EXPECT_DOUBLE_EQ(Cell(2, 0), 300);
    EXPECT_DOUBLE_EQ(Cell(3, 0), 300);
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_active), 0);
    ApplyActivations();
    EXPECT_FALSE(Awake(enemy));
    UpdateWithViewAt(300 + 600 - 5, 0);
    EXPECT_DOUBLE_EQ(Cell(1, 0), 1);
    EXPECT_DOUBLE_EQ(ListIndex(var::enemy_list_active, IdOf(enemy)), 0);
    ApplyActivations();
    EXPECT_TRUE(Awake(enemy));
}

TEST_F(EnemyDeactivationHandlerTest, RowsOfGoneEnemiesAreClearedAndTheGridCompacted) {
    CInstance* first = RegisteredEnemy(300, 300);
    CInstance* gone = RegisteredEnemy(310, 300);
    CInstance* third = RegisteredEnemy(320, 300);
    CallBuiltin("instance_destroy", IdOf(gone));
    // One enemy can be in the dead list twice, so clearing must tolerate duplicates: three rows
    // become two, not one.
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_dead), 2) << "reported by Destroy and by Clean Up";
    UpdateWithViewAt(0, 0);
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 2);
    // Ids are in descending order after compaction. A cleared row holds 0, which is below any id,
    // so it ends up behind the rows in use.
    EXPECT_DOUBLE_EQ(Cell(0, 0), IdOf(third)) << "larger id first";
    EXPECT_DOUBLE_EQ(Cell(0, 1), IdOf(first));
    EXPECT_DOUBLE_EQ(Cell(0, 2), 0);
    EXPECT_DOUBLE_EQ(Cell(1, 2), 0);
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_dead), 0);
}

TEST_F(EnemyDeactivationHandlerTest, AnUpdateThatRemovesNothingKeepsOrderAndDeadList) {
    CInstance* first = RegisteredEnemy(300, 300);
    RegisteredEnemy(310, 300);
    // No row has this id, so nothing is removed. The older enemy staying in row 0 shows that the
    // grid was not sorted either.
    CallBuiltin("ds_list_add", HandlerValue(var::enemy_list_dead), 999999);
    UpdateWithViewAt(0, 0);
    EXPECT_DOUBLE_EQ(Cell(0, 0), IdOf(first));
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_dead), 1);
}

TEST_F(EnemyDeactivationHandlerTest, AnEnemyPutToSleepByOtherCodeIsDroppedWithAWarning) {
    CInstance* enemy = RegisteredEnemy(300, 300);
    CallBuiltin("instance_deactivate_object", IdOf(enemy));
    // The deactivation has to take effect first. The row then still says awake while the instance
    // can't be found, which is the mismatch under test.
    ApplyActivations();
    UpdateWithViewAt(0, 0);
    EXPECT_TRUE(Logged("[Warning] Instance " + std::to_string(IdOf(enemy)) + " didn't exist."));
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 0);
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_active), 0);
}

TEST_F(EnemyDeactivationHandlerTest, AnUnknownRowStateIsReportedAndLeftAlone) {
    RegisteredEnemy(300, 300);
    // A state of 5 is neither awake (1) nor asleep (-1). The log line gives the row and then the
    // state.
    CallBuiltin("ds_grid_set", HandlerValue(var::enemy_list), 1, 0, 5);
    UpdateWithViewAt(0, 0);
    EXPECT_TRUE(Logged("Enemy deactivation error: 0 / 5"));
    EXPECT_DOUBLE_EQ(Cell(1, 0), 5);
}

TEST_F(EnemyDeactivationHandlerTest, UserEventOneWakesOnlyTheActiveList) {
    CInstance* asleep = RegisteredEnemy(300, 300);
    CInstance* listed = RegisteredEnemy(5000, 300);
    UpdateWithViewAt(4800, 0);
    // With the view at 4800 the first enemy sleeps and has left the active list. The second stays
    // listed but is put to sleep without the handler knowing, so the event can find it through the
    // list alone.
    CallBuiltin("instance_deactivate_object", IdOf(listed));
    ApplyActivations();
    ASSERT_FALSE(Awake(asleep));
    ASSERT_FALSE(Awake(listed));
    obj_enemy_deactivation_handler_Other_11(HandlerInstance(), HandlerInstance());
    ApplyActivations();
    EXPECT_TRUE(Awake(listed));
    EXPECT_FALSE(Awake(asleep));
}

TEST_F(EnemyDeactivationHandlerTest, TheRegistryIsEmptiedOneStepAfterTheRoomEnds) {
    RegisteredEnemy(300, 300);
    EnterRoom(1024, 1024);
    // The end of the room sets alarm 0 to 1, and the next step fires it. Until then the old rows
    // are still in place.
    EXPECT_DOUBLE_EQ(Alarm(Handler(), 0), 1);
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 1) << "not before the next step";
    Step();
    EXPECT_DOUBLE_EQ(HandlerValue(var::enemy_list_size).real(), 0);
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_active), 0);
    EXPECT_DOUBLE_EQ(ListSize(var::enemy_list_dead), 0);
    EXPECT_DOUBLE_EQ(Cell(0, 0), 0) << "a new grid";
    EXPECT_DOUBLE_EQ(CallBuiltin("ds_grid_height", HandlerValue(var::enemy_list)).real(), 300);
}

} // namespace
} // namespace vornak::game::testing
