#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// The steps that the Grove garden enemies write alike: each gives its Step whole, in its own order,
// and calls these where its script reads the same.
namespace vornak::game {

/// A PreCreate that only runs the parent's.
void GroveGarden_InheritPreCreate(const char* frame, CInstance* self, CInstance* other);

/// The resistances of the garden's plant creatures and their thorns: type 1 hurts double, types 2
/// and 5 not at all.
void GroveGarden_PlantResistances(GameCode& code);

/// Advances the animation by `step` frames at the nominal frame rate.
void GroveGarden_Animate(GameCode& code, const Value& step);

/// The whole frame the animation shows.
Value GroveGarden_Frame(GameCode& code);

/// The sight test along `direction`, within `attack_distance` and the cone `view_size`.
bool GroveGarden_SeesPlayer(GameCode& code);

/// While the player is unnoticed, the sight test every 20 frames; noticing starts the walk with 15
/// frames before the first decision.
void GroveGarden_SightToWalk(GameCode& code);

/// Moves `speed` pixels along `direction` when neither an enemy nor a wall is in the way, facing
/// the way it moved; false when blocked.
bool GroveGarden_GlideMove(GameCode& code, const Value& speed);

/// The state's sprite; true on the step it was put on.
bool GroveGarden_Enter(GameCode& code, int32_t act);

/// Turns to the point `beside` pixels from the player on the enemy's side, `up` pixels above it
/// (the player's own x when straight above or below).
void GroveGarden_AimBeside(GameCode& code, const Value& px, const Value& py, double beside, double up);

/// Walks straight when the line to the player is clear, else plans a path to the player's cell.
void GroveGarden_PathOrStraight(GameCode& code, const Value& px, const Value& py);

/// Sets off in `act` in a random direction, or back home when farther than `go_home_distance`.
void GroveGarden_WanderFromHome(GameCode& code, int32_t act);

/// Raises a thorn of `object` 48 pixels from the enemy along `angle`; its id.
int32_t GroveGarden_RaiseSpike(GameCode& code, int32_t object, const Value& angle);

/// The end of a first death: a corpse, then the rise as a ghost with `riseHp` in `riseAct` when the
/// ghost chance holds, else the enemy goes. True when it rises.
bool GroveGarden_CorpseOrGhost(GameCode& code, int32_t riseAct, const Value& riseHp);

} // namespace vornak::game
