// Values made around literals, and variables read with .Get(), where they convert by themselves.
void obj_player_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Step_0", self, other);
    code.Line(1);
    if (code.Self(var::x) < Value(8)) code.Self(var::x) = 8;
    // The variable already makes this a product of values, so a bare 0.5 would convert by itself.
    const Value half = Value(0.5) * code.Self(var::y);
    const Value label = code.Call(builtin::string, half) + Value(" px");
    // label is a Value already, so the wrapper adds nothing; it is needed only where both operands
    // are literals, which C++ cannot add.
    const Value title = Value("at ") + label;
    code.Self(var::y) = code.Self(var::x).Get();
    code.Call(builtin::draw_text, 8, 8, code.Self(var::x).Get());
}

RValue& scr_data_read(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_data_read", self, other, argc, args);
    return code.Return(result, Value(0));
}
