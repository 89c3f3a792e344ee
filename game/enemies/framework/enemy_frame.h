#pragma once

#include <cstdint>
#include <span>

#include "game/facade/game_code.h"

// What every enemy family's step frame shares: the states an enemy type runs, its deaths and the
// hooks each frame calls at its fixed points. A family's own kind holds one EnemyFrame as
// `frame` and adds only what its frame alone needs.
namespace vornak::game {

/// The step-locals of one step of an enemy: the animation speed its state asks for and whether
/// the state has finished, so that the decision runs after the animation advance.
struct EnemyStepLocals {
    Value frameSpeed = 0;
    bool animationEnded = false;
};

using EnemyStateCode = void (*)(GameCode& code, EnemyStepLocals& locals);

/// One state of the dispatch: its `current_act` number and its code.
struct EnemyState {
    int32_t act;
    EnemyStateCode run;
};

/// A piece of an enemy type's step that its frame calls at a fixed point.
using EnemyHook = void (*)(GameCode& code);

inline constexpr int32_t kNoAct = -1;
inline constexpr int32_t kActIdle = 0;
inline constexpr int32_t kActWalk = 1;

/// What one enemy type gives its family's step frame. Every hook may be null.
struct EnemyFrame {
    std::span<const EnemyState> states; ///< tried in this order; the first match runs
    int32_t dyingAct = kNoAct;          ///< the state a first death starts; kNoAct: the hit sees to it
    int32_t risingAct = kNoAct;         ///< the ghost's rising state, kNoAct for none
    bool endsAsGhost = true;            ///< a shadow enemy, or one still rising, dies at once at 0 hp
    bool shadowAlways = false;          ///< keeps its shadow step even as a shadow enemy
    bool sightSetsIdleTimer = true;     ///< a sight sets idle_timer, unless `noticed` alone acts on it
    EnemyHook everyStep = nullptr;      ///< after the shadow's step, before the drawing
    EnemyHook noticed = nullptr;        ///< more on a successful sight test
    EnemyHook hit = nullptr;            ///< the type's hit reaction, once `damaged` has been cleared
    EnemyHook beforeStates = nullptr;   ///< after the hit reaction, before the state runs
    EnemyHook afterAnimation = nullptr; ///< after the animation's advance, before the decision
    EnemyHook decide = nullptr;         ///< the next state, once the state has handed over
};

/// Runs `hook` when the type gives one.
void EnemyFrame_Call(GameCode& code, EnemyHook hook);

/// The shadow's step: every step for a type that keeps it as a shadow enemy, else while the enemy
/// still has a shadow.
void EnemyFrame_ShadowStep(GameCode& code, const EnemyFrame& frame);

/// The sight test, then the type's `noticed` on the step the player was noticed.
void EnemyFrame_Sight(GameCode& code, const EnemyFrame& frame);

/// At 0 hit points: a first death starts `dyingAct`; for a type that `endsAsGhost`, a shadow's
/// death, or one while rising, is final at once. Nothing for a type without a dying state.
void EnemyFrame_DeathCheck(GameCode& code, const EnemyFrame& frame);

} // namespace vornak::game
