#include <algorithm>
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/minibosses/boatswain.h"
#include "game/enemies/minibosses/miniboss.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What the Boatswain does in each state. His hits are boxes beside him, turned by his facing; a
// parried hit staggers him.
namespace vornak::game {
namespace {

constexpr int32_t kBoatswainShadowX = 10;
constexpr int32_t kBoatswainShadowY = 11;
constexpr double kBoatswainDamage = 30;
constexpr double kBoatswainBlockable = 1;
constexpr double kBoatswainParried = -1;
constexpr double kSwipeFrame = 6;
constexpr double kAfterStaggerIdle = 10;
constexpr double kGhostHealthShare = 1.25;

constexpr MinibossHitBox kSwipeHit{140, 40, 65, 32, 96};

/// A combo hit and the frames at whose reaching it is made (0: none).
struct ComboHit {
    MinibossHitBox hit;
    std::array<double, 2> frames;
};
constexpr std::array<ComboHit, 3> kComboHits{
    {{{150, 30, 70, 70, 96}, {6, 14}}, {{215, 325, 60, 80, 30}, {8, 0}}, {{20, 160, 65, 64, 96}, {12, 0}}}};

/// The state's sprite and speed; on entry the shadow takes the state's offsets. True on entry.
bool BoatswainEnter(GameCode& code, EnemyStepLocals& locals, double shadowX, double shadowY) {
    const bool entered = EnemyTemplate_Show(code, locals);
    if (entered) {
        code.Self(var::shadow_array, kBoatswainShadowX) = shadowX;
        code.Self(var::shadow_array, kBoatswainShadowY) = shadowY;
    }
    return entered;
}

void BoatswainFacePlayer(GameCode& code) {
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
}

/// The hit's result: 1 landed or blocked, 0 missed, -1 parried, which staggers him.
Value BoatswainStrike(GameCode& code, const MinibossHitBox& hit) {
    const Value result = Miniboss_Strike(code, kBoatswainDamage, kBoatswainBlockable, hit);
    if (result == kBoatswainParried) code.Self(var::current_act) = Value::Int64(kBoatswainStagger);
    return result;
}

/// Whether the animation went past `frame` since the last step.
bool BoatswainReached(const Value& before, const Value& now, double frame) {
    return before < frame && frame <= now;
}

// The first combo hit that lands, is blocked or is parried ends the combo's hits.
void BoatswainComboStrikes(GameCode& code) {
    const Value before = code.Call(builtin::floor, code.Self(var::previous_anchor_frame));
    const Value now = code.Call(builtin::floor, code.Self(var::image_index));
    for (const ComboHit& combo : kComboHits) {
        const bool due = std::any_of(combo.frames.begin(), combo.frames.end(), [&](double frame) {
            return frame > 0 && BoatswainReached(before, now, frame);
        });
        if (!due) continue;
        if (BoatswainStrike(code, combo.hit) != 0) code.Self(var::attack) = 0;
        return;
    }
}

} // namespace

void Boatswain_Idle(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    BoatswainEnter(code, locals, -8, 0);
    code.Self(var::shadow_use_ram) = 1;
    EnemyTemplate_CountIdleTimer(code, locals);
}

// A footstep each time the walk enters frame 1 or frame 5.
void Boatswain_Walk(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (BoatswainEnter(code, locals, -8, 0)) code.Self(var::previous_walk_frame) = 0;
    code.Self(var::shadow_use_ram) = 1;
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    if (frame != code.Call(builtin::floor, code.Self(var::previous_walk_frame)) && (frame == 1 || frame == 5))
        Enemy_Sound(code, code.Call(builtin::choose, snd::snd_262, snd::snd_263, snd::snd_264), 0.9);
    code.Self(var::previous_walk_frame) = frame;
    code.Script(scr_enemy_patrol_path);
    EnemyTemplate_GlideOn(code);
    EnemyTemplate_CountIdleTimer(code, locals);
}

void Boatswain_Swipe(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (BoatswainEnter(code, locals, -8, 0)) {
        Enemy_Sound(code, code.Call(builtin::choose, snd::snd_257, snd::snd_258), 0.9);
        code.Self(var::attack) = 1;
        BoatswainFacePlayer(code);
    }
    code.Self(var::shadow_use_ram) = 0;
    if (code.Self(var::attack) && code.Call(builtin::floor, code.Self(var::image_index)) == kSwipeFrame) {
        code.Self(var::attack) = 0;
        if (BoatswainStrike(code, kSwipeHit) != 0) Enemy_Sound(code, snd::snd_261, 0.9);
    }
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void Boatswain_Combo(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    if (BoatswainEnter(code, locals, -60, -14)) {
        Enemy_Sound(code, snd::snd_256, 0.9);
        code.Self(var::previous_anchor_frame) = 0;
        code.Self(var::attack) = 1;
        BoatswainFacePlayer(code);
    }
    code.Self(var::shadow_use_ram) = 0;
    if (code.Self(var::attack) == 1) BoatswainComboStrikes(code);
    code.Self(var::previous_anchor_frame) = code.Self(var::image_index);
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// His first death always leaves the book, the corpse and the saved defeat; with the player's
// mind frail he then lies still until he rises as a ghost.
void Boatswain_Dying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(24);
    BoatswainEnter(code, locals, -8, 0);
    code.Self(var::shadow_use_ram) = 0;
    if (!EnemyTemplate_AnimationEnded(code)) return;
    Boatswain_DropBook(code);
    code.Script(scr_enemy_create_dead_body);
    code.Script(scr_enemy_save_state);
    if (!code.Script(scr_enemy_ghost_chance)) {
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Self(var::current_act) = Value::Int64(kBoatswainRising);
    code.Self(var::can_be_damaged) = 0;
    code.Self(var::hp) = code.Self(var::original_hp) * kGhostHealthShare;
    code.Self(var::y) -= 1;
    code.Script(scr_shadow_destroy);
}

void Boatswain_Stagger(GameCode& code, EnemyStepLocals& locals) {
    code.Line(25);
    BoatswainEnter(code, locals, 0, 0);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kBoatswainIdle);
    code.Self(var::idle_timer) = kAfterStaggerIdle;
}

} // namespace vornak::game
