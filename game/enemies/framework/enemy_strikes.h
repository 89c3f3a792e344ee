#pragma once

#include "game/facade/game_code.h"

// The melee attack numbers and strikes that enemies of several families share.
namespace vornak::game {

/// The numbers of a melee attack: the reach that starts it, the hit box the type keeps, the goal
/// beside the player as shares of the reach, and the hit's damage and frame.
struct EnemyAttackBox {
    double width, height;
    double hitboxWidth, hitboxHeight;
    double goalWidthShare, goalHeightShare;
    double damage;
    double frame;
};

/// A strike: its box (`width` x `height`, centred `distance` along the facing) and damage. The
/// direction is `leftDirection` facing left, mirrored facing right.
struct EnemyStrike {
    double damage;
    double leftDirection;
    double distance;
    double width, height;
};

/// The attack numbers the step reads: the reach, the kept hit box, the goal, the damage and frame.
void EnemyFrame_CreateAttackBox(GameCode& code, const EnemyAttackBox& box);

/// True once per swing, on the step whose whole frame is `frame` (re-armed on entering the swing).
bool EnemyFrame_StrikeDue(GameCode& code, double frame);

/// The strike along the facing; scr_enemy_attack's result (-1 parried, 1 landed).
Value EnemyFrame_Strike(GameCode& code, const EnemyStrike& strike);

/// Whether the player stands within `across` and `upDown` of the enemy.
bool EnemyFrame_InReach(GameCode& code, const Value& px, const Value& py, const Value& across,
                        const Value& upDown);

} // namespace vornak::game
