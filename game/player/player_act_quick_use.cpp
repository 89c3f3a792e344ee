#include <array>

#include "game/items/item_keys.h"
#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Quick use: a request from a slot or from the inventory window becomes the item-use act. A use
// that would do nothing is refused before the act starts; the effect and the consumption wait
// for the animation's third frame, so a hurt that cuts the act short costs nothing.
namespace vornak::game {
namespace {

constexpr int32_t kUseSound = snd::snd_416;
constexpr double kEffectFrame = 3;
constexpr double kHealerCard = 1;
constexpr double kHealerStep = 0.1;
constexpr int32_t kRequestPotion = 0;
constexpr int32_t kRequestInventory = 4;
/// Equipment entries 9, 10 and 11 hold the left, up and right slots (requests 1, 2 and 3).
constexpr int32_t kSlotEntryOffset = 8;

namespace quse_id {
constexpr double kHealthPotion = 0;
constexpr double kSanityPotion = 1;
constexpr double kCanister = 7;
constexpr double kGamble = 17;
} // namespace quse_id

struct UseSound {
    double quseId;
    double sound;
};
/// The mushrooms each have a sound of their own; every other item plays the plain use sound.
constexpr std::array<UseSound, 7> kUseSounds{{{2, snd::snd_442},
                                              {3, snd::snd_440},
                                              {5, snd::snd_441},
                                              {4, snd::snd_436},
                                              {6, snd::snd_439},
                                              {19, snd::snd_443},
                                              {18, snd::snd_437}}};

Value QuseRecordKey(const GameCode& code, const Value& quseId, double key, double fallback) {
    return code.Script(scr_quse_item_get_key, code.Script(scr_quse_item_get, quseId), key, fallback);
}

Value StoredMaxGas(const GameCode& code) {
    return code.Script(scr_data_read, "player", "max_gas", 0, 2);
}

} // namespace

void PlayerStep::QuickUse() {
    if (m_code.Self(var::use_item) != -1 && m_code.Self(var::new_action_ready)) StartItemUse();
    // The use sprite is shown from the step after the act starts, so its own frame count says
    // whether it reaches the effect frame at all.
    if (ActIs(kActItemUse) && m_code.Call(builtin::floor, m_code.Self(var::image_index)) >=
                                  FrameReached(kEffectFrame, m_code.Call(builtin::sprite_get_number,
                                                                         m_code.Self(var::item_use_sprite))))
        ApplyItemUse();
}

// An item without a quick-use record (id -1) is refused like an empty slot: it has no effect to
// apply, and starting the act for it would consume a piece for nothing.
void PlayerStep::StartItemUse() {
    m_code.Self(var::item_used) = -1;
    Value amount(0);
    Value quseId(-1);
    Value sound(kUseSound);
    const Value request = m_code.Self(var::use_item);
    if (request == kRequestPotion) {
        m_code.Self(var::item_used) = kRequestPotion;
        amount = m_code.Self(var::health_potions);
        quseId = quse_id::kHealthPotion;
    } else if (request >= 1 && request <= 3) {
        m_code.Self(var::item_used) = request + kSlotEntryOffset;
    }
    const Value chosen = m_code.Self(var::inventory_quse_item);
    if (request == kRequestInventory && chosen != -1) {
        m_code.Self(var::item_used) = kRequestInventory;
        quseId = m_code.Script(scr_item_get_quse_id, chosen);
        amount = m_code.Script(scr_item_get_amount, chosen);
    } else if (m_code.Self(var::item_used) > 0) {
        const Value item = m_code.Call(builtin::ds_list_find_value, m_code.Global(var::player_equipment),
                                       m_code.Self(var::item_used));
        quseId = m_code.Script(scr_item_get_quse_id, item);
        amount = m_code.Script(scr_item_get_amount, item);
    }
    if (amount > 0 && quseId != -1) {
        m_code.Self(var::item_use_sprite) =
            QuseRecordKey(m_code, quseId, quse_key::kUserSprite, spr::spr_player_drink);
        m_code.Self(var::item_use_fx_color) = QuseRecordKey(m_code, quseId, quse_key::kEffectColour, -1);
        m_code.Self(var::item_use_fx) = QuseRecordKey(m_code, quseId, quse_key::kEffectSprite, -1);
    } else {
        m_code.Self(var::item_used) = -1;
    }
    if (quseId == quse_id::kHealthPotion) {
        if (m_code.Self(var::health_potions) <= 0 ||
            m_code.Self(var::player_hp) >= m_code.Self(var::player_hp_max))
            m_code.Self(var::item_used) = -1;
    } else if (quseId == quse_id::kSanityPotion) {
        if (m_code.Self(var::player_sanity) >= 100) m_code.Self(var::item_used) = -1;
    } else if (quseId == quse_id::kCanister) {
        if (m_code.Self(var::gas_tanks) == StoredMaxGas(m_code)) m_code.Self(var::item_used) = -1;
    } else {
        for (const UseSound& use : kUseSounds)
            if (quseId == Value(use.quseId)) sound = use.sound;
    }
    if (m_code.Self(var::item_used) == -1) {
        m_code.Self(var::inventory_quse_item) = -1;
        return;
    }
    StartStandingAct(kActItemUse);
    m_code.Self(var::image_index) = 0;
    const Value x = m_code.Self(var::x);
    const Value y = m_code.Self(var::y);
    m_code.Script(scr_effect_create, x, y, m_code.Self(var::item_use_fx), 0, 100,
                  m_code.Self(var::anim_speed, kActItemUse), 1, m_code.Self(var::image_xscale), 1, 0, 0, 0,
                  -1, 0, 0, 1, m_code.Self(var::item_use_fx_color));
    m_code.Script(scr_audio_sfx_play, sound, x, y, 1, 0.8);
}

void PlayerStep::ApplyItemUse() {
    if (m_code.Call(builtin::floor, m_code.Self(var::image_index)) >= m_code.Self(var::image_number) - 1) {
        m_code.Self(var::current_act) = Value::Int64(kActFree);
        m_code.Self(var::new_action_ready) = 1;
    }
    if (m_code.Self(var::item_used) != -1) ApplyQuickUseEffect(ConsumeUsedItem());
    m_code.Self(var::item_used) = -1;
}

// Takes one piece of the used item and answers its quick-use id. An emptied equipment stack
// stays in its slot with amount 0, which the next request refuses; an emptied inventory stack
// leaves the inventory.
Value PlayerStep::ConsumeUsedItem() {
    const Value used = m_code.Self(var::item_used);
    if (used == kRequestInventory) {
        const Value item = m_code.Self(var::inventory_quse_item);
        const Value quseId = m_code.Script(scr_item_get_quse_id, item);
        m_code.Call(builtin::ds_map_set, item, item_key::kAmount,
                    m_code.Call(builtin::ds_map_find_value, item, item_key::kAmount) - 1);
        if (m_code.Call(builtin::ds_map_find_value, item, item_key::kAmount) <= 0)
            m_code.Script(scr_inventory_item_remove, m_code.Global(var::player_inventory), item);
        m_code.Self(var::inventory_quse_item) = -1;
        return quseId;
    }
    if (used > 0) {
        const Value item =
            m_code.Call(builtin::ds_list_find_value, m_code.Global(var::player_equipment), used);
        m_code.Call(builtin::ds_map_set, item, item_key::kAmount,
                    m_code.Call(builtin::ds_map_find_value, item, item_key::kAmount) - 1);
        return m_code.Script(scr_item_get_quse_id, item);
    }
    return Value(quse_id::kHealthPotion);
}

// A second potion replaces the heal still pending instead of adding to it, as the game does.
void PlayerStep::ApplyQuickUseEffect(const Value& quseId) {
    if (quseId == quse_id::kHealthPotion) {
        Value factor(1);
        if (m_code.Script(scr_blessing_get_equipped, kHealerCard))
            factor += (m_code.Script(scr_blessing_get_level, kHealerCard) + 1) * kHealerStep;
        m_code.Self(var::health_taken) = QuseRecordKey(m_code, quseId, quse_key::kAmount, 0) * factor;
        m_code.Self(var::health_potions) -= 1;
    } else if (quseId == quse_id::kSanityPotion) {
        const Value sanity = m_code.Self(var::player_sanity);
        m_code.Self(var::player_sanity) += m_code.Call(builtin::clamp, (100 - sanity) * 0.2, 5, 20);
        m_code.Self(var::player_sanity) = m_code.Call(builtin::min, m_code.Self(var::player_sanity), 100);
    } else if (quseId == quse_id::kCanister) {
        m_code.Self(var::gas_tanks) = StoredMaxGas(m_code);
    } else if (quseId == quse_id::kGamble) {
        m_code.Self(var::player_sanity) += m_code.Call(builtin::random_range, -40, 40);
        m_code.Self(var::player_sanity) =
            m_code.Call(builtin::clamp, m_code.Self(var::player_sanity), 0, 100);
        if (m_code.Call(builtin::irandom, 20) == 1)
            m_code.Self(var::player_hp) = m_code.Self(var::player_hp_max);
        else
            m_code.Self(var::player_hp) += m_code.Call(builtin::random_range, -10, 40);
        m_code.Script(scr_player_activate_buff, m_code.Call(builtin::choose, 39, 40, 45, 41, 42, 46, 43, 44,
                                                            27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37));
    } else {
        const Value buff = QuseRecordKey(m_code, quseId, quse_key::kBuff, -1);
        if (buff != -1) m_code.Script(scr_player_activate_buff, buff);
    }
}

void PlayerStep::StartStandingAct(int32_t act) {
    m_code.Self(var::new_action_ready) = 0;
    m_code.Self(var::current_act) = Value::Int64(act);
    m_code.Self(var::acceleration) = 0;
    m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, act);
}

Value PlayerStep::FrameReached(double frame, const Value& frames) const {
    return m_code.Call(builtin::min, frame, frames - 1);
}

} // namespace vornak::game
