#pragma once

#include <cstdint>
#include <initializer_list>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// What Bibe's two minions share. Both are enemies driven by animation records of their own: they
// decide only when an animation has played to its end, and they walk one walk cycle at a time.
namespace vornak::game {

/// The set-up both start with: the enemy frame for `hp`, path following, their rewards and their
/// walking speed; the sight countdown is also the first idle time.
void BibeMinion_Create(GameCode& code, double hp);

/// A new animation record of `sprite` at `speed` frames per step.
Value BibeMinion_Record(GameCode& code, int32_t sprite, double speed);

/// Adds to the record's `frame` the call of script number `script` with `arguments`.
template <typename... Arguments>
void BibeMinion_Callback(GameCode& code, const Value& record, int32_t frame, int32_t script,
                         const Arguments&... arguments) {
    code.Script(scr_animation_add_callback, record, frame, code.Script(scr_callback, script, arguments...));
}

/// The playback state after the records are built: idle from the first step, aware of the
/// player, kept active wherever the camera is.
void BibeMinion_Start(GameCode& code);

/// The step's opening: no engine motion; drawn and looking for the player while in view; the
/// death started once its health is gone (with `deathSound`); a hit taken.
void BibeMinion_Opening(GameCode& code, int32_t deathSound);

/// Advances the animation; true when it has ended and the minion, neither dead nor resting,
/// decides what comes next. A finished death leaves the corpse and ends the minion.
bool BibeMinion_Decides(GameCode& code);

/// The distance to the player (100000 without one) and the vertical distance (10000 without one).
struct MinionReach {
    Value distance, vertical;
};
MinionReach BibeMinion_Reach(GameCode& code);

/// Walks one step along its direction while it has a speed, following its path if it has one.
void BibeMinion_Move(GameCode& code);

/// The clean-up: the parent's, out of the list of the always active, and its records freed.
void BibeMinion_CleanUp(GameCode& code, std::initializer_list<int32_t> records);

} // namespace vornak::game
