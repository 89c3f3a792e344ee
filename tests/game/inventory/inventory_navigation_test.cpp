/*
 * Drives the inventory window with simulated keys, step by step, and checks where the cursor
 * lands, which slots are active and what the quick-use assignment moves. Items are put in the grid
 * before ShowAndSettle, which leaves the cursor on a slot; key changes then take effect in the
 * next Step. The quick-use tests build on the same fixture and follow one potion between its cell
 * and the equipment list.
 */
#include "tests/game/inventory/inventory_window_test.h"

namespace vornak::game::testing {
namespace {

class InventoryNavigationTest : public InventoryWindowTest {
  protected:
    /// A row of one-cell stones from (0, 0) to (10, 0), so every cell of it holds an item.
    void StoneRow(int32_t row = 0) {
        // The ids run from 900 to 910 and repeat if a second row is filled; tests tell these
        // stones apart by cell, not by id.
        for (int32_t column = 0; column < 11; ++column)
            Put(Item({{1, Value(900 + column)}, {10, Value(5)}}), column, row);
    }
};

TEST_F(InventoryNavigationTest, ShowingTheWindowActivatesTheGridAndHidingItEndsInspection) {
    MakeWindow();
    EXPECT_FALSE(static_cast<bool>(GetVariable(Cell(4, 2), var::active))) << "inactive until shown";
    Step();
    EXPECT_TRUE(static_cast<bool>(GetVariable(Cell(4, 2), var::active)));
    // Inspection is planted while the window is still shown, so the -1 below can only come from
    // the step that sees it hidden.
    SetVariable(m_window, var::inspect_item, Weapon(2, 1));
    SetVariable(m_window, var::visible, Value::Bool(false));
    Step();
    EXPECT_FALSE(static_cast<bool>(GetVariable(Cell(4, 2), var::active)));
    EXPECT_EQ(GetVariable(m_window, var::inspect_item).real(), -1);
}

TEST_F(InventoryNavigationTest, AHeldDirectionMovesAtOnceThenEveryTwelveFrames) {
    StoneRow();
    ShowAndSettle();
    ASSERT_EQ(Cursor(), Cell(0, 0));
    std::vector<int32_t> movedAt;
    int32_t last = Cursor();
    KeyDown(input::kKeyRight);
    for (int32_t frame = 0; frame < 30; ++frame) {
        // With an item in each cell of the row, one move is one column. Thirty frames hold the
        // moves at 0, 12 and 24, the next being due at 36, which takes the cursor from column 0 to
        // column 3.
        Step();
        if (Cursor() != last) movedAt.push_back(frame);
        last = Cursor();
    }
    KeyUp(input::kKeyRight);
    EXPECT_EQ(movedAt, (std::vector<int32_t>{0, 12, 24}));
    EXPECT_EQ(Cursor(), Cell(3, 0));
    EXPECT_EQ(GetVariable(Cell(0, 0), var::state).real(), 0);
    // The release is noticed in a step, so the delay is read after one.
    Step();
    EXPECT_EQ(GetVariable(m_window, var::move_delay).real(), 0) << "released";
    TapKey(input::kKeyRight);
    EXPECT_EQ(Cursor(), Cell(4, 0)) << "a new press moves at once";
}

TEST_F(InventoryNavigationTest, RightAndDownTogetherSearchDiagonally) {
    StoneRow(0);
    StoneRow(1);
    ShowAndSettle();
    KeyDown(input::kKeyRight);
    // Both keys go down before the single step. With a step between them the cursor would first
    // move right alone, and the held delay would then put off the second move.
    KeyDown(input::kKeyDown);
    Step();
    KeyUp(input::kKeyRight);
    KeyUp(input::kKeyDown);
    EXPECT_EQ(Cursor(), Cell(1, 1));
    EXPECT_EQ(GetVariable(m_window, var::horizontal_input).real(), 1);
    EXPECT_EQ(GetVariable(m_window, var::vertical_input).real(), 1);
}

TEST_F(InventoryNavigationTest, NoMoveWhileInspectingAndInspectOrDropOnlyCloseThePanel) {
    StoneRow();
    ShowAndSettle();
    // The panel is opened by setting the variable, with the cursor still on the inspected item's
    // cell. The key that would otherwise act on that item must then only clear inspect_item.
    SetVariable(m_window, var::inspect_item, GridItem(0, 0));
    KeyDown(input::kKeyRight);
    Step(3);
    KeyUp(input::kKeyRight);
    EXPECT_EQ(Cursor(), Cell(0, 0));
    TapKey(input::kKeyX);
    EXPECT_EQ(GetVariable(m_window, var::inspect_item).real(), -1);
    EXPECT_EQ(GridItem(0, 0).real(), GetVariable(Cell(0, 0), var::item).real())
        << "the drop was not carried out";
}

TEST_F(InventoryNavigationTest, ASwappedLoadoutActivatesOnlyItsOwnSlots) {
    StoneRow();
    ShowAndSettle();
    EXPECT_TRUE(static_cast<bool>(GetVariable(Melee(1), var::active)));
    EXPECT_FALSE(static_cast<bool>(GetVariable(Melee(2), var::active)));
    TapKey(input::kKey2);
    EXPECT_EQ(GetGlobal(var::player_equipment_set).real(), 2);
    for (const auto& [slot, active] : {std::pair{Melee(1), false}, std::pair{Ranged(1), false},
                                       std::pair{Melee(2), true}, std::pair{Ranged(2), true}})
        EXPECT_EQ(static_cast<bool>(GetVariable(slot, var::active)), active) << slot;
    EXPECT_EQ(Cursor(), Cell(0, 0)) << "the nearest one-cell holder from where the cursor was";
}

TEST_F(InventoryNavigationTest, TheCursorAtNoSelectableSkipsTheSearchesFromItsCentre) {
    ShowAndSettle();
    SetVariable(m_window, var::current_UI_slot, -1);
    // An empty grid leaves always_selectable as the cells' only claim to the cursor. Clearing it
    // on all 11 * 4 = 44 cells, where slot 15 is column 4 and row 1, and on the loadout tabs
    // leaves no candidate for either key's search.
    for (int32_t slot = 0; slot < 44; ++slot)
        SetVariable(Cell(slot % 11, slot / 11), var::always_selectable, Value::Bool(false));
    SetVariable(GetVariable(m_window, var::loadout_button).int32(), var::always_selectable,
                Value::Bool(false));
    KeyDown(input::kKeyRight);
    KeyDown(input::kKeyE);
    Step();
    KeyUp(input::kKeyRight);
    KeyUp(input::kKeyE);
    EXPECT_EQ(Cursor(), -1) << "nothing qualifies: no cursor, and no error";
}

TEST_F(InventoryNavigationTest, ACursorWhoseSlotIsGoneIsFoundAgainFromTheFixedPoint) {
    StoneRow(3);
    ShowAndSettle();
    const int32_t gone = Cursor();
    // The window keeps the number of an instance that no longer exists. The loadout key then
    // starts a search that cannot measure from that slot's position and has to use the fixed
    // point.
    CallBuiltin("instance_destroy", gone);
    TapKey(input::kKey2);
    EXPECT_NE(Cursor(), gone);
    EXPECT_EQ(Cursor(), Cell(0, 3)) << "the holder nearest to (336, 320)";
}

class QuickUseTest : public InventoryNavigationTest {
  protected:
    // The potion is in the grid before a test shows the window, so the cells pick it up while
    // settling.
    void SetUp() override {
        InventoryNavigationTest::SetUp();
        m_potion = Item({{1, Value(300)}, {10, Value(6)}}, 2);
        Put(m_potion, 3, 1);
    }
    /// Opens the quick-use window over the potion and holds `direction` with the input.
    void AssignWith(double direction) {
        // The order matters: the cursor must be on the potion when the window opens, and the
        // quick-use key needs a step of its own before the direction is pressed. It stays down
        // through the second step, in which the direction makes the assignment.
        Point(Cell(3, 1));
        KeyDown(input::kKeyC);
        Step();
        ASSERT_TRUE(static_cast<bool>(GetVariable(m_window, var::quse_window_open)));
        KeyDown(direction);
        Step();
        KeyUp(direction);
        KeyUp(input::kKeyC);
    }
    Value m_potion;
};

TEST_F(QuickUseTest, LeftMovesTheItemIntoEntryNineAndThePreviousOneBackToItsCell) {
    const Value previous = Item({{1, Value(301)}, {10, Value(6)}}, 3);
    // The entry is filled before the window is shown, so the quick-use slot starts out with this
    // item.
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 9, previous);
    ShowAndSettle();
    AssignWith(input::kKeyLeft);
    EXPECT_EQ(Entry(9), m_potion);
    EXPECT_EQ(GridItem(3, 1), previous);
    EXPECT_EQ(GetVariable(m_window, var::move_delay).real(), 30);
    EXPECT_TRUE(static_cast<bool>(GetVariable(m_window, var::quse_input_pressed)));
    ExpectEachInOnePlace({m_potion, previous}, "after the assignment");
}

TEST_F(QuickUseTest, AUsedUpPreviousItemIsDestroyedAndUpAssignsEntryTen) {
    // The amount 0 makes this a used-up stack. It must not return to the grid, so the potion's
    // cell ends up empty and the item's map is gone.
    const Value previous = Item({{1, Value(301)}, {10, Value(6)}}, 0);
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 10, previous);
    ShowAndSettle();
    AssignWith(input::kKeyUp);
    EXPECT_EQ(Entry(10), m_potion);
    EXPECT_EQ(GridItem(3, 1).real(), -1);
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_exists", previous, 1)));
}

