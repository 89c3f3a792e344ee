/*
 * Builds records in the test database, makes items from them and reads the items' maps back key by
 * key. An item is a ds_map: key 0 links to its record, key 2 holds its own list of runes, key 3
 * the amount and key 8 the record's id. Record() appends to the database as it builds, so the
 * order of the calls in a test decides which record a look-up meets first. Some tests write keys
 * directly to put an item into a state that creation would not give it, then run a script and see
 * what it repairs.
 */
#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

class ItemInstanceTest : public ItemsTest {};

// The amount defaults to 1 when scr_item_create gets no second argument. Keys 4 and 5 at -1 mark
// the item as unplaced, and key 8 copies property 1 of the record, here 40.
TEST_F(ItemInstanceTest, CreateSetsTheKeysOfANewUnplacedItem) {
    const Value record = Record({{1, Value(40)}});
    const Value item = Script(scr_item_create, record);
    EXPECT_TRUE(Key(item, 0) == record);
    EXPECT_EQ(Key(item, 3).real(), 1);
    EXPECT_EQ(Key(item, 4).real(), -1);
    EXPECT_EQ(Key(item, 5).real(), -1);
    EXPECT_EQ(Key(item, 8).real(), 40);
    EXPECT_EQ(CallBuiltin("ds_list_size", Key(item, 2)).real(), 0);
    // These keys must be absent from the map, not merely hold undefined. Keys 6 and 7 are the
    // eased position, which the first scr_item_move_to_point writes.
    for (int absent : {1, 6, 7}) {
        EXPECT_FALSE(static_cast<bool>(CallBuiltin("ds_map_exists", item, absent))) << absent;
    }
    EXPECT_EQ(Key(Script(scr_item_create, record, 5), 3).real(), 5);
    EXPECT_EQ(Key(Script(scr_item_create, Record({})), 8).real(), -1) << "a record without id";
}

// Four values go through the same readers: an item whose record has no properties, a destroyed
// item, -1 and undefined.
TEST_F(ItemInstanceTest, AccessorsAnswerTheirDefaultsForAnythingThatIsNoItem) {
    const Value bare = Script(scr_item_create, Record({}));
    // The width of 3 differs from the default of 1, so a read that still reached the record
    // through the dead handle would show.
    const Value gone = Script(scr_item_create, Record({{13, Value(3)}}));
    Script(scr_item_destroy, gone);
    struct Reader {
        ScriptFn script;
        Value fallback;
    };
    const Reader readers[] = {
        {scr_item_get_width, Value(1)},         {scr_item_get_height, Value(1)},
        {scr_item_get_type, Value(1)},          {scr_item_get_icon, Value(spr::spr_default_icon)},
        {scr_item_get_icon_subimage, Value(0)}, {scr_item_get_quse_id, Value(-1)},
        {scr_item_get_name, Value("")},         {scr_item_get_text, Value("")},
        {scr_item_get_runeslots, Value(0)},
    };
    for (const Value& item : {bare, gone, Value(-1), Value()}) {
        for (const Reader& reader : readers) {
            const Value read = Script(reader.script, item);
            // Kind and value are compared apart, so an answer has to match its default in both.
            EXPECT_EQ(read.kind(), reader.fallback.kind());
            EXPECT_TRUE(read == reader.fallback) << item.text() << " read " << read.text();
        }
        EXPECT_TRUE(CallBuiltin("is_undefined", Script(scr_item_get_id, item)).real() != 0);
    }
    // The amount stays out of the table because its answers differ: a bare item still has its own
    // amount of 1, while a destroyed one or -1 gives 0.
    EXPECT_EQ(Script(scr_item_get_amount, gone).real(), 0);
    EXPECT_EQ(Script(scr_item_get_amount, Value(-1)).real(), 0);
}

TEST_F(ItemInstanceTest, AccessorsReadTheRecordNotTheItem) {
    const Value record = Record({{1, Value(7)},
                                 {2, Value("Axe")},
                                 {3, Value("Sharp")},
                                 {10, Value(2)},
                                 {13, Value(2)},
                                 {14, Value(3)},
                                 {15, Value(500)},
                                 {16, Value(4)},
                                 {64, Value(9)}});
    const Value item = Script(scr_item_create, record, 2);
    EXPECT_EQ(Script(scr_item_get_id, item).real(), 7);
    EXPECT_EQ(Script(scr_item_get_name, item).text(), "Axe");
    EXPECT_EQ(Script(scr_item_get_text, item).text(), "Sharp");
    EXPECT_EQ(Script(scr_item_get_type, item).real(), 2);
    EXPECT_EQ(Script(scr_item_get_width, item).real(), 2);
    EXPECT_EQ(Script(scr_item_get_height, item).real(), 3);
    EXPECT_EQ(Script(scr_item_get_icon, item).real(), 500);
    EXPECT_EQ(Script(scr_item_get_icon_subimage, item).real(), 4);
    EXPECT_EQ(Script(scr_item_get_quse_id, item).real(), 9);
    // The amount is the exception among these readers: it is the 2 passed to scr_item_create and
    // lives in the item, not in the record.
    EXPECT_EQ(Script(scr_item_get_amount, item).real(), 2);
    EXPECT_TRUE(Script(scr_item_get_base_item, item) == record);
}

