#pragma once

#include "game/facade/game_code.h"

// The frame every quest giver shares: it animates, draws and talks only while in view, opens the
// tree of its quest's stage and runs its own stage logic when a talk ends.
namespace vornak::game {

struct QuestGiver {
    /// The quest the giver hands out.
    double questId;
    /// The state its reads take while none is stored.
    double stateDefault;
    /// The tree a talk opens once the quest is completed.
    Value (*treeAfterCompletion)(GameCode& code);
    /// The stage logic run when a talk has ended or been broken off, with the state read then.
    void (*talkEnded)(GameCode& code, const Value& state);
};

/// The giver's Create: the talk state, a random first frame, its shadow and its quest's trees.
void QuestGiver_Create(GameCode& code, const QuestGiver& giver);
/// The giver's Step.
void QuestGiver_Step(GameCode& code, const QuestGiver& giver);
/// scr_bestiary_unlock(object_get_name(object_index)): the giver's own entry.
void QuestGiver_UnlockEntry(GameCode& code);

} // namespace vornak::game
