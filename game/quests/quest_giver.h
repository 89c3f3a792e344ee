#pragma once

#include "game/facade/game_code.h"
#include "game/interactables/world_object.h"

// The frame every quest giver shares: it animates, draws and talks only while in view, opens the
// tree of its quest's stage and runs its own stage logic when a talk ends.
namespace vornak::game {

struct QuestGiver {
    /// The quest the giver hands out.
    double questId;
    /// The state a talk's start reads while none is stored.
    double stateDefault;
    /// The state a talk's end reads while none is stored: the giver's "not started" stage.
    double endStateDefault;
    /// The tree a talk opens once the quest is completed.
    double treeAfterCompletion;
    /// The stage logic run when a talk has ended or been broken off, with the state read then.
    void (*talkEnded)(GameCode& code, const QuestGiver& giver, const Value& state);
    /// The state the first talk's end starts the quest at, the state its item (or deed) leaves it
    /// at for the giver to complete, and the experience the completion gives.
    double startedState = 0;
    double readyState = 0;
    double reward = 0;
    /// Picks the tree after completion instead of `treeAfterCompletion`, where the giver varies it.
    Value (*chooseTreeAfterCompletion)(GameCode& code) = nullptr;
    /// Run on the giver's first step, in or out of view; false ends that step (the giver is gone).
    bool (*firstStep)(GameCode& code, const QuestGiver& giver) = nullptr;
    /// Run as a talk starts, before the state that picks its tree is read.
    void (*talkStarting)(GameCode& code, const QuestGiver& giver) = nullptr;
    /// Whether the giver keeps its quest id in `quest_id`.
    bool holdsQuestId = false;
    /// Whether the giver queues its picture before advancing its frame (it shows the frame from
    /// before the step's advance).
    bool drawsBeforeAnimating = false;
};

/// Where the quest objects queue themselves: a little in front of what stands at their feet.
Value QuestObject_DrawKey(const GameCode& code);

/// The quest's list of trees in the quest handler's database; undefined without a handler.
Value QuestObject_DialogList(GameCode& code, double questId);

/// The giver's Create: the talk state, a random first frame, its shadow and its quest's trees.
void QuestGiver_Create(GameCode& code, const QuestGiver& giver);
/// The giver's Step.
void QuestGiver_Step(GameCode& code, const QuestGiver& giver);
/// scr_bestiary_unlock(object_get_name(object_index)): the giver's own entry.
void QuestGiver_UnlockEntry(GameCode& code);
/// The link activation of a completing giver, at the player's position.
void QuestGiver_ActivateLinkAtPlayer(GameCode& code);

/// The stage logic of a side quest handed out on the first talk and completed on the talk after
/// its item is found: the reward, then the giver's entry, a save and its link.
void QuestGiver_StartOrReward(GameCode& code, const QuestGiver& giver, const Value& state);
/// The same with the giver's entry unlocked before the reward.
void QuestGiver_StartOrEntryAndReward(GameCode& code, const QuestGiver& giver, const Value& state);

} // namespace vornak::game

/// The three events of a giver whose frame needs nothing more: `giver` is its QuestGiver.
#define VORNAK_QUEST_GIVER(name, giver)                                                                      \
    void name##_PreCreate_0(CInstance* self, CInstance* other) {                                             \
        WorldObject_InheritPreCreate("wzl_Object_" #name "_PreCreate_0", self, other);                       \
    }                                                                                                        \
    void name##_Create_0(CInstance* self, CInstance* other) {                                                \
        GameCode code("wzl_Object_" #name "_Create_0", self, other);                                         \
        QuestGiver_Create(code, giver);                                                                      \
    }                                                                                                        \
    void name##_Step_0(CInstance* self, CInstance* other) {                                                  \
        GameCode code("wzl_Object_" #name "_Step_0", self, other);                                           \
        QuestGiver_Step(code, giver);                                                                        \
    }
