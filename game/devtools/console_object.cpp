/*
 * Runs the developer console from its object's events. Create fills the shared state, Step does
 * the work of a frame and Destroy gives the grid back. Step handles hotkeys and pending requests
 * first, then the toggle key, and goes on to history, typing and Enter only while the console is
 * visible. A submitted line enters the history, is parsed into words and goes to Console_Execute.
 */
#include "game/devtools/console_state.h"
#include "game/facade/script_constants.h"
#include "game/input/input_codes.h"
#include "game/input/typed_keys.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The developer console: its state, the hotkeys while it is closed, god mode and the kill
// request, and the typed line with its history, which Enter executes.
namespace vornak::game {
namespace {

// Digit keys share their codes with the ASCII characters: "0" is 48, so "6" is 48 + 6 = 54.
constexpr double kKey0 = 48;
constexpr double kKey6 = 54;
constexpr double kKey7 = 55;

// The editor must exist and be hidden; existence is tested first so that visible is not read from
// a missing instance. A visible console turns the hotkeys off, so typing a 7 into a line takes no
// screenshot.
bool HotkeysActive(const GameCode& code) {
    return !code.Self(var::visible) && code.Call(builtin::instance_exists, obj::obj_ingame_editor) &&
           !code.On(obj::obj_ingame_editor, var::visible);
}

void Hotkeys(GameCode& code) {
    if (!HotkeysActive(code)) return;
    code.Line(2);
    if (code.Call(builtin::keyboard_check_pressed, kKey0))
        code.With(obj::obj_tester,
                  [&] { code.Self(var::arrows_visible) = code.Self(var::arrows_visible) ^ 1; });
    code.Line(3);
    if (code.Call(builtin::keyboard_check_pressed, kKey6))
        code.With(obj::obj_shadow_handler, [&] { code.Self(var::reset_shadows) = Value::Bool(true); });
    code.Line(4);
    // A pad shot, asked of slot 0 in gp_players, saves just the screen. Key 7 also dumps the
    // surfaces, unless the pad button is pressed in the same step.
    const bool padShot{code.Call(builtin::gamepad_button_check_pressed,
                                 code.On(obj::obj_gamepad_handler, var::gp_players, 0), input::kStickR)};
    if (!padShot && !code.Call(builtin::keyboard_check_pressed, kKey7)) return;
    devtools::Console_Screenshot(code);
    if (!padShot) devtools::Console_DumpSurfaces(code);
}

void PendingRequests(GameCode& code) {
    code.Line(5);
    // A lasting flag: the values are refilled in each step while it is set. Inside With, Self
    // means the player, so the flag is read outside.
    if (code.Self(var::godmode)) {
        code.With(obj::obj_player, [&] {
            code.Self(var::player_hp) = code.Self(var::player_hp_max);
            code.Self(var::player_stamina) = 100;
            code.Self(var::gas_amount) = 100;
            code.Self(var::eye_frames) = 10;
        });
    }
    code.Line(6);
    if (code.Self(var::killall)) {
        code.With(obj::obj_enemy_parent, [&] { code.Call(builtin::instance_destroy); });
        // Cleared after one pass, so enemies created later survive.
        code.Self(var::killall) = 0;
    }
}

void OpenOrClose(GameCode& code) {
    code.Line(7);
    if (!code.Self(var::in_debug)) return;
    const Value last = code.Self(var::keyboard_lastchar);
    if (last != "§" && last != "`") return;
    // Consuming the character keeps one press from toggling again in the next step. Emptying the
    // string keeps the toggle character out of the line and drops half-typed text on closing.
    code.Self(var::keyboard_lastchar) = "";
    code.Self(var::keyboard_string) = "";
    code.Self(var::visible) = Value::Bool(!code.Self(var::visible));
}

// The cursor stops at slots 0 and 10: from 10, Up shows slot 9 and Down returns to 10. Down starts
// from the slot Up has just chosen.
void WalkHistory(GameCode& code) {
    code.Line(8);
    const int32_t cursor = Value(code.Self(var::shortkey)).int32();
    int32_t moved = cursor;
    if (code.Call(builtin::keyboard_check_pressed, input::kKeyUp)) {
        moved = cursor > 0 ? cursor - 1 : 0;
        code.Self(var::keyboard_string) = code.Self(var::debug_console, moved);
    }
    if (code.Call(builtin::keyboard_check_pressed, input::kKeyDown)) {
        moved = moved < devtools::kNewestLine ? moved + 1 : devtools::kNewestLine;
        code.Self(var::keyboard_string) = code.Self(var::debug_console, moved);
    }
    code.Self(var::shortkey) = moved;
}

void TypeFallback(const GameCode& code) {
    const Value os = code.Self(var::os_type);
    if (os != kOsWindows && os != kOsMac) Input_TypeHeldKeys(code);
}

void Submit(GameCode& code) {
    code.Line(9);
    if (!code.Call(builtin::keyboard_check_pressed, input::kKeyEnter)) return;
    const Value line = code.Self(var::keyboard_string);
    const Value newest = code.Self(var::debug_console, devtools::kNewestLine);
    // Enter on an empty input brings the newest line back for editing without running it; a second
    // Enter runs it.
    if (line == "" && newest != "") {
        code.Self(var::keyboard_string) = newest;
        return;
    }
    code.Line(10);
    devtools::Console_PushLine(code, var::debug_console, line);
    const Value words = code.Script(scr_debug_command_parse, line);
    code.Self(var::keyboard_string) = "";
    code.Line(11);
    devtools::Console_Execute(code, words);
}

} // namespace

namespace devtools {

void Console_PushLine(const GameCode& code, int32_t slot, const Value& line) {
    // Ascending order matters: slot i takes the text of i + 1 before that slot is overwritten. The
    // old text of slot 0 drops out.
    for (int32_t i = 0; i < kNewestLine; ++i)
        code.Self(slot, i) = code.Self(slot, i + 1);
    code.Self(slot, kNewestLine) = line;
}

Value Console_Text(const GameCode& code, const Value& value) {
    return code.Call(builtin::string, value);
}

} // namespace devtools

void obj_debugger_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_debugger_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_Create_0", self, other);
    code.Line(1);
    code.Script(scr_audio_sfx_play_centered, snd::snd_484, 1, 1);
    code.Line(2);
    code.Self(var::debug_messages) = "";
    code.Self(var::in_debug) = Value::Bool(true);
    code.Self(var::shortkey) = devtools::kNewestLine;
    code.Self(var::last_key) = "";
    code.Line(3);
    for (int32_t i = 0; i < devtools::kConsoleLines; ++i) {
        code.Self(var::debug_console, i) = "";
        code.Self(var::debug_message, i) = "";
    }
    code.Line(4);
    code.Self(var::draw_list_size) = 0;
    // -1 means nothing is chosen; the mouse events return early on it.
    code.Self(var::spawn_object) = -1;
    code.Self(var::destroy_object) = -1;
    code.Self(var::debug_overlay) = 0;
    code.Self(var::godmode) = 0;
    code.Self(var::killall) = 0;
    code.Line(5);
    code.Self(var::debug_attack_grid) = code.Call(builtin::ds_grid_create, 4, 20);
    code.Self(var::debug_attack_time) = 0;
    code.Self(var::debug_attack) = 0;
    code.Line(6);
    // One step timer for the whole game, made with the console, which lives as long.
    if (!code.Call(builtin::instance_exists, obj::obj_debug_timer))
        code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_debug_timer);
}

void obj_debugger_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::show_debug_message, "Clearing debugger");
    code.Line(2);
    const Value grid = code.Self(var::debug_attack_grid);
    // GameMaker does not garbage collect grids, so the one made in Create is freed here, provided
    // it still exists.
    if (code.Call(builtin::ds_exists, grid, kDsTypeGrid)) code.Call(builtin::ds_grid_destroy, grid);
}

void obj_debugger_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_debugger_Step_0", self, other);
    code.Line(1);
    Hotkeys(code);
    PendingRequests(code);
    OpenOrClose(code);
    if (!code.Self(var::visible)) return;
    WalkHistory(code);
    TypeFallback(code);
    Submit(code);
}

} // namespace vornak::game
