#pragma once

#include <cstdint>

#include "game/facade/game_code.h"

// What the world's usable objects share: their pre-create, the loading-screen guard, their
// saved identity and their place in the draw queue.
namespace vornak::game {

/// A pre-create event that only runs its parent's.
void WorldObject_InheritPreCreate(const char* name, CInstance* self, CInstance* other);
/// Whether the level loader's loading screen is up: world objects stand still then.
bool WorldObject_InLoadingScreen(const GameCode& code);
/// The caller's key in the saved state of its level: `kind` + string(x) + "." + string(y).
Value WorldObject_StateKey(const GameCode& code, const char* kind);
/// The caller's position as text, string(x) + "." + string(y).
Value WorldObject_Position(const GameCode& code);
/// Queues the caller's sprite, frame, position and scale at `my_depth`, white and opaque.
void WorldObject_QueueSprite(const GameCode& code);
/// The same request at `priority`.
void WorldObject_QueueSpriteAt(const GameCode& code, const Value& priority);
/// Whether a player exists: world objects that wait for it have nothing to decide without one.
bool WorldObject_PlayerExists(const GameCode& code);

} // namespace vornak::game
