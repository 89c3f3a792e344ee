#pragma once

#include <cstdint>
#include <span>

#include "game/enemies/solya/solya_frame.h"

// The frame every Grove enemy shares: the set-up, and the eight stages of its step (shadow,
// drawing and sight, death, hit, state, animation, decision) around the type's own states. A
// type's GroveKind is its row of departures from the common frame; types add rows, not frames.
namespace vornak::game {

/// What one Grove enemy gives the step frame.
struct GroveKind {
    int32_t ghostAct; ///< the state in which a death is a ghost's end at once, kNoAct for none
    int32_t dyingAct; ///< the state a first death starts; kNoAct: no death step (the hit reaction sees to it)
    bool shadowAlways;                 ///< keeps its shadow step as a shadow enemy, drawn only by it
    bool bloodFirst;                   ///< bleeds right after the hurt, lightly and also as a shadow enemy
    void (*everyStep)(GameCode&);      ///< between the shadow and the drawing; may be null
    void (*firstSight)(GameCode&);     ///< more on a successful sight test; may be null
    void (*hitBeforeSound)(GameCode&); ///< the hit reaction before the hurt sound; may be null
    void (*hitAfterSound)(GameCode&);  ///< the hit reaction after the hurt sound; may be null
    std::span<const EnemyState> states;
    /// The aware choice of the next state, the player at (px, py); null: no decision step.
    void (*decide)(GameCode& code, const Value& px, const Value& py);
    double hurtPitchLow = 0.9, hurtPitchHigh = 1.1; ///< the range of the hurt sound's pitch
    void (*afterAnimation)(GameCode&) = nullptr;    ///< between the animation and the decision; may be null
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

/// A one-shot state's sprite and speed with the shadow drawn live; true on the step it entered.
bool GroveFrame_Show(GameCode& code, EnemyStepLocals& locals);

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
