/*
 * Supplies 44 fixed bestiary rows in five categories, 0 to 4, and hands them over in one call. The
 * table is a compile-time constant in an unnamed namespace, so other code reaches it through the
 * function at the end and nothing changes it at run time. Rows carry a section and a text key
 * instead of finished wording, which stays in the localisation. The key ties a row to
 * scr_bestiary_unlock, which records a discovery under that key and announces the name filed
 * there. The announcement finds a name only if the rows were filed before the unlock.
 */
#include <array>

#include "game/bestiary/bestiary_rows.h"
#include "game_content.h"

// The bosses, the minibosses and the enemies of Solya, the Grove and the Gardens, each keyed by
// its object name: the name that the shared death handling unlocks.
namespace vornak::game {
namespace {

// key, category, icon, name, description, anim_speed; the number within the category after it
// clang-format off
constexpr std::array<BestiaryRow, 44> kBossAndEnemyRows{{
    {"obj_boss_lorn", 0, spr::spr_1535, {"Bosses", "lorn_name"}, {"FirstTime_Loading_Flavors", "LornArena"}, 0.23}, // 0
    {"obj_boss_tristana", 0, spr::spr_1528, {"Bosses", "tristana_name"}, {"FirstTime_Loading_Flavors", "TristanasGarden"}, 0.2}, // 1
    {"obj_boss_cornelius", 0, spr::spr_1546, {"Bosses", "cornelius_name"}, {"FirstTime_Loading_Flavors", "Reformatory"}, 0.2}, // 2
    {"obj_boss_vulgus_calia", 0, spr::spr_1588, {"Bosses", "calia_name"}, {"FirstTime_Loading_Flavors", "Dazaziv"}, 0.17}, // 3
    {"obj_boss_bibe", 0, spr::spr_1600, {"Bosses", "bibe_name"}, {"FirstTime_Loading_Flavors", "Theatre"}, 0.18}, // 4
    {"obj_boss_putrus", 0, spr::spr_1564, {"Bosses", "putrus_name"}, {"FirstTime_Loading_Flavors", "Felfields"}, 0.2}, // 5
    {"obj_boss_odius", 0, spr::spr_1608, {"Bosses", "odius_name"}, {"FirstTime_Loading_Flavors", "Cathedral"}, 0.2}, // 6
    {"obj_enemy_sharkbeast", 1, spr::spr_1301, {"Enemies", "boatswain_borga"}, {"Enemies", "boatswain_borga_flavor"}, 0.18}, // 0
    {"obj_enemy_yagamoer", 1, spr::spr_1453, {"Enemies", "yaga_moer"}, {"Enemies", "yaga_moer_flavor"}, 0.18}, // 1
    {"obj_enemy_mammothbeast", 1, spr::spr_1364, {"Enemies", "undead_mammoth_beast"}, {"Enemies", "undead_mammoth_beast_flavor"}, 0.2}, // 2
    {"obj_boss_bibe", 1, spr::spr_1890, {"Enemies", "bibes_accompanist"}, {"Enemies", "bibes_accompanist_flavor"}, 0.2}, // 3
    {"obj_enemy_fatconrad", 1, spr::spr_1487, {"BATCH2", "fatconrad_boss_name"}, {"BATCH3", "fat_conrad_flavor"}, 0.2}, // 4
    {"obj_enemy_skullhive_small", 2, spr::spr_1237, {"Enemies", "ground_spore"}, {"Enemies", "ground_spore_flavor"}, 0.2}, // 0
    {"obj_enemy_skullhive_melee", 2, spr::spr_1235, {"Enemies", "whip_hive"}, {"Enemies", "whip_hive_flavor"}, 0.2}, // 1
    {"obj_enemy_skullhive", 2, spr::spr_1225, {"Enemies", "skull_hive"}, {"Enemies", "skull_hive_flavor"}, 0.2}, // 2
    {"obj_enemy_leech", 2, spr::spr_1338, {"Enemies", "giant_leech"}, {"Enemies", "giant_leech_flavor"}, 0.2}, // 3
    {"obj_enemy_fishbeast", 2, spr::spr_1331, {"Enemies", "undead_fish_beast"}, {"Enemies", "undead_fish_beast_flavor"}, 0.2}, // 4
    {"obj_enemy_fishpeople", 2, spr::spr_1296, {"Enemies", "accursed_sailor"}, {"Enemies", "accursed_sailor_flavor"}, 0.2}, // 5
    {"obj_enemy_squidguard", 2, spr::spr_1325, {"Enemies", "coleoid_sentinel"}, {"Enemies", "coleoid_sentinel_flavor"}, 0.2}, // 6
    {"obj_enemy_fishshaman", 2, spr::spr_1358, {"Enemies", "fish_shaman"}, {"Enemies", "fish_shaman_flavor"}, 0.2}, // 7
    {"obj_enemy_childofgod", 2, spr::spr_1354, {"Enemies", "child_of_gahar"}, {"Enemies", "child_of_gahar_flavor"}, 0.2}, // 8
    {"obj_enemy_cannibal", 3, spr::spr_1307, {"Enemies", "servant_of_moer"}, {"Enemies", "servant_of_moer_flavor"}, 0.2}, // 0
    {"obj_enemy_hogbeast", 3, spr::spr_1314, {"Enemies", "undead_hog_beast"}, {"Enemies", "undead_hog_beast_flavor"}, 0.2}, // 1
    {"obj_enemy_maskedbeast", 3, spr::spr_1343, {"Enemies", "grove_gazer"}, {"Enemies", "grove_gazer_flavor"}, 0.2}, // 2
    {"obj_enemy_undead_madmen", 3, spr::spr_1350, {"Enemies", "sinner_of_calia"}, {"Enemies", "sinner_of_calia_flavor"}, 0.2}, // 3
    {"obj_enemy_broccoli", 3, spr::spr_1382, {"Enemies", "brochollow"}, {"Enemies", "brochollow_flavor"}, 0.2}, // 4
    {"obj_enemy_gardener", 3, spr::spr_1267, {"Enemies", "tristanas_drudge"}, {"Enemies", "tristanas_drudge_flavor"}, 0.2}, // 5
    {"obj_enemy_crow", 3, spr::spr_1281, {"Enemies", "ravenous_crow"}, {"Enemies", "ravenous_crow_flavor"}, 0.2}, // 6
    {"obj_enemy_florasoul", 3, spr::spr_1259, {"Enemies", "flora_soul"}, {"Enemies", "flora_soul_flavor"}, 0.2}, // 7
    {"obj_enemy_wanderinghollow", 3, spr::spr_1248, {"Enemies", "wandering_hollow"}, {"Enemies", "wandering_hollow_flavor"}, 0.2}, // 8
    {"obj_enemy_trguard_spear", 3, spr::spr_1274, {"Enemies", "guard_of_mornia"}, {"Enemies", "guard_of_mornia_flavor"}, 0.19}, // 9
    {"obj_enemy_coleoptera_morphosis", 3, spr::spr_1386, {"Enemies", "coleoptera"}, {"Enemies", "coleoptera_flavor"}, 0.2}, // 10
    {"obj_enemy_rezidezesmonster", 3, spr::spr_1464, {"Enemies", "rezidezes_monster"}, {"Enemies", "rezidezes_monster_flavor"}, 0.2}, // 11
    {"obj_enemy_thorn_toad", 3, spr::spr_1421, {"Enemies", "thorn_toad"}, {"Enemies", "thorn_toad_flavor"}, 0.2}, // 12
    {"obj_enemy_musca_morphosis", 3, spr::spr_1431, {"Enemies", "musca_morphosis"}, {"Enemies", "musca_morphosis_flavor"}, 0.19}, // 13
    {"obj_enemy_maggotspawner", 3, spr::spr_1391, {"Enemies", "maggot_mother"}, {"Enemies", "maggot_mother_flavor"}, 0.2}, // 14
    {"obj_enemy_greyguard", 4, spr::spr_1482, {"Enemies", "grey_guard"}, {"Enemies", "grey_guard_flavor"}, 0.2}, // 0
    {"obj_enemy_ironclawoperator", 4, spr::spr_1470, {"Enemies", "iron_claw"}, {"Enemies", "iron_claw_flavor"}, 0.2}, // 1
    {"obj_enemy_puppet", 4, spr::spr_1401, {"Enemies", "puppet_of_gahar"}, {"Enemies", "puppet_of_gahar_flavor"}, 0.2}, // 2
    {"obj_enemy_ghost_of_terror", 4, spr::spr_1393, {"Enemies", "ghost_of_terror"}, {"Enemies", "ghost_of_terror_flavor"}, 0.23}, // 3
    {"obj_enemy_demon", 4, spr::spr_1242, {"Enemies", "skull_demon"}, {"Enemies", "skull_demon_flavor"}, 0.2}, // 4
    {"obj_enemy_graveslave", 4, spr::spr_1500, {"Enemies", "grave_slave"}, {"Enemies", "grave_slave_flavor"}, 0.19}, // 5
    {"obj_enemy_carcassking", 4, spr::spr_1379, {"Enemies", "carcass_king"}, {"Enemies", "carcass_king_flavor"}, 0.2}, // 6
    {"obj_enemy_tombtender", 4, spr::spr_1502, {"Enemies", "tombtender"}, {"Enemies", "tombtender_flavor"}, 0.2}, // 7
}};
// clang-format on

} // namespace

// Passes the rows in table order: 7 in category 0, 5 in category 1, 9 in category 2, 15 in
// category 3 and 8 in category 4, which makes the 44 of the array's type. The number comments
// restart at 0 with each category, so an inserted row shifts only those after it in its own
// category. The array size must grow with the table, as one row too many does not compile. The key
// obj_boss_bibe stands twice, in categories 0 and 1; unlock records are kept by key alone, so one
// unlock covers both rows.
void Bestiary_AddBossesAndEnemies(const GameCode& code) {
    // Name and description each bring their own section, so one row may draw on two:
    // obj_enemy_fatconrad takes its name from BATCH2 and its description from BATCH3, and the
    // bosses use Bosses and FirstTime_Loading_Flavors. A key without a filed name still gets its
    // discovery recorded, because scr_bestiary_unlock writes the record before it looks for the
    // title. It then logs a debug message in place of the notice, and later calls for that key
    // return early. An object that is renamed therefore needs its key in the table changed with
    // it.
    Bestiary_AddRows(code, kBossAndEnemyRows);
}

} // namespace vornak::game
