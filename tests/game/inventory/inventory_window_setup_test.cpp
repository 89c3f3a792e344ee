/*
 * Builds an inventory window with MakeWindow() and checks the state it leaves behind: where its
 * elements stand, how they link to each other and what they start with. Elements are reached
 * through handles kept on the window, so the tests read m_window first and then the instance it
 * names. Some checks hold as soon as the window is made, while those on the surface need Step() to
 * run a draw pass. The last tests cover destruction of the window alone, destruction of the whole
 * interface family, and the labels the data panel keeps.
 */
#include "tests/game/inventory/inventory_window_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

class InventoryWindowSetupTest : public InventoryWindowTest {};

// The expected places are absolute room coordinates for a window at (336, 0), the default of
// MakeWindow(), so moving that default breaks the whole table. Cells step by kCell: the last one,
// column 10 and row 3, stands at 356 + 240 = 596 and 219 + 72 = 291. Both melee slots share one
// place, as do both ranged slots, because the two loadouts lie on top of each other.
TEST_F(InventoryWindowSetupTest, EveryElementStandsAtItsOffsetFromTheWindow) {
    MakeWindow();
    struct Placed {
        const char* what;
        int32_t instance;
        double x, y;
    };
    const Placed placed[] = {
        {"first cell", Cell(0, 0), 356, 219},
        {"last cell", Cell(10, 3), 356 + 10 * kCell, 219 + 3 * kCell},
        {"melee 1", Melee(1), 353, 138},
        {"melee 2", Melee(2), 353, 138},
        {"ranged 1", Ranged(1), 400, 161},
        {"ranged 2", Ranged(2), 400, 161},
        {"loadout tabs", GetVariable(m_window, var::loadout_button).int32(), 410, 136},
        {"data panel", Panel(), 482, 31},
    };
    for (const Placed& p : placed) {
        EXPECT_EQ(GetVariable(p.instance, var::x).real(), p.x) << p.what;
        EXPECT_EQ(GetVariable(p.instance, var::y).real(), p.y) << p.what;
    }
    EXPECT_EQ(InstanceCount(obj::obj_inventory_slot), 44);
    EXPECT_EQ(GetVariable(m_window, var::hold_item_x).real(), 336);
    EXPECT_EQ(GetVariable(m_window, var::hold_item_y).real(), 320);
    struct Box {
        int32_t slot;
        double width, height, type, entry;
    };
    // The last number is the slot's index in the player_equipment list. It runs by type before
    // set: melee 1 and 2 are entries 1 and 2, ranged 1 and 2 are entries 3 and 4. This differs
    // from the order in which the slots are made, so an entry can't be derived from creation
    // order.
    for (const Box& b : {Box{Melee(1), 48, 72, 2, 1}, Box{Melee(2), 48, 72, 2, 2},
                         Box{Ranged(1), 72, 48, 3, 3}, Box{Ranged(2), 72, 48, 3, 4}}) {
        EXPECT_EQ(GetVariable(b.slot, var::width).real(), b.width) << b.entry;
        EXPECT_EQ(GetVariable(b.slot, var::height).real(), b.height) << b.entry;
        EXPECT_EQ(GetVariable(b.slot, var::type).real(), b.type) << b.entry;
        EXPECT_EQ(GetVariable(b.slot, var::player_equipment).real(), b.entry);
    }
    // The links must also lead back: the tabs name the window in `window`, the data panel in
    // `parent`.
    EXPECT_EQ(GetVariable(GetVariable(m_window, var::loadout_button).int32(), var::window).real(), m_window);
    EXPECT_EQ(GetVariable(Panel(), var::parent).real(), m_window);
}

// The slots are made a loadout at a time (melee 1, ranged 1, melee 2, ranged 2); the search
// visits the later-made first, so of two slots at the same distance the later-made is the nearest.
TEST_F(InventoryWindowSetupTest, ATieForTheNearestSlotGoesToTheSlotMadeLater) {
    MakeWindow();
    for (const int32_t slot : {Melee(1), Ranged(2)})
        SetVariable(slot, var::active, 0);
    // One melee and one ranged slot stay active, and they come from different loadouts so that the
    // melee slot is the later-made of the two. With the loadouts the other way round, ranged 2
    // would be the later one and the expected answer would change.
    for (const int32_t slot : {Melee(2), Ranged(1)})
        SetVariable(slot, var::active, 1);
    // Halfway between the melee slots' centre (377, 174) and the ranged slots' (436, 185).
    const Value nearest =
        RunAs(FirstOf(obj::obj_inventory_window), scr_inventory_slot_nearest, 406.5, 179.5, 2, 1, 1);
    // Guards the premise of the test: instance ids grow as instances are made, so the greater id
    // is the later slot. The tie itself is exact, as the point lies 29.5 across and 5.5 down or up
    // from both centres.
    EXPECT_GT(Melee(2), Ranged(1)) << "made later";
    EXPECT_EQ(nearest.int32(), Melee(2));
}

