/*
 * Judges a stored value by the kind of the reader's default and replaces what does not fit. A
 * refusal also changes the store: the key is deleted from the slot's map, so later reads find it
 * missing instead of reporting it again.
 */
#include "game/boot/stored_value.h"

#include "game/boot/data_slots.h"
#include "game/boot/log_excerpt.h"
#include "game/boot/player_notice.h"
#include "game/boot/stored_number.h"
#include "game/facade/number_kind.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {

// StoredValue_Checked does not ask this itself; whether a slot's values need checking is left to
// its caller.
bool StoredValue_FromPlayerFile(int32_t slot) {
    return slot == kGameStateSlot || slot == kSettingsSlot;
}

Value StoredValue_Checked(const GameCode& code, const Value& storeKey, const Value& stored,
                          const Value& fallback, int32_t slot) {
    if (NumberKind_IsNumberOrBool(fallback)) {
        // The converted number is what the reader gets, but a refusal passes on the original
        // `stored`, so the log shows what was really held.
        const Value number = StoredNumber_FromText(code, stored);
        return NumberKind_IsNumberOrBool(number)
                   ? number
                   : StoredValue_Refuse(code, storeKey, stored, "no number", fallback, slot);
    }
    // A default of "en" with a stored 3 is refused here; an undefined default matches neither test
    // and lets the value through.
    if (fallback.kind() == KIND_STRING && stored.kind() != KIND_STRING)
        return StoredValue_Refuse(code, storeKey, stored, "no text", fallback, slot);
    return stored;
}

Value StoredValue_Refuse(const GameCode& code, const Value& storeKey, const Value& stored, const Value& what,
                         const Value& fallback, int32_t slot) {
    const Value used = code.Call(builtin::is_string, fallback) ? "\"" + LogExcerpt(code, fallback) + "\""
                                                               : LogValue(code, fallback);
    code.Call(builtin::show_debug_message, "Data store: \"" + storeKey + "\" holds \"" +
                                               LogValue(code, stored) + "\", " + what + "; " + used +
                                               " is used");
    // The key must be in the same "section|key" form as the map uses, or the delete finds nothing
    // and the bad value stays.
    code.Call(builtin::ds_map_delete, code.On(obj::obj_data_handler, var::datalist, slot), storeKey);
    PlayerNotice_Add(code, "value_notice", storeKey);
    return fallback;
}

} // namespace vornak::game
