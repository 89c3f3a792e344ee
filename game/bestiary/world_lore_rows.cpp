#include <array>

#include "game/bestiary/bestiary_rows.h"
#include "game_content.h"

// The pages on the world itself, keyed "World_" + a topic: five share their texts with the
// loading flavour of a level, three are drawn at a scale of their own.
namespace vornak::game {
namespace {

// key, category, icon, name, description, anim_speed, frame, scale; the number within the
// category after it
// clang-format off
constexpr std::array<BestiaryRow, 8> kWorldLoreRows{{
    {"World_Blessings", 16, spr::spr_1891, {"BATCH3", "blessings_title"}, {"BATCH3", "blessings_flavor"}, 0, 1}, // 0
    {"World_Dibrom", 16, spr::spr_1899, {"BATCH3", "order_of_dibrom_title"}, {"BATCH3", "order_of_dibrom_flavor"}, 0}, // 1
    {"World_Quoraths", 16, spr::spr_1908, {"FirstTime_Loading_Flavors", "Shore_title"}, {"FirstTime_Loading_Flavors", "Shore"}, 0.25}, // 2
    {"World_Feelergate", 16, spr::spr_1737, {"BATCH3", "feeler_gates"}, {"BATCH3", "feeler_gates_flavor"}, 0.2}, // 3
    {"World_Solya", 16, spr::spr_1904, {"FirstTime_Loading_Flavors", "FishingVillage_title"}, {"FirstTime_Loading_Flavors", "FishingVillage"}, 0, 0, 2}, // 4
    {"World_MorniaPeople", 16, spr::spr_1900, {"FirstTime_Loading_Flavors", "DeprivedVillage_title"}, {"FirstTime_Loading_Flavors", "DeprivedVillage"}, 0.2}, // 5
    {"World_Forest", 16, spr::spr_1898, {"FirstTime_Loading_Flavors", "SuicideForest_title"}, {"FirstTime_Loading_Flavors", "SuicideForest"}, 0.2, 0, 1}, // 6
    {"World_Necropolis", 16, spr::spr_1902, {"FirstTime_Loading_Flavors", "Necropolis_title"}, {"FirstTime_Loading_Flavors", "Necropolis"}, 0.2, 0, 1}, // 7
}};
// clang-format on

} // namespace

void Bestiary_AddWorldLore(const GameCode& code) {
    Bestiary_AddRows(code, kWorldLoreRows);
}

} // namespace vornak::game
