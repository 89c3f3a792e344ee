#pragma once

#include <cstdint>
#include <span>

#include "game/enemies/framework/enemy_frame_steps.h"
#include "game/enemies/framework/enemy_strikes.h"
#include "game/enemies/framework/enemy_template.h"

// The frame the Grove enemies share, beasts and morphoses alike: the set-up, and the eight stages
// of its step (shadow, drawing and sight, death, hit, state, animation, decision) around the
// type's own states. A type's GroveKind is its row of departures from the common frame.
namespace vornak::game {

/// What one Grove enemy gives the step frame beyond the shared frame. Its `hit` runs after the
/// hurt sound; a type without a `decide` has no decision step.
struct GroveKind {
    EnemyFrame frame;
    bool bloodFirst = false;            ///< bleeds right after the hurt, lightly and also as a shadow enemy
    EnemyHook hitBeforeSound = nullptr; ///< the hit reaction before the hurt sound
    double hurtPitchLow = 0.9, hurtPitchHigh = 1.1; ///< the range of the hurt sound's pitch
};

/// One blow of a combo: its frame, damage, whether a block stops it, how far it turns from the
/// attack's base direction towards straight up (a share of the turn), and its box centred
/// `distance` away.
struct GroveBlow {
    double frame;
    double damage;
    double blockable;
    double rise;
    double distance;
    double width, height;
};

/// The set-up up to the copies of health and sight period and the idle state: the parent's
/// set-up, health and ranges, path following for the types that path-find, deactivation and the
/// kill's experience.
void GroveFrame_Create(GameCode& code, const EnemySetUp& setUp, bool pathFinding);

void GroveFrame_Step(GameCode& code, const GroveKind& kind);

/// The end of an attack: back to standing for the aware pause (true), when the state is `act`.
bool GroveFrame_RestAfter(GameCode& code, int32_t act);

/// Standing, the shadow drawn live, until the idle timer hands over.
void GroveFrame_Stand(GameCode& code, EnemyStepLocals& locals);

/// Walking: the walk's steps, along a path, a patrol or `direction`, until the idle timer hands over.
void GroveFrame_Walk(GameCode& code, EnemyStepLocals& locals);

/// The same with the patrol's step before the path's.
void GroveFrame_WalkPatrolFirst(GameCode& code, EnemyStepLocals& locals);

/// Walks towards the goal beside the player at (px, py): on the enemy's side by
/// `attack_width_goal`, above the player by `attack_height_goal`.
void GroveFrame_HeadBeside(GameCode& code, const Value& px, const Value& py);
/// Whether a wall stands on the straight line to the player at (px, py).
bool GroveFrame_WallBetween(GameCode& code, const Value& px, const Value& py);

/// The blow from the attack's base direction (180 facing left, 0 facing right, or a state's own);
/// scr_enemy_attack's result (-1 parried, 1 landed).
Value GroveFrame_Blow(GameCode& code, const GroveBlow& blow, const Value& base);

/// Faces the way it moved this step; no move across keeps the facing.
void GroveFrame_FaceTheWayMoved(GameCode& code);

} // namespace vornak::game
