/*
 * Drives the inventory window with key presses and checks where items end up: in the grid, in an
 * equipment slot, in the hand or on the ground as loot. A test fills the grid or the equipment
 * list, lets the window settle, points the cursor at a slot and presses keys for one step. It then
 * compares the hand, the slots and, in several tests, the sounds that were started. The rule
 * behind the tests is that an action which cannot be completed leaves the items as they were, and
 * that no item is lost or held twice.
 */
#include <functional>

#include "tests/game/inventory/inventory_window_test.h"

namespace vornak::game::testing {
namespace {

class InventoryActionsTest : public InventoryWindowTest {
  protected:
    /// One step with every key of `keys` pressed in it.
    void PressAll(std::initializer_list<double> keys) {
        // The keys all go down before the single step, so the window meets them in the same frame.
        // Calling a one-key helper in turn would spread them over several steps.
        for (double key : keys)
            KeyDown(key);
        Step();
        for (double key : keys)
            KeyUp(key);
    }
    // An item is a map with numbered entries: 3 holds its amount and 2 the list of runes set into
    // it.
    static Value Amount(const Value& item) { return CallBuiltin("ds_map_find_value", item, 3); }
    static double Runes(const Value& item) {
        return CallBuiltin("ds_list_size", CallBuiltin("ds_map_find_value", item, 2)).real();
    }
    /// The sounds the steps played, in order.
    static std::vector<double> Sounds(const CallRecorder& recorder) {
        std::vector<double> sounds;
        for (const RecordedCall& call : recorder.CallsOf("audio_play_sound_on"))
            sounds.push_back(call.args[1].real());
        return sounds;
    }
    // Puts a one-cell item into each grid position that reads as empty. Ids count up by position,
    // so Fill(100) gives the cell in column 10 of row 3 the id 100 + 33 + 10 = 143. Tests pick a
    // start well above their own ids to keep them distinct.
    void Fill(double firstId) {
        for (int32_t row = 0; row < 4; ++row)
            for (int32_t column = 0; column < 11; ++column)
                if (GridItem(column, row).real() == -1)
                    Put(Item({{1, Value(firstId + row * 11 + column)}, {10, Value(5)}}), column, row);
    }
};

TEST_F(InventoryActionsTest, EveryActionLeavesEachItemInExactlyOnePlace) {
    MakeInventoryPlayer();
    // Entry 4 is 2 here, and the sword takes two runes before a third is refused.
    const Value sword = Item({{1, Value(1)}, {10, Value(2)}, {14, Value(2)}, {4, Value(2)}});
    const Value other = Item({{1, Value(2)}, {10, Value(2)}, {14, Value(2)}});
    const Value relic = Item({{1, Value(3)}, {10, Value(5)}});
    const Value stone = Item({{1, Value(4)}, {10, Value(5)}});
    const Value third = Item({{1, Value(5)}, {10, Value(5)}});
    const Value big = Item({{1, Value(6)}, {10, Value(5)}, {13, Value(2)}, {14, Value(2)}});
    const Value potion = Item({{1, Value(7)}, {10, Value(6)}}, 2);
    const Value runes = Item({{1, Value(8)}, {10, Value(7)}}, 3);
    const Value remover = Item({{1, Value(9)}, {10, Value(8)}}, 1);
    Put(sword, 0, 0);
    Put(other, 1, 0);
    Put(relic, 4, 0);
    Put(stone, 5, 0);
    Put(big, 7, 0);
    // This item lies below the place where the 2 x 2 item is first tried, so that the attempt
    // meets two items at once.
    Put(third, 5, 3);
    Put(potion, 0, 3);
    Put(runes, 9, 3);
    Put(remover, 10, 3);
    ShowAndSettle();
    // The items that must still be found after each row. The dropped stone stays in the list,
    // because loot counts as a place too; the remover is last so that it can be erased when it is
    // used up.
    std::vector<Value> live{sword, other, relic, stone, third, big, potion, runes, remover};

    // One action: the cell to point at, the keys pressed together, the exact sounds expected in
    // order, and a check of the result. An empty sound list means that the action must be silent.
    struct Row {
        const char* what;
        int32_t column, row;
        std::initializer_list<double> keys;
        std::vector<double> sounds;
        std::function<void()> expect;
    };
    const double space = input::kKeySpace, equip = input::kKeyE, drop = input::kKeyX, inspect = input::kKeyF1;
    // The rows are one continuous session and not separate cases: each starts from the grid, hand
    // and equipment the row before left. Inserting, removing or moving a row changes what later
    // rows find.
    const Row rows[] = {
        {"pick up", 4, 0, {space}, {490}, [&] { EXPECT_EQ(GetVariable(m_window, var::hold_item), relic); }},
        {"place",
         6,
         2,
         {space},
         {491},
         [&] {
             EXPECT_EQ(GetVariable(m_window, var::hold_item).real(), -1);
             EXPECT_EQ(GridItem(6, 2), relic);
         }},
        {"pick up the 2 x 2",
         7,
         0,
         {space},
         {490},
         [&] { EXPECT_EQ(GetVariable(m_window, var::hold_item), big); }},
        {"refuse over two items",
         5,
         2,
         {space},
         {488},
         [&] {
             EXPECT_EQ(GetVariable(m_window, var::hold_item), big);
             // Held over column 5, row 2, the item would cover columns 5 to 6 and rows 2 to 3,
             // which takes in the relic at (6, 2) and the item at (5, 3). One item could be
             // swapped, two cannot.
             EXPECT_EQ(CallBuiltin("array_length_1d", GetVariable(m_window, var::items_under)).real(), 2);
         }},
        {"swap",
         6,
         1,
         {space},
         {491},
         [&] {
             // One row higher and one column to the right it covers columns 6 to 7 and rows 1 to
             // 2. Only the relic lies there, so the two change places.
             EXPECT_EQ(GetVariable(m_window, var::hold_item), relic);
             EXPECT_EQ(GridItem(6, 1), big);
         }},
        {"place the swapped one", 4, 0, {space}, {491}, [&] { EXPECT_EQ(GridItem(4, 0), relic); }},
        {"equip into the empty slot",
         0,
         0,
         {equip},
         {487},
         [&] {
             EXPECT_EQ(GetVariable(Melee(1), var::item), sword);
             EXPECT_EQ(GridItem(0, 0).real(), -1);
             // The cursor follows the weapon to its slot, so the next row has to point at the grid
             // again.
             EXPECT_EQ(Cursor(), Melee(1));
         }},
        {"equip into the full slot",
         1,
         0,
         {equip},
         {487},
         [&] {
             EXPECT_EQ(GetVariable(Melee(1), var::item), other);
             // Column 0 has been free at the top since the sword was equipped, so the search for
             // room finds (0, 0) first.
             EXPECT_EQ(GridItem(0, 0), sword) << "the old weapon into the first free region";
             EXPECT_EQ(Entry(1), other);
         }},
        {"use",
         0,
         3,
         {equip},
         {},
         [&] {
             EXPECT_EQ(GetVariable(m_player, var::use_item).real(), 4);
             EXPECT_EQ(GetVariable(m_player, var::inventory_quse_item), potion);
             EXPECT_EQ(GetVariable(m_player, var::new_action_ready).real(), 1);
             // Using only hands the potion to the player, who carries it out; the window leaves it
             // in its cell.
             EXPECT_EQ(GridItem(0, 3), potion);
         }},
        {"the use frees the player",
         0,
         3,
         {},
         {},
         [&] { EXPECT_NE(GetVariable(m_player, var::current_act).real(), 18); }},
        {"out of the inventory act the window hides",
         0,
         3,
         {},
         {},
         [&] { EXPECT_FALSE(static_cast<bool>(GetVariable(m_window, var::visible))); }},
        {"the inventory key opens it again",
         0,
         3,
         {input::kKeyTab},
         {},
         [&] {
             EXPECT_EQ(GetVariable(m_player, var::current_act).real(), 18);
             EXPECT_TRUE(static_cast<bool>(GetVariable(m_window, var::visible)));
         }},
        {"drop",
         5,
         0,
         {drop},
         {491},
         [&] {
             EXPECT_EQ(GridItem(5, 0).real(), -1);
             ASSERT_EQ(InstanceCount(obj::obj_editor_loot), 1);
             EXPECT_EQ(GetVariable(obj::obj_editor_loot, var::item), stone);
             EXPECT_EQ(GetVariable(FirstOf(obj::obj_editor_loot)->id, var::x).real(), 200);
         }},
        {"pick up the runes",
         9,
         3,
         {space},
         {490},
         [&] { EXPECT_EQ(GetVariable(m_window, var::hold_item), runes); }},
        {"first rune", 0, 0, {equip}, {492}, [&] { EXPECT_EQ(Amount(runes).real(), 2); }},
        {"second rune",
         0,
         0,
         {equip},
         {492},
         [&] {
             EXPECT_EQ(Amount(runes).real(), 1);
             // With a rune in hand the equip key attaches it to the item under the cursor. The
             // stack goes from 3 to 1 while the sword's list grows to 2.
             EXPECT_EQ(Runes(sword), 2);
         }},
        {"no free socket", 0, 0, {equip}, {}, [&] { EXPECT_EQ(Amount(runes).real(), 1); }},
        {"put the rune down", 9, 3, {space}, {491}, [&] { EXPECT_EQ(GridItem(9, 3), runes); }},
        {"pick up the remover",
         10,
         3,
         {space},
         {490},
         [&] { EXPECT_EQ(GetVariable(m_window, var::hold_item), remover); }},
        {"remover",
         0,
         0,
         {equip},
         {493},
         [&] {
             EXPECT_EQ(Runes(sword), 0);
             EXPECT_EQ(GetVariable(m_window, var::hold_item).real(), -1);
             // The remover is used up together with the runes it takes out, so from here on it
             // must not be looked for.
             live.erase(live.end() - 1);
         }},
        {"pick up to inspect", 4, 0, {space}, {490}, [&] {}},
        {"inspect the held item",
         6,
         1,
         {inspect},
         {},
         [&] { EXPECT_EQ(GetVariable(m_window, var::inspect_item), relic); }},
        {"inspect closes",
         6,
         1,
         {inspect},
         {},
         [&] { EXPECT_EQ(GetVariable(m_window, var::inspect_item).real(), -1); }},
        {"put down", 4, 0, {space}, {491}, [&] {}},
        {"rune up again", 9, 3, {space}, {490}, [&] {}},
        {"select and equip in one frame",
         4,
         0,
         {space, equip},
         {491},
         [&] {
             // Select is handled before equip: the runes go down in exchange for the relic, and
             // equip then finds the relic in the hand. The other order would have tried to attach
             // a rune to the relic.
             EXPECT_EQ(GetVariable(m_window, var::hold_item), relic);
             EXPECT_EQ(GridItem(4, 0), runes);
             EXPECT_EQ(Amount(runes).real(), 1) << "the item in hand is no rune to attach";
         }},
    };
    for (const Row& row : rows) {
        Point(Cell(row.column, row.row));
        // The recorder is new for each row and starts after the cursor has been placed, so it
        // holds the sounds of this row's keys alone.
        CallRecorder recorder({"audio_play_sound_on"});
        PressAll(row.keys);
        EXPECT_EQ(Sounds(recorder), row.sounds) << row.what;
        row.expect();
        ExpectEachInOnePlace(live, row.what);
        // Later rows build on this one, so going on after a failure would only report its
        // consequences.
        if (HasFailure()) FAIL() << "stopped at " << row.what;
    }
}

TEST_F(InventoryActionsTest, UnequippingWithNoRoomKeepsTheWeaponAndRefuses) {
    const Value sword = Weapon(2, 10);
    // The list entry is set before the window is shown, so that the slot takes the weapon from it.
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 1, sword);
    Fill(100);
    ShowAndSettle();
    Point(Melee(1));
    CallRecorder recorder({"audio_play_sound_on"});
    TapKey(input::kKeyE);
    EXPECT_EQ(Sounds(recorder), (std::vector<double>{snd::snd_488}));
    EXPECT_EQ(GetVariable(Melee(1), var::item), sword);
    ExpectEachInOnePlace({sword}, "refused");
}

TEST_F(InventoryActionsTest, EquipOnAGridItemOfItsCellsKindOrOfNoSlotDoesNothing) {
    // This item has no entry 10, the kind that decides on a slot; the relic has a kind, 5, for
    // which there is none. Both must stay put without even the refusal sound.
    const Value kindless = Item({{1, Value(11)}});
    const Value relic = Item({{1, Value(12)}, {10, Value(5)}});
    Put(kindless, 2, 2);
    Put(relic, 3, 2);
    ShowAndSettle();
    for (const auto& [column, item] : {std::pair{2, kindless}, std::pair{3, relic}}) {
        Point(Cell(column, 2));
        CallRecorder recorder({"audio_play_sound_on"});
        TapKey(input::kKeyE);
        EXPECT_TRUE(Sounds(recorder).empty()) << column;
        EXPECT_EQ(GridItem(column, 2), item) << column;
    }
    ExpectEachInOnePlace({kindless, relic}, "nothing moved");
}

TEST_F(InventoryActionsTest, HidingWithAnItemInHandStacksOrPlacesOrDropsItOrWithoutAPlayerKeepsIt) {
    const Value relic = Item({{1, Value(13)}, {10, Value(5)}});
    Put(relic, 0, 0);
    Fill(200);
    ShowAndSettle();
    Point(Cell(0, 0));
    TapKey(input::kKeySpace);
    ASSERT_EQ(GetVariable(m_window, var::hold_item), relic);
    // Picking up the relic left the one free cell of the grid. Filling it takes away the place the
    // relic could have gone back to.
    Put(Item({{1, Value(300)}, {10, Value(5)}}), 0, 0);
    SetVariable(m_window, var::visible, Value::Bool(false));
    Step();
    EXPECT_EQ(GetVariable(m_window, var::hold_item), relic) << "no player, no room: the hand keeps it";
    MakeInventoryPlayer();
    // Act 0 is not the inventory act, 18, so the window stays closed; now that there is a player,
    // the relic can be dropped as loot.
    SetVariable(m_player, var::current_act, 0);
    Step();
    EXPECT_EQ(GetVariable(m_window, var::hold_item).real(), -1);
    ASSERT_EQ(InstanceCount(obj::obj_editor_loot), 1);
    EXPECT_EQ(GetVariable(obj::obj_editor_loot, var::item), relic);
}

TEST_F(InventoryActionsTest, ASwapTheSlotRefusesIsUndone) {
    const Value sword = Weapon(2, 20);
    const Value gun = Item({{1, Value(21)}, {10, Value(2)}, {13, Value(3)}});
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 1, sword);
    Put(gun, 0, 0);
    ShowAndSettle();
    Point(Cell(0, 0));
    TapKey(input::kKeySpace);
    ASSERT_EQ(GetVariable(m_window, var::hold_item), gun);
    Point(Melee(1));
    // The equipment slot is made to act as the grid position in column 10, the last of the 11. The
    // 3-wide gun would need columns 10 to 12, so the placing fails after the swap has begun, and
    // both items must return.
    SetVariable(Melee(1), var::inventory, Inventory());
    SetVariable(Melee(1), var::grid_x, 10);
    SetVariable(Melee(1), var::grid_y, 0);
    Put(sword, 10, 0);
    SetVariable(Melee(1), var::item, sword);
    TapKey(input::kKeySpace);
    EXPECT_EQ(GetVariable(m_window, var::hold_item), gun)
        << "a 3-wide item does not fit at the grid's last column";
    EXPECT_EQ(GridItem(10, 0), sword);
}

TEST_F(InventoryActionsTest, AnEquipmentSwapWithNowhereForTheOldWeaponAndNoPlayerChangesNothing) {
    const Value sword = Weapon(2, 30);
    const Value other = Weapon(2, 31, 2, 2);
    CallBuiltin("ds_list_set", GetGlobal(var::player_equipment), 1, other);
    Put(sword, 0, 0);
    // With the rest of the grid full, the only room a swap could make is where the sword lies, and
    // the old weapon does not fit there.
    Fill(500);
    ShowAndSettle();
    Point(Cell(0, 0));
    TapKey(input::kKeyE);
    EXPECT_EQ(GetVariable(Melee(1), var::item), other);
    EXPECT_EQ(GridItem(0, 0), sword);
    ExpectEachInOnePlace({sword, other}, "undone");
}

} // namespace
} // namespace vornak::game::testing
