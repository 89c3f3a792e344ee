/*
 * Runs the miniboss's two blows, slam and death, one function for each state. Each function first
 * asks EnemyTemplate_Enter whether the state has just begun and arms its flags then, fires its
 * strikes or effects once image_index reaches their frames, and last tests for the end of the
 * animation. The two attacks report that end through locals.animationEnded, while dying ends in
 * ZarLeaveCorpse, which destroys the instance. Progress between steps lives in instance variables
 * such as attack_state, attack and break_weapon.
 */
#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/minibosses/miniboss.h"
#include "game/enemies/minibosses/zar_uzurad.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What Zar Uzurad does in each state. His blows strike the props inside their boxes too; each
// frame trigger is armed by a flag, so it fires once whatever the frame time.
namespace vornak::game {
namespace {

constexpr int32_t kZarCorpseShadowX = 10;
constexpr int32_t kZarCorpseShadowY = 11;
constexpr double kZarBlockable = 1;
constexpr double kZarBlowDamage = 40;
constexpr double kZarSlamDamage = 30;
constexpr double kZarFirstBlowFrame = 6;
constexpr double kZarSecondBlowFrame = 15;
constexpr double kZarSlamFrame = 11;
constexpr double kZarWeaponFrame = 8;
constexpr double kZarHeadFrame = 22;

/// The first blow lands in front of him, the second behind.
constexpr MinibossHitBox kZarFirstBlow{170, 10, 70, 64, 30};
constexpr MinibossHitBox kZarSecondBlow{20, 160, 74, 64, 30};
constexpr MinibossHitBox kZarSlamHit{180, 0, 64, 84, 30};

/// The splash rings' centre lies this far in front of him.
constexpr double kZarRingsAhead = 88;
/// His weapon's pieces fly from this far behind him.
constexpr double kZarWeaponBehind = 60;

/// Six rings of twelve splashes, 10 px further out each, 12 steps apart.
void ZarSplashRings(GameCode& code) {
    // sign strips the size from image_xscale and leaves only the side. His front is the negative
    // side: at x 500 a positive scale puts the centre at 412, a negative one at 588.
    const Value facing = code.Call(builtin::sign, code.Self(var::image_xscale));
    const int32_t rings =
        code.Call(builtin::instance_create_layer, code.Self(var::x) - facing * kZarRingsAhead,
                  code.Self(var::y), "Instances", obj::obj_spike_spawner)
            .int32();
    const Value sounds = code.Call(builtin::array_create, 4, 0);
    code.Call(builtin::array_set, sounds, 0, snd::snd_59);
    code.Call(builtin::array_set, sounds, 1, snd::snd_56);
    code.Call(builtin::array_set, sounds, 2, snd::snd_57);
    code.Call(builtin::array_set, sounds, 3, snd::snd_58);
    code.On(rings, var::spike_object) = obj::obj_boss_putrus_splash;
    code.On(rings, var::direction) = code.Self(var::image_xscale) == kEnemyFacingLeft ? 180 : 0;
    code.On(rings, var::spread) = 360;
    code.On(rings, var::sounds) = sounds;
    code.On(rings, var::spike_increase) = 0;
    // With the starting radius of 48 set below, the six waves lie at 48, 58, 68, 78, 88 and 98 px,
    // before any random shift.
    code.On(rings, var::radius_increase) = 10;
    code.On(rings, var::waves) = 6;
    code.On(rings, var::radius) = 48;
    code.On(rings, var::spikes) = 12;
    code.On(rings, var::wave_delay) = 12;
    code.On(rings, var::offset_anlge_increase) = 0;
    code.On(rings, var::spike_duration) = 0;
    code.On(rings, var::random_spread) = 5;
    code.On(rings, var::random_radius) = 5;
}

void ZarLeaveCorpse(GameCode& code) {
    // The body must exist before its shadow entries can be set, and the link is given his
    // position, so his own destruction comes last.
    const int32_t corpse = code.Script(scr_enemy_create_dead_body).int32();
    code.On(corpse, var::shadow_array, kZarCorpseShadowX) = -14;
    code.On(corpse, var::shadow_array, kZarCorpseShadowY) = -5;
    code.Script(scr_enemy_save_state);
    const Value links = code.Self(var::linked_with);
    // A value of -1 means he is linked with nothing, and no link is activated.
    if (links != -1) code.Script(scr_link_activate, links, code.Self(var::x), code.Self(var::y));
    code.Call(builtin::instance_destroy);
}

} // namespace

void ZarUzurad_TwoBlows(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (EnemyTemplate_Enter(code, locals, -6, -2)) code.Self(var::attack_state) = 0;
    // attack_state counts the blows struck. A long step that jumps from frame 5 to 15 strikes both
    // in order, because the first block raises the count to 1 before the second test reads it. At
    // 2 neither test passes until the state is entered again.
    if (code.Self(var::attack_state) == 0 && code.Self(var::image_index) >= kZarFirstBlowFrame) {
        Miniboss_StrikeWithProps(code, kZarBlowDamage, kZarBlockable, kZarFirstBlow);
        code.Self(var::attack_state) += 1;
    }
    if (code.Self(var::attack_state) == 1 && code.Self(var::image_index) >= kZarSecondBlowFrame) {
        Miniboss_StrikeWithProps(code, kZarBlowDamage, kZarBlockable, kZarSecondBlow);
        code.Self(var::attack_state) += 1;
    }
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void ZarUzurad_Slam(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    if (EnemyTemplate_Enter(code, locals, -5, -2)) code.Self(var::attack) = 1;
    if (code.Self(var::attack) && code.Self(var::image_index) >= kZarSlamFrame) {
        code.Self(var::attack) = 0;
        Miniboss_StrikeWithProps(code, kZarSlamDamage, kZarBlockable, kZarSlamHit);
        ZarSplashRings(code);
    }
    if (EnemyTemplate_AnimationEnded(code)) {
        // Counted at the animation's end and not at the strike, so a slam cut short leaves
        // swipe_attacks as it was.
        code.Self(var::swipe_attacks) -= 1;
        locals.animationEnded = true;
    }
}

void ZarUzurad_Dying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(24);
    if (EnemyTemplate_Enter(code, locals, -14, -5)) code.Self(var::break_weapon) = 1;
    if (code.Self(var::break_weapon) && code.Self(var::image_index) >= kZarWeaponFrame) {
        code.Self(var::break_weapon) = 0;
        code.Script(scr_asset_break,
                    code.Self(var::x) +
                        code.Call(builtin::sign, code.Self(var::image_xscale)) * kZarWeaponBehind,
                    code.Self(var::y), spr::spr_1490, 90, 180, 8, 0.8, 0.3);
    }
    // Unlike break_weapon, drop_head is not armed again on entry, so beginning this state a second
    // time drops no second head. The test stands before the animation's end because ZarLeaveCorpse
    // destroys him.
    if (code.Self(var::image_index) >= kZarHeadFrame && code.Self(var::drop_head) == 0) {
        code.Self(var::drop_head) = 1;
        ZarUzurad_DropHead(code);
    }
    if (EnemyTemplate_AnimationEnded(code)) ZarLeaveCorpse(code);
}

void ZarUzurad_DropHead(GameCode& code) {
    // The full scale is used here, not just its sign, so the gap grows with his size: scale 1 puts
    // the head at x - 32, scale -1 at x + 32.
    const Value scale = code.Self(var::image_xscale);
    const int32_t head = code.Call(builtin::instance_create_layer, code.Self(var::x) - 32 * scale,
                                   code.Self(var::y) + 6, "Instances", obj::obj_quest_conrad_head)
                             .int32();
    code.On(head, var::image_xscale) = scale;
}

} // namespace vornak::game
