#include <vector>

#include "game/blessings/blessing_keys.h"
#include "game/blessings/blessing_screen.h"
#include "game/boot/data_slots.h"
#include "game/boot/stored_number.h"
#include "game/menus/pause_menu.h"
#include "game/registry/game_functions.h"

// The blessing screen's life: it reads the profile's cards into the wheel and the slot row, holds
// the pause toggle while it exists and, when it closes, gives its opener the input back.
namespace vornak::game {
namespace {

using namespace blessing_screen;

struct StoredCard {
    int32_t number;
    Value slot;
};

/// The unlocked cards in card-number order, each with the slot stored for it.
std::vector<StoredCard> UnlockedCards(const GameCode& code) {
    std::vector<StoredCard> cards;
    for (int32_t n = 0; n < kBlessingCardCount; ++n) {
        const Value key = CardField(code, CardOfNumber(code, n), blessing_property::kKey);
        if (!code.Script(scr_data_read, "blessing", key + "unlocked", 0, kGameStateSlot)) continue;
        cards.push_back({n, code.Script(scr_data_read, "blessing", key + "slot", -1, kGameStateSlot)});
    }
    return cards;
}

/// Differs from the script: a damaged profile may store a slot outside the row or two cards in one
/// slot; such a card could never be unequipped, so it goes back to the wheel.
bool HoldsItsSlot(const std::vector<StoredCard>& cards, const StoredCard& card, const Value& slots) {
    if (card.slot < 0 || card.slot >= slots || card.slot != Value(card.slot.int32())) return false;
    int32_t sharing = 0;
    for (const StoredCard& each : cards)
        sharing += each.slot == card.slot ? 1 : 0;
    return sharing == 1;
}

void Unequip(const GameCode& code, const StoredCard& card) {
    const Value key = CardField(code, CardOfNumber(code, card.number), blessing_property::kKey);
    code.Script(scr_data_write, "blessing", key + "slot", -1, kGameStateSlot);
    code.Call(builtin::show_debug_message, "[Warning] Blessing " + key + " had slot " +
                                               code.Call(builtin::string, card.slot) + "; unequipped");
}

void FillAreas(const GameCode& code) {
    const Value slots = code.Self(var::card_slots);
    const Value wheel = code.Self(var::card_list);
    const std::vector<StoredCard> cards = UnlockedCards(code);
    for (const StoredCard& card : cards) {
        if (card.slot == -1) {
            code.Call(builtin::ds_list_add, wheel, CardOfNumber(code, card.number));
        } else if (HoldsItsSlot(cards, card, code.Self(var::available_card_slots))) {
            code.Call(builtin::ds_list_replace, slots, card.slot, card.number);
        } else {
            Unequip(code, card);
            code.Call(builtin::ds_list_add, wheel, CardOfNumber(code, card.number));
        }
    }
}

} // namespace

// event_inherited()
void obj_blessings_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessings_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_blessings_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessings_Create_0", self, other);
    code.Line(1);
    code.Global(var::pause_allowed) += 1;
    code.Line(2);
    code.Self(var::view_width) = kLayoutWidth;
    code.Self(var::view_height) = kLayoutHeight;
    code.Line(3);
    code.Self(var::blessings_surface) =
        code.Script(scr_surface_create, kLayoutWidth, kLayoutHeight, "blessings_surface");
    code.Line(4);
    code.Self(var::go_back) = 0;
    code.Self(var::background_effect_image) = 0;
    code.Self(var::background_effect_alpha) = 1;
    code.Self(var::can_press) = 0;
    code.Self(var::key_use) = 0;
    code.Line(5);
    code.Self(var::card_array) = code.On(obj::obj_blessings_data, var::card_array);
    code.Line(6);
    // Differs from the script: the slots are read as a count, no more than there are cards; a
    // damaged profile's 10^9 would hold the game for ever making them.
    code.Self(var::available_card_slots) =
        StoredNumber_ReadCount(code, "blessing", "slots", 1, kBlessingCardCount, kGameStateSlot);
    code.Line(7);
    code.Self(var::selected_card_slot) = 0;
    code.Self(var::card_slots) = code.Call(builtin::ds_list_create);
    for (int32_t i = 0; code.Self(var::available_card_slots) > i; ++i) {
        code.Call(builtin::ds_list_add, code.Self(var::card_slots), 0);
        code.Self(var::card_offset_y, i) = 0;
    }
    code.Line(8);
    code.Self(var::card_list) = code.Call(builtin::ds_list_create);
    FillAreas(code);
    code.Line(9);
    code.Self(var::card_amount) = ListSize(code, code.Self(var::card_list));
    code.Self(var::card_i) = 0;
    code.Self(var::card_switch_offset) = 0;
    code.Self(var::card_offset_x) = 0;
    code.Self(var::card_section_off) = 0;
    code.Self(var::selected_card_section) = code.Self(var::card_amount) <= 0 ? kSlotRow : kWheel;
    code.Line(10);
    code.Self(var::point_error_x) = 0;
    code.Self(var::point_lerp_x) = 0;
}

void obj_blessings_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_blessings_Destroy_0", self, other);
    code.Line(1);
    code.Script(scr_surface_free, "blessings_surface");
    code.Line(2);
    code.Call(builtin::ds_list_destroy, code.Self(var::card_list));
    code.Call(builtin::ds_list_destroy, code.Self(var::card_slots));
    code.Line(3);
    code.Global(var::pause_allowed) -= 1;
    code.Line(4);
    menu::PauseMenu_ReturnInput(code);
    code.Line(5);
    code.With(obj::obj_shrine_menu, [&] {
        if (!code.Self(var::active) && !code.Self(var::destroy)) code.Self(var::active) = 1;
    });
}

} // namespace vornak::game
