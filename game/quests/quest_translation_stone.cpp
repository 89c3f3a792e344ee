#include "game/quests/quest_giver.h"

// The fish merchant of the fishing village gives The Translation Stone: the end of his first talk
// starts it at stage 0 (his end-of-talk read tells a stored 0 from none), the stone from the
// village's chest moves it on, and the next talk completes it.
namespace vornak::game {
namespace {

constexpr QuestGiver kFishMerchant{.questId = 12,
                                   .stateDefault = 0,
                                   .endStateDefault = -2,
                                   .treeAfterCompletion = 2,
                                   .talkEnded = QuestGiver_StartOrReward,
                                   .startedState = 0,
                                   .readyState = 1,
                                   .reward = 500,
                                   .holdsQuestId = true};

} // namespace

VORNAK_QUEST_GIVER(obj_quest_translation_stone_fish, kFishMerchant)

} // namespace vornak::game
