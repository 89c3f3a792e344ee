#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The end of the player's step: its draw request, the game camera (look-ahead, zoom, the kick
// of shots, screen shake, the inventory and intro offsets), the display's prompts and the
// clearing of the offers that world objects renew every frame.
namespace vornak::game {
namespace {

constexpr double kLookAhead = 16;
constexpr double kAimLookAhead = 24;
constexpr double kSneakZoom = 0.9;
constexpr double kInventoryShift = 160;
constexpr double kCameraAboveFeet = 8;

} // namespace

// The priority grows with y, and between instances on the same y with x.
void PlayerStep::DrawRequest() {
    m_code.Script(scr_draw, DrawQueue_Key(m_code.Self(var::y), m_code.Self(var::x)), 1);
    m_code.Script(scr_shadow_step);
}

void PlayerStep::CameraAndEndOfStep() {
    const Value zoom = EaseCamera();
    PlaceCamera(zoom);
    UpdateDisplayPrompts();
    if (m_code.Self(var::can_loot) || m_code.Self(var::can_pray) ||
        (m_code.Self(var::can_interact) && !ActIs(kActTalk))) {
        m_code.Self(var::can_loot) = 0;
        m_code.Self(var::can_pray) = 0;
        m_code.Self(var::can_interact) = 0;
    }
}

/// Eases the zoom, the look-ahead and the kick; the zoom the camera is given this step.
Value PlayerStep::EaseCamera() {
    Value direction, distance;
    if (!ActIs(kActAim)) {
        direction = m_code.Self(var::current_direction);
        distance = kLookAhead;
        // The intro steers the zoom itself.
        if (!ActIs(kActIntro)) m_code.Self(var::new_zoom) = m_code.Self(var::sneaking) ? kSneakZoom : 1;
    } else {
        distance = kAimLookAhead;
        direction = m_code.Self(var::current_aim);
        if (m_code.Self(var::acceleration) == 0) m_code.Self(var::current_direction) = direction;
    }
    m_code.Self(var::current_zoom) +=
        (m_code.Self(var::new_zoom) - m_code.Self(var::current_zoom)) * 0.2 * m_delta;
    m_code.Self(var::camera_extend) += (distance - m_code.Self(var::camera_extend)) * 0.05 * m_delta;
    const Value extend = m_code.Self(var::camera_extend);
    const Value aheadX = m_code.Call(builtin::lengthdir_x, extend, direction);
    const Value aheadY = m_code.Call(builtin::lengthdir_y, extend, direction);
    m_code.Self(var::camera_aim_x) += (aheadX - m_code.Self(var::camera_aim_x)) * 0.1 * m_delta;
    m_code.Self(var::camera_aim_y) += (aheadY - m_code.Self(var::camera_aim_y)) * 0.1 * m_delta;
    // Differs from the script: the kick settles at 0 from either side and never crosses it;
    // rounding a negative quarter up would leave a kick to the left stuck at -3, and a large
    // delta would overshoot below 0.
    const Value kick = m_code.Self(var::camera_angle);
    if (kick != 0) {
        const Value size = m_code.Call(builtin::abs, kick);
        const Value left =
            m_code.Call(builtin::max, 0, size - m_code.Call(builtin::ceil, size / 4) * m_delta);
        m_code.Self(var::camera_angle) = m_code.Call(builtin::sign, kick) * left;
    }
    const Value zoom = m_code.Self(var::current_zoom) +
                       m_code.Call(builtin::clamp, m_code.Self(var::camera_extend) / 60 - 0.3, 0, 0.2);
    const Value vignette = (1 - m_code.Self(var::current_zoom)) * 9;
    m_code.With(obj::obj_draw_handler, [&] { m_code.Self(var::vignette_alpha) = vignette; });
    return zoom;
}

void PlayerStep::PlaceCamera(const Value& zoom) {
    const Value horizontal = m_code.Self(var::horizontal_screenshake);
    const Value vertical = m_code.Self(var::vertical_screenshake);
    m_code.Self(var::camera_xoffset) =
        VisibleOf(m_code.Self(var::inventory_window)) * kInventoryShift +
        m_code.Call(builtin::sin, horizontal) * m_code.Call(builtin::sqrt, horizontal) +
        m_code.Self(var::intro_camera_offset_x);
    m_code.Self(var::camera_yoffset) =
        m_code.Call(builtin::sin, vertical) * m_code.Call(builtin::sqrt, vertical) +
        m_code.Self(var::intro_camera_offset_y);
    const Value maximum = m_code.Self(var::maximum_screenshake);
    m_code.Self(var::horizontal_screenshake) = m_code.Call(builtin::clamp, horizontal - m_delta, 0, maximum);
    m_code.Self(var::vertical_screenshake) = m_code.Call(builtin::clamp, vertical - m_delta, 0, maximum);
    // Code that takes the camera over for a step vetoes its placing here.
    if (m_code.Self(var::update_camera)) {
        const Value x =
            m_code.Self(var::x) +
            m_code.Call(builtin::round, m_code.Self(var::camera_aim_x) + m_code.Self(var::camera_angle)) +
            m_code.Self(var::camera_xoffset);
        const Value y = (m_code.Self(var::y) - kCameraAboveFeet) +
                        m_code.Call(builtin::round, m_code.Self(var::camera_aim_y)) +
                        m_code.Self(var::camera_yoffset);
        m_code.Script(scr_camera_set, 0, x, y, 0, zoom + m_code.Self(var::test_zoom));
    }
    m_code.Self(var::update_camera) = 1;
}

void PlayerStep::UpdateDisplayPrompts() {
    const Value previous = m_code.Self(var::previous_act);
    if (previous == kActPray && Act() != previous && m_code.Global(var::pause_allowed) != 0) {
        m_code.With(obj::obj_UI, [&] { m_code.Self(var::ui_alpha_target) = 1; });
        m_code.With(obj::obj_pause_menu, [&] { m_code.Self(var::force_close) = 1; });
    }
    const Value offered =
        m_code.Call(builtin::min, 1,
                    m_code.Self(var::can_loot) + m_code.Self(var::can_pray) + m_code.Self(var::can_interact));
    const bool hidden = m_code.Self(var::player_hp) <= 0 || !m_code.Self(var::new_action_ready);
    m_code.With(obj::obj_UI,
                [&] { m_code.Self(var::button_prompt_alpha_target) = hidden ? Value(0) : offered; });
}

} // namespace vornak::game
