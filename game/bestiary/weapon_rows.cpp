/*
 * Hands 30 constant rows to the bestiary: 27 melee weapons keyed by item id and 3 firearm families
 * keyed by a plain word. Each row names its texts by section and key, so the wording stays in the
 * localisation. The same row key must reach scr_bestiary_unlock for a discovery to be announced by
 * name. The icons do not animate, as the speed is 0 in every row.
 */
#include <array>

#include "game/bestiary/bestiary_rows.h"
#include "game_content.h"

// The melee weapons, keyed "ID" + the item id and filed by type (fists, swords, axes, maces,
// spears), then the three firearm families, keyed by the family word the level loot unlocks.
namespace vornak::game {
namespace {

// key, category, icon, name, description, anim_speed; the number within the category after it
// clang-format off
constexpr std::array<BestiaryRow, 30> kWeaponAndFirearmRows{{
    {Item(52), 9, spr::spr_1806, {"Weapons", "face_breakers"}, {"Weapons", "face_breakers_flavor"}, 0}, // 0
    {Item(81), 9, spr::spr_1808, {"Weapons", "acid_syringers"}, {"Weapons", "acid_syringers_flavor"}, 0}, // 1
    {Item(82), 9, spr::spr_1809, {"Weapons", "beast_claws"}, {"Weapons", "beast_claws_flavor"}, 0}, // 2
    {Item(83), 9, spr::spr_1807, {"Weapons", "mecha_gloves"}, {"Weapons", "mecha_gloves_flavor"}, 0}, // 3
    {Item(2), 5, spr::spr_1773, {"Weapons", "sword_of_dibrom"}, {"Weapons", "sword_of_dibrom_flavor"}, 0}, // 0
    {Item(53), 5, spr::spr_1790, {"BATCH2", "great_sword_of_dibrom"}, {"Weapons", "sword_of_dibrom_flavor"}, 0}, // 1
    {Item(0), 5, spr::spr_1789, {"Weapons", "grim_reaver"}, {"Weapons", "grim_reaver_flavor"}, 0}, // 2
    {Item(8), 5, spr::spr_1781, {"Weapons", "the_butchers_grib"}, {"Weapons", "the_butchers_grib_flavor"}, 0}, // 3
    {Item(9), 5, spr::spr_1774, {"Weapons", "fortuna"}, {"Weapons", "fortuna_flavor"}, 0}, // 4
    {Item(10), 5, spr::spr_1782, {"Weapons", "frothing_blades"}, {"Weapons", "frothing_blades_flavor"}, 0}, // 5
    {Item(11), 5, spr::spr_1783, {"Weapons", "lorns_shamshir"}, {"Weapons", "lorns_shamshir_flavor"}, 0}, // 6
    {Item(12), 5, spr::spr_1784, {"Weapons", "sane's_bane"}, {"Weapons", "sane's_bane_flavor"}, 0}, // 7
    {Item(13), 5, spr::spr_1785, {"Weapons", "skull_splitter"}, {"Weapons", "skull_splitter_flavor"}, 0}, // 8
    {Item(14), 5, spr::spr_1786, {"Weapons", "snake_fang"}, {"Weapons", "snake_fang_flavor"}, 0}, // 9
    {Item(3), 5, spr::spr_1775, {"Weapons", "sword_of_eura"}, {"Weapons", "sword_of_eura_flavor"}, 0}, // 10
    {Item(54), 6, spr::spr_1791, {"Weapons", "the_axx"}, {"Weapons", "the_axx_flavor"}, 0}, // 0
    {Item(59), 6, spr::spr_1796, {"Weapons", "storm_cleaver"}, {"Weapons", "storm_cleaver_flavor"}, 0}, // 1
    {Item(56), 6, spr::spr_1793, {"Weapons", "the_holy_dichotomer"}, {"Weapons", "the_holy_dichotomer_flavor"}, 0}, // 2
    {Item(57), 8, spr::spr_1794, {"Weapons", "the_organ"}, {"Weapons", "the_organ_flavor"}, 0}, // 0
    {Item(58), 8, spr::spr_1795, {"Weapons", "the_petrifier"}, {"Weapons", "the_petrifier_flavor"}, 0}, // 1
    {Item(15), 8, spr::spr_1787, {"Weapons", "sun_of_solya"}, {"Weapons", "sun_of_solya_flavor"}, 0}, // 2
    {Item(55), 8, spr::spr_1792, {"Weapons", "bone_breaker"}, {"Weapons", "bone_breaker_flavor"}, 0}, // 3
    {Item(16), 8, spr::spr_1788, {"Weapons", "vicars_virge"}, {"Weapons", "vicars_virge_flavor"}, 0}, // 4
    {Item(5), 8, spr::spr_1779, {"Weapons", "the_blader"}, {"Weapons", "the_blader_flavor"}, 0}, // 5
    {Item(4), 7, spr::spr_1798, {"Weapons", "solyan_trident"}, {"Weapons", "solyan_trident_flavor"}, 0}, // 0
    {Item(67), 7, spr::spr_1801, {"Weapons", "Irean_battle_spear"}, {"Weapons", "Irean_battle_spear_flavor"}, 0}, // 1
    {Item(68), 7, spr::spr_1802, {"Weapons", "halberd_of_mornia"}, {"Weapons", "halberd_of_mornia_flavor"}, 0}, // 2
    {"rifles", 10, spr::spr_1804, {"BATCH3", "firearms_rifles"}, {"Guns", "rifles_flavor"}, 0}, // 0
    {"shotguns", 10, spr::spr_1183, {"BATCH3", "firearms_shotguns"}, {"Guns", "shotguns_flavor"}, 0}, // 1
    {"crossbows", 10, spr::spr_1217, {"BATCH3", "firearms_crossbows"}, {"Guns", "crossbows_flavor"}, 0}, // 2
}};
// clang-format on

} // namespace

// Passes the rows in table order, which does not follow the category numbers: 4 rows of category 9
// come first, then 11 of category 5, 3 of category 6, 6 of category 8, 3 of category 7 and 3 of
// category 10. Item ids are not sorted within a category either; category 5 begins with items 2,
// 53 and 0. The category must therefore be read from the row, not from its place or its id.
void Bestiary_AddWeaponsAndFirearms(const GameCode& code) {
    // Items 2 and 53 share the description sword_of_dibrom_flavor, so a change to that text shows
    // on both pages, while their keys "ID2" and "ID53" are unlocked separately. A firearm unlock
    // covers a whole family: the key "rifles" is recorded once, and later calls with it announce
    // nothing, whichever rifle was found.
    Bestiary_AddRows(code, kWeaponAndFirearmRows);
}

} // namespace vornak::game
