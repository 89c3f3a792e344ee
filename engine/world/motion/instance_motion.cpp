/*
 * Keeps an instance's two views of its motion in step: direction with speed, and horizontal with
 * vertical speed. Changing one pair recomputes the other, and both conversions invalidate the box.
 */
#include <cmath>

#include "engine/world/instances/instance.h"
#include "engine/world/motion/motion_constants.h"

// Motion arithmetic is single precision throughout; angles are degrees, counter-clockwise,
// with y pointing down.
namespace vornak {
namespace {

constexpr float kSnap = 0.0001f;

/// A value within 0.0001 of an integer becomes that integer.
float SnapToInteger(float value) {
    const float nearest = std::round(value);
    return std::fabs(value - nearest) < kSnap ? nearest : value;
}

float Radians(float degrees) {
    return degrees * kMotionPi / 180.0f;
}

} // namespace

void CInstance::ComputeDirectionAndSpeed() {
    float direction;
    if (m_hspeed != 0) {
        direction = std::atan2(m_vspeed, m_hspeed) * 180.0f / kMotionPi;
        // atan2 sees y pointing down, so the sign is flipped into 0..360: speeds (1, 1) give 45,
        // stored as 315.
        direction = direction <= 0 ? -direction : 360.0f - direction;
    } else {
        direction = m_vspeed > 0 ? 270.0f : (m_vspeed < 0 ? 90.0f : 0.0f);
    }
    // Snapping can produce 360, which fmod turns into 0.
    m_direction = std::fmod(SnapToInteger(direction), 360.0f);
    m_speed = SnapToInteger(std::sqrt(m_vspeed * m_vspeed + m_hspeed * m_hspeed));
    InvalidateBox();
}

// Leaves direction and speed untouched, so the direction survives a speed of 0.
void CInstance::ComputeHVSpeed() {
    const float angle = Radians(m_direction);
    m_hspeed = SnapToInteger(std::cos(angle) * m_speed);
    m_vspeed = SnapToInteger(-(std::sin(angle) * m_speed));
    InvalidateBox();
}

void CInstance::ApplyFriction() {
    if (friction != 0) {
        const float slowed = m_speed > 0 ? m_speed - friction : m_speed + friction;
        // Friction that would push the speed past zero stops it instead: 0.3 with friction 0.5
        // becomes 0, not -0.2.
        if ((m_speed > 0 && slowed < 0) || (m_speed < 0 && slowed > 0)) {
            m_speed = 0;
            ComputeHVSpeed();
        } else if (m_speed != 0 && slowed != m_speed) {
            m_speed = slowed;
            ComputeHVSpeed();
        }
    }
    // Gravity acts on the components already slowed by friction.
    if (gravity != 0) {
        const float angle = Radians(gravityDirection);
        m_hspeed += std::cos(angle) * gravity;
        m_vspeed -= std::sin(angle) * gravity;
        ComputeDirectionAndSpeed();
    }
}

// Adds a vector; the resulting speed is a length and so not negative.
void CInstance::AddMotion(float direction, float speed) {
    const float angle = Radians(direction);
    m_hspeed += std::cos(angle) * speed;
    m_vspeed -= std::sin(angle) * speed;
    ComputeDirectionAndSpeed();
}

void CInstance::SetSpeed(float speed) {
    if (speed == m_speed) return;
    m_speed = speed;
    ComputeHVSpeed();
}

void CInstance::SetDirection(float direction) {
    if (direction == m_direction) return;
    m_direction = direction;
    ComputeHVSpeed();
}

void CInstance::SetVSpeed(float vspeed) {
    if (vspeed == m_vspeed) return;
    m_vspeed = vspeed;
    ComputeDirectionAndSpeed();
}

void CInstance::SetHSpeed(float hspeed) {
    if (hspeed == m_hspeed) return;
    m_hspeed = hspeed;
    ComputeDirectionAndSpeed();
}

} // namespace vornak
