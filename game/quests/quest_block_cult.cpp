#include "game/quests/quest_database.h"

namespace vornak::game {

// The Cannibals of Rodu Rovu: Rufus's plea and its last line, his thanks and its last line, and
// the remains of his family.
QuestBlock QuestBlock_Cult() {
    return {10,
            "the_cult_",
            "Cannibals_of_Yaga_Moer",
            {{QuestKeys("rufus_line", {1, 3, 4, 5, 7})},
             {{"rufus_line7"}},
             {QuestKeys("rufus_line", {8, 9, 10, 11, 12, 13}, "_done")},
             {{"rufus_line13_done"}},
             {{"wifes_and_kids_remains"}}},
            {0, 1, 2, 3, 4},
            {}};
}

} // namespace vornak::game
