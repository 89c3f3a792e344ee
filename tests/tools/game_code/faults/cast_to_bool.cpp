// A variable tested through a cast instead of as a condition.
void obj_player_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Step_0", self, other);
    code.Line(1);
    if (static_cast<bool>(code.Self(var::visible))) code.Self(var::x) += 1;
}
