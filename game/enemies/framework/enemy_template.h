#pragma once

#include <cstdint>
#include <span>

#include "game/enemies/framework/enemy_frame.h"
#include "game/facade/game_code.h"

// The set-up and step frame that most undead enemies share. An enemy type describes what differs
// (its numbers, its states, its decision) and calls these pieces in its own Create and Step
// events, so that the frame is written once and each type reads as its differences.
namespace vornak::game {

/// The numbers that the shared enemy set-up takes, in the order scr_enemy_init takes them.
struct EnemySetUp {
    double hp;
    double updateDistance;
    double attackDistance;
    double goHomeDistance;
    double viewSize;
    double giveXp;
    double moveSpeed;
};

/// A sound that plays when a sprite's animation reaches a frame.
struct EnemyFrameSound {
    double sound;
    double sprite;
    double frame;
    double gain = 1;
    double pitch = 1;
};

/// What one template enemy gives the step frame beyond the shared frame.
struct EnemyKind {
    EnemyFrame frame;
    std::span<const int32_t> timers = {};       ///< counted down in view only, in this order
    double bloodCount, bloodSpeed, bloodSpread; ///< the blood a hit throws
    std::span<const int32_t> attackActs = {};   ///< states after which the enemy pauses in idle
};

/// The idle_timer an enemy that took a path step starts from.
inline constexpr double kEnemyPathHoldTimer = 20;

/// Inherits the parent's set-up and gives the enemy its health, ranges, experience, start
/// timers, idle state and walking speed; the type's own counters follow.
void EnemyTemplate_CreateStart(GameCode& code, const EnemySetUp& setUp);
/// The two steps the set-up starts with: the parent's set-up, then the health and ranges.
void EnemyTemplate_CreateInit(GameCode& code, const EnemySetUp& setUp);
/// Path following, and the flags that let the enemy sleep out of reach and wander near home.
void EnemyTemplate_CreatePathAndFlags(GameCode& code);
/// The start copies of health and sight period, the idle timer, the idle state and the speed.
void EnemyTemplate_CreateCopies(GameCode& code, const EnemySetUp& setUp);
/// The start copies of health and sight period and the idle timer alone.
void EnemyTemplate_CreateStartValues(GameCode& code);
/// The sprite and animation speed of each state, indexed by state number.
void EnemyTemplate_CreateStates(GameCode& code, std::span<const double> sprites,
                                std::span<const double> speeds);
/// The shadow's resting offsets.
void EnemyTemplate_CreateShadow(GameCode& code, double offX, double offY);
void EnemyTemplate_CreateSounds(GameCode& code, std::span<const EnemyFrameSound> sounds);

/// One step of a template enemy of the given kind.
void EnemyTemplate_Step(GameCode& code, const EnemyKind& kind);

/// The state entry: true on the step the state's sprite was put on, after the shadow has taken
/// the state's offsets; every step the state's animation speed and the live shadow.
bool EnemyTemplate_Enter(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY);

void EnemyTemplate_Idle(GameCode& code, EnemyStepLocals& locals);
void EnemyTemplate_Walk(GameCode& code, EnemyStepLocals& locals);
/// The walk of an enemy that hurries once it knows the player: `chaseBonus` pixels a step faster,
/// its legs 0.1 frames a step quicker.
void EnemyTemplate_ChaseWalk(GameCode& code, EnemyStepLocals& locals, double chaseBonus);
/// One step of move_speed along `direction`, round other enemies and along walls, facing the way
/// it went; blocked on all sides, the enemy stays.
void EnemyTemplate_GlideOn(GameCode& code);
/// The same at `speed` pixels a step.
void EnemyTemplate_GlideOn(GameCode& code, const Value& speed);
void EnemyTemplate_Dying(GameCode& code, EnemyStepLocals& locals);
void EnemyTemplate_Resurrect(GameCode& code, EnemyStepLocals& locals);
/// A dying state that may end in a rise: at its last frame the corpse is left, then
/// EnemyTemplate_RiseOrEnd. The corpse, or kNoone before the last frame.
Value EnemyTemplate_DyingMayRise(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY,
                                 int32_t risingAct);
/// The end of a dying state once the corpse is left: by the ghost chance the enemy stays to rise
/// in `risingAct` (out of reach of blows, a quarter above its starting health, 1 px higher so
/// that it draws over its corpse, its shadow gone); otherwise it is destroyed.
void EnemyTemplate_RiseOrEnd(GameCode& code, int32_t risingAct);

/// Walks towards (tx, ty), on a path to the player's cell when a wall stands between.
void EnemyTemplate_Approach(GameCode& code, const Value& tx, const Value& ty);

/// Runs the first state whose number is `current_act`; a number that matches none runs nothing.
void EnemyTemplate_RunState(GameCode& code, std::span<const EnemyState> states, EnemyStepLocals& locals);

/// Queues the enemy for this frame's drawing, nearer the front the lower and further right it is.
void EnemyTemplate_QueueDraw(GameCode& code);

/// While the player is unnoticed, the sight test once every `original_update_distance` frames;
/// noticing gives the enemy 10 frames before it acts (unless not `setsIdleTimer`). True on the
/// step the player was noticed.
bool EnemyTemplate_Sight(GameCode& code, bool setsIdleTimer = true);
/// While the player is unnoticed, counts down to the next look; true when a look is due now.
bool EnemyTemplate_LookDue(GameCode& code);
/// The sight test along the enemy's heading, within its range and view cone.
bool EnemyTemplate_Look(GameCode& code);

/// Whether the enemy is to be drawn and may look this step: its shadow lies in view or, for a
/// shadow enemy (which has none), its sprite box does.
bool EnemyTemplate_InView(GameCode& code);
/// The shadow's step, for an enemy that still has a shadow.
void EnemyTemplate_ShadowUpkeep(GameCode& code);

/// At 0 hit points: a first death starts the dying state; a shadow's death, or one while rising
/// (`resurrectAct`, kNoAct for none), is final at once.
void EnemyTemplate_DeathCheck(GameCode& code, int32_t dyingAct, int32_t resurrectAct);
/// No more hits from now on; the dying state's animation plays from the next step.
void EnemyTemplate_StartDying(GameCode& code, int32_t dyingAct);

/// The timer that ends idling and walking hands over to the decision when it runs out.
void EnemyTemplate_CountIdleTimer(GameCode& code, EnemyStepLocals& locals);

/// The state's sprite and animation speed; true on the step the sprite was put on.
bool EnemyTemplate_Show(GameCode& code, EnemyStepLocals& locals);

/// A blow is blocked when it breaks no more guard than the enemy holds, the enemy is not in the
/// first frames of its own swing (up to `swingGuardFrame`), and the player faces the same way as
/// the enemy (face to face, since the sprites face opposite ways). With no player there is no
/// facing to match.
bool EnemyTemplate_Blocks(GameCode& code, int32_t swingAct, double swingGuardFrame);
/// The hit reaction of an enemy with a guard, once `damaged` is cleared: a hit makes it notice the player; a
/// blocked blow costs nothing and puts it in `blockAct`; any other bleeds and hurts without breaking what the
/// enemy is doing. The blood goes the way the previous blow came from: the hurt routine, which
/// copies this blow's direction, runs after it.
void EnemyTemplate_GuardedBlow(GameCode& code, int32_t swingAct, double swingGuardFrame, int32_t blockAct);

/// Faces the player's x; a player straight above or below leaves the facing as it was.
void EnemyTemplate_FacePlayer(GameCode& code, const Value& px);

/// The player's position; false (and nothing read) when there is no player, which the enemies
/// treat as a player they cannot see.
bool EnemyTemplate_PlayerAt(GameCode& code, Value& px, Value& py);

/// A point in the room.
struct EnemyPoint {
    Value x, y;
};
/// The player's position, for code that runs only with the player there (the frames' decisions).
EnemyPoint EnemyTemplate_Player(GameCode& code);
/// Whether there is a player to act on.
bool EnemyTemplate_PlayerExists(GameCode& code);

/// Whether a one-shot animation has reached its sprite's last frame (tested before the step's
/// advance).
bool EnemyTemplate_AnimationEnded(GameCode& code);

} // namespace vornak::game
