/*
 * Runs a scripted opening as a state machine on intro_phase, advanced once per call while the
 * player is in the intro act and no loading screen is up. A call first holds the heads-up
 * display's target at 0 before the last phase, then moves the camera, and only then runs the phase
 * logic, which therefore sees the offset just moved. The two halves share intro_zoom and the
 * camera offset: phases set zoom targets that the glide eases toward, and the glide's arrival
 * releases phase 2. The last phase frees the player, which also stops further calls from doing
 * anything.
 */
#include "game/boot/boot_handlers.h"
#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The intro a new profile sees: the camera starts far off and zoomed in, glides back to the
// player, the wake-up animation plays in stages, and the heads-up display fades in. The phases
// wait for frames of the wake-up sprite; a sprite with fewer frames ends each wait on its last
// frame, so the intro always reaches its end.
namespace vornak::game {
namespace {

constexpr double kLastPhase = 7;
// The test against this is strictly greater, so the glide first runs in phase 2, on the step after
// phase 1 ends.
constexpr double kGlideFromPhase = 1;
constexpr double kStartOffsetX = 1200;
constexpr double kStartOffsetY = -240;
constexpr double kStartZoom = 1.2;
constexpr double kEasedOffsetX = 1000;
constexpr double kSlowOffsetX = 190;
/// Aimed just past 0 so that the easing crosses it in a finite number of steps.
constexpr double kOffsetTarget = -2;
constexpr double kWaitSteps = 90;
constexpr double kFirstPauseSteps = 15;
constexpr double kFirstPauseFrame = 2;
constexpr double kSlowFrame = 6;
constexpr double kSlowSpeed = 0.2;
constexpr double kLastZoomFrame = 21;
constexpr int32_t kAwakeSprite = spr::spr_1127;
constexpr double kUiShownAt = 0.9;

void SetUiAlphaTarget(GameCode& code, const Value& alpha) {
    code.With(obj::obj_UI, [&] { code.Self(var::ui_alpha_target) = alpha; });
}

} // namespace

void PlayerStep::Intro() {
    if (!ActIs(kActIntro) || Boot_FlagIsTrue(m_code.Global(var::in_loading_screen))) return;
    const Value phase = m_code.Self(var::intro_phase);
    if (phase < kLastPhase) SetUiAlphaTarget(m_code, Value(0));
    if (phase > kGlideFromPhase) GlideIntroCamera();
    AdvanceIntroPhase();
}

void PlayerStep::GlideIntroCamera() {
    m_code.Self(var::new_zoom) =
        m_code.Call(builtin::lerp, m_code.Self(var::new_zoom), m_code.Self(var::intro_zoom), m_delta * 0.1);
    const Value offsetX = m_code.Self(var::intro_camera_offset_x);
    if (offsetX > 0) {
        // From 1000 the offset falls by 3 per step at a delta of 1, so about 270 steps pass before
        // it drops under 190 and the easing takes over. Past 0 neither branch runs, which keeps
        // this 0.75 from overwriting the zoom targets that later phases set.
        if (offsetX < kSlowOffsetX) {
            m_code.Self(var::intro_zoom) = 0.75;
            m_code.Self(var::intro_camera_offset_x) =
                m_code.Call(builtin::lerp, offsetX, kOffsetTarget, m_delta * 0.1);
        } else {
            m_code.Self(var::intro_camera_offset_x) -= m_delta * 3;
        }
    }
    m_code.Self(var::intro_camera_offset_y) =
        m_code.Call(builtin::lerp, m_code.Self(var::intro_camera_offset_y), 0, m_delta * 0.01);
}

// One selection on the phase the step began with: a phase that advances acts first in the next
// step.
void PlayerStep::AdvanceIntroPhase() {
    const int32_t phase = m_code.Self(var::intro_phase).Get().int32();
    const auto timerRunOut = [&] { return m_code.Self(var::intro_timer) <= 0; };
    const auto actSpeed = [&] { return m_code.Self(var::anim_speed, kActIntro).Get(); };
    const Value frame = m_code.Self(var::image_index);
    const Value frames = m_code.Self(var::image_number);
    switch (phase) {
    case 0:
        m_code.Self(var::intro_camera_offset_x) = kStartOffsetX;
        m_code.Self(var::intro_camera_offset_y) = kStartOffsetY;
        SetUiAlphaTarget(m_code, Value(0));
        m_code.Self(var::intro_zoom) = kStartZoom;
        // The current and eased zoom start equal to the target, so there is nothing to ease until
        // phase 1 sets the target to 1.
        m_code.Self(var::current_zoom) = kStartZoom;
        m_code.Self(var::new_zoom) = kStartZoom;
        m_code.Self(var::intro_phase) = 1;
        break;
    case 1:
        m_code.Self(var::intro_timer) -= m_delta;
        if (timerRunOut()) {
            // Refilled because phase 2 tests the same timer at once; left at 0 or below, it would
            // end that phase before the camera had arrived.
            m_code.Self(var::intro_timer) = kWaitSteps;
            m_code.Self(var::intro_zoom) = 1;
            m_code.Self(var::intro_phase) = 2;
        }
        break;
    case 2:
        // This pull alone would only approach 1000; the glide's own subtraction carries the offset
        // past it, and then the pull stops.
        if (m_code.Self(var::intro_camera_offset_x) > kEasedOffsetX)
            m_code.Self(var::intro_camera_offset_x) = m_code.Call(
                builtin::lerp, m_code.Self(var::intro_camera_offset_x), kEasedOffsetX, m_delta * 0.075);
        // The timer stands still until the offset has crossed 0, so the wait is counted after
        // arrival.
        if (m_code.Self(var::intro_camera_offset_x) <= 0) m_code.Self(var::intro_timer) -= m_delta;
        if (timerRunOut()) {
            m_code.Self(var::intro_phase) = 3;
            m_code.Self(var::animation_speed) = actSpeed();
            m_code.Self(var::intro_timer) = kFirstPauseSteps;
            m_code.Self(var::intro_zoom) = 0.8;
        }
        break;
    case 3: {
        // A sprite of two frames pauses on min(2, 1) = 1. The index and the zero speed are
        // rewritten on each step of the pause, so the pose holds until the timer runs out.
        const Value pauseFrame = FrameReached(kFirstPauseFrame, frames);
        if (frame < pauseFrame) break;
        m_code.Self(var::image_index) = pauseFrame;
        m_code.Self(var::animation_speed) = 0;
        m_code.Self(var::intro_timer) -= m_delta;
        if (timerRunOut()) {
            m_code.Self(var::animation_speed) = actSpeed();
            m_code.Self(var::intro_phase) = 4;
        }
        break;
    }
    case 4:
        if (m_code.Call(builtin::floor, frame) >= FrameReached(kSlowFrame, frames)) {
            m_code.Self(var::intro_phase) = 5;
            m_code.Self(var::animation_speed) = kSlowSpeed;
        }
        break;
    case 5:
        if (m_code.Call(builtin::floor, frame) >= FrameReached(kLastZoomFrame, frames)) {
            m_code.Self(var::intro_phase) = 6;
            m_code.Self(var::intro_zoom) = 1;
        }
        break;
    case 6:
        if (frame >= frames - 1) {
            m_code.Self(var::sprite_index) = kAwakeSprite;
            m_code.Self(var::intro_phase) = kLastPhase;
        }
        break;
    case 7:
        SetUiAlphaTarget(m_code, m_code.Self(var::intro_ui));
        m_code.Self(var::intro_ui) = m_code.Call(builtin::lerp, m_code.Self(var::intro_ui), 1, m_delta * 0.1);
        // The lerp only approaches 1, hence the lower threshold: from 0 at a delta of 1 it is
        // passed on step 22. The target is then set to 1 outright, so the display does not stay
        // partly faded.
        if (m_code.Self(var::intro_ui) >= kUiShownAt) {
            m_code.Self(var::current_act) = Value::Int64(kActFree);
            m_code.Self(var::new_action_ready) = 1;
            SetUiAlphaTarget(m_code, Value(1));
        }
        break;
    default:
        break;
    }
}

} // namespace vornak::game
