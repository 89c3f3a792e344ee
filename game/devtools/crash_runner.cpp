#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The crash-test runner: it plays every level unattended through the console, typing each
// level's command, confirming its loading screen and making every enemy kind of the editor's
// palette in a ring around the player, then returns to the level it was started in.
namespace vornak::game {
namespace {

constexpr int32_t kHandOver = 0, kTypeLevel = 1, kConfirmLoad = 2, kSettle = 3, kMakeEnemies = 4, kWatch = 5;
/// The loader's phase while its loading screen waits for the player.
constexpr double kLoaderWaits = 15;
constexpr double kSettleSteps = 20, kWatchSteps = 60;
constexpr double kRingRadius = 32;
/// Palette columns: a sprite of the enemy, its object.
constexpr int32_t kPaletteSprite = 0, kPaletteObject = 1;

void HandOver(GameCode& code) {
    code.Line(3);
    code.On(obj::obj_debugger, var::visible) = Value::Bool(false);
    code.Call(builtin::keyboard_key_release, input::kKeyEnter);
    code.Self(var::crash_phase) = code.Self(var::crash_phase_real);
    if (!code.Self(var::test_done)) return;
    code.Call(builtin::show_debug_message, "Crash test done");
    code.Call(builtin::instance_destroy);
}

/// Types "level <name>" into the shown console and presses Enter: the console runs it next step.
void TypeLevelCommand(GameCode& code, const Value& level) {
    code.On(obj::obj_debugger, var::visible) = Value::Bool(true);
    code.Self(var::keyboard_string) = "level " + code.Call(builtin::string, level);
    code.Call(builtin::keyboard_key_press, input::kKeyEnter);
}

void NextPhase(GameCode& code) {
    code.Self(var::crash_phase_real) += 1;
    code.Self(var::crash_phase) = kHandOver;
}

void TypeLevel(GameCode& code) {
    code.Line(4);
    TypeLevelCommand(code, code.Call(builtin::ds_list_find_value, code.Self(var::level_list),
                                     code.Self(var::crash_level)));
    NextPhase(code);
}

/// Goes on with the next level, or types the way back and ends once every level is done.
void NextLevel(GameCode& code) {
    code.Self(var::crash_level) += 1;
    if (code.Self(var::crash_level) < code.Call(builtin::ds_list_size, code.Self(var::level_list))) {
        code.Self(var::crash_phase) = kHandOver;
        code.Self(var::crash_phase_real) = kTypeLevel;
        return;
    }
    TypeLevelCommand(code, code.Self(var::original_level));
    code.Self(var::test_done) = Value::Bool(true);
    code.Self(var::crash_phase) = kHandOver;
}

// Tried again every step, without limit: a level that never waits for the player holds the run
// here, its command the last typed.
void ConfirmLoad(GameCode& code) {
    code.Line(5);
    if (!code.Call(builtin::instance_exists, obj::obj_level_loader) ||
        code.On(obj::obj_level_loader, var::current_load_phase) != kLoaderWaits)
        return;
    code.Call(builtin::keyboard_key_press, input::kKeyEnter);
    NextPhase(code);
    code.Self(var::crash_wait) = kSettleSteps;
}

void Settle(GameCode& code) {
    code.Line(6);
    code.Self(var::crash_wait) -= 1;
    if (code.Self(var::crash_wait) <= 0) NextPhase(code);
}

void MakeEnemies(GameCode& code) {
    code.Line(7);
    // Without an editor there is no palette, and nothing to make.
    const bool hasPalette{code.Call(builtin::instance_exists, obj::obj_ingame_editor)};
    const Value palette =
        hasPalette ? Value(code.On(obj::obj_ingame_editor, var::object_enemy_array)) : Value(0);
    const Value kinds = hasPalette ? code.Call(builtin::array_height_2d, palette) : Value(0);
    const Value step = 360 / kinds;
    const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
    for (int32_t i = 0; Value(i) < kinds; ++i) {
        const Value object = Element(palette, ElementIndex(i, kPaletteObject));
        code.Call(builtin::show_debug_message,
                  "Enemy created: " +
                      code.Call(builtin::string, code.Call(builtin::object_get_name, object)));
        const Value direction = Value(i) * step;
        const Value enemy = code.Call(
            builtin::instance_create_layer, px + code.Call(builtin::lengthdir_x, kRingRadius, direction),
            py + code.Call(builtin::lengthdir_y, kRingRadius, direction), "Enemy_instances", object);
        if (!code.Call(builtin::sprite_exists, code.On(enemy.int32(), var::sprite_index)))
            code.On(enemy.int32(), var::sprite_index) = Element(palette, ElementIndex(i, kPaletteSprite));
    }
    code.Self(var::crash_wait) = kWatchSteps;
    NextPhase(code);
}

void Watch(GameCode& code) {
    code.Line(8);
    code.Self(var::crash_wait) -= 1;
    if (code.Self(var::crash_wait) <= 0) NextLevel(code);
}

} // namespace

void obj_crash_catcher_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_crash_catcher_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_crash_catcher_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_crash_catcher_Create_0", self, other);
    code.Line(1);
    code.Self(var::level_list) = code.Call(builtin::ds_list_create);
    code.Call(builtin::ds_list_add, code.Self(var::level_list), "Shore", "FishingVillage", "LornArena",
              "DeprivedVillage", "TristanasGarden", "SuicideForest", "Reformatory", "Dazaziv", "Felfields",
              "Theatre", "Necropolis", "Cathedral");
    code.Line(2);
    code.Self(var::crash_phase) = kTypeLevel;
    code.Self(var::crash_level) = 0;
    code.Self(var::crash_phase_real) = 0;
    code.Self(var::crash_wait) = 10;
    code.Line(3);
    code.Self(var::original_level) = code.On(obj::obj_game_handler, var::current_level);
    code.Self(var::test_done) = Value::Bool(false);
}

void obj_crash_catcher_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_crash_catcher_Step_0", self, other);
    code.Line(1);
    switch (Value(code.Self(var::crash_phase)).int32()) {
    case kHandOver:
        HandOver(code);
        break;
    case kTypeLevel:
        TypeLevel(code);
        break;
    case kConfirmLoad:
        ConfirmLoad(code);
        break;
    case kSettle:
        Settle(code);
        break;
    case kMakeEnemies:
        MakeEnemies(code);
        break;
    case kWatch:
        Watch(code);
        break;
    default:
        break;
    }
    code.Line(2);
    code.Call(builtin::keyboard_key_release, input::kKeyEnter);
}

} // namespace vornak::game
