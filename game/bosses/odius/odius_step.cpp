#include "game/bosses/odius/odius_step.h"

#include "game/bosses/frame/boss_step.h"
#include "game/bosses/odius/odius.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {
namespace {

constexpr int32_t kDefeatedSprite = spr::spr_1610;
/// His links are fired with what a fight start hands them: user event 11.
constexpr double kLinkCopied = 0, kLinkEvent = 11;
constexpr double kFacingLeftFrom = 90, kFacingLeftTo = 270;
/// A glide below this speed has ended.
constexpr double kGlideStop = 0.01;
/// During the intro the camera looks this far above him.
constexpr double kIntroLookUp = 80;
constexpr double kCameraEase = 0.15, kZoomEase = 0.05;
/// How fast the miasma ring turns (degrees) and breathes (radians) per frame period.
constexpr double kRingTurn = 0.45, kRingBreath = 0.01;
constexpr double kRingInnerRadius = 30;

} // namespace

void OdiusStep::Run() {
    m_code.Line(1);
    if (!Guards()) return;
    m_code.Line(3);
    Boss_TrackTarget(m_code);
    m_code.Line(4);
    Face();
    m_code.Line(5);
    Speed();
    m_code.Line(6);
    Move();
    m_code.Line(7);
    m_code.Script(scr_shadow_step);
    m_code.Line(8);
    Activate();
    m_code.Line(9);
    ActiveOrWaiting();
    m_code.Line(10);
    Hit();
    m_code.Line(11);
    Camera();
    m_code.Line(12);
    m_code.Self(var::damage_taken_ratio) = 1 - m_code.Self(var::hp) / m_code.Self(var::full_hp);
    m_code.Line(13);
    Regenerate();
    m_code.Line(14);
    Death();
    m_code.Line(15);
    DialogueOver();
    m_code.Line(16);
    MiasmaRing();
}

bool OdiusStep::Guards() {
    return Boss_PlayerAndAlive(m_code, kDefeatedSprite);
}

// His sprites face left.
void OdiusStep::Face() {
    const Value direction = m_code.Self(var::direction);
    const Value scale = m_code.Self(var::scale);
    m_code.Self(var::image_xscale) =
        direction > kFacingLeftFrom && direction < kFacingLeftTo ? scale : 0 - scale;
    m_code.Self(var::image_yscale) = scale;
}

// He steers only while walking, re-aiming each time his update distance runs out; a leap's glide
// slows by a fixed share per step until it stops.
void OdiusStep::Speed() {
    if (!Odius_Plays(m_code, kOdiusAnimWalk)) {
        if (m_code.Self(var::flying)) {
            m_code.Self(var::spd) = m_code.Self(var::spd) * m_code.Self(var::frict);
            if (m_code.Self(var::spd) < kGlideStop) m_code.Self(var::flying) = 0;
        }
        if (!m_code.Self(var::flying)) m_code.Self(var::spd) = 0;
        return;
    }
    m_code.Self(var::update_distance) -= m_code.Global(var::delta);
    if (m_code.Self(var::update_distance) <= 0) {
        m_code.Self(var::update_distance) = m_code.Self(var::original_update_distance);
        m_code.Script(scr_enemy_aim, obj::obj_player);
    }
    m_code.Self(var::spd) = m_code.Self(var::walk_speed);
}

// He walks through the other enemies: all are passable for his move, and solid after it.
void OdiusStep::Move() {
    m_code.With(obj::obj_enemy_parent, [&] { m_code.Self(var::solid) = 0; });
    if (m_code.Script(scr_enemy_glide_wall))
        m_code.Script(scr_moveto, m_code.Self(var::spd) * m_code.Global(var::delta),
                      m_code.Self(var::direction));
    m_code.With(obj::obj_enemy_parent, [&] { m_code.Self(var::solid) = 1; });
}

void OdiusStep::Activate() {
    if (!(m_code.Script(scr_inview, 0, 0, 0, 0) && m_code.Self(var::active) == 0)) return;
    Boss_TakeTheCameraFromTheView(m_code);
    m_code.Self(var::intro) = 1;
    m_code.Script(scr_link_activate, m_code.Self(var::linked_with), m_code.Self(var::x), m_code.Self(var::y),
                  kLinkCopied, kLinkEvent);
}

