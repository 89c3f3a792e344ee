#include "game/quests/quest_database.h"

namespace vornak::game {

// Zar Uzurad's Head: Burlow's son's plea and its last line, Zar Uzurad's own line, the head's
// description, the son's thanks and his farewell.
QuestBlock QuestBlock_FatConrad() {
    return {17,
            "fat_conrad_",
            "Fat_Conrads_Head",
            {{QuestKeys("burlows_son_line", {1, 3, 5, 7, 12})},
             {{"burlows_son_line12"}},
             {{"fat_conrad_line1"}},
             {{"fat_conrads_head_flavor"}},
             {QuestKeys("burlows_son_line", {13, 14, 15, 16, 17, 18}, "_done")},
             {{"burlows_son_line21_done"}}},
            {0, 1, 2, 3, 4, 5},
            {}};
}

} // namespace vornak::game
