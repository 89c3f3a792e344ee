#include "game/bosses/lorn/lorn_step.h"

#include "game/bosses/frame/boss_step.h"
#include "game/bosses/lorn/lorn.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr int32_t kCorpseSprite = spr::spr_1533;
constexpr double kTriggerReach = 100;
/// How near he hears the player, by the player's action state: sneaking, standing, and the two
/// loud ones; every other state is heard from kHearingOther.
constexpr struct { double act, reach; } kHearing[] = {{8, 20}, {0, 30}, {2, 120}, {3, 150}};
constexpr double kHearingOther = 50;
constexpr double kSniffDamageFactor = 4;
constexpr double kHitPitchLow = 0.9, kHitPitchHigh = 1.1, kHitGain = 0.9;
constexpr double kBloodCount = 4, kBloodSpeed = 4, kBloodSpread = 24;
constexpr double kKneelEndFrame = 9;
constexpr double kDeathCameraLerp = 0.9;
constexpr double kNoDamageTrophy = 6;
constexpr double kLornTrophy = 19;
constexpr double kPathPointGap = 20;
constexpr double kPointTooFar = 50;
constexpr double kPlanEvery = 15;
/// mp_grid_path may take diagonal moves.
constexpr double kDiagonal = 1;

} // namespace

// The sections after the guards, in their order; each is reported as its own line.
void LornStep::Run() {
    using Section = void (LornStep::*)();
    static constexpr Section kSections[] = {
        &LornStep::Trigger,    &LornStep::Shadow, &LornStep::Camera, &LornStep::Decide,
        &LornStep::Hearing,    &LornStep::Hit,    &LornStep::Death,  &LornStep::DialogueOver,
        &LornStep::LungeGlide, &LornStep::Walk,   &LornStep::Draw};
    m_code.Line(1);
    if (!Guards()) return;
    int32_t line = 3;
    for (const Section section : kSections) {
        m_code.Line(line++);
        (this->*section)();
    }
}

bool LornStep::Guards() {
    return Boss_PlayerAndAlive(m_code, kCorpseSprite);
}

void LornStep::Trigger() {
    if (m_code.Self(var::active) != 0) return;
    if (!(m_code.Call(builtin::point_distance, m_code.Self(var::intro_start_x),
                      m_code.Self(var::intro_start_y), m_code.On(obj::obj_player, var::x),
                      m_code.On(obj::obj_player, var::y)) < kTriggerReach))
        return;
    Boss_TakeTheCamera(m_code);
    m_code.Script(scr_audio_playlist_fade, 0, 0.1);
}

void LornStep::Shadow() {
    m_code.Script(scr_shadow_step);
}

// His camera aims between the player and him by the lerp shares; while it is off it sits on the
// player, so that it starts from there.
void LornStep::Camera() {
    if (!m_code.Self(var::update_camera)) {
        m_code.Self(var::camerax) = m_code.On(obj::obj_player, var::x);
        m_code.Self(var::cameray) = m_code.On(obj::obj_player, var::y);
        return;
    }
    Boss_AimBetweenPlayerAndSelf(m_code);
    Boss_CameraEase(m_code);
}

void LornStep::Decide() {
    if (m_code.Self(var::active) != 1) return;
    if (m_code.Script(scr_animation_advance)) m_code.Script(scr_boss_lorn_update);
}

void LornStep::Hearing() {
    const Value act = m_code.On(obj::obj_player, var::current_act);
    double reach = kHearingOther;
    for (const auto& h : kHearing)
        if (act == h.act) reach = h.reach;
    if (!(Lorn_PlayerDistance(m_code) < reach)) return;
    m_code.Self(var::player_located) = 1;
    m_code.Self(var::heard_player) = 1;
    m_code.Self(var::heard_player_x) = m_code.On(obj::obj_player, var::x);
    m_code.Self(var::heard_player_y) = m_code.On(obj::obj_player, var::y);
}

// A hit while he sniffs catches him off guard: four times the damage, and he staggers.
void LornStep::Hit() {
    if (m_code.Self(var::damaged) != 1) return;
    m_code.Self(var::damaged) = 0;
    if (Lorn_Plays(m_code, kLornAnimSniff)) {
        m_code.Self(var::damage_received) = m_code.Self(var::damage_received) * kSniffDamageFactor;
        m_code.Self(var::rest) = 1;
        Boss_Animate(m_code, kLornAnimStagger);
    }
    m_code.Script(scr_enemy_hurt);
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    m_code.Script(scr_audio_sfx_play, m_code.Call(builtin::choose, snd::snd_268, snd::snd_269), x, y,
                  m_code.Call(builtin::random_range, kHitPitchLow, kHitPitchHigh), kHitGain);
    m_code.Script(scr_blood_create, x, y, kBloodCount, m_code.Self(var::damage_dir), kBloodSpeed,
                  kBloodSpread, 1);
    m_code.Self(var::player_located) = 1;
    if (Lorn_Plays(m_code, kLornAnimDeath)) FinishingBlow();
}

// The kneeling ends and the death plays out; his links open the way where the player stands.
void LornStep::FinishingBlow() {
    m_code.Self(var::animation_loop_times) = 0;
    m_code.Script(scr_animation_goto_frame, m_code.Self(var::current_animation), kKneelEndFrame);
    m_code.Self(var::damage_resistance) = 1;
    m_code.Script(scr_audio_sfx_play_current_position, snd::snd_116, 1, 1);
    m_code.Script(scr_link_activate, m_code.Self(var::linked_with), m_code.On(obj::obj_player, var::x),
                  m_code.On(obj::obj_player, var::y));
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_117, 1, 1);
    if (m_code.Call(builtin::instance_exists, obj::obj_UI))
        m_code.Call(builtin::ds_list_add, m_code.On(obj::obj_UI, var::quest_texts),
                    m_code.Script(scr_localization_get_text, "Bosses", "boss_victory_title_text"));
}

