#include "game/quests/quest_database.h"

namespace vornak::game {

// The Undead Mammoth Beast: Finley's story and its last line, the bottle's description, his
// thanks and his farewell.
QuestBlock QuestBlock_Mammoth() {
    return {11,
            "the_mammoth_",
            "Undead_Mammoth_Beast",
            {{QuestKeys("old_man_finley_line", {1, 2, 4, 5, 7, 8, 9, 10})},
             {{"old_man_finley_line10"}},
             {{"finleys_bottle_flavor"}},
             {QuestKeys("old_man_finley_line", {11, 12, 13, 14}, "_done")},
             {QuestKeys("old_man_finley_line", {15, 16}, "_done")}},
            {0, 1, 2, 3, 4},
            {}};
}

} // namespace vornak::game
