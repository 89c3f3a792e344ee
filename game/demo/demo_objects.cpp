#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

// The engine demo's objects: walkers that cross the room, and a counter that plays a chime, shows a
// virtual F1 key in the room's top-right corner, counts the steps, sends up a firework every two
// seconds, reports the steps (and, at the first report, the engine's resource counts), shows the
// engine's debug overlay once F1 is pressed, greets with its extension's option (in options.ini
// beside it) once E is pressed and draws the title and the count over the room.
namespace vornak::game {
namespace {

constexpr int32_t obj_demo_walker = 0;
/// The demo's font; a game without it (the tests' packed games) draws in the default font.
constexpr int32_t fnt_demo = 0;
constexpr int32_t ef_firework = 3;
constexpr int32_t snd_demo_chime = 0;
constexpr double vk_f1 = 112;
constexpr double key_e = 'E';

} // namespace

// x = scr_demo_walk(x, image_xscale * y / 60, 320)
// (a walker moves the way it faces, faster the lower it walks, and wraps at the edges of the
// 320 pixels wide room)
void obj_demo_walker_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_demo_walker_Step_0", self, other);
    code.Line(1);
    const Value speed = code.Self(var::image_xscale) * code.Self(var::y) / 60;
    code.Self(var::x) = code.Script(scr_demo_walk, code.Self(var::x), speed, 320);
}

// var voice = audio_play_sound(snd_demo_chime, 10, false)
// show_debug_message("demo: audio_play_sound gave voice " + string(voice))
// virtual_key_show(virtual_key_add(288, 8, 24, 24, vk_f1))
void obj_demo_counter_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_demo_counter_Create_0", self, other);
    code.Line(1);
    const Value voice = code.Call(builtin::audio_play_sound, snd_demo_chime, 10, false);
    code.Line(2);
    code.Call(builtin::show_debug_message,
              "demo: audio_play_sound gave voice " + code.Call(builtin::string, voice));
    code.Line(3);
    code.Call(builtin::virtual_key_show, code.Call(builtin::virtual_key_add, 288, 8, 24, 24, vk_f1));
}

// steps = 0
// show_debug_message("demo: room entered")
void obj_demo_counter_Other_4(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_demo_counter_Other_4", self, other);
    code.Line(1);
    code.Self(var::steps) = 0;
    code.Line(2);
    code.Call(builtin::show_debug_message, "demo: room entered");
}

// steps = scr_demo_count(steps)
// if (keyboard_check_pressed(vk_f1)) show_debug_overlay(true)
// if (keyboard_check_pressed(ord("E")))
//     show_debug_message("demo: " + extension_get_string("DemoExtension", "greeting"))
// if (steps mod 120 == 0) effect_create_above(ef_firework, 160, 90, 1, c_yellow)
// if (steps mod 60 == 0) {
//     var positions = ""
//     with (obj_demo_walker) positions += " " + string(x)
//     show_debug_message("demo: step " + string(steps) + ": walkers at x =" + positions)
//     if (steps == 60) debug_event("ResourceCounts")
// }
void obj_demo_counter_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_demo_counter_Step_0", self, other);
    code.Line(1);
    const Value steps = code.Script(scr_demo_count, code.Self(var::steps));
    code.Self(var::steps) = steps;
    code.Line(2);
    if (code.Call(builtin::keyboard_check_pressed, vk_f1)) code.Call(builtin::show_debug_overlay, true);
    code.Line(3);
    if (code.Call(builtin::keyboard_check_pressed, key_e))
        code.Call(builtin::show_debug_message,
                  "demo: " + code.Call(builtin::extension_get_string, "DemoExtension", "greeting"));
    code.Line(5);
    if (steps % 120 == 0) code.Call(builtin::effect_create_above, ef_firework, 160, 90, 1, kYellow);
    code.Line(6);
    if (steps % 60 != 0) return;
    code.Line(7);
    Value positions("");
    code.Line(8);
    code.With(obj_demo_walker, [&] { positions += " " + code.Call(builtin::string, code.Self(var::x)); });
    code.Line(9);
    code.Call(builtin::show_debug_message,
              "demo: step " + code.Call(builtin::string, steps) + ": walkers at x =" + positions);
    code.Line(10);
    if (steps == 60) code.Call(builtin::debug_event, "ResourceCounts");
}

// draw_set_font(fnt_demo)
// draw_set_colour(c_white)
// draw_text(8, 8, "Vornak engine demo")
// draw_text(8, 28, "step " + string(steps))
void obj_demo_counter_Draw_64(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_demo_counter_Draw_64", self, other);
    code.Line(1);
    code.Call(builtin::draw_set_font, fnt_demo);
    code.Line(2);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Line(3);
    code.Call(builtin::draw_text, 8, 8, "Vornak engine demo");
    code.Line(4);
    code.Call(builtin::draw_text, 8, 28, "step " + code.Call(builtin::string, code.Self(var::steps)));
}

} // namespace vornak::game
