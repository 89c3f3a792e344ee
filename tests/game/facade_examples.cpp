/*
 * Small scripts and one object event written against GameCode, showing arguments, built-in calls,
 * errors and instance variables. Each sets the current line before the work that belongs to it, so
 * that an error's stack can name it.
 */
#include "tests/game/facade_examples.h"

#include "game/facade/game_code.h"

namespace vornak::game::examples {

NameIdRecord point_distance{"point_distance", -1};

RValue& scr_hp_percent(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_hp_percent", self, other, argc, args);
    code.Line(2);
    return code.Return(result, code.Argument(0) / code.Argument(1) * 100);
}

RValue& scr_distance_to(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_distance_to", self, other, argc, args);
    code.Line(3);
    return code.Return(result, code.Call(point_distance, code.Argument(0), code.Argument(1), code.Argument(2),
                                         code.Argument(3)));
}

RValue& scr_checked_divide(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_checked_divide", self, other, argc, args);
    code.Line(4);
    const Value divisor = code.Argument(1);
    // Checked before the division below; on zero the error is raised and result goes back without
    // being assigned here.
    if (divisor == 0) {
        code.Line(5);
        code.Error("scr_checked_divide: division of %s by zero", code.Argument(0).typeName());
        return result;
    }
    code.Line(7);
    return code.Return(result, code.Argument(0) / divisor);
}

void obj_test_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_test_Step_0", self, other);
    code.Line(1);
    code.Self(var::hp) -= code.Self(var::damage_received);
    code.Line(2);
    // Cleared once taken from hp, or the next step would subtract the same damage again.
    code.Self(var::damage_received) = 0;
    code.Line(3);
    // Uses the hp already reduced above: 40 hp with 10 damage gives 30 / 50 * 100 = 60.
    code.Self(var::z) = code.Script(scr_hp_percent, code.Self(var::hp), 50);
}

} // namespace vornak::game::examples
