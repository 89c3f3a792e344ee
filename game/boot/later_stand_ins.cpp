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

VORNAK_GAME_STAND_IN(scr_buff_get_property)
VORNAK_GAME_STAND_IN(scr_buffs_create)
VORNAK_GAME_STAND_IN(scr_effect_create)
VORNAK_GAME_STAND_IN(scr_game_add_value)

#undef VORNAK_GAME_STAND_IN

namespace {

struct BlessingCard {
    double card;
    const char* key;
};
/// The cards that finished code asks about; the blessings feature brings the whole table.
constexpr std::array<BlessingCard, 6> kKnownCards{
    {{2, "stoutness"}, {4, "fitness"}, {19, "quorath"}, {20, "acrobat"}, {23, "assassin"}, {24, "shadow"}}};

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

// scr_player_hurt(damage, [blockable = 1]), called by the attacker: until the player's damage
// intake is built, a blow is refused while the player's eye_frames run, parried (-1) when it is
// blockable and the player's block_state is not 0, and otherwise left pending on the player as
// damaged and damaged_amount (times the attacker's damage_boost).
RValue& scr_player_hurt(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_player_hurt", self, other, argc, args);
    code.Line(1);
    const Value damage = code.Argument(0) * code.Self(var::damage_boost);
    const bool blockable = argc > 1 ? static_cast<bool>(code.Argument(1)) : true;
    if (!static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_player)))
        return code.Return(result, 0);
    if (code.On(obj::obj_player, var::eye_frames).Get() > Value(0)) return code.Return(result, 0);
    code.Line(2);
    if (blockable && code.On(obj::obj_player, var::block_state).Get() != Value(0)) {
        code.On(obj::obj_player, var::eye_frames) = 20;
        code.On(obj::obj_player, var::parry_attack) = 1;
        code.On(obj::obj_player, var::parry_enemy) = code.Self(var::id);
        return code.Return(result, Value(-1));
    }
    code.Line(3);
    code.On(obj::obj_player, var::damaged) = 1;
    code.On(obj::obj_player, var::damaged_amount) = damage;
    return code.Return(result, Value(0));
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

} // namespace vornak::game