TEST_F(InventoryWindowSetupTest, StartsOnTheFirstCellWithNothingHeldAndEveryInputCleared) {
    const Value sword = Weapon(2, 700);
    // The entry has to be filled before the window is made, since the slot's item is read below
    // without a Step() in between.
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 3, sword);
    MakeWindow();
    EXPECT_EQ(Cursor(), Cell(0, 0));
    EXPECT_EQ(GetVariable(m_window, var::hold_item).real(), -1);
    EXPECT_EQ(GetVariable(m_window, var::inspect_item).real(), -1);
    // The kind is checked apart from the value, because real() alone would not tell an integer 1
    // from a floating-point 1.
    EXPECT_EQ(GetVariable(m_window, var::navigation_mode).kind(), KIND_INT64);
    EXPECT_EQ(GetVariable(m_window, var::navigation_mode).real(), 1);
    EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(m_window, var::items_under)).real(), 0);
    EXPECT_EQ(GetVariable(m_window, var::surface).real(), 0) << "the request's answer, until the pool's";
    EXPECT_EQ(GetVariable(m_window, var::current_inventory), Inventory());
    for (int32_t input : {var::horizontal_input, var::vertical_input, var::select_input, var::drop_input,
                          var::quick_use_input, var::inspect_input, var::swap_loadout_input})
        EXPECT_EQ(GetVariable(m_window, input).real(), 0) << input;
    // The order is the index order of the window's `key` array. "[E]" stands at both 1 and 3, so a
    // label does not identify its entry.
    const char* keys[] = {"[SPACE]", "[E]", "[X]", "[E]", "[F1]", "[C]"};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(GetVariable(m_window, var::key, i).text(), keys[i]) << i;
    EXPECT_EQ(GetVariable(Ranged(1), var::item), sword) << "entry 3";
    EXPECT_EQ(GetVariable(Melee(1), var::item).real(), -1) << "an empty entry";
    EXPECT_EQ(GetVariable(Melee(1), var::color).real(), 16777215) << "white before its first highlight";
}

// The pool's draw-begin pass comes before the frame's draws, so the window's first draw already
// has its own surface.
TEST_F(InventoryWindowSetupTest, TheSurfaceArrivesWithTheNextDrawPass) {
    MakeWindow();
    Put(Weapon(2, 701), 0, 0);
    // The panel is given the item by hand before the first pass. The check after the second Step()
    // then shows that the draws settle on this same item instead of clearing it.
    SetVariable(Panel(), var::current_item, GridItem(0, 0));
    Step();
    const Value surface = GetVariable(m_window, var::surface);
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("surface_exists", surface)));
    // The size is that of game_width and game_height, which the fixture sets to 640 and 360.
    EXPECT_EQ(CallBuiltin("surface_get_width", surface).real(), 640);
    EXPECT_EQ(CallBuiltin("surface_get_height", surface).real(), 360);
    Step();
    EXPECT_EQ(GetVariable(Panel(), var::current_item), GridItem(0, 0))
        << "the cursor's item, found by its cell's draw";
    EXPECT_EQ(GetVariable(m_window, var::image_index).real(), 1) << "the panel frame that shows an item";
}

TEST_F(InventoryWindowSetupTest, DestroyingTheWindowFreesItsSurfaceAndLeavesItsElements) {
    MakeWindow();
    Step();
    // The handle is copied while the window still exists, as its variable can't be read through
    // m_window once the instance is gone.
    const Value surface = GetVariable(m_window, var::surface);
    ASSERT_TRUE(static_cast<bool>(CallBuiltin("surface_exists", surface)));
    CallBuiltin("instance_destroy", m_window);
    Step();
    EXPECT_FALSE(static_cast<bool>(CallBuiltin("surface_exists", surface)));
    // The 44 grid slots (11 x 4), the 4 equipment slots and the data panel outlive their window.
    // Whoever destroys the window alone has to remove them separately.
    EXPECT_EQ(InstanceCount(obj::obj_inventory_slot), 44);
    EXPECT_EQ(InstanceCount(obj::obj_equipment_slot), 4);
    EXPECT_EQ(InstanceCount(obj::obj_inventory_item_data_panel), 1);
}

TEST_F(InventoryWindowSetupTest, DestroyingTheInterfaceFamilyRemovesEveryElementAndTheWindow) {
    MakeWindow();
    // Given an object instead of an instance, instance_destroy takes the instances of that object
    // and of its descendants. The zero counts below therefore also show that each listed object
    // belongs to this family, and a new element needs the same parent to be removed here.
    CallBuiltin("instance_destroy", obj::obj_inventory_ui_parent);
    for (int32_t object :
         {obj::obj_inventory_window, obj::obj_inventory_slot, obj::obj_equipment_slot,
          obj::obj_inventory_loadout_tabs, obj::obj_inventory_item_data_panel, obj::obj_inventory_slot_panel})
        EXPECT_EQ(InstanceCount(object), 0) << object;
}

TEST_F(InventoryWindowSetupTest, TheDataPanelLooksItsLabelsUpOnce) {
    MakeWindow();
    EXPECT_EQ(GetVariable(Panel(), var::width).real(), 132);
    EXPECT_EQ(GetVariable(Panel(), var::height).real(), 500);
    EXPECT_EQ(GetVariable(Panel(), var::info_y_offset).real(), 40);
    // The expected text comes from the same localization lookup and not from a literal, so
    // rewording a label does not break the test.
    EXPECT_EQ(GetVariable(Panel(), var::text_rune_bonus_attack_speed).text(),
              Script(scr_localization_get_text, "BATCH3", "attack_speed").text());
    EXPECT_EQ(GetVariable(Panel(), var::text_rune_bonus_bleed).text(),
              Script(scr_localization_get_text, "BATCH3", "bleed").text());
}

} // namespace
} // namespace vornak::game::testing
