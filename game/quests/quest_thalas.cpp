#include "game/quests/quest_giver.h"
#include "game/registry/game_functions.h"

// Thalas beside Shore's shrine gives the first quest, Meet Thalas: the first talk starts it, the
// player's prayer moves it on, the next talk completes it. He never saves: the new state reaches
// the profile file with the next save made elsewhere.
namespace vornak::game {
namespace {

constexpr double kMeetThalas = 1;
constexpr double kNotStarted = 0;
constexpr double kStarted = 1;
constexpr double kPrayed = 2;
constexpr double kReward = 300;

Value OneOfHisRemarks(GameCode& code) {
    return code.Call(builtin::irandom_range, 3, 5);
}

void TalkEnded(GameCode& code, const QuestGiver&, const Value& state) {
    if (state == kNotStarted) {
        code.Script(scr_quest_start, kMeetThalas, kStarted);
    } else if (state == kPrayed) {
        QuestGiver_UnlockEntry(code);
        code.Script(scr_quest_complete, kMeetThalas, kReward);
    }
}

constexpr QuestGiver kThalas{.questId = kMeetThalas,
                             .stateDefault = kNotStarted,
                             .endStateDefault = kNotStarted,
                             .treeAfterCompletion = 0,
                             .talkEnded = TalkEnded,
                             .chooseTreeAfterCompletion = OneOfHisRemarks};

} // namespace

VORNAK_QUEST_GIVER(obj_quest_thalas, kThalas)

} // namespace vornak::game
