#include "game/quests/quest_database.h"

namespace vornak::game {

// The three passages: the gate slave's refusal, listed twice (before and while the quest runs),
// and his consent; the limb hoarder's title follows them.
std::vector<QuestBlock> QuestBlock_Passages() {
    const auto passage = [](int64_t id, const char* title, const char* section, const char* refusal,
                            const char* consent) {
        return QuestBlock{id, title, section, {{{refusal}}, {{consent}}}, {0, 0, 1}, {}};
    };
    std::vector<QuestBlock> blocks{
        passage(5, "passage_dazaziv_", "Passage_to_Dazaziv", "kern_line1_no", "kern_line2_yes"),
        passage(6, "passage_felfields_", "Passage_to_Felfields", "gorn_line1_no", "gorn_line2_yes"),
        passage(7, "passage_necropolis_", "Passage_to_Necropolis", "arn_line1_no", "arn_line2_yes")};
    blocks.back().titlesAfter = {{9, "limb_hoarder_"}};
    return blocks;
}

} // namespace vornak::game
