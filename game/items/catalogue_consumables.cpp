/*
 * Turns a constant table of usable items into catalogue records through the RecordBuilder the
 * caller hands in. Each row gives what differs between items, while the kind and the one-cell size
 * are fixed in the build function. The flavour key is derived from the name key, so a new item
 * needs one row and two texts in the same section.
 */
#include <array>
#include <string>

#include "game/items/item_catalogue.h"
#include "game_content.h"

// The potions, single-use items and mushrooms: one cell each, used through the quick-use
// record their quick-use id names.
namespace vornak::game {
namespace {

// Rows are filled by position, so a new field must go in the same place here and in each row.
struct ConsumableRow {
    int32_t id;
    const char* section;
    const char* key;
    double icon;
    // Picks the picture within the icon sprite. Most rows share one sprite and differ only here;
    // krombis_canister has its own sprite and uses frame 0.
    double frame;
    // A separate numbering from the item id: item 41 names quick-use record 9. No two rows share a
    // value.
    int64_t quickUse;
    double lootScale;
};

constexpr const char* kGeneral = "General_Items";
constexpr const char* kSingleUse = "SingleUse_Items";
constexpr const char* kBuff = "Weapon_Buff_Items";

// In the order of `base_items`.
constexpr std::array<ConsumableRow, 19> kConsumables{{
    {40, kGeneral, "sanity_potion", spr::spr_consumable_icons, 1, 1, 0.5},
    {41, kSingleUse, "disgusting_gruel", spr::spr_consumable_icons, 2, 9, 0.5},
    {42, kSingleUse, "lazarus_flower", spr::spr_consumable_icons, 3, 10, 0.5},
    {43, kSingleUse, "medicine_pellets", spr::spr_consumable_icons, 4, 13, 0.5},
    {62, kSingleUse, "limb", spr::spr_consumable_icons, 20, 12, 0.5},
    {44, kBuff, "fire_shroom", spr::spr_consumable_icons, 15, 2, 0.75},
    {45, kBuff, "poison_shroom", spr::spr_consumable_icons, 14, 4, 0.75},
    {46, kBuff, "lightning_shroom", spr::spr_consumable_icons, 13, 5, 0.75},
    {47, kBuff, "ice_shroom", spr::spr_consumable_icons, 16, 3, 0.75},
    {48, kBuff, "bleeding_shroom", spr::spr_consumable_icons, 17, 6, 0.75},
    {70, kBuff, "loony_shroom", spr::spr_consumable_icons, 18, 18, 0.75},
    {71, kBuff, "heart_shroom", spr::spr_consumable_icons, 19, 19, 0.75},
    {49, kGeneral, "krombis_canister", spr::spr_1675, 0, 7, 0.75},
    {61, kSingleUse, "rusty_oxygen_tank", spr::spr_consumable_icons, 6, 11, 0.75},
    {64, kSingleUse, "beast_sedatives", spr::spr_consumable_icons, 12, 14, 0.75},
    {63, kSingleUse, "rezidezes_steroids", spr::spr_consumable_icons, 7, 15, 0.75},
    {50, kSingleUse, "flesh_plant_petal", spr::spr_consumable_icons, 8, 8, 0.75},
    {65, kSingleUse, "zud", spr::spr_consumable_icons, 5, 16, 0.75},
    {66, kSingleUse, "mysterious_liquid", spr::spr_consumable_icons, 9, 17, 0.75},
}};

void BuildConsumable(RecordBuilder& builder, const ConsumableRow& row) {
    // For "zud" this gives "zud_flavor". The string is a named local because Begin receives a bare
    // pointer into it, which must stay valid during the call.
    const std::string flavour = std::string(row.key) + "_flavor";
    builder.Begin(row.id, {row.section, row.key}, {row.section, flavour.c_str()}, item_kind::kConsumable,
                  kSmallItemCells, kSmallItemCells, row.icon);
    builder.Real(item_property::kIconSubimage, row.frame);
    builder.Integer(item_property::kQuickUseId, row.quickUse);
    builder.Real(item_property::kLootScale, row.lootScale);
    builder.Finish();
}

} // namespace

void Catalogue_BuildConsumables(RecordBuilder& builder) {
    for (const ConsumableRow& row : kConsumables)
        BuildConsumable(builder, row);
}

} // namespace vornak::game
