/*
 * Carries out the shared shadow, sight and death parts of an enemy's step, choosing by the type's
 * EnemyFrame settings and leaving most of the work to the EnemyTemplate functions.
 */
#include "game/enemies/framework/enemy_frame.h"

#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

void EnemyFrame_Call(GameCode& code, EnemyHook hook) {
    if (hook != nullptr) hook(code);
}

void EnemyFrame_ShadowStep(GameCode& code, const EnemyFrame& frame) {
    if (frame.shadowAlways)
        code.Script(scr_shadow_step);
    else
        EnemyTemplate_ShadowUpkeep(code);
}

void EnemyFrame_Sight(GameCode& code, const EnemyFrame& frame) {
    // The sight test runs even when `noticed` is null, as EnemyFrame_Call skips a missing hook.
    if (EnemyTemplate_Sight(code, frame.sightSetsIdleTimer)) EnemyFrame_Call(code, frame.noticed);
}

void EnemyFrame_DeathCheck(GameCode& code, const EnemyFrame& frame) {
    if (frame.dyingAct == kNoAct) return;
    // Without a ghost ending `risingAct` is ignored, and hp of exactly 0 already starts
    // `dyingAct`.
    if (frame.endsAsGhost)
        EnemyTemplate_DeathCheck(code, frame.dyingAct, frame.risingAct);
    else if (code.Self(var::hp) <= 0)
        EnemyTemplate_StartDying(code, frame.dyingAct);
}

} // namespace vornak::game
