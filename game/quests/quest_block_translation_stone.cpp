#include "game/quests/quest_database.h"

namespace vornak::game {

// The Translation Stone: the fish merchant's greeting, his words once the stone speaks, his last
// line and the stone's description; the titles of Mad Oscar and the catatonic girl follow.
QuestBlock QuestBlock_TranslationStone() {
    return {12,
            "translation_stone_",
            "The_Translation_Stone",
            {{{"fish_merchant_line1"}},
             {QuestKeys("fish_merchant_line", {2, 3, 4, 5, 6, 8})},
             {{"fish_merchant_line8"}},
             {{"the_translation_stone_flavor"}}},
            {0, 1, 2, 3},
            {{13, "mad_oscar_"}, {14, "catatonic_girl_"}}};
}

} // namespace vornak::game
