// A frame named after another function, and one with the prefix of an event on a script.
void obj_player_spike_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Draw_0", self, other);
    code.Line(1);
}

RValue& scr_data_read(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Object_scr_data_read", self, other, argc, args);
    return code.Return(result, 0);
}

void obj_fixture_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fixture_Step_0", self, other);
    code.Line(1);
}