// His defeat is recorded, rewarded and saved at once, before his dying lines: a player who leaves
// before the finishing blow finds his corpse.
void LornStep::Death() {
    if (!(m_code.Self(var::hp) <= 0) || m_code.Self(var::current_behaviour) == kLornDead) return;
    m_code.Self(var::flying_speed) = 0;
    m_code.Self(var::hp) = 0;
    m_code.Self(var::current_behaviour) = Value::Int64(kLornDead);
    Boss_Animate(m_code, kLornAnimDeath);
    m_code.Script(scr_audio_sfx_play_centered, snd::snd_46, 1, 1);
    m_code.Script(scr_audio_playlist_fade, 0, 1);
    DeathRewards();
    Boss_TakeTheCamera(m_code);
    m_code.Self(var::camera_lerp_x) = kDeathCameraLerp;
    m_code.Self(var::camera_lerp_y) = kDeathCameraLerp;
    // A tree that is missing opens no box: the dialogue counts as over at once, so that the
    // kneeling and the finishing blow still follow.
    const Value tree = m_code.Self(var::death_dialog);
    m_code.Self(var::dialog) =
        tree.kind() == KIND_UNDEFINED ? Value(kNoone) : m_code.Script(scr_dialog_active_initiate, tree);
    m_code.Self(var::dialog_started) = 1;
}

void LornStep::DeathRewards() {
    m_code.Script(scr_enemy_save_state);
    m_code.Script(scr_blessing_add_slot);
    m_code.Script(scr_blessing_add_slot);
    m_code.Script(scr_game_save_file, m_code.Global(var::current_profile));
    if (m_code.On(obj::obj_player, var::no_damage)) m_code.Script(scr_trophy_unlock, kNoDamageTrophy);
    m_code.Script(scr_trophy_unlock, kLornTrophy);
}

// The box is gone: the cut-scene ends and the kneeling Lorn can be struck again.
void LornStep::DialogueOver() {
    const bool over = m_code.Self(var::dialog_started) == 1 && m_code.Global(var::in_cutscene) == 1 &&
                      !m_code.Call(builtin::instance_exists, m_code.Self(var::dialog));
    if (!over) return;
    m_code.Global(var::in_cutscene) = 0;
    m_code.Self(var::update_camera) = 0;
    m_code.Self(var::damage_resistance) = 0;
}

void LornStep::LungeGlide() {
    const Value speed = m_code.Self(var::flying_speed);
    if (speed == 0 || !m_code.Script(scr_enemy_glide_wall)) return;
    m_code.Script(scr_moveto, speed * m_code.Global(var::delta), m_code.Self(var::direction));
}

// He heads for the point of his route a path-point gap ahead and moves it on as he comes near.
// Until his first plan the route is empty and its point is (0, 0): he takes one step toward it,
// and being far from it plans on the next walking step.
void LornStep::Walk() {
    if (!(m_code.Self(var::active) == 1 && Lorn_Plays(m_code, kLornAnimWalk) &&
          m_code.Self(var::walk_speed) > 0))
        return;
    const Value path = m_code.Self(var::my_path);
    m_code.Self(var::pathing_timer) -= m_code.Global(var::delta);
    if (m_code.Self(var::pathing_timer) <= 0) Plan();
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    Value px = m_code.Call(builtin::path_get_x, path, m_code.Self(var::path_progress));
    Value py = m_code.Call(builtin::path_get_y, path, m_code.Self(var::path_progress));
    if (m_code.Call(builtin::point_distance, x, y, px, py) <= kPathPointGap) {
        m_code.Self(var::path_progress) =
            m_code.Call(builtin::min, m_code.Self(var::path_progress) + m_code.Self(var::path_step), 1);
        px = m_code.Call(builtin::path_get_x, path, m_code.Self(var::path_progress));
        py = m_code.Call(builtin::path_get_y, path, m_code.Self(var::path_progress));
    }
    if (m_code.Call(builtin::point_distance, x, y, px, py) > kPointTooFar)
        m_code.Self(var::pathing_timer) = 0;
    m_code.Self(var::direction) = m_code.Call(builtin::point_direction, x, y, px, py);
    if (!m_code.Script(scr_enemy_glide_wall)) return;
    m_code.Script(scr_moveto, m_code.Self(var::walk_speed) * m_code.Global(var::delta),
                  m_code.Self(var::direction));
    const Value s = m_code.Call(builtin::sign, m_code.Self(var::xprevious) - m_code.Self(var::x));
    if (s != 0) m_code.Self(var::image_xscale) = s;
}

// The plan's result is not read: a target it cannot reach leaves the old route, whose length sets
// the step all the same. A route of no length gives an endless step, and its every point is the
// route's end.
void LornStep::Plan() {
    const Value path = m_code.Self(var::my_path);
    m_code.Call(builtin::mp_grid_path, m_code.Global(var::path_grid), path, m_code.Self(var::x),
                m_code.Self(var::y), m_code.Self(var::target_x), m_code.Self(var::target_y), kDiagonal);
    m_code.Self(var::path_step) = kPathPointGap / m_code.Call(builtin::path_get_length, path);
    m_code.Self(var::path_progress) = m_code.Self(var::path_step);
    m_code.Self(var::pathing_timer) = kPlanEvery;
}

void LornStep::Draw() {
    if (m_code.Self(var::shadow_inview) != 1) return;
    m_code.Script(scr_draw, DrawQueue_Key(m_code.Self(var::y), m_code.Self(var::x)), 1);
}

} // namespace vornak::game
