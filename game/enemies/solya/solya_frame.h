#pragma once

#include <cstdint>
#include <span>

#include "game/enemies/framework/enemy_template.h"

// The frame every Solya enemy shares: its set-up pieces and the seven stages of its step (shadow,
// drawing and sight, death, hit reaction, state, animation, decision). An enemy type describes
// its deviations in a SolyaKind and writes only its own states, hit reaction and decision.
namespace vornak::game {

/// The idle_timer an aware enemy starts from at each of its decisions.
inline constexpr double kSolyaAwareTimer = 10;

/// What one Solya enemy gives the step frame.
struct SolyaKind {
    bool shadowAsCopy;               ///< keeps its shadow step even as a shadow copy
    bool endsAsGhost;                ///< a shadow copy, or one still rising, dies at once at 0 hp
    int32_t dyingAct;                ///< the state a first death starts
    int32_t risingAct;               ///< the ghost's rising state, kNoAct for none
    void (*noticed)(GameCode& code); ///< more on a successful sight test; may be null
    void (*hit)(GameCode& code);     ///< the hit reaction, run once `damaged` has been cleared
    std::span<const EnemyState> states;
    void (*decide)(GameCode& code); ///< the next state, when a state raised the decide flag
    bool looks = true;              ///< tests its sight in view while the player is unnoticed
};

/// The numbers of a melee attack: the reach that starts it, the hit box the type keeps, the goal
/// beside the player as shares of the reach, and the hit's damage and frame.
struct SolyaAttackBox {
    double width, height;
    double hitboxWidth, hitboxHeight;
    double goalWidthShare, goalHeightShare;
    double damage;
    double frame;
};

/// A strike: its box (`width` x `height`, centred `distance` along the facing) and damage. The
/// direction is `leftDirection` facing left, mirrored facing right.
struct SolyaStrike {
    double damage;
    double leftDirection;
    double distance;
    double width, height;
};

/// The first set-up steps: the parent's set-up, health and ranges, and path following for the
/// types that path-find.
void SolyaFrame_CreateStart(GameCode& code, const EnemySetUp& setUp, bool pathFinding);
/// Immune to damage type 1, doubly hurt by type 3.
void SolyaFrame_CreateResistances(GameCode& code);
void SolyaFrame_CreateAttackBox(GameCode& code, const SolyaAttackBox& box);

void SolyaFrame_Step(GameCode& code, const SolyaKind& kind);

/// A sound at the enemy with a pitch of 0.9 to 1.1.
void SolyaFrame_Sound(GameCode& code, const Value& sound, double gain);
/// The hurt sound of the family, one of two.
void SolyaFrame_HurtSound(GameCode& code);
/// Blood thrown the way the blow came; a shadow copy has none.
void SolyaFrame_Bleed(GameCode& code);
/// A hit always makes the enemy notice the player and act on its next stand or walk step.
void SolyaFrame_NoticeByHit(GameCode& code);
/// The hit reaction that goes on with what the enemy is doing: the hurt, its sound, the blood
/// the way the blow went, and the notice.
void SolyaFrame_Hurt(GameCode& code);
/// The same with two drops of blood the way the blow came from, before the sound.
void SolyaFrame_HurtSpattered(GameCode& code);

/// The state's sprite and animation speed with the held shadow, which takes the state's offset
/// from the enemy on the step the sprite is put on (then true).
bool SolyaFrame_Enter(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY);

/// The state's sprite and animation speed with the shadow at rest; true on the step the sprite
/// was put on.
bool SolyaFrame_ShowHeld(GameCode& code, EnemyStepLocals& locals);

/// Waiting where it grows: the state's sprite with the shadow held at rest until the idle timer
/// hands over.
void SolyaFrame_Wait(GameCode& code, EnemyStepLocals& locals);

/// Standing: the state's sprite with the live shadow until the idle timer hands over.
void SolyaFrame_Stand(GameCode& code, EnemyStepLocals& locals);
/// The walk's sprite, its footstep (may be null) and its steps: along a path while one is held,
/// along a patrol, else along `direction` round enemies and walls, facing the way it went.
void SolyaFrame_WalkOn(GameCode& code, EnemyStepLocals& locals, void (*footstep)(GameCode& code));
/// True once each time the walk cycle passes `frame`: the step of a footstep.
bool SolyaFrame_FootstepDue(GameCode& code, double frame);

/// True once per swing, on the step whose whole frame is `frame` (re-armed on entering the swing).
bool SolyaFrame_StrikeDue(GameCode& code, double frame);
/// The strike along the facing; scr_enemy_attack's result (-1 parried, 1 landed).
Value SolyaFrame_Strike(GameCode& code, const SolyaStrike& strike);

/// The end of a first death: the corpse, then the ghost's rise with a quarter more health than it
/// started with, or the end.
void SolyaFrame_RiseOrEnd(GameCode& code, int32_t risingAct);

/// The end of a death that cannot rise: the ghost's end for a shadow copy, else the corpse.
void SolyaFrame_EndAsBody(GameCode& code);

/// On the step a one-shot animation shows its last frame: `act` next, with `idleTimer`.
void SolyaFrame_AfterAnimation(GameCode& code, int32_t act, double idleTimer);

/// The start of the decision of an enemy that strolls by the shared rule: an unaware enemy
/// strolls (false); an aware one reads the player (false without one: it keeps its state and
/// decides again when its timer next runs out) and starts its aware timer (true).
bool SolyaFrame_StrollOrFindPlayer(GameCode& code, Value& px, Value& py);

/// The decision of an enemy that never moves: aware, it starts `act` when the player stands
/// within `across` and `upDown` of it (a missing player is out of reach) and else looks again
/// after its aware timer; unaware, it waits 30 steps.
void SolyaFrame_ActWhenNear(GameCode& code, int32_t act, const Value& across, const Value& upDown);

/// Whether the player stands within `across` and `upDown` of the enemy.
bool SolyaFrame_InReach(GameCode& code, const Value& px, const Value& py, const Value& across,
                        const Value& upDown);
/// Strikes facing the player when in reach (false), else heads for the goal `beside` the player
/// on the enemy's side and `above` it (true), on a path when a wall is between and `pathFinding`.
bool SolyaFrame_StrikeOrApproach(GameCode& code, const Value& px, const Value& py, int32_t strikeAct,
                                 const Value& across, const Value& upDown, const Value& beside,
                                 const Value& above, bool pathFinding);

} // namespace vornak::game
