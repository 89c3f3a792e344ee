/*
 * Each step turns the held inputs into an acceleration factor, a move speed, an animation speed
 * and an act. The sneak state settles first, because the later choices read it; then, while a new
 * action is allowed, acceleration grows and picks run, sneak, walk or aim speeds. Decay and the
 * clamp to the current limit come last. Movement multiplies move_speed by acceleration, so either
 * one at zero stops the player.
 */
#include "game/player/blessing_cards.h"
#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Sneaking, speeds and acceleration: which movement act the free player is in and how fast it
// goes. The displacement itself comes later, in the movement section.
namespace vornak::game {
namespace {

constexpr double kAccelerationStep = 0.125;
constexpr double kMinimumAcceleration = 0.2;
constexpr double kRunLimit = 1.7;
constexpr double kRunThreshold = 1.3;
constexpr double kRunStaminaPerStep = 0.2;

} // namespace

void PlayerStep::SpeedsAndAcceleration() {
    ToggleSneak();
    if (m_code.Self(var::new_action_ready)) {
        if (m_intents.wants_move) {
            // The floor skips the slowest start: from rest at delta 1 it goes 0.2, 0.325, 0.45,
            // and the tenth step, at 1.325, is the first above the run threshold.
            m_code.Self(var::acceleration) =
                m_code.Call(builtin::max, kMinimumAcceleration,
                            m_code.Self(var::acceleration) + m_delta * kAccelerationStep);
            // The raw direction is kept for StartRoll, while current_direction turns through the
            // script.
            m_code.Self(var::new_direction) = m_code.Self(var::move);
            m_code.Self(var::current_direction) = m_code.Script(scr_player_direction, m_code.Self(var::move),
                                                                m_code.Self(var::current_direction));
            if (m_intents.wants_run && !m_code.Self(var::sneaking))
                m_code.Self(var::acceleration_limit) = kRunLimit;
        }
        ChooseMovementAct();
    }
    // The limit sinks gradually, so a run fades out: with move still held at delta 1, about six
    // more steps pass before acceleration falls under 1.3.
    if (!(m_intents.wants_move && m_intents.wants_run && !m_code.Self(var::sneaking)) &&
        m_code.Self(var::acceleration_limit) > 1)
        m_code.Self(var::acceleration_limit) -= m_delta * 0.1;
    // A roll keeps its acceleration when the direction is released; attacks and parries lose it
    // even while one is held.
    if ((!ActIs(kActRoll) && !m_intents.wants_move) || ActIs(kActLightAttack) || ActIs(kActHeavyAttack) ||
        ActIs(kActParry))
        m_code.Self(var::acceleration) -= m_delta * 0.1;
    // Clamped after the act is chosen: at limit 1 and delta 1 the choice sees 1.125, still below
    // the run threshold, and this brings it back to 1.
    m_code.Self(var::acceleration) =
        m_code.Call(builtin::clamp, m_code.Self(var::acceleration), 0, m_code.Self(var::acceleration_limit));
}

// Sneaking lasts exactly as long as its input is held; the music and the ambience follow it.
void PlayerStep::ToggleSneak() {
    // This also runs while no new action is allowed, so sneaking can change in the middle of a
    // roll.
    if (m_intents.wants_sneak == bool{m_code.Self(var::sneaking)}) return;
    const bool starting = !m_code.Self(var::sneaking);
    m_code.Self(var::sneaking) = starting ? 1 : 0;
    m_code.Self(starting ? var::sneak_crouch : var::sneak_stand) = 1;
    m_code.Script(scr_audio_playlist_fade, starting ? 0.5 : 1, 0.5);
    const Value ambiance(starting ? 2 : 1);
    m_code.With(obj::obj_ambiance_handler, [&] { m_code.Self(var::target_ambiance) = ambiance; });
}

void PlayerStep::ChooseMovementAct() {
    // Tested before aiming and without looking at the input, so leftover acceleration keeps the
    // run and its stamina cost going. Stamina may drop below zero here; KeepStamina lengthens the
    // cooldown before clamping it.
    if (m_code.Self(var::acceleration) > kRunThreshold) {
        m_code.Self(var::current_act) = Value::Int64(kActRun);
        m_code.Self(var::move_speed) = m_code.Self(var::walk_speed, kActRun);
        m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, kActRun);
        const Value divisor = CardDivisor(kCardAcrobat, 0.1);
        m_code.Self(var::player_stamina) -= kRunStaminaPerStep / divisor * m_delta;
    } else if (!ActIs(kActAim)) {
        ChooseSneakOrWalk();
    } else {
        ChooseAimingSpeeds();
    }
}

