#include "game/player/player_acts.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Talking to a character: the talker offers the talk while the player is in reach, opens it when
// the player starts talking, keeps the camera on itself and notices when the talk ends or is
// broken off. A pause follows each talk before the talker can be addressed again.
namespace vornak::game {
namespace {

constexpr double kReach = 24;
constexpr double kPauseAfterEnd = 30;
constexpr double kPauseAfterBreak = 60;
constexpr double kDefaultZoom = 0.75;

bool PlayerExists(GameCode& code) {
    return static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_player));
}

void ShowHud(GameCode& code, double alpha) {
    code.With(obj::obj_UI, [&] { code.Self(var::ui_alpha_target) = alpha; });
}

/// The acts in which a talk goes on: talking, standing and picking up.
bool TalkGoesOn(GameCode& code) {
    const Value act = code.On(obj::obj_player, var::current_act);
    return act == kActTalk || act == kActFree || act == kActLoot;
}

} // namespace

// scr_quest_interact(): offers the talk within reach once the pause has run out; true when the
// player has started talking and the caller is to open its box. With no player there is no talk.
RValue& scr_quest_interact(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_quest_interact", self, other, argc, args);
    code.Return(result, Value::Bool(false));
    if (!PlayerExists(code)) return result;
    code.Line(1);
    const Value d = code.Call(builtin::distance_to_point, code.On(obj::obj_player, var::x),
                              code.On(obj::obj_player, var::y));
    code.Line(2);
    if (d < kReach && code.Self(var::interact_timer) <= 0) {
        code.With(obj::obj_player, [&] { code.Self(var::can_interact) = 1; });
        if (code.On(obj::obj_player, var::current_act) == kActTalk && code.Self(var::my_dialogue) == -1) {
            ShowHud(code, 0);
            return code.Return(result, Value::Bool(true));
        }
    }
    code.Line(3);
    return result;
}

// scr_quest_interact_step([zoom = 0.75]): true in the step in which the caller's talk ended (its
// box gone) or was broken off (the player went over to another act); counts the pause down.
RValue& scr_quest_interact_step(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_quest_interact_step", self, other, argc, args);
    code.Line(1);
    const Value zoom = code.ArgumentCount() > 0 ? code.Argument(0) : Value(kDefaultZoom);
    code.Line(2);
    const Value box = code.Self(var::my_dialogue);
    if (box != -1) {
        code.Script(scr_camera_set, 0, code.Self(var::x), code.Self(var::y), 0, zoom, 0.1, 0);
        const bool player = PlayerExists(code);
        if (player && !code.Call(builtin::instance_exists, box)) {
            code.Self(var::interact_timer) = kPauseAfterEnd;
            code.Self(var::my_dialogue) = -1;
            ShowHud(code, 1);
            if (code.On(obj::obj_player, var::current_act) == kActTalk) {
                code.With(obj::obj_player, [&] {
                    code.Self(var::new_action_ready) = 1;
                    code.Self(var::can_interact) = 0;
                });
            }
            return code.Return(result, Value::Bool(true));
        }
        if (player && !TalkGoesOn(code)) {
            code.With(box.int32(), [&] { code.Call(builtin::instance_destroy); });
            ShowHud(code, 1);
            code.Self(var::interact_timer) = kPauseAfterBreak;
            code.Self(var::my_dialogue) = -1;
            return code.Return(result, Value::Bool(true));
        }
    }
    code.Line(3);
    if (code.Self(var::interact_timer) > 0) code.Self(var::interact_timer) -= code.Global(var::delta);
    code.Line(4);
    return code.Return(result, Value::Bool(false));
}

} // namespace vornak::game
