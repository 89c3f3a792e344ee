#include "game/quests/quest_giver.h"

// Burlow's son in Dad'Erer gives Zar Uzurad's Head: his first talk starts it, the head the
// defeated Zar Uzurad leaves moves it on, and the next talk completes it.
namespace vornak::game {
namespace {

constexpr QuestGiver kBurlowsSon{.questId = 17,
                                 .stateDefault = 0,
                                 .endStateDefault = 0,
                                 .treeAfterCompletion = 5,
                                 .talkEnded = QuestGiver_StartOrEntryAndReward,
                                 .startedState = 1,
                                 .readyState = 4,
                                 .reward = 1000,
                                 .holdsQuestId = true};

} // namespace

VORNAK_QUEST_GIVER(obj_quest_burlow, kBurlowsSon)

} // namespace vornak::game
