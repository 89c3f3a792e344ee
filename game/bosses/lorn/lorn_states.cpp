#include "game/bosses/lorn/lorn.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Lorn's state machine: run once per completed animation play, it starts his next animation; his
// intro pauses therefore count plays, never steps. An animation started later in a decision
// replaces one started earlier in it.
namespace vornak::game {
namespace {

constexpr double kWayPointReach = 10;
constexpr double kIntroSpeed = 2, kIntroSpeedPerPhase = 0.5;
/// His links are fired with what a fight start hands them: user event 11.
constexpr double kLinkCopied = 0, kLinkEvent = 11;
constexpr double kFightCameraLerp = 0.5;
constexpr double kEngagingSpeed = 3;
constexpr double kHuntingSpeed = 2.25;
constexpr double kHalfHealth = 0.5;
constexpr double kSniffReach = 30;

Value PlayerX(const GameCode& code) {
    return code.On(obj::obj_player, var::x);
}
Value PlayerY(const GameCode& code) {
    return code.On(obj::obj_player, var::y);
}

void TargetPlayer(GameCode& code) {
    code.Self(var::target_x) = PlayerX(code);
    code.Self(var::target_y) = PlayerY(code);
}

Value DistanceToTarget(const GameCode& code) {
    return code.Call(builtin::point_distance, code.Self(var::x), code.Self(var::y), code.Self(var::target_x),
                     code.Self(var::target_y));
}

// The alert replaces the last pause; his gate shuts, the camera takes in the player too and the
// music moves on to his fight.
void StartFight(GameCode& code) {
    code.Self(var::current_behaviour) = Value::Int64(kLornEngaging);
    Boss_Animate(code, kLornAnimAlert);
    TargetPlayer(code);
    code.Script(scr_link_activate, code.Self(var::linked_with), code.Self(var::x), code.Self(var::y),
                kLinkCopied, kLinkEvent);
    code.Self(var::camera_lerp_x) = kFightCameraLerp;
    code.Self(var::camera_lerp_y) = kFightCameraLerp;
    code.Global(var::in_cutscene) = 0;
    code.Self(var::seen_player) = 1;
    code.Script(scr_audio_playlist_track_next, 1, 1);
}

// Walk to each way point, pause twice there and sniff between the pauses but at the last one.
void Intro(GameCode& code) {
    if (code.Self(var::sniffing)) {
        Boss_Animate(code, kLornAnimSniff);
        code.Self(var::sniffing) = 0;
        return;
    }
    const Value phase = code.Self(var::intro_phase);
    const Value wx = code.Self(var::intro_x, phase.int32()), wy = code.Self(var::intro_y, phase.int32());
    if (code.Call(builtin::point_distance, code.Self(var::x), code.Self(var::y), wx, wy) > kWayPointReach) {
        code.Self(var::pathing_timer) = 0;
        code.Self(var::walk_speed) = kIntroSpeed + phase * kIntroSpeedPerPhase;
        Boss_Animate(code, kLornAnimWalk);
        code.Self(var::target_x) = wx;
        code.Self(var::target_y) = wy;
        return;
    }
    if (!(code.Self(var::intro_timer) > 0)) return;
    Boss_Animate(code, kLornAnimPause);
    code.Self(var::intro_timer) -= 1;
    const Value wayPoints = code.Call(builtin::array_length_1d, code.Self(var::intro_x));
    if (code.Self(var::intro_timer) == 1 && phase < wayPoints - 1) code.Self(var::sniffing) = 1;
    if (!(code.Self(var::intro_timer) <= 0)) return;
    code.Self(var::intro_phase) += 1;
    code.Self(var::intro_timer) = kLornIntroPauses;
    if (code.Self(var::intro_phase) >= wayPoints) StartFight(code);
}

// Close on the player while he is located: the double lunge up close, then the back-step and one
// pause; once he is lost, an attack at once below half health, else a pause, and the hunt.
void Engaging(GameCode& code) {
    code.Self(var::pathing_timer) = 0;
    code.Self(var::walk_speed) = kEngagingSpeed;
    TargetPlayer(code);
    if (code.Self(var::dodge)) {
        code.Self(var::dodge) = 0;
        Boss_Animate(code, kLornAnimBackStep);
        code.Self(var::rest) = 1;
        code.Self(var::player_located) = 0;
    } else if (code.Self(var::rest) > 0) {
        code.Self(var::rest) -= 1;
        Boss_Animate(code, kLornAnimPause);
    } else if (!code.Self(var::player_located)) {
        if (Value(code.Self(var::hp)) / code.Self(var::full_hp) < kHalfHealth) {
            Lorn_FacePlayer(code);
            Boss_Animate(code, Lorn_PlayerDistance(code) < code.Self(var::basic_melee_range)
                                   ? kLornAnimHeavyStrike
                                   : kLornAnimLungeStrike);
        } else {
            Boss_Animate(code, kLornAnimPause);
        }
        code.Self(var::current_behaviour) = Value::Int64(kLornHunting);
    } else if (DistanceToTarget(code) < code.Self(var::basic_melee_range)) {
        Lorn_FacePlayer(code);
        Boss_Animate(code, kLornAnimDoubleLunge);
        code.Self(var::dodge) = 1;
    } else {
        Boss_Animate(code, kLornAnimWalk);
    }
}

// Once located: the lunge strike from afar, else, without turning, the heavy strike in front or
// the rear swipe behind. Lost: to where he heard the player, sniffing when he gets there.
void Hunting(GameCode& code) {
    code.Self(var::pathing_timer) = 0;
    code.Self(var::walk_speed) = kHuntingSpeed;
    if (code.Self(var::player_located)) {
        if (Lorn_PlayerDistance(code) > code.Self(var::leap_min_range)) {
            code.Self(var::direction) = code.Call(builtin::point_direction, code.Self(var::x),
                                                  code.Self(var::y), PlayerX(code), PlayerY(code));
            Boss_Animate(code, kLornAnimLungeStrike);
            Lorn_FaceDirection(code);
        } else {
            const Value px = PlayerX(code), x = code.Self(var::x), xscale = code.Self(var::image_xscale);
            const bool inFront = (px < x && xscale > 0) || (px >= x && xscale < 0);
            Boss_Animate(code, inFront ? kLornAnimHeavyStrike : kLornAnimRearSwipe);
        }
        code.Self(var::current_behaviour) = Value::Int64(kLornEngaging);
        return;
    }
    if (DistanceToTarget(code) <= kSniffReach) {
        Boss_Animate(code, kLornAnimSniff);
        TargetPlayer(code);
        return;
    }
    if (code.Self(var::heard_player)) {
        code.Self(var::heard_player) = 0;
        code.Self(var::target_x) = code.Self(var::heard_player_x);
        code.Self(var::target_y) = code.Self(var::heard_player_y);
    }
    Boss_Animate(code, kLornAnimWalk);
}

// His last run, when the death has played out: the corpse stays, the camera goes back to the
// player and the music moves on.
void Dead(GameCode& code) {
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
    Boss_PlayersFollowCamera(code, true);
    code.Script(scr_audio_playlist_track_next, 0.1, 0.1);
}

} // namespace

// scr_boss_lorn_update(): his next animation, by his behaviour, when the last one has ended
RValue& scr_boss_lorn_update(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_boss_lorn_update", self, other, argc, args);
    code.Line(1);
    code.Self(var::flying_speed) = 0;
    code.Self(var::shadow_use_ram) = 0;
    code.Line(2);
    const Value behaviour = code.Self(var::current_behaviour);
    if (behaviour == kLornIntro) {
        Intro(code);
    } else if (behaviour == kLornEngaging) {
        code.Line(3);
        Engaging(code);
    } else if (behaviour == kLornHunting) {
        code.Line(4);
        Hunting(code);
    } else if (behaviour == kLornDead) {
        code.Line(5);
        Dead(code);
    }
    return code.Return(result, 0);
}

} // namespace vornak::game
