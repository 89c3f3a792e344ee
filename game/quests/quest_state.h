#pragma once

#include "game/facade/game_code.h"

// A quest's progress: one number in the game state under section "Quest", keyed by the quest id
// as text; -1 once the quest is completed.
namespace vornak::game {

inline constexpr double kQuestCompleted = -1;

/// string(id), the quest's key in the store and the head of its database keys.
Value Quest_Key(GameCode& code, const Value& id);

/// The value stored in the game state under section|key, or `fallback` while none is stored. The
/// game state comes from the profile file, so a stored value that is not a number reads as absent.
Value QuestStore_ReadNumber(GameCode& code, const Value& section, const Value& key, const Value& fallback);

/// The quest's stored state, or `fallback` while none is stored (or what is stored is no number).
Value QuestState_Read(GameCode& code, const Value& id, const Value& fallback);

} // namespace vornak::game