void PlayerStep::ChooseSneakOrWalk() {
    // The stand flag keeps this branch in use after sneaking has already turned 0.
    const bool sneakSpeeds = (m_code.Self(var::sneaking) && m_code.Self(var::acceleration_limit) <= 1) ||
                             m_code.Self(var::sneak_stand) || m_code.Self(var::sneak_crouch);
    if (sneakSpeeds) {
        const Value sneakSpeed = m_code.Self(var::walk_speed, kActSneak);
        const Value speed = m_code.Self(var::move_speed);
        if (speed > sneakSpeed + 0.1) {
            // Still faster than sneaking (just after running or rolling): slow down towards it.
            if (speed * m_code.Self(var::acceleration) <= 3 && ActIs(kActRun))
                m_code.Self(var::current_act) = Value::Int64(kActWalk);
            // The cap cuts a high speed at once, then it eases down: from 5 at delta 1 it goes
            // 3.2, 3, 2.8. The sneak act waits until the speed is within 0.1 of its own.
            m_code.Self(var::move_speed) =
                m_code.Call(builtin::clamp, speed - m_delta * 0.2, sneakSpeed, 3.2);
            return;
        }
        m_code.Self(var::current_act) = Value::Int64(kActSneak);
        m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, kActSneak);
        m_code.Self(var::move_speed) = m_code.Self(var::walk_speed, kActSneak);
        // Crouching plays the crouch frames forward and slows down; standing up plays them back.
        if (m_code.Self(var::sneak_crouch)) {
            m_code.Self(var::animation_speed) = 0.5;
            // Applied every step while the flag is set; with move held at delta 1, acceleration
            // settles near 0.375.
            m_code.Self(var::acceleration) =
                m_code.Call(builtin::clamp, m_code.Self(var::acceleration) * (m_delta * 0.75), 0, 1);
        }
        if (m_code.Self(var::sneak_stand)) {
            m_code.Self(var::animation_speed) = -0.2;
            m_code.Self(var::acceleration) = 0;
        }
        return;
    }
    m_code.Self(var::current_act) = Value::Int64(kActWalk);
    m_code.Self(var::move_speed) = m_code.Self(var::walk_speed, kActWalk);
    m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, kActWalk);
    // Matches Movement's threshold: at walk speed 2, acceleration 0.2 gives 0.4 and stays free,
    // 0.325 gives 0.65 and walks.
    if (m_code.Self(var::acceleration) * m_code.Self(var::move_speed) <= 0.5) {
        m_code.Self(var::current_act) = Value::Int64(kActFree);
        m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, kActFree);
    }
}

// Moving towards the side the player aims at walks forward; away from it (or straight up or
// down) the walk plays backwards and slower.
void PlayerStep::ChooseAimingSpeeds() {
    const Value facing = m_code.Self(var::image_xscale);
    const Value direction = m_code.Self(var::current_direction);
    // FaceTravelDirection leaves image_xscale alone while aiming, so facing and travel can differ:
    // facing -1, direction 180 is towards, 0 is away.
    const bool towards = (facing == -1 && direction > 90 && direction < 270) ||
                         (facing == 1 && (direction > 270 || direction < 90));
    m_code.Self(var::animation_speed) = towards ? 0.22 : -0.18;
    m_code.Self(var::move_speed) = towards ? 2 : 1.5;
    if (m_code.Self(var::acceleration) == 0) m_code.Self(var::animation_speed) = 0.15;
}

} // namespace vornak::game
