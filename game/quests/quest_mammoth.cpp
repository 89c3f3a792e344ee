#include "game/quests/quest_giver.h"

// Old man Finley in Dazaziv gives The Undead Mammoth Beast: his first talk starts it, his bottle
// found under the beast moves it on, and the next talk completes it.
namespace vornak::game {
namespace {

constexpr QuestGiver kFinley{.questId = 11,
                             .stateDefault = 0,
                             .endStateDefault = 0,
                             .treeAfterCompletion = 4,
                             .talkEnded = QuestGiver_StartOrReward,
                             .startedState = 1,
                             .readyState = 3,
                             .reward = 1000};

} // namespace

VORNAK_QUEST_GIVER(obj_quest_oldman_finley, kFinley)

} // namespace vornak::game
