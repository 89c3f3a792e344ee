#include "game/quests/quest_giver.h"

// Marlin, the old fish man of the fishing village, gives The Old Fish Man: his first talk starts
// it, his jar found on Shore's beach moves it on, and the next talk completes it.
namespace vornak::game {
namespace {

constexpr QuestGiver kMarlin{.questId = 15,
                             .stateDefault = 0,
                             .endStateDefault = 0,
                             .treeAfterCompletion = 3,
                             .talkEnded = QuestGiver_StartOrReward,
                             .startedState = 1,
                             .readyState = 2,
                             .reward = 500,
                             .holdsQuestId = true};

} // namespace

VORNAK_QUEST_GIVER(obj_quest_old_fishman, kMarlin)

} // namespace vornak::game
