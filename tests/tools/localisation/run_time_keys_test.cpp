/*
 * Builds section and key pairs from prefixes, numbers and level names, then looks each one up in
 * the localisation table the fixture decoded before the first test. Each rule has a function
 * returning a Keys list, and a new rule takes effect only once its function joins the list in the
 * first test. The second test takes its keys from the table itself, counting upwards until a
 * number is missing. Both tests only read the shared table, so their order doesn't matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/localisation/written_file_fixture.h"

namespace vornak::localisation::test {
namespace {

// Keys the game puts together while it runs, each built here by the rule its caller follows.
using Keys = std::vector<std::pair<std::string, std::string>>;

// Each name is a whole key in three sections and either half of a travel identifier, so its
// spelling has to match the file's keys exactly. A thirteenth level would ask for 28 more entries:
// 3 under its own name and 25 warp names, as 13 x 13 is 169 against 144.
const std::vector<std::string> kLevels = {
    "Shore",       "FishingVillage", "LornArena", "DeprivedVillage", "TristanasGarden", "SuicideForest",
    "Reformatory", "Dazaziv",        "Theatre",   "Felfields",       "Necropolis",      "Cathedral"};

// Numbered keys: prefix + n (+ suffix) for each n of [first, last] not in `skipped`.
void AddNumbered(Keys& keys, const std::string& section, const std::string& prefix, int first, int last,
                 std::vector<int> skipped = {}, const std::string& suffix = "") {
    // Both ends are included, and a range whose first is above its last adds nothing. For
    // logbook_line, 1 to 11 without 2, 5, 9 and 10 leaves 1, 3, 4, 6, 7, 8 and 11.
    for (int n = first; n <= last; ++n)
        if (std::find(skipped.begin(), skipped.end(), n) == skipped.end())
            keys.emplace_back(section, prefix + std::to_string(n) + suffix);
}

Keys QuestTitleKeys() {
    Keys keys;
    for (const char* prefix :
         {"meet_thalas_", "rite_of_exaltation_", "rite_of_transcendence_", "rite_of_redemption_",
          "passage_dazaziv_", "passage_felfields_", "passage_necropolis_"})
        for (const char* part : {"title", "flavor"})
            keys.emplace_back("MainQuest_Descriptions", prefix + std::string(part));
    for (const char* prefix :
         {"limb_hoarder_", "the_cult_", "the_mammoth_", "translation_stone_", "mad_oscar_", "catatonic_girl_",
          "old_fish_man_", "axe_in_stone_", "fat_conrad_", "widow_"})
        for (const char* part : {"title", "flavor"})
            keys.emplace_back("SideQuest_Descriptions", prefix + std::string(part));
    return keys;
}

Keys BlessingCardKeys() {
    Keys keys;
    for (const char* card :
         {"healer",   "stoutness", "recovery",   "fitness",    "knight",     "carpenter", "paladin",
          "sentinel", "brawler",   "gunslinger", "armorer",    "resistance", "elements",  "hoarder",
          "shroomer", "learned",   "sane",       "krombi",     "quorath",    "acrobat",   "slasher",
          "sleight",  "assassin",  "shadow",     "specialist", "monk"}) {
        keys.emplace_back("Blessings", "blessing_" + std::string(card));
        keys.emplace_back("Blessings", "blessing_" + std::string(card) + "_flavor");
    }
    return keys;
}

Keys DialogueLineKeys() {
    Keys keys;
    AddNumbered(keys, "Dad'Erer_Villagers", "positive", 1, 8);
    AddNumbered(keys, "Dad'Erer_Villagers", "neutral", 1, 9);
    AddNumbered(keys, "Dad'Erer_Villagers", "negative", 1, 7);
    AddNumbered(keys, "Dad'Erer_Drunks", "drunk", 1, 5);
    AddNumbered(keys, "Dad'Erer_Priests_Dol", "dol_priest", 1, 7);
    AddNumbered(keys, "Dazaziv_Villagers", "positive", 1, 7);
    AddNumbered(keys, "Dazaziv_Villagers", "neutral", 1, 7);
    AddNumbered(keys, "Dazaziv_Villagers", "negative", 1, 6);
    AddNumbered(keys, "Dazaziv_Priests_Gul", "gul_priest", 1, 7);
    // A skipped number is left unchecked, not required to be absent: the test passes whether or
    // not the file holds bal_elder2.
    AddNumbered(keys, "Necropolis_Elders_Bal", "bal_elder", 1, 8, {2});
    AddNumbered(keys, "The_Longing_Widow", "logbook_line", 1, 11, {2, 5, 9, 10});
    AddNumbered(keys, "The_Longing_Widow", "widow_line_done", 2, 8);
    AddNumbered(keys, "Cannibals_of_Yaga_Moer", "rufus_line", 3, 7, {6});
    AddNumbered(keys, "Cannibals_of_Yaga_Moer", "rufus_line", 8, 13, {}, "_done");
    AddNumbered(keys, "Undead_Mammoth_Beast", "old_man_finley_line", 2, 10, {3, 6});
    AddNumbered(keys, "Undead_Mammoth_Beast", "old_man_finley_line", 11, 14, {}, "_done");
    AddNumbered(keys, "Fat_Conrads_Head", "burlows_son_line", 3, 12, {4, 6, 8, 9, 10, 11});
    AddNumbered(keys, "Fat_Conrads_Head", "burlows_son_line", 13, 18, {}, "_done");
    AddNumbered(keys, "The_Translation_Stone", "fish_merchant_line", 3, 8, {7});
    AddNumbered(keys, "Old_Fish_Man", "marlin_line", 2, 9, {3, 6});
    // Neither marlin_line call covers number 10: the plain lines stop at 9 and those ending in
    // _done start at 11.
    AddNumbered(keys, "Old_Fish_Man", "marlin_line", 11, 15, {}, "_done");
    return keys;
}

Keys RuneKeys() {
    Keys keys;
    // Each family gives four keys, such as rune_panic1, rune_panic2, rune_panic3 and
    // rune_panic_flavor.
    for (const char* family :
         {"depression", "solitude", "panic", "rage", "disgust", "anxiety", "grudge", "terror"}) {
        AddNumbered(keys, "Runes", "rune_" + std::string(family), 1, 3);
        keys.emplace_back("Runes", "rune_" + std::string(family) + "_flavor");
    }
    return keys;
}

// The pair loops leave out no combination, so a level paired with itself, as in Shore-Shore, needs
// a warp name too, and the two directions between a pair of levels are separate keys.
Keys LevelKeys() {
    Keys keys;
    for (const std::string& level : kLevels)
        for (const char* section : {"Level_Names", "Level_Themes", "FirstTime_Loading_Flavors"})
            keys.emplace_back(section, level);
    // A travel identifier is the registering level, "-", and the level the warp leads to.
    for (const std::string& from : kLevels)
        for (const std::string& to : kLevels)
            keys.emplace_back("Warp_Names", from + "-" + to);
    return keys;
}

Keys CreditPageKeys() {
    Keys keys;
    for (const char* page :
         {"developed_by",        "game_director",    "art_directors",      "audio_director",
          "lead_programmer",     "programmers",      "gameplay_designers", "composer",
          "sound_designer",      "animator",         "character_designer", "environment_artist",
          "concept_artists",     "level_designers",  "screenwriter",       "lore_designers",
          "additional_graphics", "level_editor",     "game_testers",       "orvenhale_end_credit_song",
          "published_by",        "special_thanks_to"})
        keys.emplace_back("End_Credits", page);
    return keys;
}

TEST_F(WrittenFile, HoldsEveryKeyTheRunTimeRulesBuild) {
    // A decoding failure ends the test here, before it could show up as a long list of missing
    // keys. The loop below uses EXPECT so that one run names every key that is absent.
    ASSERT_EQ(s_error, "");
    for (const Keys& rule : {QuestTitleKeys(), BlessingCardKeys(), DialogueLineKeys(), RuneKeys(),
                             LevelKeys(), CreditPageKeys()})
        for (const auto& [section, key] : rule)
            EXPECT_TRUE(Has(section, key)) << section << " / " << key;
}

// The bestiary and the editor count tutorials by looking up "Tutorial" + 1, + 2, ... until the
// first one missing, and name each by "tutorial" + n.
TEST_F(WrittenFile, TutorialsAreNumberedWithoutGapsAndEachHasAName) {
    ASSERT_EQ(s_error, "");
    int count = 0;
    while (Has("Tutorial_Texts", "Tutorial" + std::to_string(count + 1)))
        ++count;
    EXPECT_GE(count, 22) << "tutorial 1's bestiary page appends tutorial 22";
    // With tutorials 1 to 22 and 24, the count stops at 22 while the section holds 23 entries, so
    // the sizes differ. A key of any other form in this section breaks the equality as well.
    EXPECT_EQ(s_table.at("Tutorial_Texts").size(), static_cast<size_t>(count)) << "a tutorial after a gap";
    for (int n = 1; n <= count; ++n)
        EXPECT_TRUE(Has("BATCH3", "tutorial" + std::to_string(n))) << n;
}

} // namespace
} // namespace vornak::localisation::test
