#include "game/player/blessing_cards.h"
#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The dodge roll and the sprite update. The roll is a sprite animation: its timing is read from
// the frame of the roll sprite the sprite choice gives.
namespace vornak::game {
namespace {

constexpr double kRollStamina = 12.5;
constexpr double kSteeringSteps = 6;
constexpr double kSpeedFloorBelowRoll = 4.75;
constexpr double kRumbleFrame = 3;
constexpr double kRumbleSpeedFactor = 0.65;

} // namespace

// A roll needs a held direction; it starts when the player moves and is free, or when the act's
// priority lets a roll cut in; inside a running animation only while its keyframes allow it.
void PlayerStep::DecideRollPermission() {
    m_intents.roll_permitted = false;
    if (!m_intents.wants_move) return;
    const bool movingAndFree = m_code.Self(var::acceleration) > 0.2 && m_code.Self(var::new_action_ready);
    if (!movingAndFree && !MayInterruptWith(kActRoll)) return;
    m_intents.roll_permitted = m_code.Self(var::animation_progress) == 0 || m_code.Self(var::roll_allowed);
}

void PlayerStep::DodgeRollAndSprite() {
    if (ActIs(kActRoll)) {
        KeepRolling();
    } else {
        m_code.Self(var::dodging) = 0;
        if (m_intents.roll_permitted && m_intents.wants_dodge) StartRoll();
    }
    UpdateSprite();
}

void PlayerStep::KeepRolling() {
    if (m_code.Self(var::roll_frames) > 0 && m_intents.wants_move)
        m_code.Self(var::dodge_dir) = m_code.Self(var::move);
    m_code.Self(var::roll_frames) -= m_delta;
    m_code.Self(var::current_direction) = m_code.Self(var::dodge_dir);
    m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, kActRoll);
    const Value frame = m_code.Self(var::image_index);
    m_code.Self(var::dodging) = frame <= m_code.Self(var::dodge_end_frame) ? 1 : 0;
    const Value floor = m_code.Self(var::walk_speed, kActRoll) - kSpeedFloorBelowRoll;
    if (m_code.Self(var::move_speed) > floor) {
        if (frame >= 3)
            m_code.Self(var::move_speed) -= m_delta * 0.45;
        else if (frame >= 1.75)
            m_code.Self(var::move_speed) -= m_delta * 0.3;
    } else {
        m_code.Self(var::move_speed) = floor;
    }
    const Value frames = m_code.Self(var::image_number);
    if (frame < frames - 3.25)
        m_code.Self(var::melee_cooldown) = 1;
    else if (m_intents.wants_run)
        m_code.Self(var::current_act) = Value::Int64(kActRun);
    if (frame > frames - 1) {
        m_code.Self(var::current_act) = Value::Int64(m_code.Self(var::sneaking) ? kActSneak : kActFree);
    }
    const Value rumble(m_code.Self(var::sneaking) ? 0.5 : 2);
    if (m_code.Call(builtin::floor, frame) == kRumbleFrame) {
        const Value pad = m_code.On(obj::obj_gamepad_handler, var::gp_players, 0);
        m_code.Script(scr_gamepad_set_vibration, pad, 0.1, rumble, 0.75);
        m_code.Self(var::move_speed) = m_code.Self(var::move_speed) * kRumbleSpeedFactor;
    }
    if (!ActIs(kActRoll)) m_code.Self(var::new_action_ready) = 1;
}

void PlayerStep::StartRoll() {
    const Value divisor = CardDivisor(kCardAcrobat, 0.2);
    m_code.Self(var::current_act) = Value::Int64(kActRoll);
    m_code.Self(var::move_speed) = m_code.Self(var::walk_speed, kActRoll);
    m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, kActRoll);
    m_code.Self(var::acceleration) = m_code.Call(builtin::clamp, m_code.Self(var::acceleration), 1, 1.4);
    m_code.Self(var::player_stamina) -= kRollStamina / divisor;
    m_code.Self(var::stamina_cooldown) = m_code.Self(var::stamina_cooldown_time) * 3;
    m_code.Self(var::new_action_ready) = 0;
    m_code.Self(var::dodge_dir) = m_code.Self(var::new_direction);
    m_code.Self(var::roll_frames) = kSteeringSteps;
    m_code.Self(var::image_index) = 0;
    // A roll that cuts into an attack ends the attack's animation at once.
    m_code.Script(scr_animation_stop);
    m_code.Script(scr_audio_sfx_play, m_code.Call(builtin::choose, snd::snd_413, snd::snd_414, snd::snd_415),
                  m_code.Self(var::x), m_code.Self(var::y), 1, 0.8);
}

// In the attack and parry acts the animation system owns the sprite and its frame.
void PlayerStep::UpdateSprite() {
    const Value frameStep = m_code.Self(var::animation_speed) * m_delta;
    m_oldImageIndex = m_code.Self(var::image_index);
    if (ActIs(kActLightAttack) || ActIs(kActHeavyAttack) || ActIs(kActParry)) return;
    m_code.Self(var::sprite_index) = m_code.Script(scr_player_sprite);
    m_code.Self(var::image_index) += frameStep;
    m_code.Self(var::next_frame) = m_code.Self(var::image_index) + frameStep * 2;
}

} // namespace vornak::game
