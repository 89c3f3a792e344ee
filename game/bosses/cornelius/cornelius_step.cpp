#include "game/bosses/cornelius/cornelius_step.h"

#include "game/bosses/cornelius/cornelius.h"
#include "game/bosses/frame/boss_step.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr double kWalkTurnShare = 0.1;
/// His glide after a leap slows by a fixed share per step, whatever the frame time.
constexpr double kGlideDecay = 0.9, kGlideStop = 0.01;
constexpr double kFacingLeftFrom = 90, kFacingLeftTo = 270;
constexpr double kIntroMusicFade = 0.01;
/// Past this share of his health lost his breathing grows laboured.
constexpr double kLabouredFrom = 0.66;
constexpr double kCorneliusTrophy = 21;

/// `sound` at his position, its pitch and then its gain drawn from their ranges.
Value PlayVaried(const GameCode& code, const Value& sound, double pitchLow, double pitchHigh, double gainLow,
                 double gainHigh) {
    const Value pitch = code.Call(builtin::random_range, pitchLow, pitchHigh);
    const Value gain = code.Call(builtin::random_range, gainLow, gainHigh);
    return code.Script(scr_audio_sfx_play_current_position, sound, pitch, gain);
}

} // namespace

void CorneliusStep::Run() {
    m_code.Line(1);
    if (!Guards()) return;
    m_code.Line(2);
    Boss_TrackTarget(m_code);
    m_code.Line(3);
    Face();
    m_code.Line(4);
    Speed();
    m_code.Line(5);
    Move();
    m_code.Line(6);
    m_code.Script(scr_shadow_step);
    m_code.Line(7);
    Activate();
    m_code.Line(8);
    ActiveOrWaiting();
    m_code.Line(9);
    HitReaction();
    m_code.Line(10);
    Boss_CameraGlide(m_code);
    m_code.Line(11);
    m_code.Self(var::damage_taken_ratio) = 1 - m_code.Self(var::hp) / m_code.Self(var::full_hp);
    m_code.Line(12);
    Defeat();
    m_code.Line(13);
    Bleed();
    m_code.Line(14);
    DialogueOver();
}

bool CorneliusStep::Guards() {
    if (!m_code.Call(builtin::instance_exists, obj::obj_player)) return false;
    return !m_code.Script(scr_enemy_check_state, spr::spr_1549);
}

// His sprites face left.
void CorneliusStep::Face() {
    const Value direction = m_code.Self(var::direction);
    m_code.Self(var::image_xscale) = direction > kFacingLeftFrom && direction < kFacingLeftTo ? 1 : -1;
}

// He steers only while walking; a leap's glide slows on its own.
void CorneliusStep::Speed() {
    if (m_code.Self(var::current_animation) == Boss_Animation(m_code, kCorneliusAnimWalk)) {
        m_code.Self(var::direction) = m_code.Script(scr_lerp_angle, m_code.Self(var::direction),
                                                    m_code.Self(var::direction_to_target), kWalkTurnShare);
        m_code.Self(var::spd) = m_code.Self(var::walk_speed);
        m_code.Script(scr_enemy_glide_wall);
    } else if (m_code.Self(var::flying)) {
        m_code.Self(var::spd) = m_code.Self(var::spd) * kGlideDecay;
        if (m_code.Self(var::spd) < kGlideStop) m_code.Self(var::flying) = 0;
    } else {
        m_code.Self(var::spd) = 0;
    }
}

void CorneliusStep::Move() {
    const Value step = m_code.Self(var::spd) * m_code.Global(var::delta);
    const Value direction = m_code.Self(var::direction);
    m_code.Self(var::x) += m_code.Call(builtin::lengthdir_x, step, direction);
    m_code.Self(var::y) += m_code.Call(builtin::lengthdir_y, step, direction);
}

void CorneliusStep::Activate() {
    if (!(m_code.Script(scr_inview) && m_code.Self(var::active) == 0)) return;
    Boss_TakeTheCamera(m_code);
    m_code.Script(scr_audio_playlist_track_next, kIntroMusicFade, kIntroMusicFade);
}

// Waiting, he keeps the camera's start on the player, so that the intro glides from there.
void CorneliusStep::ActiveOrWaiting() {
    if (!m_code.Self(var::active)) {
        m_code.Self(var::camerax) = m_code.On(obj::obj_player, var::x);
        m_code.Self(var::cameray) = m_code.On(obj::obj_player, var::y);
        return;
    }
    Boss_DrawAndAnimate(m_code, scr_boss_cornelius_update);
    Breathe();
}

