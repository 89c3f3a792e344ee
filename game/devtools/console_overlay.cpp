#include "game/devtools/console_state.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The console's overlay and mouse tools: the panel at the bottom of the screen with the coloured
// input line, the history, the message log and a status line of live figures; spawning and
// destroying at the mouse; and the report of the game's warnings when it ends.
namespace vornak::game {
namespace {

/// The panel is laid out for 1920 x 1080 and scaled to the port.
constexpr double kLayoutWidth = 1920, kLayoutHeight = 1080;
constexpr double kMargin = 16, kPanelHeight = 240, kInputLift = 8;
constexpr double kPanelAlpha = 0.75;
constexpr int32_t kFirstFont = 0;
constexpr double kMapCell = 2048;
constexpr double kMaterialCell = 0.25;

/// The mouse tools stand still while the level editor is shown; no editor counts as hidden.
bool EditorShown(const GameCode& code) {
    return code.Call(builtin::instance_exists, obj::obj_ingame_editor) &&
           code.On(obj::obj_ingame_editor, var::visible);
}

/// The ground material under the mouse; "-" where there is none: at the menu, where no level
/// has a material grid, and with the mouse off the level.
Value GroundUnder(const GameCode& code, const Value& mx, const Value& my) {
    const Value grid = code.Global(var::material_grid);
    if (!code.Call(builtin::is_real, grid) || !code.Call(builtin::ds_exists, grid, kDsTypeGrid)) return "-";
    const Value cx = code.Call(builtin::round, mx * kMaterialCell);
    const Value cy = code.Call(builtin::round, my * kMaterialCell);
    if (cx < 0 || cy < 0 || cx >= code.Call(builtin::ds_grid_width, grid) ||
        cy >= code.Call(builtin::ds_grid_height, grid))
        return "-";
    return code.Call(builtin::ds_grid_get, grid, cx, cy);
}

/// Whether a figure the menu may not have made yet is there.
bool IsSet(const Value& value) {
    const uint32_t kind = value.kind();
    return kind != KIND_UNSET && kind != KIND_UNDEFINED;
}

/// The figure; "-" until it is set.
Value Known(const Value& value) {
    return IsSet(value) ? value : Value("-");
}

/// The 2048-pixel map cell holding the middle of the drawn view along one axis.
Value MapCell(const GameCode& code, const Value& corner, const Value& size) {
    if (!IsSet(corner) || !IsSet(size)) return "-";
    return code.Call(builtin::floor, (corner + size * 0.5) / kMapCell);
}

Value StatusLine(const GameCode& code) {
    const Value mx = code.Self(var::mouse_x), my = code.Self(var::mouse_y);
    const Value ground = GroundUnder(code, mx, my);
    const Value mapX = MapCell(code, code.Global(var::camera_draw_x), code.Global(var::game_width));
    const Value mapY = MapCell(code, code.Global(var::camera_draw_y), code.Global(var::game_height));
    // At the menu there is no enemy handler either.
    const bool hasEnemies{code.Call(builtin::instance_exists, obj::obj_enemy_deactivation_handler)};
    const Value active = hasEnemies
                             ? code.Call(builtin::ds_list_size,
                                         code.On(obj::obj_enemy_deactivation_handler, var::enemy_list_active))
                             : Value(0);
    const Value registered =
        hasEnemies ? Value(code.On(obj::obj_enemy_deactivation_handler, var::enemy_list_size)) : Value(0);
    return "[FPS: " + devtools::Console_Text(code, code.Self(var::fps)) + "/" +
           devtools::Console_Text(code, code.Self(var::room_speed)) + "]" +
           " [Mouse: " + devtools::Console_Text(code, mx) + "/" + devtools::Console_Text(code, my) + "]" +
           " [FX: " + devtools::Console_Text(code, Known(code.Global(var::total_effects))) + "]" +
           " [Ground: " + devtools::Console_Text(code, ground) + "]" +
           " [Map: " + devtools::Console_Text(code, mapX) + "/" + devtools::Console_Text(code, mapY) + "]" +
           " [Act. enemies: " + devtools::Console_Text(code, active) + "/" +
           devtools::Console_Text(code, registered) + "]" + " [Act. assets: " +
           devtools::Console_Text(code, code.Call(builtin::instance_number, obj::obj_asset_parent)) + "]" +
           " [Drawn instances: " + devtools::Console_Text(code, code.Self(var::draw_list_size)) + "]";
}

} // namespace

void obj_debugger_Mouse_53(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_Mouse_53", self, other);
    code.Line(1);
    const Value object = code.Self(var::spawn_object);
    if (object == -1 || EditorShown(code)) return;
    code.Line(2);
    const bool enemy{
        code.Call(builtin::string_count, "obj_enemy_", code.Call(builtin::object_get_name, object)) == 1};
    const Value mx = code.Self(var::mouse_x), my = code.Self(var::mouse_y);
    code.Line(3);
    if (object == obj::obj_loot) {
        const Value item = code.Script(
            scr_item_create, code.Script(scr_list_get_random_element, code.Global(var::base_items)));
        code.Script(scr_loot_create, mx, my, item, code.Call(builtin::random, 0.5));
        return;
    }
    code.Line(4);
    code.Call(builtin::instance_create_layer, mx, my, enemy ? "Enemy_instances" : "Instances", object);
}

void obj_debugger_Mouse_54(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_Mouse_54", self, other);
    code.Line(1);
    const Value object = code.Self(var::destroy_object);
    if (object == -1 || EditorShown(code)) return;
    code.Line(2);
    const Value nearest =
        code.Call(builtin::instance_nearest, code.Self(var::mouse_x), code.Self(var::mouse_y), object);
    if (nearest != kNoone) code.Call(builtin::instance_destroy, nearest);
}

void obj_debugger_Other_3(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_Other_3", self, other);
    code.Line(1);
    const Value warnings = code.Self(var::debug_messages);
    if (warnings == "") return;
    code.Line(2);
    code.Call(builtin::show_debug_message, "\n\n[End game report]\n\n" + warnings + "\n[End]\n\n");
    code.Line(3);
    code.Call(builtin::show_message, "[End game report]\n\n" + warnings);
}

void obj_debugger_Draw_72(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_Draw_72", self, other);
    code.Line(1);
    code.Self(var::draw_list_size) =
        code.Call(builtin::ds_priority_size, code.On(obj::obj_draw_handler, var::draw_queue));
}

void obj_debugger_Draw_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_Draw_75", self, other);
    code.Line(1);
    const Value w = code.Call(builtin::view_get_wport, 0), h = code.Call(builtin::view_get_hport, 0);
    const Value xs = w / kLayoutWidth, ys = h / kLayoutHeight;
    const Value m = kMargin * xs, panel = kPanelHeight * ys;
    code.Line(2);
    // Every frame parses its lines afresh, so a word's colour follows the test objects, assets
    // and save files of the moment.
    const Value typed = code.Script(scr_debug_command_parse, code.Self(var::keyboard_string));
    code.Line(3);
    code.Call(builtin::draw_set_valign, kAlignBottom);
    code.Call(builtin::draw_set_font, kFirstFont);
    code.Call(builtin::draw_set_colour, kBlack);
    code.Call(builtin::draw_set_alpha, kPanelAlpha);
    code.Line(4);
    code.Call(builtin::draw_rectangle, 0, h - panel, w, h, 0);
    code.Line(5);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_alpha, 1);
    code.Line(6);
    const Value inputY = h - kInputLift * ys;
    const Value text = code.Script(scr_debug_command_draw, m, inputY, typed, xs, ys);
    code.Line(7);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_text_transformed, m + code.Call(builtin::string_width, text) * xs, inputY, ">",
              xs, ys, 0);
    code.Line(8);
    code.Call(builtin::draw_set_alpha, kPanelAlpha);
    const Value lineHeight = code.Call(builtin::string_height, "TEST") * ys;
    code.Line(9);
    for (int32_t i = 1; i <= devtools::kNewestLine; ++i)
        code.Script(scr_debug_command_draw, m, h - panel + Value(i) * lineHeight,
                    code.Script(scr_debug_command_parse, code.Self(var::debug_console, i)), xs, ys);
    code.Line(10);
    code.Call(builtin::draw_set_colour, kSilver);
    code.Line(11);
    for (int32_t i = 1; i <= devtools::kNewestLine; ++i)
        code.Call(builtin::draw_text_transformed, w / 2 + m, h - panel + Value(i) * lineHeight,
                  code.Self(var::debug_message, i), xs, ys, 0);
    code.Line(13);
    code.Call(builtin::draw_set_alpha, 1);
    code.Call(builtin::draw_text_transformed, w / 2 + m, h, StatusLine(code), xs, ys, 0);
    code.Line(14);
    code.Call(builtin::draw_set_colour, kWhite);
    code.Call(builtin::draw_set_valign, kAlignTop);
}

} // namespace vornak::game
