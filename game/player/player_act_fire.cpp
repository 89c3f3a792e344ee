#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Firing, the second half of the aim-and-fire block. A shot spends one gas tank whatever the
// number of bullets, blocks the weapon until its pose table has run, and fans the bullets out
// around the line from the muzzle to the aim point; without gas the trigger only clicks.
namespace vornak::game {
namespace {

constexpr int32_t kEmptyClickSound = snd::snd_476;
/// The sound of the weapons that shoot arrows: they show no muzzle flash and flag their bullets.
constexpr int32_t kArrowSound = snd::snd_467;
constexpr int32_t kMuzzleEffect = spr::spr_1626;
constexpr double kMuzzleLift = 6;
constexpr double kShotGain = 0.8;
constexpr double kPoseCounterStart = 1;
constexpr double kPoseCounterSpeed = 0.25;

} // namespace

void PlayerStep::Fire() {
    if (!m_intents.wants_shoot) return;
    if (m_code.Self(var::gas_tanks) <= 0) {
        m_code.Script(scr_audio_sfx_play, kEmptyClickSound, m_code.Self(var::x), m_code.Self(var::y),
                      m_code.Call(builtin::random_range, 0.9, 1.1), kShotGain);
        m_code.Self(var::can_shoot) = 1;
        if (!m_intents.wants_aim) m_code.Self(var::current_act) = Value::Int64(kActFree);
        return;
    }
    FireShot();
}

void PlayerStep::FireShot() {
    m_code.Self(var::gas_tanks) -= 1;
    m_code.Self(var::animation_frame_next) = kPoseCounterStart;
    m_code.Self(var::animation_frame_speed) = kPoseCounterSpeed;
    m_intents.wants_move = false;
    m_code.Self(var::acceleration) = 0;
    m_code.Self(var::can_shoot) = 0;
    const Value noise = m_code.Self(var::firearm_noise);
    if (noise > 0)
        m_code.Script(scr_enemy_alarm_sound, m_code.Self(var::grid_pos_x), m_code.Self(var::grid_pos_y),
                      noise);
    const Value sound = m_code.Self(var::firearm_sound);
    m_code.Script(scr_audio_sfx_play, sound, m_code.Self(var::x), m_code.Self(var::y),
                  m_code.Call(builtin::random_range, 0.9, 1.1) * m_code.Self(var::firearm_sound_pitch),
                  kShotGain);
    const Value vibration = m_code.Self(var::firearm_vibration);
    if (m_code.Call(builtin::is_array, vibration))
        m_code.Script(scr_gamepad_set_vibration, m_code.On(obj::obj_gamepad_handler, var::gp_players, 0),
                      m_code.Self(var::firearm_vibration, 0), m_code.Self(var::firearm_vibration, 1),
                      m_code.Self(var::firearm_vibration, 2));
    const Value scale = m_code.Self(var::image_xscale);
    m_code.Self(var::camera_angle) = m_code.Self(var::firearm_screenshake) * scale;
    const Value aim = m_code.Self(var::current_aim);
    const Value tip = m_code.Self(var::firearm_tip);
    const Value muzzleX = m_code.Self(var::x) + m_code.Self(var::handle_x) +
                          m_code.Call(builtin::lengthdir_x, kMuzzleLift, 90) +
                          m_code.Call(builtin::lengthdir_x, tip, aim);
    const Value muzzleY = m_code.Self(var::y) + m_code.Self(var::handle_y) +
                          m_code.Call(builtin::lengthdir_y, kMuzzleLift, 90) +
                          m_code.Call(builtin::lengthdir_y, tip, aim);
    if (sound != kArrowSound)
        m_code.Script(scr_effect_create, muzzleX, muzzleY, kMuzzleEffect, 0, 100, 0.5, 1, 1, scale, aim, aim,
                      1.5);
    CreateBullets(muzzleX, muzzleY);
}

// The fan turns bullet k by -(k + 1) / 2 separations when k is odd and by +k / 2 when it is even:
// no bullet flies on the centre line, and an odd count leans to the negative side, as the game's
// weapons are tuned for.
void PlayerStep::CreateBullets(const Value& muzzleX, const Value& muzzleY) {
    const Value count = m_code.Self(var::firearm_bullets_shot);
    const Value spread = m_code.Self(var::firearm_bullet_seperation) * count * 0.5;
    const Value shotDirection = m_code.Call(builtin::point_direction, muzzleX, muzzleY,
                                            m_code.Self(var::aim_x), m_code.Self(var::aim_y));
    const bool arrows = m_code.Self(var::firearm_sound) == kArrowSound;
    for (Value number(1); number <= count; number += 1) {
        const int32_t bullet =
            m_code.Call(builtin::instance_create_layer, muzzleX, muzzleY, "Instances", obj::obj_bullet)
                .int32();
        m_code.On(bullet, var::bullet_direction) =
            shotDirection + m_code.Call(builtin::random, m_code.Self(var::firearm_recoil));
        m_code.On(bullet, var::ranged_damage) = m_code.Self(var::ranged_damage);
        m_code.On(bullet, var::bullet_length) = m_code.Self(var::ranged_length);
        if (arrows) m_code.On(bullet, var::arrow) = 1;
        const Value half = number / 2;
        if (half == m_code.Call(builtin::round, half))
            m_code.On(bullet, var::bullet_direction) += m_code.Call(builtin::lerp, 0, spread, number / count);
        else
            m_code.On(bullet, var::bullet_direction) +=
                m_code.Call(builtin::lerp, 0, -spread, (number + 1) / count);
    }
}

} // namespace vornak::game
