/*
 * Compares the table built at boot with expected values, so a change to the shipped entries has to
 * be matched here. One test walks all categories by kCounts and checks that the required fields
 * exist, others pin exact values for the first, last and unusual rows through ExpectEntry, and the
 * last searches the texts for placeholders. The tests only read the table and don't depend on each
 * other.
 */
#include <array>
#include <optional>
#include <regex>
#include <string>

#include "tests/game/bestiary/bestiary_test.h"

namespace vornak::game::testing {
namespace {

// Number of entries per category, indexed by category. The table stores the last number instead,
// so category 0 with 7 entries has an amount of 6. The loops and the lookup of each last entry use
// these counts, so an entry added to the table needs its count raised here.
constexpr std::array<int32_t, 17> kCounts{7, 5, 9, 15, 8, 11, 3, 3, 6, 4, 3, 5, 15, 7, 12, 19, 8};

// What one row must hold. An empty frame or scale means that the key must be absent from the
// table, while 0 means that a 0 must be stored.
struct Expected {
    const char* key;
    double icon;
    double animSpeed;
    std::optional<double> frame{};
    std::optional<double> scale{};
};

class BestiaryTablesTest : public BestiaryTest {
  protected:
    // Checks one entry in full, apart from its name and description, and tags each failure with
    // "category|number", as the callers run it in loops.
    static void ExpectEntry(const Value& table, int32_t category, int32_t number, const Expected& expected) {
        const std::string where = std::to_string(category) + "|" + std::to_string(number);
        EXPECT_EQ(Field(table, category, number, "").text(), expected.key) << where;
        EXPECT_EQ(Field(table, category, number, "icon").real(), expected.icon) << where;
        EXPECT_DOUBLE_EQ(Field(table, category, number, "anim_speed").real(), expected.animSpeed) << where;
        const Value frame = Field(table, category, number, "frame");
        const Value scale = Field(table, category, number, "scale");
        // Presence is compared in both directions, so an unexpected frame fails just like a
        // missing one. The values are read only where one is expected.
        EXPECT_EQ(!Undefined(frame), expected.frame.has_value()) << where;
        EXPECT_EQ(!Undefined(scale), expected.scale.has_value()) << where;
        if (expected.frame) {
            EXPECT_EQ(frame.real(), *expected.frame) << where;
        }
        if (expected.scale) {
            EXPECT_EQ(scale.real(), *expected.scale) << where;
        }
    }
};

TEST_F(BestiaryTablesTest, TheSeventeenCategoriesHoldTheirEntriesWithEveryField) {
    const Value table = Table();
    for (int32_t category = 0; category < static_cast<int32_t>(kCounts.size()); ++category) {
        // A wrong amount ends the test here, since the numbers checked after it would be off as
        // well.
        ASSERT_EQ(Amount(table, category).real(), kCounts[category] - 1) << "category " << category;
        for (int32_t number = 0; number < kCounts[category]; ++number) {
            // The empty word reads the entry's own key, stored under "category|number" alone.
            // Frame and scale are left out because entries may lack them.
            for (const char* word : {"", "icon", "name", "description", "anim_speed"})
                EXPECT_FALSE(Undefined(Field(table, category, number, word)))
                    << category << "|" << number << word;
        }
        // The number after the last must be free: category 0 ends at 6, so "0|7" has to be
        // undefined.
        EXPECT_TRUE(Undefined(Field(table, category, kCounts[category], ""))) << category;
    }
    EXPECT_TRUE(Undefined(Amount(table, 17)));
}

TEST_F(BestiaryTablesTest, FirstAndLastEntriesOfEachCategory) {
    // The position of a row is its category, so the order matters. {"StoneOfDibrom", 1677, 0, 0}
    // expects a stored frame of 0, whereas {"ID2", 1773, 0} expects no frame at all.
    const struct {
        Expected first, last;
    } categories[] = {
        {{"obj_boss_lorn", 1535, 0.23}, {"obj_boss_odius", 1608, 0.2}},
        {{"obj_enemy_sharkbeast", 1301, 0.18}, {"obj_enemy_fatconrad", 1487, 0.2}},
        {{"obj_enemy_skullhive_small", 1237, 0.2}, {"obj_enemy_childofgod", 1354, 0.2}},
        {{"obj_enemy_cannibal", 1307, 0.2}, {"obj_enemy_maggotspawner", 1391, 0.2}},
        {{"obj_enemy_greyguard", 1482, 0.2}, {"obj_enemy_tombtender", 1502, 0.2}},
        {{"ID2", 1773, 0}, {"ID3", 1775, 0}},
        {{"ID54", 1791, 0}, {"ID56", 1793, 0}},
        {{"ID4", 1798, 0}, {"ID68", 1802, 0}},
        {{"ID57", 1794, 0}, {"ID5", 1779, 0}},
        {{"ID52", 1806, 0}, {"ID83", 1807, 0}},
        {{"rifles", 1804, 0}, {"crossbows", 1217, 0}},
        {{"obj_quest_borga_book", 1748, 0}, {"obj_quest_conrad_head", 1758, 0}},
        {{"StoneOfDibrom", 1677, 0, 0}, {"ID66", 1677, 0, 9}},
        {{"ID44", 1677, 0, 15}, {"ID71", 1677, 0, 19}},
        {{"obj_quest_thalas", 1749, 0.19}, {"obj_quest_gateslave_arn", 1745, 0.18}},
        {{"Tutorial1", 1120, 0.23}, {"Tutorial24", 1741, 0}},
        {{"World_Blessings", 1891, 0, 1}, {"World_Necropolis", 1902, 0.2, 0, 1}},
    };
    const Value table = Table();
    for (int32_t category = 0; category < static_cast<int32_t>(std::size(categories)); ++category) {
        ExpectEntry(table, category, 0, categories[category].first);
        // The last number comes from kCounts: category 15 has 19 entries, so number 18 must be
        // "Tutorial24".
        ExpectEntry(table, category, kCounts[category] - 1, categories[category].last);
    }
}

TEST_F(BestiaryTablesTest, RowsThatDifferFromTheirNeighbours) {
    const Value table = Table();
    ExpectEntry(table, 5, 2, {"ID0", 1789, 0});
    ExpectEntry(table, 12, 3, {"ID69", 1832, 0});
    ExpectEntry(table, 12, 8, {"ID62", 1677, 0, 20});
    // A scale can only follow a frame, so this row carries a frame of 0 ahead of its scale of 2.
    // The row below has neither, although it is in the same category.
    ExpectEntry(table, 16, 4, {"World_Solya", 1904, 0, 0, 2});
    ExpectEntry(table, 16, 1, {"World_Dibrom", 1899, 0});
    ExpectEntry(table, 3, 9, {"obj_enemy_trguard_spear", 1274, 0.19});
    // Equal descriptions are intended here, so the names are compared too, to show that these are
    // two entries and not one row filed twice.
    EXPECT_EQ(Field(table, 5, 1, "description").text(), Field(table, 5, 0, "description").text())
        << "the great sword shares the sword's text";
    EXPECT_NE(Field(table, 5, 1, "name").text(), Field(table, 5, 0, "name").text());
    EXPECT_EQ(Field(table, 14, 10, "description").text(), Field(table, 14, 9, "description").text())
        << "Fern shares Gorn's line";
    EXPECT_EQ(Field(table, 14, 10, "name").text(), Text("BATCH2", "nametag_fern"));
    // The apostrophe and, in the next line, the capital letter belong to the localisation keys and
    // have to be spelled exactly so.
    EXPECT_EQ(Field(table, 5, 7, "name").text(), Text("Weapons", "sane's_bane"));
    EXPECT_EQ(Field(table, 7, 1, "name").text(), Text("Weapons", "Irean_battle_spear"));
    EXPECT_EQ(Field(table, 16, 2, "description").text(), Text("FirstTime_Loading_Flavors", "Shore"));
}

TEST_F(BestiaryTablesTest, AnItemKeyIsTheSameForAWholeRealAndAWholeInteger) {
    const Value table = Table();
    // Item keys are "ID" joined with the number as text. A whole real must turn into "40" without
    // decimals, or a key built from a real would miss the entry filed under "ID40".
    const std::string fromReal = "ID" + CallBuiltin(builtin::string, 40.0).text();
    const std::string fromInteger = "ID" + CallBuiltin(builtin::string, Value::Int64(40)).text();
    EXPECT_EQ(fromReal, "ID40");
    EXPECT_EQ(fromInteger, "ID40");
    EXPECT_EQ(Field(table, 12, 4, "").text(), fromReal);
    EXPECT_EQ(At(table, fromReal).text(), Text("General_Items", "sanity_potion"));
}

TEST_F(BestiaryTablesTest, NoShippedEntryShowsAMissingTextPlaceholder) {
    // Matches a bracketed section and key with " | " between them, such as "[Meet_Thalas |
    // thalas_line5]". Brackets without the bar, as in "[lore_title]", don't match.
    const std::regex placeholder(R"(\[[^\]|]+ \| [^\]]+\])");
    const Value table = Table();
    for (int32_t category = 0; category < static_cast<int32_t>(kCounts.size()); ++category) {
        for (int32_t number = 0; number < kCounts[category]; ++number) {
            for (const char* word : {"name", "description"}) {
                const std::string text = Field(table, category, number, word).text();
                // Searches within the text instead of matching the whole of it, because a joined
                // description can hold a placeholder between two good lines.
                EXPECT_FALSE(std::regex_search(text, placeholder))
                    << category << "|" << number << word << ": " << text;
            }
        }
    }
}

} // namespace
} // namespace vornak::game::testing