TEST_F(ItemInstanceTest, FindByIdAndNameTakeTheFirstMatchAndUndefinedForNone) {
    const Value first = Record({{1, Value(3)}, {2, Value("Potion")}});
    // This record has the same id and name as the first, so comparing handles shows which of the
    // two was found.
    Record({{1, Value(3.0)}, {2, Value("Potion")}});
    // A record with a name but no id is in the list while 99 is sought; the missing id must not
    // count as a match.
    Record({{2, Value("Nameless id")}});
    EXPECT_TRUE(Script(scr_item_find_id, 3) == first);
    EXPECT_TRUE(Script(scr_item_find_name, "Potion") == first);
    EXPECT_TRUE(CallBuiltin("is_undefined", Script(scr_item_find_id, 99)).real() != 0);
    EXPECT_TRUE(CallBuiltin("is_undefined", Script(scr_item_find_name, "Sword")).real() != 0);
}

// Without a factor each call moves by 0.2 of what remains. From 100 towards 200 that is 100 + 20 =
// 120, then 120 + 16 = 136, then 136 + 12.8 = 148.8; y is at its target already and stays 50.
TEST_F(ItemInstanceTest, MoveToPointEasesAFifthOfTheRemainingDistance) {
    const Value item = Script(scr_item_create, Record({}));
    Script(scr_item_move_to_point, item, 100, 50);
    EXPECT_EQ(Key(item, 6).real(), 100) << "a first move starts at the target";
    EXPECT_EQ(Key(item, 7).real(), 50);
    for (double expected : {120.0, 136.0, 148.8}) {
        Script(scr_item_move_to_point, item, 200, 50);
        EXPECT_NEAR(Key(item, 6).real(), expected, 1e-9);
        EXPECT_EQ(Key(item, 7).real(), 50);
    }
    Script(scr_item_move_to_point, item, 0, 0, 0);
    EXPECT_NEAR(Key(item, 6).real(), 148.8, 1e-9) << "a factor of 0 stays";
    Script(scr_item_move_to_point, item, 10, 20, 1);
    EXPECT_EQ(Key(item, 6).real(), 10) << "a factor of 1 jumps";
    EXPECT_EQ(Key(item, 7).real(), 20);
    // A handle that is no item must be accepted quietly; nothing is left to read, so the call
    // itself is the check.
    Script(scr_item_move_to_point, -1, 10, 20);
}

// Loading looks up the id in key 8 and writes the record it finds to key 0, whatever handle key 0
// held before.
TEST_F(ItemInstanceTest, LoadRelinksByIdAndKeepsKeyZeroWhenTheIdNamesNoRecord) {
    const Value record = Record({{1, Value(12)}});
    const Value item = Script(scr_item_create, record);
    CallBuiltin("ds_map_set", item, 0, 12345);
    Script(scr_item_load_item_id, item);
    EXPECT_TRUE(Key(item, 0) == record);

    CallBuiltin("ds_map_set", item, 0, 777);
    // No record has the id 55, so key 0 must keep its 777 and not become undefined.
    CallBuiltin("ds_map_set", item, 8, 55);
    Script(scr_item_load_item_id, item);
    EXPECT_EQ(Key(item, 0).real(), 777);
    // The text spells the id of a record that exists, so converting it to a number would relink
    // the item and lose the 777.
    CallBuiltin("ds_map_set", item, 8, "12");
    Script(scr_item_load_item_id, item);
    EXPECT_EQ(Key(item, 0).real(), 777) << "an id that is no number is not looked up";
}

TEST_F(ItemInstanceTest, LoadReplacesRunesThatAreNotAListOfNumbersByAnEmptyList) {
    const Value item = Script(scr_item_create, Record({{1, Value(1)}}));
    CallBuiltin("ds_list_add", Key(item, 2), 4);
    Script(scr_item_load_item_id, item);
    EXPECT_EQ(CallBuiltin("ds_list_size", Key(item, 2)).real(), 1) << "ids are kept";

    // The list now holds 4 and a text. One wrong entry empties it whole: the valid 4 goes too.
    CallBuiltin("ds_list_add", Key(item, 2), "fire");
    Script(scr_item_load_item_id, item);
    EXPECT_EQ(CallBuiltin("ds_list_size", Key(item, 2)).real(), 0);
    CallBuiltin("ds_map_delete", item, 2);
    CallBuiltin("ds_map_set", item, 2, "not a list");
    Script(scr_item_load_item_id, item);
    // The second argument of ds_exists is the structure type: 2 asks for a list, 1 for a map. A
    // text in key 2 has to be replaced by a real list, or the rune scripts would have nothing to
    // count.
    EXPECT_EQ(CallBuiltin("ds_exists", Key(item, 2), 2).real(), 1);
    EXPECT_EQ(Script(scr_item_get_used_runeslots, item).real(), 0);
}

TEST_F(ItemInstanceTest, ADestroyedItemsReusedIndexGivesNoValuesOfTheOldItem) {
    const Value item = Script(scr_item_create, Record({{13, Value(4)}}), 6);
    // The handle of the runes list is taken first, since the item's map cannot be read once it is
    // destroyed.
    const Value runes = Key(item, 2);
    Script(scr_item_destroy, item);
    EXPECT_EQ(CallBuiltin("ds_exists", item, 1).real(), 0);
    EXPECT_EQ(CallBuiltin("ds_exists", runes, 2).real(), 0) << "the runes list goes with the item";
    // Destroying an item that is already gone must do no harm. The width of 4 and amount of 6
    // differ from the defaults 1 and 0 checked below, so leftovers of the old item would be
    // noticed.
    Script(scr_item_destroy, item);
    EXPECT_EQ(Script(scr_item_get_width, item).real(), 1);
    EXPECT_EQ(Script(scr_item_get_amount, item).real(), 0);
}

} // namespace
} // namespace vornak::game::testing
