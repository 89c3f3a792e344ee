#include "game/quests/quest_giver.h"

#include <cmath>

#include "game/interactables/world_object.h"
#include "game/quests/quest_state.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kAnimationSpeed = 0.2;
/// Givers are drawn a little in front of what stands at their feet.
constexpr double kDrawAhead = 8;

/// The tree of the list at `index`. A state from a hand-edited profile may name none (a number
/// past the list, a fraction): the giver then opens its first tree and says so.
Value TreeAt(GameCode& code, const QuestGiver& giver, const Value& index) {
    const Value list = code.Self(var::my_dialog_list);
    const double at = index.real();
    if (at >= 0 && at == std::floor(at) && index < code.Call(builtin::ds_list_size, list))
        return code.Call(builtin::ds_list_find_value, list, index);
    code.Script(scr_log_error, Value("[Warning] Quest ") + code.Call(builtin::string, giver.questId) +
                                   Value(" state ") + code.Call(builtin::string, index) +
                                   Value(" has no tree"));
    return code.Call(builtin::ds_list_find_value, list, 0);
}

void StartTalk(GameCode& code, const QuestGiver& giver) {
    Value state = QuestState_Read(code, giver.questId, giver.stateDefault);
    if (state == kQuestCompleted) {
        state = giver.treeAfterCompletion(code);
        QuestGiver_UnlockEntry(code);
    }
    code.Self(var::my_dialogue) = code.Script(scr_dialog_active_initiate, TreeAt(code, giver, state));
}

} // namespace

void QuestGiver_Create(GameCode& code, const QuestGiver& giver) {
    code.Line(1);
    code.Self(var::interact_timer) = 0;
    code.Line(2);
    code.Self(var::my_dialogue) = -1;
    code.Line(3);
    code.Self(var::image_index) = code.Call(builtin::random, code.Self(var::image_number));
    code.Self(var::image_speed) = 0;
    code.Line(4);
    code.Script(scr_shadow_create);
    code.Line(5);
    Value list;
    if (code.Call(builtin::instance_exists, obj::obj_quest_handler))
        list = code.Call(builtin::ds_map_find_value, code.On(obj::obj_quest_handler, var::quest_data),
                         Quest_Key(code, giver.questId) + Value("Dialog"));
    code.Self(var::my_dialog_list) = list;
    code.Line(6);
    code.Self(var::linked_with) = -1;
}

void QuestGiver_Step(GameCode& code, const QuestGiver& giver) {
    code.Line(2);
    code.Script(scr_shadow_step);
    code.Line(3);
    if (!code.Self(var::shadow_inview)) return;
    code.Line(4);
    code.Self(var::image_index) += Value(kAnimationSpeed) * code.Global(var::delta);
    code.Line(5);
    WorldObject_QueueSpriteAt(code, DrawQueue_Key(code.Self(var::y), code.Self(var::x)) - Value(kDrawAhead));
    code.Line(6);
    if (code.Script(scr_quest_interact_step))
        giver.talkEnded(code, QuestState_Read(code, giver.questId, giver.stateDefault));
    code.Line(7);
    if (code.Script(scr_quest_interact)) StartTalk(code, giver);
}

void QuestGiver_UnlockEntry(GameCode& code) {
    code.Script(scr_bestiary_unlock, code.Call(builtin::object_get_name, code.Self(var::object_index)));
}

} // namespace vornak::game