void OdiusStep::ActiveOrWaiting() {
    if (!m_code.Self(var::active)) {
        Boss_CameraFromView(m_code);
        return;
    }
    m_code.Script(scr_draw, DrawQueue_Key(m_code.Self(var::y), m_code.Self(var::x)), 1);
    if (m_code.Script(scr_animation_advance)) m_code.Script(scr_boss_odius_update);
    if (!(m_code.Self(var::dialog_delay) > 0)) return;
    m_code.Self(var::dialog_delay) -= m_code.Global(var::delta);
    if (!(m_code.Self(var::dialog_delay) <= 0)) return;
    m_code.Self(var::dialog) = Odius_OpenDialog(m_code, m_code.Self(var::intro_dialog));
    m_code.Self(var::dialog_started) = 1;
}

// The camera aims between the player and him by his weights, above him during the intro.
void OdiusStep::Camera() {
    if (!m_code.Self(var::update_camera)) return;
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y);
    m_code.Self(var::camera_need_x) =
        m_code.Call(builtin::lerp, m_code.On(obj::obj_player, var::x), x, m_code.Self(var::camera_lerp_x));
    m_code.Self(var::camera_need_y) =
        m_code.Call(builtin::lerp, m_code.On(obj::obj_player, var::y), y, m_code.Self(var::camera_lerp_y));
    if (m_code.Self(var::intro)) m_code.Self(var::camera_need_y) = y - kIntroLookUp;
    const Value ease = kCameraEase * m_code.Global(var::delta);
    m_code.Self(var::camerax) =
        m_code.Call(builtin::lerp, m_code.Self(var::camerax), m_code.Self(var::camera_need_x), ease);
    m_code.Self(var::cameray) =
        m_code.Call(builtin::lerp, m_code.Self(var::cameray), m_code.Self(var::camera_need_y), ease);
    m_code.Self(var::camerazoom) += (m_code.Self(var::camera_need_zoom) - m_code.Self(var::camerazoom)) *
                                    (kZoomEase * m_code.Global(var::delta));
    m_code.Script(scr_camera_set, 0, m_code.Self(var::camerax), m_code.Self(var::cameray), 0,
                  m_code.Self(var::camerazoom));
    Boss_PlayersFollowCamera(m_code, false);
}

void OdiusStep::Regenerate() {
    if (!(m_code.Self(var::regen) > 0)) return;
    const Value share = m_code.Global(var::delta) * m_code.Self(var::regen_speed);
    m_code.Self(var::hp) += share;
    m_code.Self(var::regen) -= share;
    m_code.Self(var::hp) = m_code.Call(builtin::clamp, m_code.Self(var::hp), 0, m_code.Self(var::full_hp));
}

// His miasma spread evenly on a ring around him, in instance order from miasma_angle; the ring
// turns and breathes whether or not any miasma is out.
void OdiusStep::MiasmaRing() {
    const Value count = m_code.Call(builtin::instance_number, obj::obj_enemy_miasma);
    const Value step = count > 0 ? 360 / count : Value(0);
    Value angle = m_code.Self(var::miasma_angle);
    const Value x = m_code.Self(var::x), y = m_code.Self(var::y), radius = m_code.Self(var::miasma_radius);
    m_code.With(obj::obj_enemy_miasma, [&] {
        m_code.Self(var::target_x) = x + m_code.Call(builtin::lengthdir_x, radius, angle);
        m_code.Self(var::target_y) = y + m_code.Call(builtin::lengthdir_y, radius, angle);
        angle = angle + step;
    });
    const Value delta = m_code.Global(var::delta);
    m_code.Self(var::miasma_angle) += delta * kRingTurn;
    m_code.Self(var::miasma_timer) += delta * kRingBreath;
    m_code.Self(var::miasma_radius) =
        m_code.Call(builtin::abs, m_code.Call(builtin::sin, m_code.Self(var::miasma_timer)) *
                                      m_code.Self(var::miasma_radius_max)) +
        kRingInnerRadius;
}

} // namespace vornak::game
