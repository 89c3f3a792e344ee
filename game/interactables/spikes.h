#pragma once

#include "game/facade/game_code.h"

// What the spike gates, their hearts and the reversed gates share: their place in the
// deactivation handler's list of instances kept awake, and the blood their spikes spill.
namespace vornak::game {

/// Appends the caller to the deactivation handler's `active_list` unless it is there already.
void Spikes_KeepActive(const GameCode& code);
/// Takes the caller off that list, when it is on it.
void Spikes_LetGo(const GameCode& code);
/// `calls` bursts of two blood particles thrown upwards from the caller, each at its own speed.
void Spikes_Bleed(const GameCode& code, int calls);

} // namespace vornak::game
