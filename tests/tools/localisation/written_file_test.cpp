/*
 * Holds the decoded localisation file to what the game and the English source need of it: the set
 * of sections, the shape of each entry, the texts themselves, and the placeholders and markup
 * codes inside them. The tests share the table that the fixture fills once, and only read it. One
 * test ties every English slot to the base slot, which is why the later ones look at the base text
 * alone.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "tests/tools/localisation/written_file_fixture.h"
#include "tools/localisation/english_texts.h"
#include "tools/localisation/localisation_file.h"

namespace vornak::localisation::test {
namespace {

// The sections the game looks its texts up in.
constexpr std::array<const char*, 43> kGameSections = {"BATCH2",
                                                       "BATCH3",
                                                       "Blessings",
                                                       "Bosses",
                                                       "Cannibals_of_Yaga_Moer",
                                                       "Continue_Screens",
                                                       "Dad'Erer_Drunks",
                                                       "Dad'Erer_Priests_Dol",
                                                       "Dad'Erer_Villagers",
                                                       "Dazaziv_Priests_Gul",
                                                       "Dazaziv_Villagers",
                                                       "End_Credits",
                                                       "Enemies",
                                                       "Fat_Conrads_Head",
                                                       "FirstTime_Loading_Flavors",
                                                       "General_Items",
                                                       "Guns",
                                                       "Inventory_Actions",
                                                       "Level_Names",
                                                       "Level_Themes",
                                                       "MainQuest_Descriptions",
                                                       "Meet_Thalas",
                                                       "Necropolis_Elders_Bal",
                                                       "Old_Fish_Man",
                                                       "Passage_to_Dazaziv",
                                                       "Passage_to_Felfields",
                                                       "Passage_to_Necropolis",
                                                       "Pause",
                                                       "Relic_Items_thimbles",
                                                       "Rite_of_Balgahar",
                                                       "Rite_of_Dolgahar",
                                                       "Rite_of_Gulgahar",
                                                       "Runes",
                                                       "Shrine_menu",
                                                       "SideQuest_Descriptions",
                                                       "SingleUse_Items",
                                                       "The_Longing_Widow",
                                                       "The_Translation_Stone",
                                                       "Tutorial_Texts",
                                                       "Undead_Mammoth_Beast",
                                                       "Warp_Names",
                                                       "Weapon_Buff_Items",
                                                       "Weapons"};

// The array's size is written out beside its names, so the 43 has to change with the list: a
// shorter list would leave null pointers at its end.
TEST_F(WrittenFile, HoldsEverySectionOfTheGameAndNoOther) {
    ASSERT_EQ(s_error, "");
    for (const char* section : kGameSections)
        EXPECT_TRUE(s_table.contains(section)) << section;
    // Every listed section was looked for above and the names in the list are distinct, so equal
    // sizes mean that the table has no further section.
    EXPECT_EQ(s_table.size(), kGameSections.size());
}

TEST_F(WrittenFile, EveryEntryIsAListOfTwentyFourTextsWithEnglishInItsFourSlots) {
    ASSERT_EQ(s_error, "");
    // Counted so that an empty table can't pass: with nothing to loop over, none of the checks
    // inside would run.
    size_t entries = 0;
    for (const auto& [section, keys] : s_table)
        for (const auto& [key, entry] : keys) {
            ++entries;
            // This has to stop the test rather than just report, because the loop below indexes
            // the entry up to kLanguageSlots without a bounds check. The check for a value in each
            // slot stops it for the same reason, ahead of the dereference.
            ASSERT_EQ(entry.size(), static_cast<size_t>(kLanguageSlots)) << section << " / " << key;
            for (int slot = 0; slot < kLanguageSlots; ++slot) {
                ASSERT_TRUE(entry[slot].has_value()) << section << " / " << key << " slot " << slot;
                // One comparison covers both cases: an English slot must have text, and any other
                // slot must be present but empty.
                EXPECT_EQ(entry[slot]->empty(), !IsEnglishSlot(slot))
                    << section << " / " << key << " slot " << slot;
                if (IsEnglishSlot(slot)) {
                    EXPECT_EQ(*entry[slot], *entry[kBaseSlot]);
                }
            }
        }
    EXPECT_GT(entries, 0u);
}

// The comparison runs from the source to the file, so an entry found only in the file is not
// reported here. For an absent key Text returns the bracketed section and key, which then shows up
// as a mismatch with the source text.
TEST_F(WrittenFile, CarriesEveryEnglishTextOfTheSource) {
    const EnglishTexts source = ReadEnglishTexts(ReadFile(VORNAK_ENGLISH_TEXTS));
    for (const EnglishSection& section : source)
        for (const EnglishEntry& entry : section.entries)
            EXPECT_EQ(Text(section.name, entry.key), entry.text) << section.name << " / " << entry.key;
}

// Texts that the game fills in or converts before it draws them carry the placeholders and prompt
// tokens it replaces.
TEST_F(WrittenFile, TextsHoldThePlaceholdersTheirScreensReplace) {
    const struct {
        const char* section;
        const char* key;
        // A list, because the number of placeholders varies: the pickup text needs two and the
        // others one each.
        std::vector<const char*> parts;
    } cases[] = {
        {"BATCH2", "pickup", {"[NAME]", "[ICON]"}},
        {"BATCH2", "blessing_discovered", {"[BLESSING NAME]"}},
        {"BATCH2", "quest_received", {"[QUEST NAME]"}},
        {"BATCH2", "quest_progressed_general", {"[QUEST NAME]"}},
        {"BATCH2", "quest_completed", {"[QUEST NAME]"}},
        {"BATCH3", "new_lore_entry", {"[lore_title]"}},
        {"BATCH2", "loading_continue", {"[input_continue]"}},
        {"Continue_Screens", "death_continue", {"[input_rise]"}},
    };
    // An absent entry fails too: Text would give "[BATCH2 | pickup]", which contains neither
    // "[NAME]" nor "[ICON]". The match is case-sensitive and includes the brackets.
    for (const auto& c : cases)
        for (const char* part : c.parts)
            EXPECT_THAT(Text(c.section, c.key), ::testing::HasSubstr(part))
                << c.section << " / " << c.key << ": " << part;
}

// The text drawing reads every "#" as the start of a six-character code, with no escape.
TEST_F(WrittenFile, EveryHashStartsAMarkupCode) {
    ASSERT_EQ(s_error, "");
    // Accepts three forms: the exact word "reset!", "icon" with two digits, and six hexadecimal
    // digits in either case. So "icon07" and "FF00aa" pass, while "icon7" fails on its length.
    const auto isCode = [](std::string_view code) {
        if (code == "reset!") return true;
        // The length is tested first, so positions 4 and 5 are read only when they exist.
        // Returning here loses no colour code, since "i" is not a hexadecimal digit.
        if (code.starts_with("icon"))
            return code.size() == 6 && std::isdigit(code[4]) && std::isdigit(code[5]);
        return code.size() == 6 && code.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
    };
    for (const auto& [section, keys] : s_table)
        for (const auto& [key, entry] : keys) {
            const std::string_view text = *entry.at(kBaseSlot);
            // The search resumes right after the hash, not after the code, so a second hash within
            // the next six characters is examined as well. A hash at the very end gives an empty
            // code, which the length test rejects.
            for (size_t hash = text.find('#'); hash != std::string_view::npos;
                 hash = text.find('#', hash + 1))
                EXPECT_TRUE(isCode(text.substr(hash + 1, 6))) << section << " / " << key << ": " << text;
        }
}

} // namespace
} // namespace vornak::localisation::test
