#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"

// The input section: the input actions become the debounced facing, the buffers that carry a
// press across steps, and this step's intents. It decides no act itself. Every "and" chain
// short-circuits from the left, so an action is polled only when what comes before it holds.
namespace vornak::game {
namespace {

constexpr double kDodgeTapWindow = 8;
constexpr double kDodgeBuffer = 8;
constexpr double kParryBuffer = 8;

bool Polled(const GameCode& code, ScriptFn action) {
    return static_cast<bool>(code.Script(action));
}

} // namespace

void PlayerStep::InputAndBuffers() {
    DebounceFacing();
    if (Polled(m_code, scr_input_dodgeroll))
        m_code.Self(var::roll_start) = kDodgeTapWindow;
    else
        m_code.Self(var::roll_start) -= m_delta;
    m_code.Self(var::dodge_allowed) = 1;
    m_code.Self(var::shadow_use_ram) = 1;
    BlockInput();
    CountAttackBuffers();
    DecideIntents();
    RequestQuickUse();
    KeepDodgeAndParryBuffers();
    if (m_intents.wants_run) {
        if (ActIs(kActRun))
            m_code.Self(var::stamina_cooldown) = m_code.Call(
                builtin::max, m_code.Self(var::stamina_cooldown_time), m_code.Self(var::stamina_cooldown));
        if (m_code.Self(var::player_stamina) <= 0) m_intents.wants_run = false;
    }
    m_code.Self(var::action_priority_multiplier) = 1;
}

// A new facing reaches the sprite only after it has held for a few steps (counted in whole
// steps; the re-armed count follows delta), so a brief wobble never flips the sprite.
void PlayerStep::DebounceFacing() {
    struct Axis {
        int32_t shown, raw, counter;
        double rearm;
    };
    for (const Axis& axis :
         {Axis{var::prev_vertical_dir, var::vertical_dir, var::vertical_dir_update, 2},
          Axis{var::prev_horizontal_dir, var::horizontal_dir, var::horizontal_dir_update, 3}}) {
        if (m_code.Self(axis.shown) != m_code.Self(axis.raw)) {
            m_code.Self(axis.counter) -= 1;
            if (m_code.Self(axis.counter) < 0) m_code.Self(axis.shown) = m_code.Self(axis.raw);
        } else {
            m_code.Self(axis.counter) = m_code.Call(builtin::ceil, Value(axis.rearm) / m_delta);
        }
    }
}

void PlayerStep::BlockInput() {
    m_intents.input_blocked = false;
    if (m_inCutscene || m_intents.inventory_open || m_code.Self(var::exit_dialog)) {
        m_intents.input_blocked = true;
        m_code.Self(var::input_attack) = 0;
        m_code.Self(var::input_heavy_attack) = 0;
        m_code.Self(var::sneaking) = 0;
        m_code.Self(var::exit_dialog) = 0;
    }
}

// Only an open inventory keeps a press out of the buffers; a press in a cutscene is buffered and
// cleared again by the next step's block.
void PlayerStep::CountAttackBuffers() {
    if (m_code.Self(var::input_attack) > 0) m_code.Self(var::input_attack) -= m_delta;
    if (m_code.Self(var::input_heavy_attack) > 0) m_code.Self(var::input_heavy_attack) -= m_delta;
    const Value size = m_code.Self(var::attack_input_buffer_size);
    if (Polled(m_code, scr_input_attack) && !m_intents.inventory_open) m_code.Self(var::input_attack) = size;
    if (Polled(m_code, scr_input_attack_heavy) && !m_intents.inventory_open)
        m_code.Self(var::input_heavy_attack) = size;
    if (!ActIs(kActLightAttack) && m_code.Self(var::melee_cooldown) > 0 && !ActIs(kActAim) &&
        !ActIs(kActHeavyAttack)) {
        m_code.Self(var::melee_cooldown) -= m_delta;
        const Value half = size * 0.5;
        m_code.Self(var::input_heavy_attack) =
            m_code.Call(builtin::min, m_code.Self(var::input_heavy_attack), half);
        m_code.Self(var::input_attack) = m_code.Call(builtin::min, m_code.Self(var::input_attack), half);
    }
}

void PlayerStep::DecideIntents() {
    m_code.Self(var::move) = m_code.Script(scr_input_direction, 0);
    const bool free = !m_intents.input_blocked;
    const bool stamina = m_code.Self(var::player_stamina) > 0;
    const auto hasEntries = [&](int32_t combo) {
        return m_code.Call(builtin::array_length_1d, m_code.Self(combo)) > 0;
    };
    const auto spriteExists = [&](int32_t sprite) {
        return static_cast<bool>(m_code.Call(builtin::sprite_exists, m_code.Self(sprite)));
    };
    PlayerIntents& i = m_intents;
    i.wants_move = m_code.Self(var::move) != -1 && free;
    i.wants_run = stamina && Polled(m_code, scr_input_run) && free;
    i.wants_dodge =
        stamina && Polled(m_code, scr_input_dodgeroll_activate) && m_code.Self(var::roll_start) > 0 && free;
    i.wants_heavy_combo =
        m_code.Self(var::input_heavy_attack) && stamina && free && hasEntries(var::heavy_melee_combo);
    i.wants_basic_combo =
        m_code.Self(var::input_attack) > 0 && stamina && free && hasEntries(var::basic_melee_combo);
    i.wants_aim = Polled(m_code, scr_input_aim) && free && spriteExists(var::ranged_sprite);
    i.wants_shoot = Polled(m_code, scr_input_shoot) && m_code.Self(var::can_shoot) && free &&
                    spriteExists(var::ranged_sprite);
    i.wants_sneak = Polled(m_code, scr_input_sneak) && free;
    i.wants_parry = Polled(m_code, scr_input_parry) && free && spriteExists(var::weapon_sprite);
    i.wants_loot_or_pray = Polled(m_code, scr_input_interact) && free &&
                           (m_code.Self(var::can_loot) || m_code.Self(var::can_pray));
    i.wants_interact = Polled(m_code, scr_input_interact) && free && m_code.Self(var::can_interact);
    i.wants_inventory = Polled(m_code, scr_input_inventory) && !m_inCutscene;
}

// All four slots are polled; when several are pressed the last one wins (right over up over
// left over down). A request of the inventory window (4) survives a step without a press.
void PlayerStep::RequestQuickUse() {
    if (m_code.Self(var::use_item) != 4) m_code.Self(var::use_item) = -1;
    if (m_intents.input_blocked) return;
    const ScriptFn slots[] = {scr_input_quse_down, scr_input_quse_left, scr_input_quse_up,
                              scr_input_quse_right};
    for (int32_t slot = 0; slot < 4; ++slot)
        if (Polled(m_code, slots[slot])) m_code.Self(var::use_item) = slot;
}

// A dodge pressed while moving, or a parry press, stays requested until its buffer has run down.
void PlayerStep::KeepDodgeAndParryBuffers() {
    struct Buffer {
        bool& wanted;
        bool arms;
        int32_t variable;
        double length;
    };
    for (Buffer buffer :
         {Buffer{m_intents.wants_dodge, m_intents.wants_dodge && m_intents.wants_move, var::dodge_buffer,
                 kDodgeBuffer},
          Buffer{m_intents.wants_parry, m_intents.wants_parry, var::parry_buffer, kParryBuffer}}) {
        const Value left = m_code.Self(buffer.variable);
        if (buffer.arms && left <= 0) {
            m_code.Self(buffer.variable) = buffer.length;
        } else if (left > 0) {
            m_code.Self(buffer.variable) -= m_delta;
            buffer.wanted = true;
        }
    }
}

} // namespace vornak::game
