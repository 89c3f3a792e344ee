#include "game/boot/data_slots.h"
#include "game/bosses/cornelius/cornelius.h"
#include "game/bosses/frame/boss_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Cornelius's state machine: run once per completed animation play, it starts his next
// animation. No random number and no cooldown decides: only his state, the player's distance and
// the share of his health lost.
namespace vornak::game {
namespace {

constexpr double kVomitFromLost = 0.5, kBloodFromLost = 0.25;
constexpr double kVomitsAtHalf = 4, kVomitsPerLost = 8;
/// The bosses whose recorded defeats together earn the Rite's title.
constexpr int32_t kRiteBosses[] = {obj::obj_boss_lorn, obj::obj_boss_tristana, obj::obj_boss_cornelius};

void SetAct(GameCode& code, int32_t act) {
    code.Self(var::current_act) = Value::Int64(act);
}

void Intro(GameCode& code) {
    if (code.Self(var::intro_timer) > 0) {
        code.Self(var::intro_timer) -= 1;
        Boss_Animate(code, kCorneliusAnimIdle);
        return;
    }
    Boss_Animate(code, kCorneliusAnimBreakFree);
    SetAct(code, kCorneliusThrowHooks);
    code.Self(var::target) = obj::obj_player;
    Boss_ActivateLinksAtStart(code);
}

/// The walk repeats until the player is closer than `reach`; then `entry` plays and `next` follows.
void CloseIn(GameCode& code, int32_t reach, int32_t entry, int32_t next) {
    if (!(code.Self(var::distance_to_target) < code.Self(reach))) {
        Boss_Animate(code, kCorneliusAnimWalk);
        return;
    }
    Boss_Animate(code, entry);
    SetAct(code, next);
}

int32_t AfterCombo(const GameCode& code) {
    const Value lost = code.Self(var::damage_taken_ratio);
    if (lost > kVomitFromLost) return kCorneliusVomit;
    return lost > kBloodFromLost ? kCorneliusCloseForBlood : kCorneliusThrowHooks;
}

void Vomit(GameCode& code) {
    const Value lost = code.Self(var::damage_taken_ratio);
    code.Self(var::max_vomit_times) = 0;
    if (lost >= kVomitFromLost)
        code.Self(var::max_vomit_times) =
            kVomitsAtHalf + code.Call(builtin::floor, (lost - kVomitFromLost) * kVomitsPerLost);
    Boss_Animate(code, kCorneliusAnimVomit);
    SetAct(code, kCorneliusCloseForBlood);
}

// Every throw hands the camera back; after the intro's that changes nothing.
void ThrowHooks(GameCode& code) {
    Boss_PlayersFollowCamera(code, true);
    code.Global(var::in_cutscene) = 0;
    code.Self(var::update_camera) = 0;
    code.Self(var::seen_player) = 1;
    Boss_Animate(code, kCorneliusAnimHookThrow);
    SetAct(code, kCorneliusHooksOut);
}

// No way out of its own: the first returning hook moves him on to the haul.
void HooksOut(GameCode& code) {
    Boss_Animate(code, kCorneliusAnimWaiting);
}

bool RiteBossesBeaten(GameCode& code) {
    for (const int32_t boss : kRiteBosses)
        if (code.Script(scr_data_read, "enemy", code.Call(builtin::object_get_name, boss) + "x", -1,
                        kGameStateSlot) == -1)
            return false;
    return true;
}

// After the exhausted loop the death plays; after the death his corpse stays and he is gone.
void Defeated(GameCode& code) {
    if (code.Self(var::current_animation) == Boss_Animation(code, kCorneliusAnimExhausted)) {
        Boss_Animate(code, kCorneliusAnimDeath);
        return;
    }
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
    if (RiteBossesBeaten(code)) Cornelius_ShowTitle(code, "Rite_of_Dolgahar", "exaltation_achieved");
}

} // namespace

// scr_boss_cornelius_update(): his next animation, by his state, when the last one has ended; a
// glide never outlasts the animation that started it.
RValue& scr_boss_cornelius_update(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_update", self, other, argc, args);
    code.Line(1);
    code.Self(var::flying) = 0;
    code.Line(2);
    const Value act = code.Self(var::current_act);
    if (act == kCorneliusIntro) {
        Intro(code);
    } else if (act == kCorneliusCloseForCombo) {
        CloseIn(code, var::combo_distance, kCorneliusAnimCombo, AfterCombo(code));
    } else if (act == kCorneliusCloseForBlood) {
        CloseIn(code, var::blood_spray_distance, kCorneliusAnimBloodThrow, kCorneliusThrowHooks);
    } else if (act == kCorneliusVomit) {
        Vomit(code);
    } else if (act == kCorneliusThrowHooks) {
        ThrowHooks(code);
    } else if (act == kCorneliusHooksOut) {
        HooksOut(code);
    } else if (act == kCorneliusHaul) {
        Boss_Animate(code, kCorneliusAnimHaul);
        SetAct(code, kCorneliusCloseForCombo);
    } else if (act == kCorneliusDefeated) {
        Defeated(code);
    }
    return code.Return(result, 0);
}

} // namespace vornak::game
