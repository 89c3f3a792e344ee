#include "game/interactables/world_object.h"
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

void TalkEnded(GameCode& code, const Value& state) {
    if (state == kNotStarted) {
        code.Script(scr_quest_start, kMeetThalas, kStarted);
    } else if (state == kPrayed) {
        QuestGiver_UnlockEntry(code);
        code.Script(scr_quest_complete, kMeetThalas, kReward);
    }
}

constexpr QuestGiver kThalas{kMeetThalas, kNotStarted, OneOfHisRemarks, TalkEnded};

} // namespace

void obj_quest_thalas_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_quest_thalas_PreCreate_0", self, other);
}

void obj_quest_thalas_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_thalas_Create_0", self, other);
    QuestGiver_Create(code, kThalas);
}

void obj_quest_thalas_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_thalas_Step_0", self, other);
    QuestGiver_Step(code, kThalas);
}

} // namespace vornak::game
