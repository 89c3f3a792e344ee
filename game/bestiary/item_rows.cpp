/*
 * Hands 22 constant rows to the bestiary, 15 in category 12 and 7 in category 13. StoneOfDibrom
 * and Runes have plain words as keys and the other rows are keyed by item id; either way
 * scr_bestiary_unlock needs the same key to find the name. Nineteen rows share the sprite
 * spr_consumable_icons and are told apart by their frame, while the other three have sprites of
 * their own. The animation speed is 0 throughout.
 */
#include <array>

#include "game/bestiary/bestiary_rows.h"
#include "game_content.h"

// The general items and the weapon-buff items: the stone of Dibrom, one page for all runes, and
// the consumables keyed "ID" + the item id, each showing its image of the item icons.
namespace vornak::game {
namespace {

// key, category, icon, name, description, anim_speed, frame; the number within the category
// after it. The rune remover shows image 0 without a frame of its own.
// clang-format off
constexpr std::array<BestiaryRow, 22> kItemRows{{
    {"StoneOfDibrom", 12, spr::spr_consumable_icons, {"General_Items", "stone_of_dibrom"}, {"General_Items", "stone_of_dibrom_flavor"}, 0, 0}, // 0
    {"Runes", 12, spr::spr_1896, {"BATCH3", "runes_title"}, {"BATCH3", "runes_flavor"}, 0, 0}, // 1
    {Item(49), 12, spr::spr_1675, {"General_Items", "krombis_canister"}, {"General_Items", "krombis_canister_flavor"}, 0, 0}, // 2
    {Item(69), 12, spr::spr_1832, {"BATCH2", "runeremover_name"}, {"BATCH2", "runeremover_flavor"}, 0}, // 3
    {Item(40), 12, spr::spr_consumable_icons, {"General_Items", "sanity_potion"}, {"General_Items", "sanity_potion_flavor"}, 0, 1}, // 4
    {Item(41), 12, spr::spr_consumable_icons, {"SingleUse_Items", "disgusting_gruel"}, {"SingleUse_Items", "disgusting_gruel_flavor"}, 0, 2}, // 5
    {Item(42), 12, spr::spr_consumable_icons, {"SingleUse_Items", "lazarus_flower"}, {"SingleUse_Items", "lazarus_flower_flavor"}, 0, 3}, // 6
    {Item(43), 12, spr::spr_consumable_icons, {"SingleUse_Items", "medicine_pellets"}, {"SingleUse_Items", "medicine_pellets_flavor"}, 0, 4}, // 7
    {Item(62), 12, spr::spr_consumable_icons, {"SingleUse_Items", "limb"}, {"SingleUse_Items", "limb_flavor"}, 0, 20}, // 8
    {Item(61), 12, spr::spr_consumable_icons, {"SingleUse_Items", "rusty_oxygen_tank"}, {"SingleUse_Items", "rusty_oxygen_tank_flavor"}, 0, 6}, // 9
    {Item(64), 12, spr::spr_consumable_icons, {"SingleUse_Items", "beast_sedatives"}, {"SingleUse_Items", "beast_sedatives_flavor"}, 0, 12}, // 10
    {Item(63), 12, spr::spr_consumable_icons, {"SingleUse_Items", "rezidezes_steroids"}, {"SingleUse_Items", "rezidezes_steroids_flavor"}, 0, 7}, // 11
    {Item(50), 12, spr::spr_consumable_icons, {"SingleUse_Items", "flesh_plant_petal"}, {"SingleUse_Items", "flesh_plant_petal_flavor"}, 0, 8}, // 12
    {Item(65), 12, spr::spr_consumable_icons, {"SingleUse_Items", "zud"}, {"SingleUse_Items", "zud_flavor"}, 0, 5}, // 13
    {Item(66), 12, spr::spr_consumable_icons, {"SingleUse_Items", "mysterious_liquid"}, {"SingleUse_Items", "mysterious_liquid_flavor"}, 0, 9}, // 14
    {Item(44), 13, spr::spr_consumable_icons, {"Weapon_Buff_Items", "fire_shroom"}, {"Weapon_Buff_Items", "fire_shroom_flavor"}, 0, 15}, // 0
    {Item(45), 13, spr::spr_consumable_icons, {"Weapon_Buff_Items", "poison_shroom"}, {"Weapon_Buff_Items", "poison_shroom_flavor"}, 0, 14}, // 1
    {Item(46), 13, spr::spr_consumable_icons, {"Weapon_Buff_Items", "lightning_shroom"}, {"Weapon_Buff_Items", "lightning_shroom_flavor"}, 0, 13}, // 2
    {Item(47), 13, spr::spr_consumable_icons, {"Weapon_Buff_Items", "ice_shroom"}, {"Weapon_Buff_Items", "ice_shroom_flavor"}, 0, 16}, // 3
    {Item(48), 13, spr::spr_consumable_icons, {"Weapon_Buff_Items", "bleeding_shroom"}, {"Weapon_Buff_Items", "bleeding_shroom_flavor"}, 0, 17}, // 4
    {Item(70), 13, spr::spr_consumable_icons, {"Weapon_Buff_Items", "loony_shroom"}, {"Weapon_Buff_Items", "loony_shroom_flavor"}, 0, 18}, // 5
    {Item(71), 13, spr::spr_consumable_icons, {"Weapon_Buff_Items", "heart_shroom"}, {"Weapon_Buff_Items", "heart_shroom_flavor"}, 0, 19}, // 6
}};
// clang-format on

} // namespace

// Frames cannot be worked out from item ids. Items 40 to 43 use frames 1 to 4, which looks like
// the id minus 39, but item 50 uses frame 8, item 62 uses frame 20, and items 44, 45 and 46 count
// down through 15, 14 and 13. The 19 rows on the shared sprite all have different frames, 0 to 9
// and 12 to 20, so a new consumable needs its frame written out.
void Bestiary_AddItems(const GameCode& code) {
    // The ids are already text keys at this point: Item(49) stands for "ID49", so an unlock with
    // the bare number 49 would look under a different key and find no name from this table.
    Bestiary_AddRows(code, kItemRows);
}

} // namespace vornak::game
