#pragma once

#include "game/facade/game_code.h"

// What the wandering hollow's and the flora soul's spikes share: each lives through its sprites,
// rising, standing and sinking, and is drawn by the draw queue with its hit flash.
namespace vornak::game {

/// The shadow's step, and the spike queued for drawing while its shadow is in view.
void GroveSpike_ShadowAndDraw(GameCode& code);

/// Advances the phase's animation by `step` frames at the nominal rate; true once its last frame is
/// reached.
bool GroveSpike_Advance(GameCode& code, double step);

/// Whether the spike stands on the player and its hit reached the player (an immune, dodging or
/// parrying player is tried again on the next step).
bool GroveSpike_HurtsOnContact(GameCode& code, double damage);

/// The sinking phase: removed once its animation has run through.
void GroveSpike_Sink(GameCode& code, double step);

/// The Draw: at the camera-relative place on the queue's surfaces, a white silhouette while the
/// hit flash lasts, else the frame with the queue's depth alpha.
void GroveSpike_Draw(const char* frame, CInstance* self, CInstance* other);

} // namespace vornak::game