// One breath at a time, the two sounds taking turns; none while an attack holds it back.
void CorneliusStep::Breathe() {
    if (m_code.Self(var::hold_breath) != 0 || Cornelius_SoundPlays(m_code, m_code.Self(var::audio))) return;
    const bool first = m_code.Self(var::breath_phase) == 0;
    Value sound = first ? snd::snd_104 : snd::snd_103;
    if (m_code.Self(var::damage_taken_ratio) > kLabouredFrom) sound = first ? snd::snd_100 : snd::snd_99;
    m_code.Self(var::breath_phase) = first ? 1 : 0;
    m_code.Self(var::audio) = PlayVaried(m_code, sound, 0.95, 1.05, 0.3, 0.35);
}

// The first burst follows the previous hit's direction, the second the new one.
void CorneliusStep::HitReaction() {
    if (!m_code.Self(var::damaged)) return;
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    m_code.Script(scr_blood_create, x, y, 2, m_code.Self(var::damage_dir), 5, 24, 1);
    m_code.Self(var::damaged) = 0;
    m_code.Script(scr_enemy_hurt);
    const Value cry = m_code.Call(builtin::choose, snd::snd_268, snd::snd_269, snd::snd_270);
    m_code.Script(scr_audio_sfx_play_current_position, cry, m_code.Call(builtin::random_range, 1.15, 1.25));
    m_code.Script(scr_blood_create, x, y, 4, m_code.Self(var::damage_dir), 4, 24, 1);
    if (m_code.Self(var::current_animation) == Boss_Animation(m_code, kCorneliusAnimExhausted)) FinalBlow();
}

void CorneliusStep::FinalBlow() {
    m_code.Self(var::current_act) = Value::Int64(kCorneliusDefeated);
    Boss_Animate(m_code, kCorneliusAnimDeath);
    m_code.Script(scr_audio_sfx_play_current_position, snd::snd_101);
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_117, 1, 1);
    Cornelius_ShowTitle(m_code, "Bosses", "boss_victory_title_text");
}

void CorneliusStep::Defeat() {
    if (!(m_code.Self(var::hp) <= 0) || m_code.Self(var::current_act) == kCorneliusDefeated) return;
    m_code.Self(var::spd) = 0;
    m_code.Self(var::hp) = 0;
    m_code.Self(var::current_act) = Value::Int64(kCorneliusDefeated);
    Boss_Animate(m_code, kCorneliusAnimExhausted);
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_46, 1, 1);
    m_code.Script(scr_audio_playlist_fade, 0, 1);
    Boss_UnlockTrophies(m_code, kCorneliusTrophy);
    Boss_TakeTheCamera(m_code);
    // A tree that is missing opens no box: the dialogue counts as over at once, so that no missing
    // text holds the player in the cut-scene.
    const Value tree = m_code.Self(var::death_dialog);
    m_code.Self(var::dialog) =
        tree.kind() == KIND_UNDEFINED ? Value(kNoone) : m_code.Script(scr_dialog_active_initiate, tree);
    Boss_CameraFromView(m_code);
    m_code.Self(var::camera_need_x) = m_code.Self(var::x);
    m_code.Self(var::camera_need_y) = m_code.Self(var::y);
    CleanArena();
    m_code.Self(var::dialog_started) = 1;
}

// His hooks, his maggots and the drops in the air go; the puddles stay, harmless.
void CorneliusStep::CleanArena() {
    for (const int32_t gone :
         {obj::obj_boss_cornelius_hook, obj::obj_enemy_maggot, obj::obj_blood_drop_particle})
        m_code.With(gone, [&] { m_code.Call(builtin::instance_destroy); });
    m_code.With(obj::obj_acid_blood_puddle, [&] { m_code.Self(var::damage) = 0; });
}

void CorneliusStep::Bleed() {
    if (!(m_code.Self(var::hp) <= 0)) return;
    if (Cornelius_SoundPlays(m_code, m_code.Self(var::blood_loop))) return;
    m_code.Self(var::blood_loop) = PlayVaried(m_code, snd::snd_102, 0.95, 1.05, 0.45, 0.5);
}

void CorneliusStep::DialogueOver() {
    if (!(m_code.Self(var::dialog_started) &&
          !m_code.Call(builtin::instance_exists, m_code.Self(var::dialog)) &&
          m_code.Global(var::in_cutscene) == 1))
        return;
    m_code.Self(var::update_camera) = 0;
    m_code.Global(var::in_cutscene) = 0;
    m_code.Self(var::damage_resistance) = 0;
    m_code.Script(scr_link_activate, m_code.Self(var::linked_with), m_code.On(obj::obj_player, var::x),
                  m_code.On(obj::obj_player, var::y));
    m_code.Script(scr_blessing_add_slot);
    m_code.Script(scr_enemy_save_state);
    m_code.Script(scr_game_save_file, m_code.Global(var::current_profile));
}

} // namespace vornak::game
