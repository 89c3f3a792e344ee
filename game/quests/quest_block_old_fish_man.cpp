#include "game/quests/quest_database.h"

namespace vornak::game {

// The Old Fish Man: Marlin's request and its last line, his thanks, his farewell and the jar's
// description; the axe in the stone's title follows.
QuestBlock QuestBlock_OldFishMan() {
    return {15,
            "old_fish_man_",
            "Old_Fish_Man",
            {{QuestKeys("marlin_line", {1, 2, 4, 5, 7, 8, 9})},
             {{"marlin_line9"}},
             {QuestKeys("marlin_line", {11, 12, 13, 14, 15}, "_done")},
             {{"marlin_line16_done"}},
             {{"jar_of_worms_flavor"}, "BATCH2"}},
            {0, 1, 2, 3, 4},
            {{16, "axe_in_stone_"}}};
}

} // namespace vornak::game
