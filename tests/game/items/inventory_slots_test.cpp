/*
 * Exercises inventory slots on a held game: the game's own scripts build panels and equipment
 * slots whose instance variables are read back, then nearest-element searches run over hand-made
 * selectables. SetUp has to set the cell size before a panel is laid out, and it keeps one window
 * instance that the creation tests pass on as owner. Make writes an element's state straight into
 * its variables, so a search case controls distance, item, flags and room separately. FirstVisited
 * supplies the loop order that decides ties.
 */
#include <algorithm>
#include <vector>

#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

class InventorySlotsTest : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        HoldBoot();
        // Panel cells are spaced by this global, and the position checks below repeat the same 24.
        SetGlobal(var::inventory_cell_size, 24);
        m_window =
            CallBuiltin("instance_create_layer", 0, 0, "inventory", obj::obj_inventory_ui_parent).int32();
    }

    /// A variable of one instance: a game variable (slot) or a built-in one (reference).

    /// A selectable element as the inventory window leaves it: centre, item, flags and room.
    struct Element {
        double cx, cy;
        // -1 means the element holds no item, which rules it out in mode 1 unless it is always
        // selectable.
        double item = -1;
        bool active = true;
        bool always = false;
        double maxWidth = 1000, maxHeight = 1000;
    };
    static int32_t Make(const Element& e) {
        const int32_t made =
            CallBuiltin("instance_create_layer", e.cx, e.cy, "inventory_top", obj::obj_inventory_slot)
                .int32();
        SetVariable(made, var::center_x, e.cx);
        SetVariable(made, var::center_y, e.cy);
        SetVariable(made, var::item, e.item);
        SetVariable(made, var::active, Value::Bool(e.active));
        SetVariable(made, var::always_selectable, Value::Bool(e.always));
        SetVariable(made, var::max_width, e.maxWidth);
        SetVariable(made, var::max_height, e.maxHeight);
        return made;
    }

    /// Of the given instances, the one a with loop over the selectables meets first.
    static int32_t FirstVisited(const std::vector<int32_t>& instances) {
        GameCode code("test", nullptr, nullptr);
        int32_t first = -1;
        // The walk has no early exit, so the first == -1 guard keeps later matches from replacing
        // the first one. If none of the listed instances is met, the result stays -1.
        code.With(obj::obj_inventory_selectable, [&] {
            const int32_t id = code.Self(var::id).Get().int32();
            if (first == -1 && std::find(instances.begin(), instances.end(), id) != instances.end())
                first = id;
        });
        return first;
    }

    int32_t m_window = -1;
};

TEST_F(InventorySlotsTest, ThePanelMakesOneCellPerGridCellRowByRow) {
    const Value inventory = Script(scr_inventory_create, 11, 4);
    const int32_t panel = Script(scr_inventory_slot_panel_create, 100, 50, inventory, m_window).int32();
    EXPECT_EQ(GetVariable(panel, var::width).real(), 11);
    EXPECT_EQ(GetVariable(panel, var::height).real(), 4);
    EXPECT_EQ(GetVariable(panel, var::slot_count).real(), 44);
    EXPECT_EQ(GetVariable(panel, var::inventory_window).real(), m_window);
    EXPECT_EQ(GetVariable(panel, var::inventory), inventory);
    EXPECT_EQ(InstanceCount(obj::obj_inventory_slot), 44);
    const Value slots = GetVariable(panel, var::slots);
    // Stops the test on a wrong length, because the loop reads elements 0 to 43.
    ASSERT_EQ(CallBuiltin("array_length_1d", slots).real(), 44);
    // Slots are stored row by row, 11 to a row: slot 13 is column 2, row 1, so it sits at x = 100
    // + 48 and y = 50 + 24.
    for (int32_t i = 0; i < 44; ++i) {
        const int32_t slot = slots.at(i).int32();
        EXPECT_EQ(GetVariable(slot, var::grid_x).real(), i % 11) << i;
        EXPECT_EQ(GetVariable(slot, var::grid_y).real(), i / 11) << i;
        EXPECT_EQ(GetVariable(slot, var::x).real(), 100 + 24 * (i % 11)) << i;
        EXPECT_EQ(GetVariable(slot, var::y).real(), 50 + 24 * (i / 11)) << i;
        EXPECT_EQ(GetVariable(slot, var::parent).real(), panel) << i;
        EXPECT_EQ(GetVariable(slot, var::window).real(), m_window) << i;
        EXPECT_EQ(GetVariable(slot, var::inventory), inventory) << i;
        // real() compares only the number, so the integer kind is checked on its own.
        EXPECT_EQ(GetVariable(slot, var::type).kind(), KIND_INT64) << i;
        EXPECT_EQ(GetVariable(slot, var::type).real(), 1) << i;
    }
    // Slot 43 is column 10, row 3: 100 + 240 and 50 + 72.
    EXPECT_EQ(GetVariable(slots.at(43).int32(), var::x).real(), 340);
    EXPECT_EQ(GetVariable(slots.at(43).int32(), var::y).real(), 122);
}

