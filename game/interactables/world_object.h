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
/// The start of a world object that casts a shadow and stands still on frame 0 until its own
/// step moves the frame: its shadow, its `my_depth` in the draw queue.
void WorldObject_StandStill(GameCode& code);
/// Queues the caller's sprite, frame, position and scale at `my_depth`, white and opaque.
void WorldObject_QueueSprite(const GameCode& code);
/// The same request at `priority`.
void WorldObject_QueueSpriteAt(const GameCode& code, const Value& priority);
/// Whether a player exists: world objects that wait for it have nothing to decide without one.
bool WorldObject_PlayerExists(const GameCode& code);

/// Queues a readable thing lying on the ground (a lore text, a tutorial sign): at y + x / 204.8 - 8,
/// unscaled and unmirrored, at the draw handler's depth alpha.
void WorldObject_QueueReadable(const GameCode& code);
/// Whether the player's loot action has reached the frame at which it takes what it stands on.
bool WorldObject_PlayerLootsNow(const GameCode& code);
/// A copy of the caller in its current frame that fades out over ten steps where it lies.
void WorldObject_FadeOut(const GameCode& code);

} // namespace vornak::game
