#include "game/quests/quest_database.h"

namespace vornak::game {

// The Longing Widow: her request, the boatswain's logbook (opened only by the logbook) and her
// farewell.
QuestBlock QuestBlock_Widow() {
    return {18,
            "widow_",
            "The_Longing_Widow",
            {{{"widow_line1"}},
             {QuestKeys("logbook_nametag", "logbook_line", {1, 3, 4, 6, 7, 8, 11})},
             {QuestKeys("widow_line_done", {2, 3, 4, 5, 6, 7, 8})}},
            {0, 1, 2},
            {}};
}

} // namespace vornak::game
