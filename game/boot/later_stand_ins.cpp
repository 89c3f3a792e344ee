#include <array>
#include <string_view>

#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Scripts that the boot calls and that other parts of the game build. Each does nothing here
// until its own feature replaces it; docs/game-stand-ins.md lists them.
namespace vornak::game {

#define VORNAK_GAME_STAND_IN(name)                                                                           \
    RValue& name(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {           \
        GameCode code("wzl_Script_" #name, self, other, argc, args);                                         \
        return result;                                                                                       \
    }

VORNAK_GAME_STAND_IN(scr_blood_create)
VORNAK_GAME_STAND_IN(scr_buff_get_property)
VORNAK_GAME_STAND_IN(scr_buffs_create)
VORNAK_GAME_STAND_IN(scr_buffs_update)
VORNAK_GAME_STAND_IN(scr_game_add_value)

#undef VORNAK_GAME_STAND_IN

namespace {

struct BlessingCard {
    double card;
    const char* key;
};
/// The cards that finished code asks about; the blessings feature brings the whole table.
constexpr std::array<BlessingCard, 11> kKnownCards{{{1, "healer"},
                                                    {2, "stoutness"},
                                                    {4, "fitness"},
                                                    {10, "gunslinger"},
                                                    {11, "armorer"},
                                                    {16, "learned"},
                                                    {17, "sane"},
                                                    {19, "quorath"},
                                                    {20, "acrobat"},
                                                    {23, "assassin"},
                                                    {24, "shadow"}}};

/// The profile's value of a card under "blessing", key + suffix; `fallback` for a card not known here.
Value BlessingValue(const GameCode& code, const Value& card, const char* suffix, double fallback) {
    for (const BlessingCard& known : kKnownCards) {
        if (card != Value(known.card)) continue;
        return code.Script(scr_data_read, "blessing", Value(known.key) + Value(suffix), fallback, 2);
    }
    return Value(fallback);
}

} // namespace

// scr_blessing_get_equipped(card): until the blessings feature is built, the slot the profile
// stores for the card, read as that feature keeps it; true when it is not -1.
RValue& scr_blessing_get_equipped(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                  RValue** args) {
    GameCode code("wzl_Script_scr_blessing_get_equipped", self, other, argc, args);
    code.Line(1);
    return code.Return(result, Value::Bool(BlessingValue(code, code.Argument(0), "slot", -1) != Value(-1)));
}

// scr_blessing_get_level(card): the card's upgrade level in the profile, 0 when none is stored.
RValue& scr_blessing_get_level(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_blessing_get_level", self, other, argc, args);
    code.Line(1);
    return code.Return(result, BlessingValue(code, code.Argument(0), "lvl", 0));
}

// scr_bestiary_unlock(name): until the bestiary is built, the profile's state of the entry goes
// from 0 (locked) to 2 (new) as the bestiary keeps it; no lore text is announced.
RValue& scr_bestiary_unlock(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_bestiary_unlock", self, other, argc, args);
    code.Line(1);
    const Value name = code.Argument(0);
    if (code.Script(scr_data_read, "bestiary", name, 0, 2) == 0)
        code.Script(scr_data_write, "bestiary", name, 2, 2);
    return result;
}

// The developer console's log: until the console is built its lines go to the debug log alone.
RValue& scr_debug_message(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_debug_message", self, other, argc, args);
    code.Call(builtin::show_debug_message, code.Argument(0));
    return result;
}

// The developer console's error line: until the console is built it is one line of the debug log.
RValue& scr_log_error(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_log_error", self, other, argc, args);
    code.Call(builtin::show_debug_message, code.Argument(0));
    return code.Return(result, Value(0));
}

// scr_player_activate_buff(buff): until the buffs are built, a line of the debug log names the buff
// that would start; the player's stats stay as they are.
RValue& scr_player_activate_buff(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_player_activate_buff", self, other, argc, args);
    code.Call(builtin::show_debug_message,
              Value("[Buffs] activate ") + code.Call(builtin::string, code.Argument(0)));
    return result;
}

// scr_quest_progress(quest, phase): until the quests are built, the phase is stored where the
// quests keep it (section "Quest", the quest id as key, the game state), without the popup.
RValue& scr_quest_progress(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quest_progress", self, other, argc, args);
    code.Script(scr_data_write, "Quest", code.Call(builtin::string, code.Argument(0)), code.Argument(1), 2);
    return result;
}

} // namespace vornak::game
