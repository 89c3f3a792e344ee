/*
 * Plays out one step of whichever state the flora soul is in. Idle and Move count idle_timer down
 * and then pick the next state by the player's distance, while Strike and Volley run one animation
 * and act on a set frame of it. Those two share the attack flag, which is cleared when the blow or
 * the thorns are released and set again when the animation ends. Dying and Rising carry the soul
 * from its first life into its second.
 */
#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/grove_garden/flora_soul.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What the flora soul does in each state.
namespace vornak::game {
namespace {

constexpr double kFloraMoveSpeed = 2;
constexpr double kFloraApproachBeside = 64;
constexpr double kFloraVolleyNearest = 96;
constexpr double kFloraVolleyFarthest = 128;
constexpr double kFloraStrikeSoundFrame = 2;
constexpr double kFloraStrikeHitFrame = 13;
constexpr double kFloraVolleyFrame = 4;
constexpr double kFloraVolleyAim = 32;
// Half the fan's width, tied to the two values below: six gaps of 22.5 degrees make 135, and half
// of that is 67.5. Change one and the others must follow, or the fan is no longer centred on the
// aim.
constexpr double kFloraFanHalf = 67.5;
constexpr double kFloraFanStep = 22.5;
constexpr int32_t kFloraFanSpikes = 7;
// Counts the thorns still to come after the first, so 3 gives a line of four.
constexpr double kFloraLineSpikes = 3;
constexpr double kFloraVolleyCooldown = 180;
constexpr double kFloraRiseHp = 64;
constexpr double kFloraRiseFromEnd = 6;

// Both ends are excluded and the cooldown must have passed zero: at distance 110 a spike_timer of
// exactly 0 still says no.
bool VolleyRange(GameCode& code, const Value& d) {
    return d > kFloraVolleyNearest && d < kFloraVolleyFarthest && code.Self(var::spike_timer) < 0;
}

// Whatever kind of number comes in, such as the result of choose in MoveChoice, current_act is
// stored as a 64-bit integer, as it is elsewhere.
void FloraSetAct(GameCode& code, const Value& act) {
    code.Self(var::current_act) = Value::Int64(act.int32());
}

void WanderOrHome(GameCode& code) {
    code.Self(var::idle_timer) = 60;
    code.Self(var::going_home) = 0;
    // With wandering forbidden and no path to follow (-1), it stays idle and asks again when the
    // 60 set above has run out.
    if (!code.Self(var::wandering_allowed) && code.Self(var::my_path) == -1) return;
    GroveGarden_WanderFromHome(code, kFloraMove);
}

// Idle, it heads for the player's far side.
void IdleChoice(GameCode& code) {
    Value px, py;
    // The timer is left run out, so the choice is tried again on the next step.
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    GroveGarden_AimBeside(code, px, py, -kFloraApproachBeside, 0);
    code.Self(var::idle_timer) = 10;
    const Value d = code.Call(builtin::distance_to_point, px, py);
    // These limits are tighter than the 76 and 24 used while moving. At distance 70 and 20 pixels
    // off in height, an idle soul starts to move, while a moving one strikes.
    if (d < 55 && code.Call(builtin::abs, py - code.Self(var::y)) < 16)
        FloraSetAct(code, kFloraStrike);
    else if (VolleyRange(code, d))
        FloraSetAct(code, kFloraVolley);
    else
        FloraSetAct(code, kFloraMove);
}

// Moving, it heads for its own side of the player.
void MoveChoice(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    GroveGarden_AimBeside(code, px, py, kFloraApproachBeside, 0);
    code.Self(var::idle_timer) = 5;
    const Value d = code.Call(builtin::distance_to_point, px, py);
    if (d < 76 && code.Call(builtin::abs, py - code.Self(var::y)) < 24) {
        FloraSetAct(code, kFloraStrike);
    } else if (VolleyRange(code, d)) {
        // Even in volley range it raises one only about half the time; otherwise it keeps moving
        // and decides again when the timer of 5 runs out.
        FloraSetAct(code, code.Call(builtin::choose, kFloraVolley, kFloraMove));
    } else {
        FloraSetAct(code, kFloraMove);
        GroveGarden_PathOrStraight(code, px, py);
    }
}

void MoveDecision(GameCode& code) {
    if (code.Self(var::seen_player)) {
        // For an unaware soul the branches below give either a rest of 240, about half the time
        // and only if wandering is allowed, or 60 more in a random direction.
        MoveChoice(code);
    } else if (code.Self(var::wandering_allowed) && code.Call(builtin::choose, 0, 1) == 0) {
        FloraSetAct(code, kFloraIdle);
        code.Self(var::idle_timer) = 240;
    } else {
        code.Self(var::idle_timer) = 60;
        code.Self(var::direction) = code.Call(builtin::irandom, 360);
    }
    // A path being followed overrides the choice.
    if (code.Self(var::my_path) != -1) FloraSetAct(code, kFloraMove);
}

void RaiseVolley(GameCode& code) {
    code.Script(scr_audio_sfx_play, snd::snd_168, code.Self(var::x), code.Self(var::y), 1, 0.9);
    // Aimed at 90 degrees, the thorns start at 22.5, 45, 67.5, 90, 112.5, 135 and 157.5.
    const Value start = code.Self(var::direction) - kFloraFanHalf;
    for (int32_t k = 0; k < kFloraFanSpikes; ++k) {
        const Value angle = start + kFloraFanStep * k;
        const int32_t spike = GroveGarden_RaiseSpike(code, obj::obj_enemy_florasoul_spikes, angle);
        // Both fields must be set after the thorn is created, since its create event puts
        // spikes_left at 0; the thorn later reads them to place the next one in its line.
        code.On(spike, var::direction) = angle;
        code.On(spike, var::spikes_left) = kFloraLineSpikes;
    }
}

} // namespace

void FloraSoul_Idle(GameCode& code, EnemyStepLocals&) {
    code.Line(20);
    GroveGarden_Enter(code, kFloraIdle);
    GroveGarden_Animate(code, 0.25);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (!(code.Self(var::idle_timer) <= 0)) return;
    if (code.Self(var::seen_player))
        IdleChoice(code);
    else
        WanderOrHome(code);
}

void FloraSoul_Move(GameCode& code, EnemyStepLocals&) {
    code.Line(21);
    GroveGarden_Enter(code, kFloraMove);
    GroveGarden_Animate(code, 0.3);
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    code.Script(scr_enemy_patrol_path);
    // When the glide fails it rests for 10 before choosing again. If a path is still set, the
    // block below replaces that wait.
    if (!GroveGarden_GlideMove(code, kFloraMoveSpeed)) {
        FloraSetAct(code, kFloraIdle);
        code.Self(var::idle_timer) = 10;
    }
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        // Refilled on each step that has a path, so the countdown to the next decision starts from
        // here once the path is gone.
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
    }
    code.Line(22);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    if (code.Self(var::idle_timer) <= 0) MoveDecision(code);
}

