// State numbers written as reals: a number, a constant, a choice among constants broken after the
// assignment.
void obj_player_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Step_0", self, other);
    code.Line(1);
    code.Self(var::current_act) = 0;
    code.Self(var::previous_act) = kActPray;
    // clang-format off
    code.Self(var::current_act) =
        code.Call(builtin::choose, kStanding, kWalking);
    // clang-format on
}
