#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"

// The parry and the riposte. Whether a blow is parried is the hurt script's decision, from the
// block state the parry animation's keyframes write; this section starts and ends the parry and
// turns a parried blow into the heavy combo's closing attack.
namespace vornak::game {
namespace {

constexpr double kParryStamina = 5;
constexpr double kParryMeleeCooldown = 2;

} // namespace

void PlayerStep::ParryAndRiposte() {
    if (m_code.Self(var::parry_attack)) {
        Riposte();
        if (m_code.Self(var::new_action_ready)) m_code.Self(var::parry_attack) = 0;
    }
    if ((m_code.Self(var::new_action_ready) || MayInterruptWith(kActHeavyAttack)) && m_intents.wants_parry &&
        !ActIs(kActParry))
        StartParry();
    if (ActIs(kActParry))
        KeepParrying();
    else
        m_code.Self(var::block_state) = Value::Int64(0);
}

// Either attack input gives the heavy riposte, entered past its wind-up and turned toward the
// parried enemy while it still exists. A weapon without a heavy combo has no riposte to play.
void PlayerStep::Riposte() {
    if (!(m_intents.wants_basic_combo || m_intents.wants_heavy_combo) || !ActIs(kActParry)) return;
    const Value heavyCount = m_code.Call(builtin::array_length_1d, m_code.Self(var::heavy_melee_combo));
    if (!(heavyCount > 0)) return;
    m_intents.wants_basic_combo = false;
    m_intents.wants_heavy_combo = true;
    m_code.Self(var::current_act) = Value::Int64(kActHeavyAttack);
    const Value enemy = m_code.Self(var::parry_enemy);
    if (m_code.Call(builtin::instance_exists, enemy))
        m_code.Self(var::current_direction) =
            m_code.Call(builtin::point_direction, m_code.Self(var::x), m_code.Self(var::y),
                        m_code.On(enemy.int32(), var::x), m_code.On(enemy.int32(), var::y));
    m_code.Self(var::parry_enemy) = m_code.Self(var::id);
    m_code.Script(scr_player_start_attack, m_code.Self(var::heavy_melee_combo, (heavyCount - 1).int32()));
    m_code.Script(scr_animation_goto_frame, m_code.Self(var::current_animation),
                  m_code.Self(var::melee_counter_advantage));
}

// No stamina test: a parry at 0 stamina is allowed and overdraws it.
void PlayerStep::StartParry() {
    m_code.Script(scr_animation_start, m_code.Self(var::parry_animation));
    m_code.Self(var::parry_buffer) = 0;
    m_code.Self(var::current_act) = Value::Int64(kActParry);
    m_code.Self(var::stamina_cooldown) = m_code.Self(var::stamina_cooldown_time);
    m_code.Self(var::knock_damage) = 0;
    m_code.Self(var::player_stamina) -= kParryStamina;
    m_code.Self(var::animation_speed) = 1;
    if (!m_intents.wants_move) return;
    m_code.Self(var::current_direction) = m_code.Self(var::move);
    const Value direction = m_code.Self(var::current_direction);
    m_code.Self(var::image_xscale) = direction > 90 && direction < 270 ? -1 : 1;
}

void PlayerStep::KeepParrying() {
    m_code.Self(var::melee_cooldown) =
        m_code.Call(builtin::max, kParryMeleeCooldown, m_code.Self(var::melee_cooldown));
    if (m_code.Self(var::image_index) >= m_code.Self(var::image_number) - 1) {
        m_code.Self(var::current_act) = Value::Int64(kActFree);
        m_code.Self(var::new_action_ready) = 1;
        m_code.Script(scr_animation_stop);
    }
}

} // namespace vornak::game
