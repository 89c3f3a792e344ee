/*
 * Wraps the shared enemy scripts in the steps a miniboss needs: striking, naming, starting the
 * fight, taking hits and keeping a defeat. The functions hold no state of their own and work on
 * the instance behind the GameCode, so seen_player, damaged, attack_dir and linked_with are what
 * ties them to the calling events.
 */
#include "game/enemies/minibosses/miniboss.h"

#include "game/enemies/framework/enemy_parent.h"
#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

/// The link event and the values a fight start hands the linked instances.
constexpr double kFightStartCopied = 0;
constexpr double kFightStartEvent = 11;
constexpr double kStrikesProps = 1;

Value TurnedAttackDir(GameCode& code, const MinibossHitBox& box) {
    // The direction is stored as well as returned, so a caller can place effects along attack_dir
    // after the strike. Any image_xscale other than kEnemyFacingLeft counts as facing right.
    code.Self(var::attack_dir) =
        code.Self(var::image_xscale) == kEnemyFacingLeft ? box.dirFacingLeft : box.dirFacingRight;
    return code.Self(var::attack_dir);
}

} // namespace

Value Miniboss_Strike(GameCode& code, double damage, double blockable, const MinibossHitBox& box) {
    return code.Script(scr_enemy_attack, damage, blockable, TurnedAttackDir(code, box), box.distance,
                       box.width, box.height);
}

Value Miniboss_StrikeWithProps(GameCode& code, double damage, double blockable, const MinibossHitBox& box) {
    return code.Script(scr_enemy_attack, damage, blockable, TurnedAttackDir(code, box), box.distance,
                       box.width, box.height, kStrikesProps);
}

void Miniboss_Name(GameCode& code, const char* nameKey) {
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "Enemies", nameKey);
}

void Miniboss_LoadDefeat(GameCode& code) {
    code.Script(scr_enemy_load_state);
}

bool Miniboss_StepCorpse(GameCode& code, double deathSprite) {
    return bool{code.Script(scr_enemy_check_state, deathSprite)};
}

bool Miniboss_StepDefeated(GameCode& code, double deathSprite) {
    if (!Miniboss_StepCorpse(code, deathSprite)) return false;
    code.Script(scr_link_activate, code.Self(var::linked_with), code.Self(var::x), code.Self(var::y));
    return true;
}

void Miniboss_StartFight(GameCode& code) {
    const Value links = code.Self(var::linked_with);
    // A linked_with of -1 means the level linked nothing to her, so there is nothing to wake.
    if (links == -1) return;
    code.Script(scr_link_activate, links, code.Self(var::x), code.Self(var::y), kFightStartCopied,
                kFightStartEvent);
}

bool Miniboss_HitCounts(GameCode& code) {
    if (!code.Self(var::damaged)) return false;
    // Cleared before seen_player is looked at, so a hit from before the fight is dropped and does
    // not count later.
    code.Self(var::damaged) = 0;
    return bool{code.Self(var::seen_player)};
}

void Miniboss_KeepDefeat(GameCode& code) {
    code.Script(scr_enemy_save_state);
    code.Script(scr_enemy_create_dead_body);
}

void Miniboss_Defeat(GameCode& code) {
    Miniboss_KeepDefeat(code);
    // Destroying comes last, after the record and the corpse have been made from the instance. It
    // does not end the running event, so code after this call in the caller still runs.
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game
