/*
 * Looks up card data for the blessing screen's events. A card is passed around as its map, whose
 * key leads on to the level stored in the profile. Helpers that use `code.Self` must run with the
 * screen as self, since the card table, both lists and the cursor are read from it.
 */
#include "game/blessings/blessing_keys.h"
#include "game/blessings/blessing_level.h"
#include "game/blessings/blessing_screen.h"
#include "game/boot/data_slots.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game::blessing_screen {

Value CardField(const GameCode& code, const Value& card, int64_t property) {
    return code.Call(builtin::ds_map_find_value, card, Value::Int64(property));
}

Value CardLevel(const GameCode& code, const Value& card) {
    return BlessingLevel_Stored(code, CardField(code, card, blessing_property::kKey));
}

Value CardOfNumber(const GameCode& code, const Value& number) {
    return code.Self(var::card_array, number.int32());
}

Value ListAt(const GameCode& code, const Value& list, const Value& index) {
    return code.Call(builtin::ds_list_find_value, list, index);
}

int32_t ListSize(const GameCode& code, const Value& list) {
    return code.Call(builtin::ds_list_size, list).int32();
}

Value ShownCard(const GameCode& code) {
    // The two lists differ in kind: `card_slots` holds card numbers, which `CardOfNumber` turns
    // into maps, while `card_list` holds the maps themselves.
    if (code.Self(var::selected_card_section) == kSlotRow)
        return CardOfNumber(code,
                            ListAt(code, code.Self(var::card_slots), code.Self(var::selected_card_slot)));
    return ListAt(code, code.Self(var::card_list), code.Self(var::card_i));
}

void PlaySound(const GameCode& code, int32_t sound, const Value& pitch) {
    code.Script(scr_audio_sfx_play_centered, sound, pitch, 1);
}

} // namespace vornak::game::blessing_screen
