// A global reached through its target instead of code.Global.
void obj_player_spike_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spike_Step_0", self, other);
    code.Line(1);
    code.Self(var::x) += code.On(kTargetGlobal, var::delta);
}