void FloraSoul_Strike(GameCode& code, EnemyStepLocals&) {
    code.Line(23);
    // It turns to the player on entering only, so a player who slips behind it during the swing is
    // not followed.
    if (GroveGarden_Enter(code, kFloraStrike)) {
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
    }
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_effect_create, x, y, spr::spr_1261, code.Self(var::image_index), 1, 0.5, 0,
                code.Self(var::image_xscale));
    // An animation frame can last more than one step; audio_played keeps the sound to one, as the
    // attack flag does for the blow below.
    if (!code.Self(var::audio_played) && GroveGarden_Frame(code) == kFloraStrikeSoundFrame) {
        code.Self(var::audio_played) = 1;
        code.Script(scr_audio_sfx_play, snd::snd_170, x, y, 1, 0.9);
    }
    GroveGarden_Animate(code, 0.5);
    code.Line(24);
    if (code.Self(var::attack) && GroveGarden_Frame(code) == kFloraStrikeHitFrame) {
        code.Self(var::attack) = 0;
        code.Self(var::attack_dir) = code.Self(var::image_xscale) == kEnemyFacingLeft ? 180 : 0;
        code.Script(scr_enemy_attack, 20, 1, code.Self(var::attack_dir), 32, 48, 16);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    FloraSetAct(code, kFloraIdle);
    code.Self(var::idle_timer) = code.Call(builtin::irandom, 10);
    // Without this, the next strike or volley would play its animation and release nothing.
    code.Self(var::attack) = 1;
    code.Self(var::audio_played) = 0;
}

// The aim is taken once, 32 pixels before the player on the soul's side.
void FloraSoul_Volley(GameCode& code, EnemyStepLocals&) {
    code.Line(25);
    Value px, py;
    // If there is no player to aim at, the fan opens around the direction it already had.
    if (GroveGarden_Enter(code, kFloraVolley) && EnemyTemplate_PlayerAt(code, px, py))
        GroveGarden_AimBeside(code, px, py, kFloraVolleyAim, 0);
    GroveGarden_Animate(code, 0.4);
    code.Line(26);
    if (code.Self(var::attack) && GroveGarden_Frame(code) == kFloraVolleyFrame) {
        code.Self(var::attack) = 0;
        RaiseVolley(code);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    FloraSetAct(code, kFloraMove);
    code.Self(var::idle_timer) = code.Call(builtin::irandom, 10);
    code.Self(var::attack) = 1;
    // Counted from the end of the animation, not from the moment the thorns rose.
    code.Self(var::spike_timer) = kFloraVolleyCooldown;
}

void FloraSoul_Dying(GameCode& code, EnemyStepLocals&) {
    code.Line(27);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::attack) = 0;
    GroveGarden_Enter(code, kFloraDying);
    GroveGarden_Animate(code, 0.45);
    // Dying clears attack on each step and Rising does not set it, so the risen soul could neither
    // strike nor raise thorns without this.
    if (EnemyTemplate_AnimationEnded(code) && GroveGarden_CorpseOrGhost(code, kFloraRising, kFloraRiseHp))
        code.Self(var::attack) = 1;
}

// The death plays backwards from six frames before its end, a frame a step.
void FloraSoul_Rising(GameCode& code, EnemyStepLocals&) {
    code.Line(28);
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::resurrect_timer) -= code.Global(var::delta);
    if (code.Self(var::resurrect_timer) <= 0) {
        // The min takes effect at the start and leaves later steps alone. With 20 frames and a
        // delta of 1, an index of 19 drops to 14, then 13, and reaches 0 on the fourteenth step.
        code.Self(var::image_index) = code.Call(
            builtin::min, code.Self(var::image_number) - kFloraRiseFromEnd, code.Self(var::image_index));
        code.Self(var::can_be_damaged) = 1;
        code.Self(var::shadow_enemy) = 1;
        code.Self(var::image_index) -= code.Global(var::delta);
    }
    if (code.Self(var::image_index) <= 0) {
        FloraSetAct(code, kFloraIdle);
        code.Self(var::idle_timer) = 30;
    }
}

} // namespace vornak::game
