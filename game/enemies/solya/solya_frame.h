#pragma once

#include <cstdint>
#include <span>

#include "game/enemies/framework/enemy_frame_steps.h"
#include "game/enemies/framework/enemy_strikes.h"
#include "game/enemies/framework/enemy_template.h"

// The frame every Solya enemy shares: its set-up pieces and the seven stages of its step (shadow,
// drawing and sight, death, hit reaction, state, animation, decision). An enemy type describes
// its deviations in a SolyaKind and writes only its own states, hit reaction and decision.
namespace vornak::game {

/// What one Solya enemy gives the step frame beyond the shared frame.
struct SolyaKind {
    EnemyFrame frame;
    bool looks = true; ///< tests its sight in view while the player is unnoticed
};

/// Immune to damage type 1, doubly hurt by type 3.
void SolyaFrame_CreateResistances(GameCode& code);

void SolyaFrame_Step(GameCode& code, const SolyaKind& kind);

/// The hurt sound of the family, one of two.
void SolyaFrame_HurtSound(GameCode& code);
/// The hit reaction that goes on with what the enemy is doing: the hurt, its sound, the blood
/// the way the blow went, and the notice.
void SolyaFrame_Hurt(GameCode& code);
/// The same with two drops of blood the way the blow came from, before the sound.
void SolyaFrame_HurtSpattered(GameCode& code);

/// The state's sprite and animation speed with the held shadow, which takes the state's offset
/// from the enemy on the step the sprite is put on (then true).
bool SolyaFrame_Enter(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY);

/// Waiting where it grows: the state's sprite with the shadow held at rest until the idle timer
/// hands over.
void SolyaFrame_Wait(GameCode& code, EnemyStepLocals& locals);

/// True once each time the walk cycle passes `frame`: the step of a footstep.
bool SolyaFrame_FootstepDue(GameCode& code, double frame);

/// The end of a death that cannot rise: the ghost's end for a shadow copy, else the corpse.
void SolyaFrame_EndAsBody(GameCode& code);

/// The decision of an enemy that never moves: aware, it starts `act` when the player stands
/// within `across` and `upDown` of it (a missing player is out of reach) and else looks again
/// after its aware timer; unaware, it waits 30 steps.
void SolyaFrame_ActWhenNear(GameCode& code, int32_t act, const Value& across, const Value& upDown);

/// Strikes facing the player when in reach (false), else heads for the goal `beside` the player
/// on the enemy's side and `above` it (true), on a path when a wall is between and `pathFinding`.
bool SolyaFrame_StrikeOrApproach(GameCode& code, const Value& px, const Value& py, int32_t strikeAct,
                                 const Value& across, const Value& upDown, const Value& beside,
                                 const Value& above, bool pathFinding);

} // namespace vornak::game
