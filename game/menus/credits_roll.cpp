#include "game/menus/credits.h"
#include "game/menus/frame_delta.h"
#include "game/menus/pause_menu.h"

// The credits' roll: each page fades in, holds and fades out, then the logo and the prompt come
// up. A confirm shows the prompt; a confirm while it shows leaves through the black fade.
namespace vornak::game {
namespace {

/// The hold of every page after the first, which holds what the create event gave it.
constexpr double kPageHold = 120;
constexpr double kLeaveWait = 30;

void RiseTowardsOne(const GameCode& code, int32_t alphaSlot, double rate) {
    if (Value(code.Self(alphaSlot)) < 1) code.Self(alphaSlot) += Value(rate) * menu::Delta(code);
}

void EndRoll(const GameCode& code) {
    code.Self(var::current_title) = "";
    code.Self(var::current_credits) = "";
    code.Self(var::show_logo) = 1;
    code.Self(var::show_button) = 1;
    code.Self(var::check_next) = 0;
}

void NextPage(const GameCode& code) {
    const int32_t page = Value(code.Self(var::credit_phase)).int32();
    code.Self(var::text_timer) = kPageHold;
    code.Self(var::target_alpha) = 1;
    code.Self(var::current_title) = code.Self(var::credit_title, page);
    code.Self(var::current_credits) = code.Self(var::credit_name, page);
    code.Self(var::credit_phase) += 1;
}

/// A fade stops once the text agrees with its target to the tenth, not at the target itself.
void Roll(const GameCode& code) {
    const Value alpha = code.Self(var::text_alpha);
    const Value target = code.Self(var::target_alpha);
    if (code.Call(builtin::round, alpha * 10) != code.Call(builtin::round, target * 10)) {
        code.Self(var::text_alpha) += code.Call(builtin::sign, target - alpha) * 0.02 * menu::Delta(code);
        return;
    }
    code.Self(var::text_timer) -= menu::Delta(code);
    if (Value(code.Self(var::text_timer)) > 0) return;
    if (target == 1) {
        code.Self(var::target_alpha) = 0;
    } else if (Value(code.Self(var::credit_phase)) >=
               code.Call(builtin::array_length_1d, code.Self(var::credit_title))) {
        EndRoll(code);
    } else {
        NextPage(code);
    }
}

void Leave(const GameCode& code) {
    code.Self(var::show_button) = 0;
    const Value fade = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                 "important_instances", obj::obj_fadein_black);
    code.On(fade.int32(), var::to_splash) = 1;
    code.On(fade.int32(), var::to_menu) = 1;
    code.On(fade.int32(), var::keep_timer) = kLeaveWait;
    code.Global(var::to_vornak_splash) = 1;
}

} // namespace

void obj_credits_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_credits_Step_0", self, other);
    code.Line(1);
    RiseTowardsOne(code, var::credit_alpha, 0.05);
    code.Line(2);
    if (code.Self(var::check_next)) Roll(code);
    code.Line(3);
    if (code.Self(var::show_logo)) RiseTowardsOne(code, var::logo_alpha, 0.1);
    if (code.Self(var::show_button)) RiseTowardsOne(code, var::button_alpha, 0.1);
    code.Line(4);
    const Value pad = code.On(obj::obj_gamepad_handler, var::gp_players, 0);
    if (!code.Script(scr_use_menu, pad) || code.Call(builtin::instance_exists, obj::obj_fadein_black)) return;
    if (!code.Self(var::show_button))
        code.Self(var::show_button) = 1;
    else
        Leave(code);
}

} // namespace vornak::game
