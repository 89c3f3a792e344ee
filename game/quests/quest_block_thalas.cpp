#include "game/quests/quest_database.h"

namespace vornak::game {

// Meet Thalas: his welcome, his word at each stage, the three remarks after it; then the titles of
// the three rites.
QuestBlock QuestBlock_Thalas() {
    return {1,
            "meet_thalas_",
            "Meet_Thalas",
            {{QuestKeys("thalas_line", {1, 3, 4, 5, 6, 7, 10})},
             {{"thalas_line12"}},
             {{"thalas_line13"}},
             {{"thalas_line14"}},
             {{"thalas_line15"}},
             {{"thalas_line16"}}},
            {0, 1, 2, 3, 4, 5},
            {{2, "rite_of_exaltation_"}, {3, "rite_of_transcendence_"}, {4, "rite_of_redemption_"}}};
}

} // namespace vornak::game
