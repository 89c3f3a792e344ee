#pragma once

#include <cstdint>

#include "game/enemies/framework/enemy_template.h"

// The set-up and state steps that enemies of several families write alike.
namespace vornak::game {

/// The idle_timer an aware enemy starts from at each of its decisions.
inline constexpr double kEnemyAwareTimer = 10;

/// The first set-up steps: the parent's set-up, health and ranges, and path following for the
/// types that path-find.
void EnemyFrame_CreateStart(GameCode& code, const EnemySetUp& setUp, bool pathFinding);

/// Blood thrown the way the blow came; a shadow copy has none.
void EnemyFrame_Bleed(GameCode& code);

/// A hit always makes the enemy notice the player and act on its next stand or walk step.
void EnemyFrame_NoticeByHit(GameCode& code);

/// The state's sprite and animation speed with the shadow at rest; true on the step the sprite
/// was put on.
bool EnemyFrame_ShowHeld(GameCode& code, EnemyStepLocals& locals);

/// Standing: the state's sprite with the live shadow until the idle timer hands over.
void EnemyFrame_Stand(GameCode& code, EnemyStepLocals& locals);

/// Whether a walk's patrol step comes after its path step or before it.
enum class WalkOrder { kPathFirst, kPatrolFirst };

/// The walk's sprite, its footstep (may be null) and its steps: along a path while one is held,
/// along a patrol, else along `direction` round enemies and walls, facing the way it went.
void EnemyFrame_WalkOn(GameCode& code, EnemyStepLocals& locals, void (*footstep)(GameCode& code),
                       WalkOrder order = WalkOrder::kPathFirst);

/// The end of a first death: the corpse, then the ghost's rise with a quarter more health than it
/// started with, or the end.
void EnemyFrame_RiseOrEnd(GameCode& code, int32_t risingAct);

/// On the step a one-shot animation shows its last frame: `act` next, with `idleTimer`.
void EnemyFrame_AfterAnimation(GameCode& code, int32_t act, double idleTimer);

/// The start of the decision of an enemy that strolls by the shared rule: an unaware enemy
/// strolls (false); an aware one reads the player (false without one: it keeps its state and
/// decides again when its timer next runs out) and starts its aware timer (true).
bool EnemyFrame_StrollOrFindPlayer(GameCode& code, Value& px, Value& py);
/// The same rule for a decision that reads the player itself.
bool EnemyFrame_StrollOrAware(GameCode& code);

} // namespace vornak::game
