/*
 * Hands 17 constant rows to the bestiary: 5 quest items in category 11 and 12 friends in category
 * 14. A description is either a single text key or the result of Joined, which takes a section and
 * an array of line keys. The arrays hold keys, not wording, and list the lines in the order they
 * are to be read. They stand before the table because its constant initialiser names them.
 */
#include <array>

#include "game/bestiary/bestiary_rows.h"
#include "game_content.h"

// The quest items and the friends, keyed by their object names. Most friends, and the widow's
// logbook, are described by what they say in their quest: chosen lines of their dialogue
// joined by empty lines.
namespace vornak::game {
namespace {

// The dialogue lines of the joined descriptions, each in its row's section; the numbering has
// gaps where a line is left out.
constexpr std::array<const char*, 7> kLogbookLines{"logbook_line1", "logbook_line3", "logbook_line4",
                                                   "logbook_line6", "logbook_line7", "logbook_line8",
                                                   "logbook_line11"};
constexpr std::array<const char*, 7> kThalasLines{"thalas_line1", "thalas_line3", "thalas_line4",
                                                  "thalas_line5", "thalas_line6", "thalas_line7",
                                                  "thalas_line14"};
// The section The_Longing_Widow also holds the logbook's lines; only the key prefix keeps the two
// sets apart.
constexpr std::array<const char*, 6> kWidowLines{"widow_line_done4", "widow_line_done5", "widow_line_done6",
                                                 "widow_line_done7", "widow_line_done8", "widow_line_done9"};
constexpr std::array<const char*, 10> kMarlinLines{
    "marlin_line1", "marlin_line2", "marlin_line4",       "marlin_line5",       "marlin_line7",
    "marlin_line8", "marlin_line9", "marlin_line12_done", "marlin_line13_done", "marlin_line14_done"};
constexpr std::array<const char*, 5> kFishMerchantLines{"fish_merchant_line2", "fish_merchant_line3",
                                                        "fish_merchant_line4", "fish_merchant_line5",
                                                        "fish_merchant_line6"};
// Used by the row keyed obj_quest_burlow, which looks these lines up in Fat_Conrads_Head.
constexpr std::array<const char*, 4> kBurlowsSonLines{"burlows_son_line14_done", "burlows_son_line15_done",
                                                      "burlows_son_line16_done", "burlows_son_line17_done"};
constexpr std::array<const char*, 5> kRufusLines{"rufus_line1", "rufus_line3", "rufus_line4", "rufus_line5",
                                                 "rufus_line7"};
constexpr std::array<const char*, 8> kFinleyLines{
    "old_man_finley_line1", "old_man_finley_line2", "old_man_finley_line4", "old_man_finley_line5",
    "old_man_finley_line7", "old_man_finley_line8", "old_man_finley_line9", "old_man_finley_line10"};
// These lines are in BATCH2 although the name in the same row is in BATCH3, so Joined must be
// given the section of the lines, not that of the name.
constexpr std::array<const char*, 2> kDrunkardLines{"grove_drunkard_line1", "grove_drunkard_line2"};
/// Marlin's text ends with one more empty line after his last.
constexpr bool kEndsWithEmptyLine = true;

// key, category, icon, name, description, anim_speed; the number within the category after it.
// Gorn and Fern share Gorn's line.
// clang-format off
constexpr std::array<BestiaryRow, 17> kQuestItemAndFriendRows{{
    {"obj_quest_borga_book", 11, spr::spr_1748, {"The_Longing_Widow", "logbook_nametag"}, Joined("The_Longing_Widow", kLogbookLines), 0}, // 0
    {"obj_quest_old_fishman_jar", 11, spr::spr_1753, {"BATCH2", "jar_of_worms"}, {"BATCH2", "jar_of_worms_flavor"}, 0}, // 1
    {"obj_quest_translation_stone", 11, spr::spr_1755, {"The_Translation_Stone", "the_translation_stone_item"}, {"The_Translation_Stone", "the_translation_stone_flavor"}, 0}, // 2
    {"obj_quest_finley_bottle", 11, spr::spr_1751, {"Undead_Mammoth_Beast", "finleys_bottle"}, {"Undead_Mammoth_Beast", "finleys_bottle_flavor"}, 0}, // 3
    {"obj_quest_conrad_head", 11, spr::spr_1758, {"Fat_Conrads_Head", "fat_conrads_head"}, {"Fat_Conrads_Head", "fat_conrads_head_flavor"}, 0}, // 4
    {"obj_quest_thalas", 14, spr::spr_1749, {"Meet_Thalas", "nametag_thalas"}, Joined("Meet_Thalas", kThalasLines), 0.19}, // 0
    {"obj_quest_longing_widow", 14, spr::spr_1747, {"The_Longing_Widow", "widow_nametag"}, Joined("The_Longing_Widow", kWidowLines), 0.18}, // 1
    {"obj_quest_old_fishman", 14, spr::spr_1752, {"Old_Fish_Man", "nametag_marlin"}, Joined("Old_Fish_Man", kMarlinLines, kEndsWithEmptyLine), 0.18}, // 2
    {"obj_quest_translation_stone_fish", 14, spr::spr_1754, {"The_Translation_Stone", "nametag_fish_merchant"}, Joined("The_Translation_Stone", kFishMerchantLines), 0.19}, // 3
    {"obj_quest_burlow", 14, spr::spr_1760, {"Fat_Conrads_Head", "nametag_burlows_son"}, Joined("Fat_Conrads_Head", kBurlowsSonLines), 0.18}, // 4
    {"obj_quest_yagamoer_rufus", 14, spr::spr_1756, {"Cannibals_of_Yaga_Moer", "nametag_rufus"}, Joined("Cannibals_of_Yaga_Moer", kRufusLines), 0.18}, // 5
    {"obj_quest_oldman_finley", 14, spr::spr_1750, {"Undead_Mammoth_Beast", "nametag_finley"}, Joined("Undead_Mammoth_Beast", kFinleyLines), 0.18}, // 6
    {"obj_grove_drunkard", 14, spr::spr_1884, {"BATCH3", "fearless_vagabond"}, Joined("BATCH2", kDrunkardLines), 0.19}, // 7
    {"obj_quest_gateslave_kern", 14, spr::spr_1743, {"Passage_to_Dazaziv", "nametag_dazaziv_kern"}, {"Passage_to_Dazaziv", "kern_line2_yes"}, 0.18}, // 8
    {"obj_quest_gateslave_gorn", 14, spr::spr_1744, {"Passage_to_Felfields", "nametag_gorn"}, {"Passage_to_Felfields", "gorn_line2_yes"}, 0.18}, // 9
    {"obj_quest_gateslave_fern", 14, spr::spr_1746, {"BATCH2", "nametag_fern"}, {"Passage_to_Felfields", "gorn_line2_yes"}, 0.18}, // 10
    {"obj_quest_gateslave_arn", 14, spr::spr_1745, {"Passage_to_Necropolis", "nametag_necropolis_arn"}, {"Passage_to_Necropolis", "arn_line2_yes"}, 0.18}, // 11
}};
// clang-format on

} // namespace

// Passes category 11 before category 14. Gorn and Fern have keys of their own, so each is unlocked
// separately although both show the same description.
void Bestiary_AddQuestItemsAndFriends(const GameCode& code) {
    // Quest items have an animation speed of 0, friends 0.18 or 0.19. The keys
    // obj_quest_translation_stone and obj_quest_translation_stone_fish differ only in their
    // ending: the first unlocks the stone, the second the fish merchant.
    Bestiary_AddRows(code, kQuestItemAndFriendRows);
}

} // namespace vornak::game
