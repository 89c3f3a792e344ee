#include "game/boot/data_slots.h"
#include "game/facade/game_code.h"
#include "game/facade/number_kind.h"
#include "game/registry/game_functions.h"

// Defeated bosses and minibosses stay dead: their last place and facing go into the profile's
// game state (slot 2, section "enemy", keys of the object's name with "x", "y", "xscale"), and
// on re-entry the boss lies there as its corpse. One record per object, not per instance.
namespace vornak::game {
namespace {

constexpr double kNoRecord = -1;
const char* const kSection = "enemy";

Value Key(const GameCode& code, const char* suffix) {
    return code.Call(builtin::object_get_name, code.Self(var::object_index)) + Value(suffix);
}

/// The stored number under the key, or `current` when there is none or it is not a number.
Value StoredOr(const GameCode& code, const char* suffix, const Value& current) {
    const Value stored = code.Script(scr_data_read, kSection, Key(code, suffix), current, kGameStateSlot);
    return NumberKind_IsNumberOrBool(stored) ? code.Call(builtin::real, stored) : current;
}

} // namespace

// Writes the defeated instance's x, y and image_xscale under its object's name.
RValue& scr_enemy_save_state(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_save_state", self, other, argc, args);
    code.Line(2);
    code.Script(scr_data_write, kSection, Key(code, "x"), code.Self(var::x), kGameStateSlot);
    code.Line(3);
    code.Script(scr_data_write, kSection, Key(code, "y"), code.Self(var::y), kGameStateSlot);
    code.Line(4);
    code.Script(scr_data_write, kSection, Key(code, "xscale"), code.Self(var::image_xscale), kGameStateSlot);
    return result;
}

// load_state = 1 and the stored place and facing when the object was defeated before; an "x"
// of -1, or one that is not a number, is no record. A missing or corrupt "y" or "xscale" keeps
// the value the instance has.
RValue& scr_enemy_load_state(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_load_state", self, other, argc, args);
    code.Line(1);
    code.Self(var::load_state) = 0;
    code.Line(2);
    const Value x = StoredOr(code, "x", kNoRecord);
    if (x == kNoRecord) return result;
    code.Line(3);
    code.Self(var::load_state) = 1;
    code.Line(4);
    code.Self(var::x) = x;
    code.Line(5);
    code.Self(var::y) = StoredOr(code, "y", code.Self(var::y));
    code.Line(6);
    code.Self(var::image_xscale) = StoredOr(code, "xscale", code.Self(var::image_xscale));
    code.Line(7);
    code.Self(var::current_xscale) = code.Self(var::image_xscale);
    return result;
}

// scr_enemy_check_state(dying_sprite): a restored instance becomes its corpse on the dying
// sprite's last frame and is destroyed; returns load_state
RValue& scr_enemy_check_state(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_enemy_check_state", self, other, argc, args);
    code.Line(1);
    const Value dyingSprite = code.Argument(0);
    const Value loaded = code.Self(var::load_state);
    if (loaded) {
        code.Line(2);
        code.Self(var::sprite_index) = dyingSprite;
        code.Line(3);
        code.Self(var::image_index) = code.Self(var::image_number) - 1;
        code.Line(4);
        code.Script(scr_enemy_create_dead_body);
        code.Line(5);
        code.Call(builtin::instance_destroy);
    }
    code.Line(7);
    return code.Return(result, loaded);
}

} // namespace vornak::game
