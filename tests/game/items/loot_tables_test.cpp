/*
 * Checks weighted picks from loot tables, which are arrays of entries holding an item, a weight
 * and a nested table, in that order. The add scripts append entries, and scr_loot_table_get_item
 * rolls against the weights, going on into a nested table when its entry is hit; -1 means nothing
 * was found. Boundary cases replace the random builtin with a fixed roll, while the distribution
 * case keeps the real one under a fixed seed. Two global tables, one nested in the other, are read
 * as the fixture leaves them.
 */
#include <map>

#include "engine/core/builtins/function_table.h"
#include "tests/game/items/item_database_fixture.h"

namespace vornak::game::testing {
namespace {

class LootTablesTest : public ItemDatabaseTest {
  protected:
    static Value NewTable() { return Script(scr_loot_table_create); }
    static Value Pick(const Value& table) { return Script(scr_loot_table_get_item, table); }
};

/// Every random(x) answers the roll the test sets, whatever x is.
class StubbedRollTest : public LootTablesTest {
  protected:
    void SetUp() override {
        LootTablesTest::SetUp();
        // The original function has to be fetched before the replacement, since TearDown needs it
        // to put random back and keep the stub from outlasting the test.
        int32_t id = -1;
        ASSERT_TRUE(Function_Find("random", &id));
        Function_GetByIndex(id, nullptr, &m_random, nullptr);
        // The lambda captures nothing, so the roll can reach it only through the static member.
        Function_Replace("random", [](RValue& result, CInstance*, CInstance*, int32_t, RValue*) {
            result = RValue_MakeReal(s_roll);
        });
    }
    void TearDown() override {
        Function_Replace("random", m_random);
        LootTablesTest::TearDown();
    }
    // Being static, the roll keeps its value from one test to the next, so a test sets it before
    // its first pick.
    static inline double s_roll = 0;
    BuiltinFn m_random = nullptr;
};

TEST_F(LootTablesTest, NoTableOrAnEmptyOneYieldsNothing) {
    EXPECT_EQ(Pick(NewTable()).real(), -1);
    EXPECT_EQ(Pick(-1).real(), -1);
    const Value nested = NewTable();
    // The nested entry holds the whole weight of 5 and is sure to be hit, so the -1 comes from the
    // empty table behind it.
    Script(scr_loot_table_add_loot_table, nested, NewTable(), 5);
    EXPECT_EQ(Pick(nested).real(), -1);
}

TEST_F(LootTablesTest, AllZeroWeightsAlwaysYieldTheFirstEntry) {
    const Value items = NewTable();
    Script(scr_loot_table_add_item, items, Find(40), 0);
    Script(scr_loot_table_add_item, items, Find(41), 0);
    const Value empty = NewTable();
    Script(scr_loot_table_add_empty, empty, 0);
    Script(scr_loot_table_add_item, empty, Find(41), 0);
    const Value nested = NewTable();
    Script(scr_loot_table_add_loot_table, nested, items, 0);
    Script(scr_loot_table_add_item, nested, Find(42), 0);
    // With a total weight of 0 the roll can only be 0, which already lies within the first entry's
    // share. Repeating the pick shows that chance plays no part, also when the first entry is an
    // empty share or a nested table.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Pick(items), Find(40));
        EXPECT_EQ(Pick(empty).real(), -1);
        EXPECT_EQ(Pick(nested), Find(40));
    }
}

TEST_F(StubbedRollTest, ARollWithinTheToleranceAboveABoundaryGoesToTheEarlierEntry) {
    const Value table = NewTable();
    Script(scr_loot_table_add_item, table, Find(40), 1);
    Script(scr_loot_table_add_item, table, Find(41), 1);
    // The shares meet at 1. A roll of 1.000009 is 0.000009 above that and still counts as the
    // first entry, while 1.00002 is beyond the tolerance and goes to the second.
    const std::map<double, int32_t> expected{{0, 40},       {1, 40},   {1.000009, 40},
                                             {1.00002, 41}, {1.5, 41}, {1.99999, 41}};
    for (const auto& [roll, id] : expected) {
        s_roll = roll;
        EXPECT_EQ(Property(Pick(table), 1).real(), id) << roll;
    }
}

TEST_F(StubbedRollTest, AnEmptyShareYieldsNothing) {
    const Value table = NewTable();
    Script(scr_loot_table_add_empty, table, 3);
    Script(scr_loot_table_add_item, table, Find(40), 1);
    // The empty share covers 0 to 3 and the item 3 to 4, so 2.9 finds nothing and 3.5 finds the
    // item.
    s_roll = 2.9;
    EXPECT_EQ(Pick(table).real(), -1);
    s_roll = 3.5;
    EXPECT_EQ(Pick(table), Find(40));
}

TEST_F(LootTablesTest, TheRuneTableHoldsItsEntriesAndTheGenericTableNestsIt) {
    const Value runes = GetGlobal(var::loot_table_all_runes);
    // The count is asserted because the loop and the reads below index up to entry 34.
    ASSERT_EQ(Length(runes), 35);
    double total = 0;
    for (int32_t i = 0; i < 35; ++i) {
        total += runes.at(i).at(1).real();
        EXPECT_EQ(runes.at(i).at(2).real(), -1) << i;
    }
    // RollsFollowTheWeights divides by this same total, so a changed weight has to be carried over
    // there too.
    EXPECT_EQ(total, 1490);
    EXPECT_EQ(Property(runes.at(0).at(0), 1).real(), 19);
    EXPECT_EQ(Property(runes.at(34).at(0), 1).real(), 39);
    const Value generic = GetGlobal(var::loot_table_generic_test);
    ASSERT_EQ(Length(generic), 1);
    // The single entry has no item of its own, only a weight and the nested table.
    EXPECT_EQ(generic.at(0).at(0).real(), -1);
    EXPECT_EQ(generic.at(0).at(1).real(), 100);
    EXPECT_EQ(Length(generic.at(0).at(2)), 35) << "the entries added after the nesting are seen through it";
}

TEST_F(LootTablesTest, RollsFollowTheWeights) {
    const Value runes = GetGlobal(var::loot_table_all_runes);
    std::map<int32_t, double> weights;
    // The map is keyed by item id, so the 35 entries need distinct ids; a repeated one would
    // overwrite the earlier weight.
    for (int32_t i = 0; i < 35; ++i)
        weights[Property(runes.at(i).at(0), 1).int32()] = runes.at(i).at(1).real();
    // A fixed seed makes the rolls the same on each run, so the statistical check cannot fail by
    // chance on some runs only.
    CallBuiltin("random_set_seed", 20261218);
    constexpr int kRolls = 100000;
    std::map<int32_t, int> counts;
    for (int i = 0; i < kRolls; ++i)
        ++counts[Property(Pick(GetGlobal(var::loot_table_generic_test)), 1).int32()];
    double chiSquare = 0;
    for (const auto& [id, weight] : weights) {
        // A weight of 149, a tenth of the total, would be expected 10000 times in the 100000
        // rolls.
        const double expected = kRolls * weight / 1490;
        // Indexing counts adds a zero for an id that was never rolled, and such an id then
        // contributes its full expected count to the sum.
        const double difference = counts[id] - expected;
        chiSquare += difference * difference / expected;
    }
    // After the loop counts holds every id of the table, so a larger size means that a roll gave
    // an item from outside it.
    EXPECT_EQ(counts.size(), weights.size());
    // 34 degrees of freedom: the 0.1 % critical value.
    EXPECT_LT(chiSquare, 65.25);
}

TEST_F(LootTablesTest, ATableThatContainsItselfYieldsNothing) {
    const Value table = NewTable();
    Script(scr_loot_table_add_loot_table, table, table, 1);
    // The pick has to come to an end and answer -1 instead of following the nesting for ever.
    EXPECT_EQ(Pick(table).real(), -1);
    const Value outer = NewTable();
    const Value inner = NewTable();
    Script(scr_loot_table_add_loot_table, outer, inner, 1);
    Script(scr_loot_table_add_loot_table, inner, outer, 1);
    // The same holds when the cycle runs through a second table.
    EXPECT_EQ(Pick(outer).real(), -1);
}

} // namespace
} // namespace vornak::game::testing