TEST_F(QuickUseTest, APreviousItemTooTallForTheFreedCellGoesWhereTheInventoryTakesIt) {
    const Value tall = Item({{1, Value(302)}, {10, Value(6)}, {14, Value(2)}}, 1);
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 11, tall);
    // This stone lies right below the potion. The previous item is two cells tall and would need
    // (3, 1) and (3, 2), so the freed cell alone cannot take it.
    Put(Item({{1, Value(303)}, {10, Value(5)}}), 3, 2);
    ShowAndSettle();
    AssignWith(input::kKeyRight);
    EXPECT_EQ(Entry(11), m_potion);
    EXPECT_EQ(GridItem(0, 0), tall) << "the first free region";
    EXPECT_EQ(GridItem(3, 1).real(), -1);
}

TEST_F(QuickUseTest, APreviousItemThatFitsNowhereRefusesTheAssignment) {
    const Value tall = Item({{1, Value(302)}, {10, Value(6)}, {14, Value(2)}}, 1);
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 9, tall);
    // Stones fill 43 of the 44 cells, leaving out the potion's. Even with the potion lifted only
    // one cell is free, too little for an item two cells tall, so both items must stay where they
    // were.
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t column = 0; column < 11; ++column)
            if (!(column == 3 && row == 1))
                Put(Item({{1, Value(400 + row * 11 + column)}, {10, Value(5)}}), column, row);
    ShowAndSettle();
    AssignWith(input::kKeyLeft);
    EXPECT_EQ(Entry(9), tall);
    EXPECT_EQ(GridItem(3, 1), m_potion);
    ExpectEachInOnePlace({m_potion, tall}, "after the refusal");
}

} // namespace
} // namespace vornak::game::testing
