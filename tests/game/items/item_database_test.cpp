/*
 * Checks the item records that a booted game builds, and the items, runes and globals that rest on
 * them. Records are reached in two ways that must not be mixed up: by position in the list, which
 * follows catalogue order, and by id through the find script. Owned items are separate maps that
 * refer to a record and carry their own list of rune ids, and the stat scripts combine the two.
 * Property codes are used as raw numbers, and an absent code reads as undefined.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game/items/item_database_fixture.h"

namespace vornak::game::testing {
namespace {

// Tells an absent entry from a stored 0, -1 or empty text, which a comparison of values could
// blur.
bool IsUndefined(const Value& value) {
    return value.kind() == KIND_UNDEFINED;
}

TEST_F(ItemDatabaseTest, BuildsEveryIdOnceInCatalogueOrder) {
    // Order matters beyond this test, since other tests here address records by position: position
    // 0 is id 51, and the last 19 positions start at id 40.
    const std::vector<int32_t> order{51, 52, 81, 82, 83, 0,  54, 56, 57, 58, 59, 55, 53, 60, 1,  37, 2,  8,
                                     9,  10, 11, 12, 13, 14, 15, 16, 3,  4,  67, 68, 6,  5,  7,  38, 39, 78,
                                     79, 80, 84, 85, 86, 87, 18, 17, 19, 20, 21, 22, 23, 24, 28, 29, 30, 34,
                                     35, 36, 31, 32, 33, 25, 26, 27, 72, 73, 74, 75, 76, 77, 69, 40, 41, 42,
                                     43, 62, 44, 45, 46, 47, 48, 70, 71, 49, 61, 64, 63, 50, 65, 66};
    ASSERT_EQ(RecordCount(), 88);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < RecordCount(); ++i) {
        const Value id = Property(RecordAt(i), 1);
        EXPECT_EQ(id.kind(), static_cast<uint32_t>(KIND_INT64)) << "position " << i;
        ids.push_back(id.int32());
    }
    EXPECT_EQ(ids, order);
    // 88 distinct ids with a maximum of 87 leave no gap from 0 to 87, which makes 88 the first id
    // that must not be found.
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), 88u);
    EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 87);
    EXPECT_TRUE(IsUndefined(Find(88)));
    EXPECT_EQ(Find(0), RecordAt(5));
}

TEST_F(ItemDatabaseTest, CountsEachKind) {
    std::map<int32_t, int> kinds;
    for (int32_t i = 0; i < RecordCount(); ++i)
        ++kinds[Property(RecordAt(i), 10).int32()];
    // The counts add up to the 88 records, so a record of an unexpected kind or a missing one
    // shows up here.
    EXPECT_EQ(kinds, (std::map<int32_t, int>{{2, 31}, {3, 11}, {5, 2}, {6, 19}, {7, 24}, {8, 1}}));
}

TEST_F(ItemDatabaseTest, SetsTheInventoryGlobalsAndTheEmptyEquipment) {
    EXPECT_EQ(GetGlobal(var::inventory_cell_size).real(), 24);
    EXPECT_EQ(GetGlobal(var::color_hex_good).text(), "#44DD59");
    EXPECT_EQ(GetGlobal(var::color_hex_bad).text(), "#FF8888");
    EXPECT_EQ(GetGlobal(var::color_hex_neutral).text(), "#ffffff");
    EXPECT_EQ(GetGlobal(var::color_hex_invalid).text(), "#AAAAAA");
    EXPECT_EQ(GetGlobal(var::inventory_consumable_stack_limit).real(), 10);
    EXPECT_EQ(GetGlobal(var::player_equipment_set).real(), 1);
    const Value equipment = GetGlobal(var::player_equipment);
    ASSERT_EQ(CallBuiltin("ds_list_size", equipment).real(), 12);
    // -1 marks an empty equipment slot; all 12 exist from the start.
    for (int32_t slot = 0; slot < 12; ++slot)
        EXPECT_EQ(CallBuiltin("ds_list_find_value", equipment, slot).real(), -1) << slot;
    const Value inventory = GetGlobal(var::player_inventory);
    EXPECT_EQ(Script(scr_inventory_get_width, inventory).real(), 11);
    EXPECT_EQ(Script(scr_inventory_get_height, inventory).real(), 4);
    EXPECT_EQ(Script(scr_inventory_item_count, inventory).real(), 0);
}

TEST_F(ItemDatabaseTest, TheFistsAreAnOwnedItemOfRecord51) {
    const Value fists = GetGlobal(var::player_fists);
    // Entry 0 of an owned item is the record itself, while entry 8 repeats its id.
    EXPECT_EQ(Property(fists, 0), Find(51));
    EXPECT_EQ(Property(fists, 3).real(), 1);
    EXPECT_EQ(CallBuiltin("ds_list_size", Property(fists, 2)).real(), 0);
    EXPECT_EQ(Property(fists, 4).real(), -1);
    EXPECT_EQ(Property(fists, 5).real(), -1);
    EXPECT_EQ(Property(fists, 8).real(), 51);

    const Value record = Find(51);
    EXPECT_EQ(Property(record, 2).text(), "");
    EXPECT_EQ(Property(record, 3).text(), "");
    EXPECT_EQ(Property(record, 4).real(), 0);
    EXPECT_EQ(Length(Property(record, 5)), 0);
    EXPECT_EQ(Property(record, 15).real(), 1763);
    EXPECT_EQ(Property(record, 17).real(), 1763);
    EXPECT_EQ(Script(scr_item_get_base_damage, fists).real(), 4);
    // The last argument is the value returned when the record has no such entry. Reach shows this:
    // entry 20 is undefined, so the 1 passed in comes back.
    EXPECT_EQ(Script(scr_item_get_stat, fists, 18, 18, 19, 100).real(), 100);
    EXPECT_EQ(Script(scr_item_get_stat, fists, 20, 20, 20, 1).real(), 1) << "no reach entry";
    EXPECT_TRUE(IsUndefined(Property(record, 20)));
    EXPECT_EQ(Property(record, 25).real(), 8);
    EXPECT_EQ(Property(record, 26).real(), 15);
    const Value light = Property(record, 21);
    // Stops here on a wrong length, because the loop reads three elements that must match
    // animations 14 to 16 in order.
    ASSERT_EQ(Length(light), 3);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(light.at(i), Animation(14 + i)) << i;
    EXPECT_EQ(Property(record, 22).at(0), Animation(17));
    EXPECT_EQ(Property(record, 65), Animation(18));
    EXPECT_EQ(Property(record, 66), Animation(19));
}

TEST_F(ItemDatabaseTest, RunesAddToTheWeaponTheyAreAttachedTo) {
    struct Case {
        const char* what;
        int32_t weapon;
        std::vector<int32_t> runes;
        int32_t type; ///< a damage type 0 to 5, or -1 for the attack speed
        double expected;
    };
    // Rage grants fire damage in proportion to the physical damage: on 50, grade 3 gives 10 and
    // grade 1 gives 5, so both together give 15 while the 50 itself stays. Solitude 2 lifts 35
    // cold by 10.5. Attaching the same rune twice counts twice, taking speed 100 to 120.
    const Case cases[] = {
        {"anxiety 1 speeds up face breakers", 52, {25}, -1, 147},
        {"rage 1 adds fire to face breakers", 52, {34}, 1, 2.5},
        {"rage 3 on 50 physical", 58, {36}, 1, 10},
        {"rage 3 leaves the physical damage", 58, {36}, 0, 50},
        {"rage 3 and rage 1", 58, {36, 34}, 1, 15},
        {"solitude 2 on 35 physical and 35 cold", 55, {23}, 4, 45.5},
        {"two anxiety 3 on speed 100", 83, {27, 27}, -1, 120},
    };
    for (const Case& c : cases) {
        const Value item = Item(c.weapon, c.runes);
        // Damage type t uses codes 28 + t and 34 + t, so fire (1) reads 29 and 35, and cold (4)
        // reads 32 and 38. Damage falls back to 0, but speed to 100.
        const double value =
            c.type < 0
                ? Script(scr_item_get_stat, item, 18, 18, 19, 100).real()
                : Script(scr_item_get_stat_damage, item, 28 + c.type, 28 + c.type, 34 + c.type, 0).real();
        EXPECT_NEAR(value, c.expected, 1e-9) << c.what;
    }
    // Weapon 52 contributes 25 and the rune 2.5 in fire, so the total includes damage that the
    // rune adds in another type.
    EXPECT_NEAR(Script(scr_item_get_total_damage, Item(52, {34})).real(), 27.5, 1e-9);
}

TEST_F(ItemDatabaseTest, RuneFramesFollowTheFamilyAndGrade) {
    struct Case {
        int32_t id;
        int64_t socketFrame;
        double iconFrame;
        double icon;
    };
    // Socket frames advance by three for each icon frame: id 19 has frame 1 at icon frame 0, and
    // id 21 of the same family has 1 + 3 x 2 = 7 at icon frame 2.
    for (const Case& c : {Case{19, 1, 0, 1823}, Case{21, 7, 2, 1823}, Case{29, 5, 1, 1827},
                          Case{36, 9, 2, 1825}, Case{74, 9, 2, 1826}, Case{75, 2, 0, 1830}}) {
        const Value record = Find(c.id);
        EXPECT_EQ(Property(record, 6).kind(), static_cast<uint32_t>(KIND_INT64)) << c.id;
        EXPECT_EQ(Property(record, 6).real(), static_cast<double>(c.socketFrame)) << c.id;
        EXPECT_EQ(Property(record, 16).real(), c.iconFrame) << c.id;
        EXPECT_EQ(Property(record, 15).real(), c.icon) << c.id;
        EXPECT_EQ(Property(record, 63).real(), 0.5) << c.id;
        // An exact entry count catches a stray property as well as a forgotten one.
        EXPECT_EQ(CallBuiltin("ds_map_size", record).real(), 11) << c.id;
    }
}

TEST_F(ItemDatabaseTest, ConsumablesNameTheirQuickUseRecord) {
    EXPECT_EQ(Script(scr_item_get_quse_id, Item(44)).real(), 2);
    EXPECT_EQ(Script(scr_item_get_quse_id, Item(52)).real(), -1);
    EXPECT_EQ(Script(scr_item_get_icon, Item(49)).real(), 1675);
    EXPECT_EQ(Script(scr_item_get_icon_subimage, Item(49)).real(), 0);
    EXPECT_EQ(Script(scr_item_get_icon, Item(62)).real(), 1677);
    EXPECT_EQ(Script(scr_item_get_icon_subimage, Item(62)).real(), 20);
    std::set<int32_t> quickUse;
    // These are list positions, not ids; the range covers the 19 consumables at the end of the
    // catalogue.
    for (int32_t i = 69; i < 88; ++i) {
        const Value record = RecordAt(i);
        // Width times height is 1, so each consumable takes a single cell.
        EXPECT_EQ(Property(record, 13).real() * Property(record, 14).real(), 1) << i;
        quickUse.insert(Property(record, 64).int32());
    }
    // 19 distinct whole numbers from 1 to 19 mean that each quick-use record is named exactly
    // once.
    EXPECT_EQ(quickUse.size(), 19u);
    EXPECT_EQ(*quickUse.begin(), 1);
    EXPECT_EQ(*quickUse.rbegin(), 19);
}

TEST_F(ItemDatabaseTest, ShotgunsFanTheirBulletsAndTheTablesSetTheRateOfFire) {
    const Value shotgun = Find(80);
    const double bullets = Property(shotgun, 54).real();
    // With 6 bullets 27 apart, the half fan is 27 x 6 x 0.5 = 81.
    const double spread = Property(shotgun, 59).real() * bullets * 0.5;
    std::vector<double> turns;
    for (int i = 1; i <= static_cast<int>(bullets); ++i) {
        // Odd bullets turn to the negative side and even ones to the positive, moving outward in
        // pairs: bullet 1 gives -81 x 2 / 6 = -27 and bullet 2 gives 81 x 2 / 6 = 27. No bullet
        // flies straight ahead.
        turns.push_back(i % 2 == 1 ? -spread * (i + 1) / bullets : spread * i / bullets);
    }
    EXPECT_EQ(turns, (std::vector<double>{-27, 27, -54, 54, -81, 81}));
    // At delta 1 a shot comes every 4 × (rows − 1) + 2 steps.
    for (const auto& [id, steps] : std::map<int32_t, int>{{37, 10}, {1, 22}, {87, 34}}) {
        // 3, 6 and 9 rows give the expected 10, 22 and 34 steps.
        const int rows = CallBuiltin("array_height_2d", Property(Find(id), 53)).int32();
        EXPECT_EQ(4 * (rows - 1) + 2, steps) << id;
    }
    const Value blaster = Property(Find(1), 53);
    EXPECT_EQ(blaster.at(ElementIndex(1, 0)).real(), -85);
    EXPECT_EQ(blaster.at(ElementIndex(1, 4)).real(), 1);
    EXPECT_EQ(Property(Find(1), 52).at(2).real(), 0.75);
    EXPECT_TRUE(IsUndefined(Property(Find(1), 62)));
}

TEST_F(ItemDatabaseTest, NamesAreLookedUpOnceExceptTheLiteralOnes) {
    const std::map<int32_t, std::string> literal{{60, "._."}, {6, "Gateway Sword??"}, {7, "Small sword?"}};
    for (const auto& [id, name] : literal)
        EXPECT_EQ(Property(Find(id), 2).text(), name);
    EXPECT_EQ(Property(Find(6), 3).text(), "Flavour text missing Gateway sword");
    EXPECT_EQ(Property(Find(53), 2).text(),
              Script(scr_localization_get_text, "BATCH2", "great_sword_of_dibrom").text());
    // Some texts are shared between records: 53 has the flavour text of 2, and 1 has the name of
    // 80.
    EXPECT_EQ(Property(Find(53), 3), Property(Find(2), 3));
    EXPECT_EQ(Property(Find(1), 2), Property(Find(80), 2));
    // Starts at 1 because position 0 is the fists, whose name and flavour text are empty on
    // purpose.
    for (int32_t i = 1; i < RecordCount(); ++i) {
        for (int32_t code : {2, 3}) {
            const std::string text = Property(RecordAt(i), code).text();
            // empty() has to come first, as front() on an empty string is undefined behaviour.
            EXPECT_FALSE(text.empty() || text.front() == '[') << "position " << i << ": " << text;
        }
    }
}

TEST_F(ItemDatabaseTest, AnInventoryItemStartsInNoInventory) {
    const int32_t item = Create(obj::obj_inventory_item, 0, 0);
    EXPECT_EQ(GetVariable(item, var::inventory).real(), -1);
    EXPECT_EQ(GetVariable(item, var::item_index).real(), -1);
}

} // namespace
} // namespace vornak::game::testing