// 0 x 4 gives no cells, but the panel instance is still created and reports a count of 0.
TEST_F(InventorySlotsTest, AZeroWideInventoryGetsAPanelWithoutCells) {
    const int32_t panel =
        Script(scr_inventory_slot_panel_create, 0, 0, Script(scr_inventory_create, 0, 4), m_window).int32();
    EXPECT_EQ(GetVariable(panel, var::slot_count).real(), 0);
    EXPECT_EQ(InstanceCount(obj::obj_inventory_slot), 0);
}

TEST_F(InventorySlotsTest, AnEquipmentSlotKnowsItsEntryKindAndCentre) {
    const int32_t slot = Script(scr_inventory_equipment_slot_create, 10, 20, 48, 72, 2, 3, m_window).int32();
    struct Expected {
        int32_t slot;
        double value;
    };
    // The centre is the corner plus half the size: 10 + 48 / 2 = 34 and 20 + 72 / 2 = 56. With no
    // panel involved, the window is both parent and window.
    const Expected expected[] = {{var::center_x, 34},
                                 {var::center_y, 56},
                                 {var::type, 2},
                                 {var::parent, double(m_window)},
                                 {var::window, double(m_window)},
                                 {var::width, 48},
                                 {var::height, 72},
                                 {var::player_equipment, 3}};
    for (const Expected& e : expected) {
        EXPECT_EQ(GetVariable(slot, e.slot).real(), e.value) << e.slot;
    }
    EXPECT_EQ(GetVariable(slot, var::x).real(), 10);
    EXPECT_EQ(GetVariable(slot, var::y).real(), 20);
}

TEST_F(InventorySlotsTest, TheNearestCandidateOfTheModeWins) {
    const int32_t empty = Make({0, 0});
    const int32_t holding = Make({100, 0, 7});
    const int32_t narrow = Make({10, 0, -1, true, false, 2, 1000});
    const int32_t inactive = Make({1, 0, 7, false});
    struct Case {
        double px, py, mode;
        std::vector<double> size;
        int32_t expected;
    };
    // Queries at x = 12 are 2 away from the narrow cell and 12 away from the empty one, so only
    // the room check can make the empty one win. The limit is inclusive: width 2 still fits a
    // maximum of 2.
    const Case cases[] = {
        {0, 0, 1, {}, holding},                              // only elements holding an item
        {0, 0, 0, {}, empty},                                // everything fits a 1 x 1 item
        {12, 0, 0, {3, 2}, empty},                           // the narrow cell is nearer but too narrow
        {12, 0, 0, {2, 2}, narrow}, {12, 0, 0, {2}, narrow}, // the height defaults to 1
        {2, 0, 5, {}, empty}, // any active element; the inactive one is nearest
        {60, 0, 5, {}, holding},
    };
    for (const Case& c : cases) {
        Value found;
        // Passes exactly as many size arguments as the case lists, so the script's own defaults
        // are used for the rest.
        if (c.size.empty()) {
            found = Script(scr_inventory_slot_nearest, c.px, c.py, c.mode);
        } else if (c.size.size() == 1) {
            found = Script(scr_inventory_slot_nearest, c.px, c.py, c.mode, c.size[0]);
        } else {
            found = Script(scr_inventory_slot_nearest, c.px, c.py, c.mode, c.size[0], c.size[1]);
        }
        EXPECT_EQ(found.real(), c.expected) << c.px << " mode " << c.mode;
    }
    // The query lies exactly on the inactive element's centre, and even distance 0 does not select
    // it.
    EXPECT_NE(Script(scr_inventory_slot_nearest, 1, 0, 5).real(), inactive);
}

TEST_F(InventorySlotsTest, AlwaysSelectableElementsPassEveryFilterAndTiesGoToTheFirstVisited) {
    EXPECT_EQ(Script(scr_inventory_slot_nearest, 0, 0, 1).real(), -1) << "no element at all";
    Make({0, 0, -1, true, false, 1, 1});
    EXPECT_EQ(Script(scr_inventory_slot_nearest, 0, 0, 1).real(), -1) << "nothing holds an item";
    // Fails every ordinary test at once: inactive, without an item and with no room. Only the
    // always flag can let it through, even at distance 60.
    const int32_t always = Make({60, 0, -1, false, true, 0, 0});
    EXPECT_EQ(Script(scr_inventory_slot_nearest, 0, 0, 1).real(), always);
    EXPECT_EQ(Script(scr_inventory_slot_nearest, 0, 0, 0, 3, 3).real(), always);
    // All three lie 50 from the origin (30 and 40 as legs), nearer than the always selectable
    // element at 60, so they compete only with each other.
    std::vector<int32_t> tied{Make({-30, 40, 7}), Make({30, 40, 7}), Make({30, -40, 7})};
    // Each round removes the winner and asks for the new first one, so the tie rule is checked for
    // three, two and one candidates without assuming a particular visiting order.
    while (!tied.empty()) {
        const int32_t first = FirstVisited(tied);
        EXPECT_EQ(Script(scr_inventory_slot_nearest, 0, 0, 1).real(), first);
        CallBuiltin("instance_destroy", first);
        std::erase(tied, first);
    }
}
} // namespace
} // namespace vornak::game::testing
