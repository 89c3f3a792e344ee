#include "game/boot/boot_handlers.h"
#include "game/player/player_acts.h"
#include "game/player/player_hitbox.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game/world/cutscene_hold.h"
#include "game_content.h"

// The player's step event and its first section: the start-of-step bookkeeping, the cutscene
// rule, regeneration, the clamps, blindness and the hurt box.
namespace vornak::game {

PlayerStep::PlayerStep(GameCode& code)
    : m_code(code), m_delta(code.Global(var::delta).Get()),
      m_inCutscene(Boot_FlagIsTrue(code.Global(var::in_cutscene))) {}

void PlayerStep::Run() {
    m_code.Line(1);
    if (!Prologue()) {
        DeathBranch();
        return;
    }
    m_code.Line(2);
    InputAndBuffers();
    m_code.Line(3);
    Intro();
    m_code.Line(4);
    Interactions();
    m_code.Line(5);
    ParryAndRiposte();
    m_code.Line(6);
    QuickUse();
    m_code.Line(7);
    DamageIntake();
    m_code.Line(8);
    AimAndFire();
    m_code.Line(10);
    SpeedsAndAcceleration();
    m_code.Line(11);
    MeleeAttacks();
    DecideRollPermission();
    m_code.Line(12);
    DodgeRollAndSprite();
    m_code.Line(13);
    Movement();
    m_code.Line(14);
    NoiseStaminaFootsteps();
    m_code.Line(15);
    DeathTrigger();
    DrawRequest();
    m_code.Line(16);
    CameraAndEndOfStep();
}

bool PlayerStep::Prologue() {
    if (m_code.Self(var::previous_act) != Act()) m_code.Self(var::previous_act) = Act();
    m_intents.inventory_open = static_cast<bool>(VisibleOf(m_code.Self(var::inventory_window)));
    // A dead player's step is the death sequence alone, without even the clamps below.
    if (ActIs(kActDead)) return false;
    if (m_inCutscene) {
        m_code.Self(var::no_damage) = 1;
        if (ActIs(kActInventory)) {
            m_code.Self(var::current_act) = Value::Int64(kActFree);
            m_code.Self(var::new_action_ready) = 1;
        }
    } else {
        m_code.Script(scr_buffs_update);
        Regenerate();
    }
    m_code.Self(var::player_hp) =
        m_code.Call(builtin::min, m_code.Self(var::player_hp), m_code.Self(var::player_hp_max));
    m_code.Self(var::player_sanity) = m_code.Call(builtin::min, m_code.Self(var::player_sanity), 100);
    m_code.Self(var::player_stamina) =
        m_code.Call(builtin::min, m_code.Self(var::player_stamina), m_code.Self(var::player_stamina_max));
    if (m_code.Self(var::blindness) > 0) m_code.Self(var::blindness) -= m_delta;
    UpdateHitbox();
    return true;
}

// Regeneration divides by delta: at 60 steps a second it restores four times what it restores
// at 30, a timing of the game that is kept.
void PlayerStep::Regenerate() {
    const Value healthRegen = m_code.Self(var::health_regen);
    if (healthRegen != 0) {
        m_code.Self(var::player_hp) += healthRegen / (m_delta * 120);
        m_code.Self(var::player_hp) =
            m_code.Call(builtin::min, m_code.Self(var::player_hp), m_code.Self(var::player_hp_max));
    }
    const Value sanityRegen = m_code.Self(var::sanity_regen);
    if (sanityRegen != 0) {
        m_code.Self(var::player_sanity) += sanityRegen / (m_delta * 120);
        m_code.Self(var::player_sanity) =
            m_code.Call(builtin::clamp, m_code.Self(var::player_sanity), 0, 100);
    }
    const Value drift = m_delta * 0.001;
    if (m_code.Self(var::player_sanity) < 20)
        m_code.Self(var::player_sanity) =
            m_code.Call(builtin::lerp, m_code.Self(var::player_sanity), 20, drift);
    if (m_code.Self(var::player_sanity) > 80)
        m_code.Self(var::player_sanity) =
            m_code.Call(builtin::lerp, m_code.Self(var::player_sanity), 80, drift);
}

// The sprite of a step is chosen late in the step, so the box follows it one step later.
void PlayerStep::UpdateHitbox() {
    if (m_code.Self(var::sprite_index) != m_code.Self(var::hitbox_sprite)) PlayerHitbox_Compute(m_code);
}

Value PlayerStep::Act() const {
    return m_code.Self(var::current_act);
}

bool PlayerStep::ActIs(int32_t act) const {
    return Act() == Value(act);
}

bool PlayerStep::MayInterruptWith(int32_t act) const {
    return m_code.Self(var::action_priority, act) >=
           m_code.Self(var::action_priority, Act().int32()) * m_code.Self(var::action_priority_multiplier);
}

// -1 and the other negative keywords name no window (self would answer for itself).
Value PlayerStep::VisibleOf(const Value& instance) const {
    if (instance < 0 || !m_code.Call(builtin::instance_exists, instance)) return Value(0);
    return m_code.On(instance.int32(), var::visible);
}

Value PlayerStep::CardDivisor(double card, double step) const {
    Value divisor(1);
    if (m_code.Script(scr_blessing_get_equipped, card))
        divisor += (m_code.Script(scr_blessing_get_level, card) + 1) * step;
    return divisor;
}

void obj_player_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Step_0", self, other);
    // Differs from the script: a scene whose instance is gone no longer holds him (see
    // Cutscene_EndIfHolderGone).
    Cutscene_EndIfHolderGone(code);
    PlayerStep step(code);
    step.Run();
}

} // namespace vornak::game
