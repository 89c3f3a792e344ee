/*
 * Gives weapons runes by id and checks how the stat scripts combine the two. A plain stat is the
 * weapon's value times one plus the sum of the rune multipliers, plus the sum of the rune bonuses.
 * In damage mode the multipliers take their share of the weapon's whole base damage instead of the
 * one damage type. The rune records must be in the database before a stat is read, since a weapon
 * keeps just their ids.
 */
#include "tests/game/items/items_test.h"

namespace vornak::game::testing {
namespace {

class ItemStatsTest : public ItemsTest {
  protected:
    // The ids go straight into the runes list, past scr_item_add_rune, so neither the weapon's
    // slots nor the type of the rune record matters here.
    static Value Weapon(std::initializer_list<std::pair<int, Value>> properties,
                        std::initializer_list<Value> runeIds = {}) {
        const Value item = Script(scr_item_create, Record(properties));
        for (const Value& id : runeIds) {
            CallBuiltin("ds_list_add", Key(item, 2), id);
        }
        return item;
    }
};

// The base damage is 20 + 25 + 25 = 70. The rune's 0.1 in property 35 adds 7 to the 25 of property
// 29, which makes 32; a tenth of that type alone would give 27.5. The other two types keep 20 and
// 25, so the total is 20 + 32 + 25 = 77.
TEST_F(ItemStatsTest, AFireRuneAddsATenthOfTheWholeBaseDamageAsFire) {
    Record({{1, Value(900)}, {10, Value(7)}, {35, Value(0.1)}});
    const Value weapon =
        Weapon({{1, Value(1)}, {28, Value(20)}, {29, Value(25)}, {32, Value(25)}}, {Value(900)});
    EXPECT_EQ(Script(scr_item_get_base_damage, weapon).real(), 70);
    EXPECT_NEAR(Script(scr_item_get_stat, weapon, 29, 29, 35, 0, true).real(), 32, 1e-9);
    EXPECT_NEAR(Script(scr_item_get_stat_damage, weapon, 29, 29, 35, 0).real(), 32, 1e-9);
    EXPECT_EQ(Script(scr_item_get_stat, weapon, 28, 28, 34, 0, true).real(), 20);
    EXPECT_EQ(Script(scr_item_get_stat, weapon, 32, 32, 38, 0, true).real(), 25);
    EXPECT_NEAR(Script(scr_item_get_total_damage, weapon).real(), 77, 1e-9);
}

TEST_F(ItemStatsTest, RuneMultipliersAddUpAndBonusesComeAfterTheMultiplication) {
    Record({{1, Value(901)}, {18, Value(10)}, {19, Value(0.1)}});
    Record({{1, Value(902)}, {19, Value(0.05)}});
    Record({{1, Value(903)}, {19, Value(0.08)}});
    Record({{1, Value(904)}, {20, Value(0.5)}});
    // The numbers base, bonus and multiplier are property keys, the first read from the item's
    // record and the other two from its runes. The fallback is the answer when there is no base
    // value.
    struct Case {
        Value item;
        double base, bonus, multiplier, fallback, expected;
    };
    // The first case is 80 * 1.1 + 10 = 98. Two runes add their multipliers, 80 * (1 + 0.05 +
    // 0.08) = 90.4, where compounding would give 90.72. In the third, one property serves as both
    // bonus and multiplier: 1.2 * 1.5 + 0.5 = 2.3. The id 555 names no record and changes nothing.
    const Case cases[] = {
        {Weapon({{18, Value(80)}}, {Value(901)}), 18, 18, 19, 100, 98},
        {Weapon({{18, Value(80)}}, {Value(902), Value(903)}), 18, 18, 19, 100, 90.4},
        {Weapon({{20, Value(1.2)}}, {Value(904)}), 20, 20, 20, 1, 2.3},
        {Weapon({{18, Value(80)}}, {Value(901), Value(901)}), 18, 18, 19, 100, 80 * 1.2 + 20},
        {Weapon({{18, Value(80)}}, {Value(555)}), 18, 18, 19, 100, 80},
        {Weapon({}), 18, 18, 19, 100, 100},
        {Value(-1), 18, 18, 19, 100, 100},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Script(scr_item_get_stat, c.item, c.base, c.bonus, c.multiplier, c.fallback).real(),
                    c.expected, 1e-9)
            << c.expected;
    }
}

// The weapon has no property 30, so its own part is 0: 0 + 0.25 * 40 + 3 = 13. The total adds this
// to the 40 of property 28, which gives 53.
TEST_F(ItemStatsTest, DamageModeOnATypeTheWeaponDoesNotDealIsTheShareOfItsBaseDamage) {
    Record({{1, Value(905)}, {36, Value(0.25)}, {30, Value(3)}});
    const Value weapon = Weapon({{28, Value(40)}}, {Value(905)});
    EXPECT_NEAR(Script(scr_item_get_stat, weapon, 30, 30, 36, 0, true).real(), 13, 1e-9);
    EXPECT_NEAR(Script(scr_item_get_total_damage, weapon).real(), 40 * 1.25 + 3, 1e-9);
}

TEST_F(ItemStatsTest, WithoutARecordTheScriptsAnswerTheirDefaults) {
    // The scripts that take a fallback hand it back, here 7 and 4; the two damage sums have none
    // and answer 0.
    EXPECT_EQ(Script(scr_item_get_stat_damage, -1, 28, 28, 34, 7).real(), 7);
    EXPECT_EQ(Script(scr_item_get_total_damage, -1).real(), 0);
    EXPECT_EQ(Script(scr_item_get_base_damage, -1).real(), 0);
    EXPECT_EQ(Script(scr_item_get_stat_no_multiplier, -1, 67, 67, 4).real(), 4);
    EXPECT_FALSE(static_cast<bool>(Script(scr_item_stat_exists, -1, 67, 67)));
}

TEST_F(ItemStatsTest, NoMultiplierAddsOnlyBonusesAndExistsSeesRecordsAndNonZeroRunes) {
    Record({{1, Value(906)}, {67, Value(2)}, {19, Value(0.5)}});
    Record({{1, Value(907)}, {67, Value(0)}});
    const Value drain = Weapon({{67, Value(5)}}, {Value(906)});
    // The weapon's 5 and the rune's bonus of 2 make 7.
    EXPECT_EQ(Script(scr_item_get_stat_no_multiplier, drain, 67, 67, 0).real(), 7);
    // A stat in the weapon's own record exists even when its value is 0, while one that comes from
    // a rune has to be other than 0: record 906 with 2 counts, record 907 with 0 does not.
    EXPECT_TRUE(static_cast<bool>(Script(scr_item_stat_exists, Weapon({{68, Value(0)}}), 68, 68)));
    EXPECT_TRUE(static_cast<bool>(Script(scr_item_stat_exists, Weapon({}, {Value(906)}), 67, 67)));
    EXPECT_FALSE(static_cast<bool>(Script(scr_item_stat_exists, Weapon({}, {Value(907)}), 67, 67)));
}

} // namespace
} // namespace vornak::game::testing
