/*
 * Runs the shared life of a quest giver, with the differences between givers supplied by their
 * QuestGiver record. Create borrows the quest's tree list from the handler, and Step then
 * animates, queues the picture, settles a talk that has ended and opens a new one. Until
 * completion the stored quest state doubles as the position in that list, so states and the
 * block's list order must be changed together.
 */
#include "game/quests/quest_giver.h"

#include <cmath>

#include "game/interactables/world_object.h"
#include "game/quests/quest_state.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

// Scaled by delta: at a delta of 1 the picture moves on one frame every five steps.
constexpr double kAnimationSpeed = 0.2;
constexpr double kDrawAhead = 8;

/// The tree of the list at `index`. A state from a hand-edited profile may name none (a number
/// past the list, a fraction): the giver then opens its first tree and says so.
Value TreeAt(GameCode& code, const QuestGiver& giver, const Value& index) {
    const Value list = code.Self(var::my_dialog_list);
    const double at = index.real();
    // With five trees, 0 to 4 pass; 5, -1 and 1.5 all fall through to the first tree. The lower
    // bound also rejects NaN, as every comparison with it is false.
    if (at >= 0 && at == std::floor(at) && index < code.Call(builtin::ds_list_size, list))
        return code.Call(builtin::ds_list_find_value, list, index);
    code.Script(scr_log_error, "[Warning] Quest " + code.Call(builtin::string, giver.questId) + " state " +
                                   code.Call(builtin::string, index) + " has no tree");
    return code.Call(builtin::ds_list_find_value, list, 0);
}

void StartTalk(GameCode& code, const QuestGiver& giver) {
    if (giver.talkStarting != nullptr) giver.talkStarting(code, giver);
    Value state = QuestState_Read(code, giver.questId, giver.stateDefault);
    // The completed marker is no list position, so it is swapped for a tree number before TreeAt
    // sees it.
    if (state == kQuestCompleted) {
        state = giver.chooseTreeAfterCompletion != nullptr ? giver.chooseTreeAfterCompletion(code)
                                                           : Value(giver.treeAfterCompletion);
        QuestGiver_UnlockEntry(code);
    }
    code.Self(var::my_dialogue) = code.Script(scr_dialog_active_initiate, TreeAt(code, giver, state));
}

void Animate(GameCode& code) {
    code.Self(var::image_index) += kAnimationSpeed * code.Global(var::delta);
}

void QueuePicture(GameCode& code) {
    WorldObject_QueueSpriteAt(code, QuestObject_DrawKey(code));
}

/// What completing a side quest gives, in the order of `entryFirst`: the giver's entry before or
/// after the reward; then the save and the giver's link.
void Reward(GameCode& code, const QuestGiver& giver, bool entryFirst) {
    if (entryFirst) QuestGiver_UnlockEntry(code);
    code.Script(scr_quest_complete, giver.questId, giver.reward);
    if (!entryFirst) QuestGiver_UnlockEntry(code);
    // Saving comes after both the completion and the entry, so that neither is missing from the
    // profile.
    code.Script(scr_game_save);
    QuestGiver_ActivateLinkAtPlayer(code);
}

// Burlow's son, for example: with nothing stored the state reads 0 and the quest starts at 1; a
// talk ending at 1 does nothing; at 4 the reward of 1000 is given. startedState must differ from
// endStateDefault, or each talk would start the quest anew.
void StartOrReward(GameCode& code, const QuestGiver& giver, const Value& state, bool entryFirst) {
    if (state == giver.endStateDefault)
        code.Script(scr_quest_start, giver.questId, giver.startedState);
    else if (state == giver.readyState)
        Reward(code, giver, entryFirst);
}

} // namespace

Value QuestObject_DrawKey(const GameCode& code) {
    return DrawQueue_Key(code.Self(var::y), code.Self(var::x)) - kDrawAhead;
}

Value QuestObject_DialogList(GameCode& code, double questId) {
    if (!code.Call(builtin::instance_exists, obj::obj_quest_handler)) return Value();
    return code.Call(builtin::ds_map_find_value, code.On(obj::obj_quest_handler, var::quest_data),
                     Quest_Key(code, questId) + "Dialog");
}

void QuestGiver_Create(GameCode& code, const QuestGiver& giver) {
    code.Line(1);
    if (giver.holdsQuestId) code.Self(var::quest_id) = Value::Int64(static_cast<int64_t>(giver.questId));
    code.Self(var::interact_timer) = 0;
    code.Line(2);
    code.Self(var::my_dialogue) = -1;
    code.Line(3);
    code.Self(var::image_index) = code.Call(builtin::random, code.Self(var::image_number));
    // Stops the engine's own animation, since Animate advances image_index by hand.
    code.Self(var::image_speed) = 0;
    code.Line(4);
    code.Script(scr_shadow_create);
    code.Line(5);
    // Looked up only once, so the handler must exist before the giver does. The list still belongs
    // to the handler, which frees it.
    code.Self(var::my_dialog_list) = QuestObject_DialogList(code, giver.questId);
    code.Line(6);
    code.Self(var::linked_with) = -1;
    code.Line(7);
    if (giver.firstStep != nullptr) code.Self(var::check_load) = 1;
}

void QuestGiver_Step(GameCode& code, const QuestGiver& giver) {
    code.Line(1);
    if (giver.firstStep != nullptr && code.Self(var::check_load)) {
        // Cleared before the call, so the hook runs once whatever it returns.
        code.Self(var::check_load) = 0;
        if (!giver.firstStep(code, giver)) return;
    }
    code.Line(2);
    code.Script(scr_shadow_step);
    code.Line(3);
    // Out of view, a talk's end is not checked either; only the shadow step above still runs.
    if (!code.Self(var::shadow_inview)) return;
    code.Line(4);
    // At index 2.9 and a delta of 1, queuing first shows frame 2, animating first shows frame 3.
    if (giver.drawsBeforeAnimating) {
        QueuePicture(code);
        Animate(code);
    } else {
        Animate(code);
        QueuePicture(code);
    }
    code.Line(6);
    // A talk's end is settled before a new one can open, so a talk opened in the same step already
    // reads the updated state.
    if (code.Script(scr_quest_interact_step))
        giver.talkEnded(code, giver, QuestState_Read(code, giver.questId, giver.endStateDefault));
    code.Line(7);
    if (code.Script(scr_quest_interact)) StartTalk(code, giver);
}

void QuestGiver_UnlockEntry(GameCode& code) {
    // The entry goes by the running instance's object name, which lets the quest items use this as
    // well.
    code.Script(scr_bestiary_unlock, code.Call(builtin::object_get_name, code.Self(var::object_index)));
}

void QuestGiver_ActivateLinkAtPlayer(GameCode& code) {
    code.Script(scr_link_activate, code.Self(var::linked_with), code.On(obj::obj_player, var::x),
                code.On(obj::obj_player, var::y));
}

void QuestGiver_StartOrReward(GameCode& code, const QuestGiver& giver, const Value& state) {
    StartOrReward(code, giver, state, false);
}

void QuestGiver_StartOrEntryAndReward(GameCode& code, const QuestGiver& giver, const Value& state) {
    StartOrReward(code, giver, state, true);
}

} // namespace vornak::game
