#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "game/editor/map_comments.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/input/input_codes.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A record's text entry: while it waits for text the editor is locked and the record's text
// follows what is typed; Enter ends it. A comment is then posted to the map-comment service, a
// preset number is handed to the record the modifier stands on; an empty text abandons the
// record.
namespace vornak::game {
namespace {

void LockEditors(const GameCode& code, bool locked) {
    code.On(obj::obj_ingame_editor, var::disabled) = Value::Bool(locked);
}

/// The typed text as a number: an optional sign, digits and at most one point, nothing else.
std::optional<double> TypedNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

void UploadComment(const GameCode& code) {
    const std::optional<std::string> service = editor::MapComments_ServiceAddress(code);
    if (!service) return;
    const char* kind = code.Self(var::sprite_index) == spr::spr_1700 ? "Bug" : "Test";
    const std::string position = code.Call(builtin::string, code.Self(var::x)).text() + "." +
                                 code.Call(builtin::string, code.Self(var::y)).text();
    const std::string url =
        editor::MapComments_Url(*service, {{"func", "addComment"},
                                           {"mapName", editor::MapComments_LevelName(code)},
                                           {"crd", position},
                                           {"msg", code.Self(var::my_message).Get().text()},
                                           {"usr", kind}});
    code.Self(var::get) = code.Call(builtin::http_get, url.c_str());
}

/// The preset number goes to the record the modifier stands on; the modifier itself goes.
void StorePreset(GameCode& code, double preset) {
    const Value target = code.Self(var::connected_child);
    if (target != kNoone && code.Call(builtin::instance_exists, target)) {
        code.With(target.int32(), [&] {
            code.Self(var::preset_id) = preset;
            code.Self(var::my_message) =
                "Preset ID: " + code.Call(builtin::string, code.Self(var::preset_id));
            const Value extra = code.Self(var::extra_data);
            if (extra == -1) {
                const Value list = code.Call(builtin::ds_list_create);
                code.Call(builtin::ds_list_add, list, code.Self(var::preset_id));
                code.Self(var::extra_data) = list;
            } else {
                code.Call(builtin::ds_list_replace, extra, 0, code.Self(var::preset_id));
            }
        });
    }
    code.Self(var::connected_child) = kNoone;
    code.Call(builtin::instance_destroy);
}

} // namespace

void obj_editor_data_holder_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_data_holder_Step_0", self, other);
    if (!code.Self(var::get_message)) return;
    code.Line(1);
    LockEditors(code, true);
    code.Line(2);
    code.Self(var::my_message) =
        code.Call(builtin::string_replace_all, code.Self(var::keyboard_string), "'", "");
    code.Line(3);
    if (!code.Call(builtin::keyboard_check_pressed, input::kKeyEnter)) return;
    code.Line(4);
    if (code.Self(var::my_message) == "") {
        LockEditors(code, false);
        code.Call(builtin::instance_destroy);
        return;
    }
    const bool presetEntry = code.Self(var::sprite_index) == spr::spr_1696;
    std::optional<double> preset;
    if (presetEntry) {
        preset = TypedNumber(code.Self(var::my_message).Get().text());
        if (!preset) {
            code.Call(builtin::show_debug_message, "[EditMode] Preset ID must be a number");
            return;
        }
    }
    code.Line(5);
    code.Self(var::get_message) = Value::Bool(false);
    LockEditors(code, false);
    if (!presetEntry) {
        code.Line(6);
        UploadComment(code);
        return;
    }
    code.Line(7);
    StorePreset(code, *preset);
}

} // namespace vornak::game
