#include "engine/net/platform/os_constants.h"

#include <gtest/gtest.h>

#include "engine/data/constant_table.h"

namespace vornak {
namespace {

double ValueOf(const ConstantTable& table, const char* name) {
    const double* value = table.Lookup(name);
    return value != nullptr ? *value : -999;
}

TEST(OsConstants, GroupsCountUpAndNamesAlreadyThereKeepTheirValues) {
    ConstantTable table;
    table.Add("os_linux", 42);
    Os_RegisterConstants(table, true);
    EXPECT_EQ(ValueOf(table, "os_linux"), 42);
    EXPECT_EQ(ValueOf(table, "os_amazon"), 19);
    EXPECT_EQ(ValueOf(table, "os_llvm_winphone"), 65543);
    EXPECT_EQ(ValueOf(table, "browser_ie_mobile"), 10);
    EXPECT_EQ(ValueOf(table, "achievement_challenge_launched"), 1011);
    EXPECT_EQ(ValueOf(table, "asset_timeline"), 8);
    EXPECT_EQ(ValueOf(table, "ds_type_priority"), 6);
    EXPECT_EQ(ValueOf(table, "kbv_returnkey_emergency"), 11);
    EXPECT_EQ(table.Lookup("os_psp"), nullptr);
}

TEST(OsConstants, FormatVersionOneHasThePspAndNoKeyboardOptions) {
    ConstantTable table;
    Os_RegisterConstants(table, false);
    EXPECT_EQ(ValueOf(table, "os_psp"), 2);
    EXPECT_EQ(table.Lookup("kbv_type_default"), nullptr);
    EXPECT_EQ(ValueOf(table, "device_ios_iphone5"), 4);
}

} // namespace
} // namespace vornak
