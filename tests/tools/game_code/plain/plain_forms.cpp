// The plain forms: literals and variables as operands, arguments and results; a Value kept where
// two literals meet, and .Get() where the value itself is needed.
void obj_player_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Step_0", self, other);
    code.Line(1);
    if (code.Self(var::x) < 8) code.Self(var::x) = 8;
    const Value half = 0.5 * code.Self(var::y);
    const Value label = code.Call(builtin::string, half) + " px";
    const Value title = Value("at ") + "(" + label;
    const Value sum = Value(1) + 2;
    code.Self(var::y) = code.Self(var::x);
    code.Call(builtin::draw_text, 8, 8, code.Self(var::x));
    const auto read = code.Self(var::x).Get();
    const double x = code.Self(var::x).Get().real();
}

RValue& scr_data_read(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_data_read", self, other, argc, args);
    return code.Return(result, 0);
}
