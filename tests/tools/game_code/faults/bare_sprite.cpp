// A sprite drawn by its bare index, and a sound played by one on a call broken after its callee.
void obj_player_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Draw_0", self, other);
    code.Line(1);
    code.Call(builtin::draw_sprite, 1674, 0, code.Self(var::x), code.Self(var::y));
    code.Line(2);
    // clang-format off
    code.Script(scr_audio_sfx_play_centered,
                504, 1, 1);
    // clang-format on
}
