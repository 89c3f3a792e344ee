/*
 * Reads numbers from the game state slot; a quest's state is such a read, with its id turned to
 * text as the key.
 */
#include "game/quests/quest_state.h"
#include "game/facade/number_kind.h"

#include "game/boot/data_slots.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

Value Quest_Key(GameCode& code, const Value& id) {
    return code.Call(builtin::string, id);
}

Value QuestStore_ReadNumber(GameCode& code, const Value& section, const Value& key, const Value& fallback) {
    const Value stored = code.Script(scr_data_read, section, key, fallback, kGameStateSlot);
    // A stored boolean passes through unconverted; text, for example, gives way to the fallback.
    return NumberKind_IsNumberOrBool(stored) ? stored : fallback;
}

Value QuestState_Read(GameCode& code, const Value& id, const Value& fallback) {
    return QuestStore_ReadNumber(code, "Quest", Quest_Key(code, id), fallback);
}

} // namespace vornak::game
