#pragma once

#include "game/facade/game_code.h"

// The steps that the spikes, splashes and rocks of every family share.
namespace vornak::game {

/// The first three steps of every spike's Step: its ground shadow, its own Draw queued at its
/// place, and a pending hit applied.
void Spike_ShadowDrawAndHurt(GameCode& code);

/// The contact test: a spike that can still hurt and is `armed` by its frame hurts a player
/// standing on it by `damage`. Only a hit that reached the player counts (a result of 1): an
/// immune or parrying player is tried again on the next step.
bool Spike_HurtsOnContact(GameCode& code, bool armed, double damage);

/// The start of a chained spike's Create: the projectile parent's set-up, then one health, no
/// spikes still to come, and itself as the line's master.
void Spike_SetUpChained(GameCode& code);

/// Steps 4 to 6 of a ground spike's Step: it hurts a player standing on it by `damage` once its
/// frame is past 3 (no longer once it has hurt or lost its health), holds its raised frame 7 for
/// its duration, and is destroyed when its animation has run through.
void Spike_RiseHoldAndSink(GameCode& code, double damage);

/// A ground spike's Draw: drawn by the draw queue onto the camera-aligned surfaces, unscaled, with
/// the depth-encoding alpha.
void Spike_DrawAtCamera(const char* frame, CInstance* self, CInstance* other);

} // namespace vornak::game
