#include "engine/net/platform/language_table.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

TEST(LanguageTable, TheFirstLanguageIsCurrentOnlyWithKeys) {
    LanguageTable table;
    table.languages = {{"English", "GB", {}}, {"Dansk", "DK", {}}};
    Language_LoadAll(table);
    EXPECT_EQ(Language_Current(), 0) << "two languages read with keys";
    LanguageTable none;
    Language_LoadAll(none);
    EXPECT_EQ(Language_Current(), -1);
    Language_Free();
    EXPECT_EQ(Language_Current(), -1);
    EXPECT_TRUE(Language_Table().languages.empty());
}

} // namespace
} // namespace vornak
