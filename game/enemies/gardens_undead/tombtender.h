#pragma once

#include "game/facade/game_code.h"

// What the tombtender's step shares with its raising: the kinds it raises, the enemies it has
// raised and the burst that brings them up.
namespace vornak::game {

/// The four tiers of kinds it raises, weakest first, and the empty list of the enemies it raised.
void Tombtender_CreateLists(GameCode& code);
/// Frees the tier lists and the list of raised enemies.
void Tombtender_FreeLists(GameCode& code);

/// A kind to raise: a tier by its weight (4, 3, 2, 1 in 10, weakest first), then one of its kinds.
Value Tombtender_RaisedKind(GameCode& code);

/// Counts the raised enemies still alive into spawned_maggots, dropping the gone from the list.
void Tombtender_Recount(GameCode& code);

/// The raising burst: the blast on a player close to it and a ring of enemies as shadows, the
/// fewer the more of its budget lives; a cut-scene holds both back.
void Tombtender_Burst(GameCode& code);

/// Every raised enemy still alive takes a killing blow in its own next step.
void Tombtender_TakeRaisedAlong(GameCode& code);

} // namespace vornak::game
