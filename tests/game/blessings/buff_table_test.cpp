/*
 * Checks the buff definitions as the property getter reads them: which ids exist, a sample of
 * stored values, the fallback for absent codes and ids, and the release of the old table on a
 * rebuild. The fallbacks are mostly values no definition holds, such as -7, so a default cannot
 * pass for a stored value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/blessings/blessings_test.h"

namespace vornak::game::testing {
namespace {

// The ids have gaps: 5 and 38 have no definition, which the tests of unknown buffs rely on.
const std::vector<double> kBuffIds{0,  1,  2,  3,  4,  6,  7,  27, 28, 29, 34, 30, 31,
                                   32, 35, 36, 33, 37, 39, 40, 41, 42, 43, 45, 46, 44};

class BuffTableTest : public BlessingsTest {
  protected:
    // The getter takes a running buff's array, whose entry 0 is the id, so a one-entry array
    // stands for a buff without a timer.
    static Value Property(const Value& id, double code, const Value& fallback) {
        return Script(scr_buff_get_property, CallBuiltin("array_create", 1, id), Value::Int64(int64_t(code)),
                      fallback);
    }
    static Value Definition(double id) { return CallBuiltin("ds_map_find_value", GetGlobal(var::buffs), id); }
};

TEST_F(BuffTableTest, TheTableHoldsTheTwentySixDefinitionsWithTheirIcon) {
    EXPECT_EQ(CallBuiltin("ds_map_size", GetGlobal(var::buffs)).real(), 26);
    for (const double id : kBuffIds) {
        EXPECT_EQ(Property(id, 2, -5).real(), 1683) << id;
        EXPECT_EQ(Property(id, 1, 0).real(), id <= 7 ? 1 : 0) << id;
    }
}

TEST_F(BuffTableTest, DurationsAndIconFramesAreTheStoredOnes) {
    EXPECT_EQ(Property(4, 5, -1).real(), 45);
    EXPECT_EQ(Property(33, 5, -1).real(), 5);
    EXPECT_EQ(Property(33, 3, -1).real(), 13);
    EXPECT_EQ(Property(0, 3, -7).real(), 0);
    // A real 0 and a missing entry can look alike, so the key itself is looked up.
    EXPECT_TRUE(CallBuiltin("ds_map_exists", Definition(0), Value::Int64(3)).real())
        << "stored, not the default";
    EXPECT_DOUBLE_EQ(Property(35, 21, 0).real(), 40);
    EXPECT_DOUBLE_EQ(Property(44, 11, 0).real(), -0.8);
}

TEST_F(BuffTableTest, CodesNoDefinitionHoldsReadAsTheCallersDefault) {
    for (const double id : kBuffIds) {
        for (const double code : {0, 4, 7, 23, 36})
            EXPECT_EQ(Property(id, code, -7).real(), -7) << id << " " << code;
    }
}

TEST_F(BuffTableTest, AnIdWithoutADefinitionReadsTheDefaultForEveryCode) {
    for (int code = 0; code <= 36; ++code)
        EXPECT_EQ(Property(5, code, -7).real(), -7) << code;
}

TEST_F(BuffTableTest, ARealAndA64BitIdReadTheSameDefinition) {
    EXPECT_EQ(Property(28.0, 5, -1).real(), 30);
    EXPECT_EQ(Property(Value::Int64(28), 5, -1).real(), 30);
    EXPECT_DOUBLE_EQ(Property(Value::Int64(28), 8, 0).real(), 0.2);
}

TEST_F(BuffTableTest, ASecondBuildFreesTheFirstTable) {
    const int32_t before = ExistingMaps();
    Script(scr_buffs_create);
    // The rebuild makes a new outer map and new definitions; the count stays equal only if as many
    // old maps were destroyed.
    EXPECT_EQ(ExistingMaps(), before);
    EXPECT_EQ(CallBuiltin("ds_map_size", GetGlobal(var::buffs)).real(), 26);
}

} // namespace
} // namespace vornak::game::testing
