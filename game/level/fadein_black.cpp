#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The black fade: a cover that grows to opaque and then leaves the situation its creator chose
// (the level restarted, the main menu, the splash screen or the credits). It ends with its room.
namespace vornak::game {
namespace {

constexpr double kCoverFadeStep = 0.05;

void Act(GameCode& code) {
    if (code.Self(var::to_credits)) {
        code.Call(builtin::instance_destroy);
        code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "important_instances",
                  obj::obj_credits);
        return;
    }
    const bool toSplash{code.Self(var::to_splash)};
    if (code.Self(var::to_menu) && (code.Self(var::room) != room::rm_main_menu || toSplash)) {
        code.Call(builtin::room_goto, toSplash ? room::rm_splash : room::rm_main_menu);
        return;
    }
    code.Global(var::in_cutscene) = 0;
    code.Script(scr_reset_level);
}

} // namespace

void obj_fadein_black_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fadein_black_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_fadein_black_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fadein_black_Create_0", self, other);
    code.Line(1);
    code.Script(scr_audio_playlist_fade, 0, 0.1);
    code.Line(2);
    code.Self(var::black_alpha) = 0;
    code.Self(var::keep_timer) = 0;
    code.Self(var::to_menu) = 0;
    code.Self(var::to_splash) = 0;
    code.Self(var::to_credits) = 0;
    code.Line(3);
    code.Global(var::in_cutscene) = 1;
}

// Draw GUI End: waits out keep_timer, then fades in; once opaque it acts, every frame
void obj_fadein_black_Draw_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_fadein_black_Draw_75", self, other);
    code.Line(1);
    if (code.Global(var::pause)) return;
    const Value delta = code.Global(var::delta);
    code.Line(2);
    if (code.Self(var::keep_timer) > 0) {
        code.Self(var::keep_timer) -= delta;
        return;
    }
    code.Line(3);
    if (code.Self(var::black_alpha) >= 1) Act(code);
    code.Line(4);
    code.Self(var::black_alpha) += kCoverFadeStep * delta;
    code.Line(5);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_set_alpha, code.Self(var::black_alpha));
    code.Call(builtin::draw_rectangle, 0, 0, code.Call(builtin::view_get_wport, 0),
              code.Call(builtin::view_get_hport, 0), 0);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, 1);
}

} // namespace vornak::game
