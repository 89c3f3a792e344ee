#include "game/facade/array_element.h"
#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Aiming, the first half of the aim-and-fire block: the act's entry, the weapon's pose-table
// counter after a shot, the aim from the mouse or the right stick, and both arms solved as two
// bones each, the right hand on the grip and the left reaching for the handle.
namespace vornak::game {
namespace {

/// The default aim vector's length and the dead zone of the aim; the game keeps it in single
/// precision.
constexpr double kAimDeadZone = static_cast<double>(0.35F);
constexpr double kPadAimReachX = 168;
constexpr double kPadAimReachY = 124;
constexpr double kTakeOverAngle = 11.75;
constexpr double kAimSnap = 22.5;
constexpr double kUpperArm = 6;
constexpr double kForearm = 5;
constexpr double kLeftReachCap = kUpperArm + kForearm;
constexpr double kRightStickX = 32787;
constexpr double kRightStickY = 32788;
constexpr double kGamepadInput = 1;

namespace pose_column {
constexpr int32_t kCalibration = 0;
constexpr int32_t kAimOffset = 1;
constexpr int32_t kReach = 2;
constexpr int32_t kHandle = 3;
} // namespace pose_column

Value PoseCell(const Value& table, const Value& row, int32_t column) {
    return Element(table, ElementIndex(row.int32(), column));
}

} // namespace

void PlayerStep::AimAndFire() {
    if (!AimBlockRuns()) return;
    m_intents.wants_sneak = false;
    m_intents.wants_run = false;
    if (!ActIs(kActAim)) EnterAim();
    // Without a stick or a pointer far enough off, the aim follows the movement or the facing.
    const Value move = m_code.Self(var::move);
    const Value fallback = move != -1 ? move : m_code.Self(var::current_direction).Get();
    m_code.Self(var::current_aim) = fallback;
    m_code.Self(var::precise_aim) = fallback;
    m_code.Self(var::aim_stick_x) = m_code.Call(builtin::lengthdir_x, kAimDeadZone, fallback);
    m_code.Self(var::aim_stick_y) = m_code.Call(builtin::lengthdir_y, kAimDeadZone, fallback);
    RunPoseCounter();
    const Value aimDirection = ReadAim();
    if (m_code.Self(var::update_arm)) SolveArms(aimDirection);
    Fire();
}

// Once in the act none of the entry terms applies: the act lasts until the counter or an empty
// click ends it, or another section replaces it.
bool PlayerStep::AimBlockRuns() const {
    const bool enters = m_intents.wants_aim && m_code.Self(var::melee_cooldown) <= 0 && !ActIs(kActRoll) &&
                        !ActIs(kActFlinch) && m_code.Self(var::new_action_ready);
    return enters || ActIs(kActAim);
}

void PlayerStep::EnterAim() {
    m_code.Self(var::current_act) = Value::Int64(kActAim);
    m_code.Self(var::update_arm) = 1;
    m_code.Self(var::animation_frame_current) = 0;
    m_code.Self(var::animation_frame_next) = 0;
    m_code.Self(var::animation_frame_speed) = 0;
    m_code.Self(var::can_shoot) = 1;
}

// The rows follow the counter one per step at most.
// Differs from the script: a weapon without a pose table counts as having one neutral row, so its
// shot is over on the counter's first step; otherwise nothing would make it ready again nor let
// the act end.
void PlayerStep::RunPoseCounter() {
    const Value speed = m_code.Self(var::animation_frame_speed);
    if (speed == 0) return;
    const Value table = m_code.Self(var::animation_frame);
    const bool hasTable = static_cast<bool>(m_code.Call(builtin::is_array, table));
    const Value lastFrame = hasTable ? m_code.Call(builtin::array_height_2d, table) - 1 : Value(0);
    const Value current = m_code.Self(var::animation_frame_current);
    if (m_code.Call(builtin::floor, m_code.Self(var::animation_frame_next)) != current) {
        if (current < lastFrame) {
            const Value row = current + 1;
            m_code.Self(var::animation_frame_current) = row;
            m_code.Self(var::update_arm) = 1;
            m_code.Self(var::arm_calibration) = PoseCell(table, row, pose_column::kCalibration);
            m_code.Self(var::arm_length) = PoseCell(table, row, pose_column::kReach);
            m_code.Self(var::handle_size) = PoseCell(table, row, pose_column::kHandle);
        } else {
            m_code.Self(var::animation_frame_current) = 0;
            m_code.Self(var::animation_frame_speed) = 0;
            m_code.Self(var::animation_frame_next) = 0;
            m_code.Self(var::can_shoot) = 1;
            if (!m_intents.wants_aim) m_code.Self(var::current_act) = Value::Int64(kActFree);
        }
    }
    m_code.Self(var::animation_frame_next) +=
        m_code.Self(var::animation_frame_speed) * m_delta * m_code.Self(var::firearm_firerate);
}

// The unsnapped aim takes over the arms only once it is far enough from what they show, so a
// small wobble of the stick or the pointer does not re-solve them every step.
Value PlayerStep::ReadAim() {
    Value aimDirection = m_code.Self(var::current_aim);
    const bool pad = m_code.Global(var::input_type) == kGamepadInput;
    Value dx;
    Value dy;
    if (pad) {
        const Value device = m_code.On(obj::obj_gamepad_handler, var::gp_players, 0);
        dx = m_code.Call(builtin::gamepad_axis_value, device, kRightStickX);
        dy = m_code.Call(builtin::gamepad_axis_value, device, kRightStickY);
    } else {
        const Value mouseX = m_code.Self(var::mouse_x);
        const Value mouseY = m_code.Self(var::mouse_y);
        dx = mouseX - m_code.Self(var::x);
        dy = mouseY - m_code.Self(var::y);
        m_code.Self(var::aim_x) = mouseX;
        m_code.Self(var::aim_y) = mouseY;
    }
    if (m_code.Call(builtin::abs, dx) + m_code.Call(builtin::abs, dy) > kAimDeadZone) {
        m_code.Self(var::aim_stick_x) = dx;
        m_code.Self(var::aim_stick_y) = dy;
        m_code.Self(var::precise_aim) = m_code.Call(builtin::point_direction, 0, 0, dx, dy);
    }
    const Value precise = m_code.Self(var::precise_aim);
    if (pad) {
        m_code.Self(var::aim_x) =
            m_code.Self(var::x) + m_code.Call(builtin::lengthdir_x, kPadAimReachX, precise);
        m_code.Self(var::aim_y) =
            m_code.Self(var::y) + m_code.Call(builtin::lengthdir_y, kPadAimReachY, precise);
    }
    if (m_code.Call(builtin::abs, m_code.CallUncounted(builtin::angle_difference, precise,
                                                       m_code.Self(var::current_aim))) >= kTakeOverAngle) {
        m_code.Self(var::update_arm) = 1;
        aimDirection = precise;
    }
    return aimDirection;
}

// The handle lies on the weapon's line, which the arm's calibration does not turn; a handle out
// of the left arm's reach gets the arm stretched towards it.
void PlayerStep::SolveArms(const Value& aimDirection) {
    const bool facesLeft = aimDirection > 90 && aimDirection < 270;
    m_code.Self(var::image_xscale) = facesLeft ? -1 : 1;
    const Value scale = m_code.Self(var::image_xscale);
    const Value table = m_code.Self(var::animation_frame);
    const Value rowOffset =
        m_code.Call(builtin::is_array, table)
            ? PoseCell(table, m_code.Self(var::animation_frame_current), pose_column::kAimOffset)
            : Value(0);
    const Value frameAimOffset = rowOffset * scale;
    m_code.Self(var::update_arm) = 0;
    m_code.Self(var::current_aim) = m_code.Call(builtin::round, aimDirection / kAimSnap) * kAimSnap;
    const Value aim = m_code.Self(var::current_aim);
    m_code.Self(var::arm_data) =
        m_code.Script(scr_triangle_points, kUpperArm, kForearm, m_code.Self(var::arm_length),
                      aim + m_code.Self(var::arm_calibration) * scale + frameAimOffset, scale);
    const Value rightArm = m_code.Self(var::arm_data);
    const Value handX = m_code.Self(var::right_pos_x) * scale + Element(rightArm, ElementIndex(1, 0));
    const Value handY = m_code.Self(var::right_pos_y) + Element(rightArm, ElementIndex(1, 1));
    const Value weaponLine = aim + frameAimOffset;
    const Value handleSize = m_code.Self(var::handle_size);
    m_code.Self(var::handle_x) = handX + m_code.Call(builtin::lengthdir_x, handleSize, weaponLine);
    m_code.Self(var::handle_y) = handY + m_code.Call(builtin::lengthdir_y, handleSize, weaponLine);
    const Value shoulderX = m_code.Self(var::left_pos_x) * scale;
    const Value shoulderY = m_code.Self(var::left_pos_y);
    const Value handleX = m_code.Self(var::handle_x);
    const Value handleY = m_code.Self(var::handle_y);
    const Value reach = m_code.Call(builtin::point_distance, shoulderX, shoulderY, handleX, handleY);
    const Value reachDirection =
        m_code.Call(builtin::point_direction, shoulderX, shoulderY, handleX, handleY);
    m_code.Self(var::arm_data2) =
        m_code.Script(scr_triangle_points, kUpperArm, kForearm,
                      m_code.Call(builtin::min, reach, kLeftReachCap), reachDirection, scale);
}

} // namespace vornak::game
