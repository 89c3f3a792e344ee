// State numbers as the scripts write them: 64-bit integers, a choice among them, a copy of a
// variable's value.
void obj_player_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Step_0", self, other);
    code.Line(1);
    if (code.Self(var::current_act) == 0) code.Self(var::current_act) = Value::Int64(kActPray);
    // clang-format off
    code.Self(var::current_act) =
        code.Call(builtin::choose, Value::Int64(kStanding), Value::Int64(kWalking));
    // clang-format on
    code.Self(var::previous_act) = code.Self(var::current_act);
}

// The wandering script writes its states as reals, as its script does.
RValue& scr_enemy_stroll(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_stroll", self, other, argc, args);
    code.Line(1);
    code.Self(var::current_act) = 1;
    return result;
}
