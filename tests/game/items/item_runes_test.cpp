/*
 * Puts runes into items and checks what the item's own list, key 2, holds afterwards.
 * scr_item_add_rune stores the id of the rune's record there, not the rune item, and answers
 * whether it did. Property 4 of the record sets how many slots there are, and property 10 must be
 * 7 for an item to count as a rune. Free slots are the slots less the length of the list.
 */
#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

class ItemRunesTest : public ItemsTest {
  protected:
    // Copies the ds_list into a script array, in order, so that Texts() can turn it into strings
    // to compare.
    Value RuneIds(const Value& item) const {
        const Value list = Key(item, 2);
        const Value ids = Script(scr_array_create);
        for (int32_t i = 0; i < CallBuiltin("ds_list_size", list).int32(); ++i) {
            Script(scr_array_add, ids, CallBuiltin("ds_list_find_value", list, i));
        }
        return ids;
    }
};

TEST_F(ItemRunesTest, AnItemWithTwoSlotsTakesTwoRunesInOrderAndRefusesAThird) {
    const Value sword = Script(scr_item_create, Record({{1, Value(1)}, {4, Value(2)}, {10, Value(2)}}));
    const Value fire = Script(scr_item_create, Record({{1, Value(21)}, {10, Value(7)}}), 3);
    const Value ice = Script(scr_item_create, Record({{1, Value(22)}, {10, Value(7)}}));
    EXPECT_EQ(Script(scr_item_get_empty_runeslots, sword).real(), 2);
    // The higher id goes in first, so the expected "22", "21" shows the order of insertion and not
    // a sorted one.
    EXPECT_TRUE(static_cast<bool>(Script(scr_item_add_rune, sword, ice)));
    EXPECT_TRUE(static_cast<bool>(Script(scr_item_add_rune, sword, fire)));
    // Both slots are taken, 2 - 2 = 0, so the add answers false and the list keeps its two ids.
    EXPECT_FALSE(static_cast<bool>(Script(scr_item_add_rune, sword, fire)));
    EXPECT_EQ(Texts(RuneIds(sword)), (std::vector<std::string>{"22", "21"}));
    EXPECT_EQ(Script(scr_item_get_used_runeslots, sword).real(), 2);
    EXPECT_EQ(Script(scr_item_get_empty_runeslots, sword).real(), 0);
    // One add worked and one was refused, yet the amount is still 3: whoever calls the script has
    // to use up the rune.
    EXPECT_EQ(Script(scr_item_get_amount, fire).real(), 3) << "the rune item is the caller's";
}

TEST_F(ItemRunesTest, OnlyRunesGoIntoFreeSlots) {
    // Without property 4 an item has no slots, so even a real rune is refused.
    const Value noSlots = Script(scr_item_create, Record({{1, Value(1)}}));
    const Value slotted = Script(scr_item_create, Record({{1, Value(2)}, {4, Value(3)}}));
    const Value rune = Script(scr_item_create, Record({{1, Value(3)}, {10, Value(7)}}));
    // Type 8 is next to the rune type 7 and must still be refused, although the item has three
    // free slots.
    const Value remover = Script(scr_item_create, Record({{1, Value(4)}, {10, Value(8)}}));
    EXPECT_FALSE(static_cast<bool>(Script(scr_item_add_rune, noSlots, rune)));
    EXPECT_FALSE(static_cast<bool>(Script(scr_item_add_rune, slotted, remover)));
    // The item offered as a rune has no property 10, so its type reads as the default 1.
    EXPECT_FALSE(static_cast<bool>(Script(scr_item_add_rune, slotted, slotted)));
    EXPECT_EQ(Script(scr_item_get_used_runeslots, noSlots).real(), 0);
    EXPECT_EQ(Script(scr_item_get_used_runeslots, slotted).real(), 0);
    EXPECT_EQ(Script(scr_item_get_empty_runeslots, Value(-1)).real(), 0);
}

TEST_F(ItemRunesTest, ClearingEmptiesTheSameList) {
    const Value item = Script(scr_item_create, Record({{1, Value(1)}, {4, Value(3)}}));
    const Value rune = Script(scr_item_create, Record({{1, Value(5)}, {10, Value(7)}}));
    // The handle is kept from before the clearing to show that the list is emptied in place, so
    // handles held elsewhere stay valid.
    const Value list = Key(item, 2);
    for (int i = 0; i < 3; ++i) {
        // The same rune may fill several slots; each add appends its id once more.
        Script(scr_item_add_rune, item, rune);
    }
    EXPECT_EQ(Texts(RuneIds(item)), (std::vector<std::string>{"5", "5", "5"}));
    Script(scr_item_clear_runes, item);
    EXPECT_TRUE(Key(item, 2) == list);
    EXPECT_EQ(Script(scr_item_get_used_runeslots, item).real(), 0);
    EXPECT_EQ(Script(scr_item_get_empty_runeslots, item).real(), 3);
}

} // namespace
} // namespace vornak::game::testing
