#include "game/bosses/frame/boss_step.h"

#include "game/bosses/frame/boss_frame.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game/world/cutscene_hold.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kLinkCopied = 0, kLinkEvent = 11;
constexpr double kNoDamageTrophy = 6;

} // namespace

bool Boss_PlayerAndAlive(GameCode& code, int32_t corpseSprite) {
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return false;
    code.Line(2);
    return !code.Script(scr_enemy_check_state, corpseSprite);
}

void Boss_TakeTheCamera(GameCode& code) {
    code.Self(var::update_camera) = 1;
    Cutscene_HoldBySelf(code);
    code.Self(var::active) = 1;
}

// Differs from the script: it copies the camera's start from the view only on the waiting steps,
// after the start test, so a boss in view on his first step awake (a player arriving beside his
// arena) started his camera from the room's corner: the view swept across the level, the
// activation window after it, and put him to sleep in his own intro, the player held for good.
// The take-over copies the start itself, as a waiting step would have.
void Boss_TakeTheCameraFromTheView(GameCode& code) {
    Boss_CameraFromView(code);
    Boss_TakeTheCamera(code);
}

void Boss_ActivateLinksAtStart(GameCode& code) {
    const Value links = code.Self(var::linked_with);
    if (links != -1)
        code.Script(scr_link_activate, links, code.Self(var::x), code.Self(var::y), kLinkCopied, kLinkEvent);
}

void Boss_DrawAndAnimate(GameCode& code, ScriptFn update) {
    code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    if (code.Script(scr_animation_advance)) code.Script(update);
}

void Boss_WaitOrFight(GameCode& code, ScriptFn update) {
    if (!code.Self(var::active)) {
        Boss_CameraFromView(code);
        return;
    }
    Boss_DrawAndAnimate(code, update);
}

void Boss_Bleed(const GameCode& code, const Value& x, const Value& y, double drops, double speed) {
    code.Script(scr_blood_create, x, y, drops, code.Self(var::damage_dir), speed, 24, 1);
}

void Boss_TakeHit(GameCode& code, const Value& x, const Value& y) {
    if (code.Call(builtin::instance_exists, obj::obj_UI))
        code.On(obj::obj_UI, var::boss_health) = code.Call(builtin::max, code.Self(var::hp), 0);
    Boss_Bleed(code, x, y, 2, 5);
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
}

void Boss_UnlockTrophies(GameCode& code, double trophy) {
    code.With(obj::obj_player, [&] {
        if (code.Self(var::no_damage)) code.Script(scr_trophy_unlock, kNoDamageTrophy);
    });
    code.Script(scr_trophy_unlock, trophy);
}

void Boss_Defeated(GameCode& code, double trophy, int32_t deadAct, int32_t deathAnimation) {
    Boss_UnlockTrophies(code, trophy);
    code.Self(var::hp) = 0;
    code.Self(var::current_act) = Value::Int64(deadAct);
    Boss_Animate(code, deathAnimation);
    code.Script(scr_audio_sfx_play_centered, snd::snd_46, 1, 1);
    code.Script(scr_audio_playlist_fade, 0, 1);
}

} // namespace vornak::game
