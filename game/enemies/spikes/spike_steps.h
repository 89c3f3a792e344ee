#pragma once

#include "game/facade/game_code.h"

// The steps that the spikes, splashes and rocks of the ring spawner share.
namespace vornak::game {

/// The first three steps of every spike's Step: its ground shadow, its own Draw queued at its
/// place, and a pending hit applied.
void Spike_ShadowDrawAndHurt(GameCode& code);

/// The contact test: a spike that can still hurt and is `armed` by its frame hurts a player
/// standing on it by `damage`. Only a hit that reached the player counts (a result of 1): an
/// immune or parrying player is tried again on the next step.
bool Spike_HurtsOnContact(GameCode& code, bool armed, double damage);

} // namespace vornak::game
