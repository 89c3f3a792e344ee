#include "game/quests/quest_giver.h"
#include "game/quests/quest_state.h"
#include "game/registry/game_functions.h"

// The Longing Widow on the fishing village's pier: her first talk gives the quest, reading the
// Boatswain's logbook (left where he fell) moves it on, and the next talk completes it; she then
// dissolves like a ghost and is gone on every later visit.
namespace vornak::game {
namespace {

constexpr double kWidowQuest = 18;
/// What her talk's end reads while no state is stored: she has not been talked to.
constexpr double kWidowUnmet = -2;
constexpr double kWidowReceived = 0;
constexpr double kLogbookRead = 2;
constexpr double kLogbookTree = 1;

void WidowTalkEnded(GameCode& code, const QuestGiver& giver, const Value& state) {
    if (state == kWidowUnmet) {
        code.Script(scr_quest_start, kWidowQuest, kWidowReceived);
        code.Script(scr_game_save);
    } else if (state == kLogbookRead) {
        code.Script(scr_quest_complete, kWidowQuest, giver.reward);
        QuestGiver_UnlockEntry(code);
        code.Script(scr_game_save);
        code.Script(scr_enemy_ghost_die, 1);
        QuestGiver_ActivateLinkAtPlayer(code);
        code.Call(builtin::instance_destroy);
    }
}

/// Once her quest is completed she leaves at her first step, before she is ever drawn.
bool WidowStays(GameCode& code, const QuestGiver&) {
    if (QuestState_Read(code, kWidowQuest, 0) != kQuestCompleted) return true;
    QuestGiver_UnlockEntry(code);
    code.Call(builtin::instance_destroy);
    return false;
}

constexpr QuestGiver kWidow{.questId = kWidowQuest,
                            .stateDefault = kWidowReceived,
                            .endStateDefault = kWidowUnmet,
                            .treeAfterCompletion = kLogbookRead,
                            .talkEnded = WidowTalkEnded,
                            .reward = 500,
                            .firstStep = WidowStays};

} // namespace

VORNAK_QUEST_GIVER(obj_quest_longing_widow, kWidow)

void obj_quest_borga_book_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_quest_borga_book_PreCreate_0", self, other);
}

void obj_quest_borga_book_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_borga_book_Create_0", self, other);
    code.Line(1);
    code.Self(var::interact_timer) = 0;
    code.Self(var::my_dialogue) = -1;
    code.Line(2);
    code.Self(var::image_speed) = 0;
    code.Line(3);
    code.Self(var::my_dialog_list) = QuestObject_DialogList(code, kWidowQuest);
    code.Line(4);
    code.Self(var::my_glow) = code.Script(scr_loot_glow_create);
}

// The logbook is read, never taken: any number of times, only the first reading (before the
// widow's last talk) moving her quest on. Its glow goes at the first reading.
void obj_quest_borga_book_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_borga_book_Step_0", self, other);
    code.Line(1);
    if (!code.Script(scr_inview)) return;
    code.Script(scr_draw, QuestObject_DrawKey(code));
    code.Line(2);
    if (code.Script(scr_quest_interact_step) && QuestState_Read(code, kWidowQuest, 0) == kWidowReceived) {
        QuestGiver_UnlockEntry(code);
        code.Script(scr_quest_progress, kWidowQuest, kLogbookRead);
        code.Script(scr_game_save);
    }
    code.Line(3);
    if (!code.Script(scr_quest_interact)) return;
    const Value tree = code.Call(builtin::ds_list_find_value, code.Self(var::my_dialog_list), kLogbookTree);
    code.Self(var::my_dialogue) = code.Script(scr_dialog_active_initiate, tree);
    code.With(code.Self(var::my_glow).Get().int32(), [&] { code.Self(var::destroy) = 1; });
}

} // namespace vornak::game
