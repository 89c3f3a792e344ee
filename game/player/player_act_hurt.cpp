#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The damage intake. The hurt scripts only leave a blow pending (damaged, damaged_amount); the
// player's own step applies it here once: the hurt act, the push, and the damage, which a pending
// heal absorbs first.
namespace vornak::game {
namespace {

constexpr double kHealShare = 0.25;
constexpr double kHurtEyeFrames = 20;
constexpr double kHurtSoundGain = 0.8;
constexpr double kKnockBackDamage = 15;
constexpr double kKnockBackMinimum = 4;
/// The push decays by this share of itself per step, and pushes only while above 1.
constexpr double kPushDecay = 0.25;
constexpr double kPushMeleeCooldown = 2;
/// A light attack this far on keeps its act against a flinch.
constexpr double kComboCommitted = 5;
constexpr double kSanityBarRate = 0.1;
constexpr double kDamageMeterDecay = 3;

} // namespace

void PlayerStep::DamageIntake() {
    DrainPendingHeal();
    if (m_code.Self(var::eye_frames) > 0) m_code.Self(var::eye_frames) -= m_delta;
    if (ActIs(kActFlinch) || ActIs(kActKnockBack) || ActIs(kActSanityShock) || m_code.Self(var::damaged))
        ReactToHurt();
    else
        m_code.Self(var::knock_damage) = 0;
    TakeDamage();
    const Value sanity = m_code.Self(var::player_sanity);
    if (m_code.Self(var::player_sanity_current) != sanity)
        m_code.Self(var::player_sanity_current) = m_code.Call(
            builtin::lerp, m_code.Self(var::player_sanity_current), sanity, m_delta * kSanityBarRate);
    if (m_code.Self(var::damage_taken) > 0)
        m_code.Self(var::damage_taken) -= m_delta * kDamageMeterDecay;
    else
        m_code.Self(var::damage_taken) = 0;
}

// Each step's share is rounded up, so a heal always ends; full health throws the rest away.
void PlayerStep::DrainPendingHeal() {
    if (!(m_code.Self(var::health_taken) > 0)) return;
    const Value heal = m_code.Call(builtin::ceil, m_code.Self(var::health_taken) * kHealShare * m_delta);
    m_code.Self(var::player_hp) += heal;
    m_code.Self(var::health_taken) -= heal;
    if (m_code.Self(var::player_hp) >= m_code.Self(var::player_hp_max) ||
        m_code.Self(var::health_taken) <= 0) {
        m_code.Self(var::player_hp) =
            m_code.Call(builtin::min, m_code.Self(var::player_hp), m_code.Self(var::player_hp_max));
        m_code.Self(var::health_taken) = 0;
    }
}

// A blow during a hurt act only renews the sound and the invulnerability; it neither restarts
// nor changes the act.
void PlayerStep::ReactToHurt() {
    if (m_code.Self(var::damaged)) {
        m_code.Self(var::damaged) = 0;
        m_code.Self(var::new_action_ready) = 0;
        m_code.Self(var::eye_frames) = kHurtEyeFrames;
        m_code.Self(var::no_damage) = 0;
        m_code.Script(scr_audio_sfx_play,
                      m_code.Call(builtin::choose, snd::snd_419, snd::snd_420, snd::snd_421, snd::snd_422),
                      m_code.Self(var::x), m_code.Self(var::y), 1, kHurtSoundGain);
    }
    if (!ActIs(kActFlinch) && !ActIs(kActKnockBack) && !ActIs(kActSanityShock)) {
        StartHurtAct();
    } else if (m_code.Call(builtin::floor, m_code.Self(var::image_index)) >=
               m_code.Self(var::image_number) - 1) {
        m_code.Self(var::current_act) = Value::Int64(kActFree);
        m_code.Self(var::new_action_ready) = 1;
    }
    if (m_code.Self(var::knock_damage) > 1) PushBack();
}

// The three reactions are tested in turn, so the last that applies wins: a sanity shock over a
// knock-back over a flinch.
void PlayerStep::StartHurtAct() {
    m_code.Script(scr_animation_stop);
    m_code.Self(var::move_speed) = 0;
    m_code.Script(scr_gamepad_set_vibration, m_code.On(obj::obj_gamepad_handler, var::gp_players, 0), 3, 1,
                  0.85);
    m_code.Self(var::acceleration) = 0;
    const auto enter = [&](int32_t act) {
        m_code.Self(var::current_act) = Value::Int64(act);
        m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, act);
        m_code.Self(var::image_index) = 0;
    };
    if ((!ActIs(kActLightAttack) || m_code.Self(var::combo_timer) < kComboCommitted) && !ActIs(kActItemUse))
        enter(kActFlinch);
    // The push grows with the damage taken just before this blow, not with the blow itself.
    if (m_code.Self(var::damaged_amount) >= kKnockBackDamage && !ActIs(kActKnockBack)) {
        enter(kActKnockBack);
        m_code.Self(var::knock_damage) =
            m_code.Call(builtin::max, m_code.Self(var::damage_taken) - kKnockBackDamage, kKnockBackMinimum);
    }
    if (m_code.Self(var::damage_taken_sanity) && !ActIs(kActSanityShock)) {
        m_code.Self(var::damage_taken_sanity) = 0;
        enter(kActSanityShock);
    }
}

void PlayerStep::PushBack() {
    m_code.Self(var::melee_cooldown) =
        m_code.Call(builtin::max, kPushMeleeCooldown, m_code.Self(var::melee_cooldown));
    m_code.Self(var::move_speed) = m_code.Self(var::knock_damage);
    m_code.Self(var::acceleration) = 1;
    m_code.Self(var::knock_damage) -= m_code.Self(var::knock_damage) * kPushDecay * m_delta;
}

// A pending heal takes the blow first; only the rest reaches health and the damage meter.
void PlayerStep::TakeDamage() {
    const Value amount = m_code.Self(var::damaged_amount);
    if (!(amount > 0)) return;
    const Value pendingHeal = m_code.Self(var::health_taken);
    m_code.Self(var::health_taken) = m_code.Call(builtin::max, 0, pendingHeal - amount);
    m_code.Self(var::damaged_amount) = m_code.Call(builtin::max, 0, amount - pendingHeal);
    m_code.Self(var::damage_taken) += m_code.Self(var::damaged_amount);
    m_code.Self(var::player_hp) -= m_code.Self(var::damaged_amount);
    m_code.Self(var::damaged_amount) = 0;
}

} // namespace vornak::game
