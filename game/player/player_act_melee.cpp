#include "game/boot/boot_handlers.h"
#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"

// The melee combos. An attack is an animation of the animation system: this section only chooses
// which attack plays and what follows it; the keyframes open the windows in which a heavy attack
// or a roll may cut in, and the frame callbacks deal the blows.
namespace vornak::game {
namespace {

/// Every attack start delays stamina regeneration by this many times its base delay.
constexpr double kAttackStaminaDelay = 4;

} // namespace

void PlayerStep::MeleeAttacks() {
    // With the mouse an attack keeps facing, and moving, where it was clicked.
    if (Boot_FlagIsTrue(m_code.Global(var::mouse_enabled)) && m_code.Global(var::input_type) == 0 &&
        (ActIs(kActHeavyAttack) || ActIs(kActLightAttack))) {
        m_code.Self(var::current_direction) = m_code.Self(var::mouse_attack_dir);
        m_code.Self(var::move) = m_code.Self(var::mouse_attack_dir);
    }
    StartAttack();
    const Value animationBeforeAdvance = m_code.Self(var::current_animation);
    if (m_code.Script(scr_animation_advance)) ContinueCombo(animationBeforeAdvance);
    // An attack or recovery animation that survived into another act ends here.
    if (m_code.Self(var::current_animation) != -1 && !ActIs(kActLightAttack) && !ActIs(kActHeavyAttack) &&
        !ActIs(kActParry))
        m_code.Script(scr_animation_stop);
}

// A light attack never cuts into anything; a heavy one may cut into a running animation inside
// the window its keyframes open, and then skips the frames they say.
void PlayerStep::StartAttack() {
    if (m_intents.wants_basic_combo && m_code.Self(var::current_animation) == -1 && !m_intents.wants_aim &&
        !ActIs(kActHeavyAttack) && m_code.Self(var::new_action_ready)) {
        if (ActIs(kActLightAttack)) return;
        m_code.Self(var::current_act) = Value::Int64(kActLightAttack);
        StartComboAttack(var::basic_melee_combo, m_code.Self(var::combo_progress));
        return;
    }
    if (!m_intents.wants_heavy_combo ||
        !(m_code.Self(var::new_action_ready) || m_code.Self(var::heavy_attack_allowed)))
        return;
    m_code.Self(var::combo_progress) = 0;
    m_code.Self(var::current_act) = Value::Int64(kActHeavyAttack);
    StartComboAttack(var::heavy_melee_combo, m_code.Self(var::combo_progress));
    const Value advantage = m_code.Self(var::heavy_attack_advantage);
    if (advantage > 0)
        m_code.Script(scr_animation_goto_frame, m_code.Self(var::current_animation), advantage);
}

// A held input chains the combo's attacks in a loop; without it the recovery plays once, and
// the attack is over when the recovery itself has run out.
void PlayerStep::ContinueCombo(const Value& animationBeforeAdvance) {
    const auto chain = [&](int32_t combo) {
        const Value length = m_code.Call(builtin::array_length_1d, m_code.Self(combo));
        m_code.Self(var::combo_progress) = (m_code.Self(var::combo_progress) + 1) % length;
        StartComboAttack(combo, m_code.Self(var::combo_progress));
    };
    const Value recovery = m_code.Self(var::recovery_animation);
    if (m_intents.wants_basic_combo && ActIs(kActLightAttack)) {
        chain(var::basic_melee_combo);
    } else if (m_intents.wants_heavy_combo && ActIs(kActHeavyAttack)) {
        chain(var::heavy_melee_combo);
    } else if (recovery != -1 && animationBeforeAdvance != recovery) {
        m_code.Script(scr_animation_start, recovery);
    } else {
        m_code.Self(var::current_animation) = -1;
        m_code.Self(var::combo_progress) = 0;
        m_code.Self(var::heavy_attack_advantage) = 0;
        m_code.Self(var::heavy_attack_allowed) = 0;
        m_code.Self(var::new_action_ready) = 1;
        m_code.Self(var::roll_allowed) = 0;
    }
}

void PlayerStep::StartComboAttack(int32_t combo, const Value& progress) {
    m_code.Self(var::stamina_cooldown) = m_code.Self(var::stamina_cooldown_time) * kAttackStaminaDelay;
    m_code.Script(scr_player_start_attack, m_code.Self(combo, progress.int32()));
}

} // namespace vornak::game
