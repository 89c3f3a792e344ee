#include "game/player/player_acts.h"
#include "game/player/player_step.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The acts the interact and inventory inputs lead to: the open inventory, looting, talking and
// praying. Each starts only while the player is free, so none cuts into an attack, a roll or a
// hurt; the world objects in range make the offers, the end of the step withdraws them.
namespace vornak::game {
namespace {

/// The shrine menu releases the pose held on this frame when it closes.
constexpr double kPrayHoldFrame = 9;
constexpr double kShrineQuest = 1;
constexpr double kShrineQuestFrom = 1;
constexpr double kShrineQuestTo = 2;

} // namespace

void PlayerStep::Interactions() {
    KeepInventoryAct();
    const bool offerLoot =
        m_intents.wants_loot_or_pray && m_code.Self(var::new_action_ready) && m_code.Self(var::can_loot);
    if (offerLoot) {
        StartStandingAct(kActLoot);
        m_code.Self(var::image_index) = 0;
    }
    if (ActIs(kActLoot) && m_code.Self(var::image_index) >= m_code.Self(var::image_number) - 1) {
        m_code.Self(var::current_act) = Value::Int64(kActFree);
        m_code.Self(var::new_action_ready) = 1;
    }
    if (m_intents.wants_interact && m_code.Self(var::new_action_ready) && m_code.Self(var::can_interact))
        StartStandingAct(kActTalk);
    // The conversation moves the camera while the player talks.
    if (ActIs(kActTalk)) m_code.Self(var::update_camera) = 0;
    if (m_intents.wants_loot_or_pray && m_code.Self(var::new_action_ready) && m_code.Self(var::can_pray)) {
        const Value phase =
            m_code.Script(scr_data_read, "Quest", m_code.Call(builtin::string, kShrineQuest), 0, 2);
        if (phase == kShrineQuestFrom) m_code.Script(scr_quest_progress, kShrineQuest, kShrineQuestTo);
        StartStandingAct(kActPray);
        m_code.Self(var::image_index) = 0;
    }
    KeepPraying();
}

// Closing the inventory only frees the player: the act stays 18 until the next action replaces
// it, and the press that closed it is used up so that it does not open it again at once.
void PlayerStep::KeepInventoryAct() {
    // The menu back input takes the player's pad, element 0 of the handler's pad list.
    if (ActIs(kActInventory) &&
        (m_code.Script(scr_back_menu, m_code.On(obj::obj_gamepad_handler, var::gp_players, 0)) ||
         m_intents.wants_inventory)) {
        m_code.Self(var::new_action_ready) = 1;
        m_intents.wants_inventory = false;
    }
    if (m_intents.wants_inventory && m_code.Self(var::new_action_ready)) {
        m_code.Self(var::current_act) = Value::Int64(kActInventory);
        m_code.Self(var::animation_speed) = m_code.Self(var::anim_speed, kActInventory);
        m_code.Self(var::new_action_ready) = 0;
        m_intents.wants_inventory = false;
    }
    const Value shown = Value::Bool(ActIs(kActInventory));
    m_code.With(obj::obj_inventory_window, [&] { m_code.Self(var::visible) = shown; });
}

// The pose holds on its frame while the shrine menu is open; the sprite is chosen later in the
// step, so the hold begins on the step after praying started.
void PlayerStep::KeepPraying() {
    if (!ActIs(kActPray) || m_code.Self(var::sprite_index) != spr::spr_player_pray) return;
    if (m_code.Call(builtin::floor, m_code.Self(var::image_index)) == kPrayHoldFrame)
        m_code.Self(var::image_index) = kPrayHoldFrame;
    if (m_code.Self(var::image_index) >= m_code.Self(var::image_number) - 1) {
        m_code.Self(var::current_act) = Value::Int64(kActFree);
        m_code.Self(var::new_action_ready) = 1;
    }
}

} // namespace vornak::game
