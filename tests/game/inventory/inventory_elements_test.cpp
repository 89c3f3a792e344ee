/*
 * Runs single events on the loadout tabs, grid cells and equipment slots and checks the variables
 * they leave behind. The tests first plant what an element reads, such as the window's items_under
 * or the global loadout, and then perform one event on that element, so the result can be traced
 * to its own code and not to a whole step of the window.
 */
#include "tests/game/inventory/inventory_window_test.h"

namespace vornak::game::testing {
namespace {

class InventoryElementsTest : public InventoryWindowTest {
  protected:
    // With makes the instance the caller, and event_perform gets the type and number unchanged.
    static void Perform(int32_t instance, double type, double number) {
        GameCode code("test", nullptr, nullptr);
        code.With(instance, [&] { code.Call(builtin::event_perform, type, number); });
    }
    int32_t Tabs() const { return GetVariable(m_window, var::loadout_button).int32(); }
};

TEST_F(InventoryElementsTest, TheLoadoutTabsShowTheSetAndWhetherTheCursorIsOnThem) {
    MakeWindow();
    struct Case {
        double set, state, frame;
    };
    // The frame is (set - 1) * 2 + state: loadout 2 with the cursor on the tabs gives 1 * 2 + 1 =
    // 3.
    for (const Case& c : {Case{1, 0, 0}, Case{1, 1, 1}, Case{2, 0, 2}, Case{2, 1, 3}}) {
        SetGlobal(var::player_equipment_set, c.set);
        SetVariable(Tabs(), var::state, c.state);
        Perform(Tabs(), 8, 0);
        EXPECT_EQ(GetVariable(Tabs(), var::image_index).real(), c.frame) << c.set << " " << c.state;
    }
}

TEST_F(InventoryElementsTest, SelectingTheLoadoutTabsSwitchesTheSetWithOneSoundEach) {
    MakeWindow();
    SetGlobal(var::player_equipment_set, 0);
    for (const double expected : {2, 1, 2}) {
        // A new recorder on each pass counts that selection's sounds alone. The set starts at 0,
        // which is neither loadout, and goes to 2, 1 and 2.
        CallRecorder recorder({"audio_play_sound_on"});
        Perform(Tabs(), 7, 10);
        EXPECT_EQ(GetGlobal(var::player_equipment_set).real(), expected) << "anything but 2 becomes 2";
        ASSERT_EQ(recorder.CallsOf("audio_play_sound_on").size(), 1U) << expected;
        EXPECT_EQ(recorder.CallsOf("audio_play_sound_on")[0].args[1].real(), 489);
        Step(30);
    }
    EXPECT_TRUE(static_cast<bool>(GetVariable(Tabs(), var::always_selectable)));
}

TEST_F(InventoryElementsTest, AGridSlotTellsTheOnlyItemUnderTheHeldItemFromOneOfSeveral) {
    const Value stone = Item({{1, Value(1)}, {10, Value(5)}});
    const Value other = Item({{1, Value(2)}, {10, Value(5)}});
    Put(stone, 2, 0);
    Put(other, 3, 0);
    ShowAndSettle();
    SetVariable(m_window, var::items_under, CallBuiltin("array_create", 1, stone));
    Perform(Cell(2, 0), 3, 0);
    EXPECT_EQ(GetVariable(Cell(2, 0), var::state).real(), 3);
    EXPECT_TRUE(static_cast<bool>(GetVariable(Cell(2, 0), var::hovering_over)));
    SetVariable(m_window, var::items_under, CallBuiltin("array_create", 2, other));
    // Overwriting index 0 gives [stone, other]: the cell's own item is still under the held one
    // but no longer alone, so the state is 4 instead of 3.
    SetVariable(m_window, var::items_under, stone, 0);
    Perform(Cell(2, 0), 3, 0);
    EXPECT_EQ(GetVariable(Cell(2, 0), var::state).real(), 4);
    SetVariable(m_window, var::current_inventory, -1);
    Perform(Cell(2, 0), 3, 0);
    EXPECT_FALSE(static_cast<bool>(GetVariable(Cell(2, 0), var::hovering_over))) << "another inventory";
    EXPECT_EQ(GetVariable(Cell(2, 0), var::state).real(), 0);
    // The room from this cell to the grid's right and lower edges, itself included: 11 - 2 = 9
    // columns and 4 - 0 = 4 rows.
    EXPECT_EQ(GetVariable(Cell(2, 0), var::max_width).real(), 9);
    EXPECT_EQ(GetVariable(Cell(2, 0), var::max_height).real(), 4);
}

TEST_F(InventoryElementsTest, AnEquipmentSlotWritesEachChangeOnceAndNeverTurnsRed) {
    const Value sword = Weapon(2, 3);
    const Value other = Weapon(2, 4);
    ShowAndSettle();
    SetVariable(Melee(1), var::item, sword);
    Perform(Melee(1), 3, 0);
    EXPECT_EQ(Entry(1), sword);
    EXPECT_EQ(GetVariable(Melee(1), var::item_previous), sword);
    // The list changes while the slot's item still equals item_previous. A slot that wrote on
    // every event would put the sword back here.
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 1, other);
    Perform(Melee(1), 3, 0);
    EXPECT_EQ(Entry(1), other) << "no change of its item, no write";
    SetVariable(m_window, var::items_under, CallBuiltin("array_create", 2, other));
    SetVariable(m_window, var::items_under, sword, 0);
    SetVariable(Melee(1), var::state, 2);
    Perform(Melee(1), 3, 0);
    EXPECT_EQ(GetVariable(Melee(1), var::state).real(), 2);
    SetGlobal(var::player_equipment_set, 2);
    // The window needs a step to deactivate the slots of loadout 1 before the item changes.
    Step();
    SetVariable(Melee(1), var::item, other);
    Perform(Melee(1), 3, 0);
    EXPECT_EQ(GetVariable(Melee(1), var::item_previous), sword) << "an inactive slot does nothing";
}

} // namespace
} // namespace vornak::game::testing
