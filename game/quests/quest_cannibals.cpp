#include "game/quests/quest_giver.h"
#include "game/quests/quest_state.h"
#include "game/registry/game_functions.h"

// The Cannibals of Rodu Rovu: Rufus in Dad'Erer gives the quest, the remains of his wife and
// children in the Rodu Rovu's clearing (woken by her death through their link) move it on when
// inspected, and his next talk completes it.
namespace vornak::game {
namespace {

constexpr double kCultQuest = 10;
constexpr double kRemainsInspected = 2;
constexpr double kRemainsTree = 4;
/// The remains are read closer up, in a narrower box, than a giver's lines.
constexpr double kRemainsZoom = 1;
constexpr double kRemainsBoxWidth = 960;

constexpr QuestGiver kRufus{.questId = kCultQuest,
                            .stateDefault = 0,
                            .endStateDefault = 0,
                            .treeAfterCompletion = 3,
                            .talkEnded = QuestGiver_StartOrEntryAndReward,
                            .startedState = 1,
                            .readyState = kRemainsInspected,
                            .reward = 500,
                            .holdsQuestId = true,
                            .drawsBeforeAnimating = true};

/// Reads the quest's state into `quest_phase`, which the remains keep until their next read.
Value ReadPhase(GameCode& code) {
    code.Self(var::quest_phase) = QuestState_Read(code, kCultQuest, 0);
    return code.Self(var::quest_phase);
}

} // namespace

VORNAK_QUEST_GIVER(obj_quest_yagamoer_rufus, kRufus)

// Rufus reaches the screen through the draw queue only.
void obj_quest_yagamoer_rufus_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_yagamoer_rufus_Alarm_0", self, other);
}

void obj_quest_yagamoer_rufus_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_yagamoer_rufus_Draw_0", self, other);
}

void obj_quest_yagamoer_wife_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_quest_yagamoer_wife_PreCreate_0", self, other);
}

void obj_quest_yagamoer_wife_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_yagamoer_wife_Create_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_create);
    code.Line(2);
    code.Self(var::interact_timer) = 0;
    code.Self(var::my_dialogue) = -1;
    code.Self(var::image_speed) = 0;
    code.Line(3);
    code.Self(var::quest_id) = Value::Int64(static_cast<int64_t>(kCultQuest));
    code.Self(var::my_dialog_list) = QuestObject_DialogList(code, kCultQuest);
    code.Line(4);
    ReadPhase(code);
    code.Line(5);
    code.Self(var::active) = Value::Bool(false);
    code.Self(var::glows) = -1;
}

// Dormant until their link wakes them: only then can they be inspected.
void obj_quest_yagamoer_wife_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_yagamoer_wife_Step_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_step);
    code.Line(2);
    if (!code.Self(var::shadow_inview)) return;
    code.Line(3);
    code.Script(scr_draw, QuestObject_DrawKey(code));
    code.Line(4);
    if (code.Script(scr_quest_interact_step, kRemainsZoom)) {
        const Value phase = ReadPhase(code);
        if (phase != kQuestCompleted && phase < kRemainsInspected) {
            code.Script(scr_quest_progress, kCultQuest, kRemainsInspected);
            code.Script(scr_game_save);
        }
    }
    code.Line(5);
    if (!code.Self(var::active) || !code.Script(scr_quest_interact)) return;
    const Value glow = code.Self(var::glows);
    if (glow != -1) code.With(glow.int32(), [&] { code.Self(var::destroy) = 1; });
    const Value tree = code.Call(builtin::ds_list_find_value, code.Self(var::my_dialog_list), kRemainsTree);
    code.Self(var::my_dialogue) = code.Script(scr_dialog_active_initiate, tree, -1, 0, 1, kRemainsBoxWidth);
}

// User event 10, their link firing: they can be inspected from now on, with a glow unless the
// quest was completed when they last read it.
void obj_quest_yagamoer_wife_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_quest_yagamoer_wife_Other_20", self, other);
    code.Line(1);
    code.Self(var::active) = Value::Bool(true);
    code.Line(2);
    if (code.Self(var::quest_phase) != kQuestCompleted)
        code.Self(var::glows) = code.Script(scr_loot_glow_create);
}

} // namespace vornak::game
