#include <array>

#include "game/quests/quest_database.h"
#include "game/registry/game_functions.h"

// The townsfolk's line sets: one tree per remark, keyed in npc_data by the set's int64 number.
namespace vornak::game {
namespace {

struct NpcLineSet {
    int64_t key;
    const char* section;
    std::vector<std::string> keys;
};

/// In the order the handler builds them.
std::array<NpcLineSet, 11> LineSets() {
    return {{{0, "Dad'Erer_Villagers", QuestKeys("positive", {1, 2, 3, 4, 5, 6, 7, 8})},
             {1, "Dad'Erer_Villagers", QuestKeys("neutral", {1, 2, 3, 4, 5, 6, 7, 8, 9})},
             {2, "Dad'Erer_Villagers", QuestKeys("negative", {1, 2, 3, 4, 5, 6, 7})},
             {4, "Dad'Erer_Priests_Dol", QuestKeys("dol_priest", {1, 2, 3, 4, 5, 6, 7})},
             {3, "Dad'Erer_Drunks", QuestKeys("drunk", {1, 2, 3, 4, 5})},
             {9, "Necropolis_Elders_Bal", QuestKeys("bal_elder", {1, 3, 4, 5, 6, 7, 8})},
             {8, "Dazaziv_Priests_Gul", QuestKeys("gul_priest", {1, 2, 3, 4, 5, 6, 7})},
             {5, "Dazaziv_Villagers", QuestKeys("positive", {1, 2, 3, 4, 5, 6, 7})},
             {6, "Dazaziv_Villagers", QuestKeys("neutral", {1, 2, 3, 4, 5, 6, 7})},
             {7, "Dazaziv_Villagers", QuestKeys("negative", {1, 2, 3, 4, 5, 6})},
             // The grove drunkard's one remark is both lines in one verse.
             {kLastNpcLineSet, "BATCH2", {}}}};
}

} // namespace

void NpcLineSets_Build(GameCode& code, const Value& map) {
    for (const NpcLineSet& set : LineSets()) {
        const Value list = code.Call(builtin::ds_list_create);
        if (set.keys.empty())
            code.Call(builtin::ds_list_add, list,
                      QuestTree_Build(code, set.section, {"grove_drunkard_line1", "grove_drunkard_line2"}));
        for (const std::string& key : set.keys)
            code.Call(builtin::ds_list_add, list, QuestTree_Build(code, set.section, {key}));
        code.Call(builtin::ds_map_add, map, Value::Int64(set.key), list);
    }
}

} // namespace vornak::game
