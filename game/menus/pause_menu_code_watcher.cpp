#include "game/facade/script_constants.h"
#include "game/menus/pause_menu.h"

// The typed-code watcher at the head of the menu's step: on platforms without a text input of
// their own the menu types into keyboard_string from the keys it sees, and on every platform the
// configured access code found in that text opens the developer console once.
namespace vornak::game::menu {
namespace {

constexpr int32_t kVkAny = 1;
constexpr int32_t kVkBackspace = 8;
constexpr int32_t kVkShift = 16;
constexpr int32_t kVkSpace = 32;
constexpr int32_t kAccessCodeLength = 13;

/// The keys the emulation types, in the order it looks at them; 1 is deliberately absent.
constexpr const char* kTypableKeys = "QWERTYUIOPASDFGHJKLZXCVBNM234567890";
constexpr int32_t kTypableKeyCount = 35;

bool Held(const GameCode& code, const Value& key) {
    return bool{code.Call(builtin::keyboard_check, key)};
}

void TypeHeldKey(const GameCode& code) {
    if (!Held(code, kVkAny) || Value(code.Self(var::last_key)) != Value("")) return;
    for (int32_t i = 1; i <= kTypableKeyCount; ++i) {
        const Value ch = code.Call(builtin::string_char_at, kTypableKeys, i);
        if (!Held(code, code.Call(builtin::ord, ch))) continue;
        code.Self(var::last_key) = ch;
        code.Self(var::keyboard_string) += Held(code, kVkShift) ? ch : code.Call(builtin::string_lower, ch);
        return;
    }
}

void EmulateKeyboard(const GameCode& code) {
    TypeHeldKey(code);
    if (code.Call(builtin::keyboard_check_pressed, kVkBackspace)) {
        const Value typed = code.Self(var::keyboard_string);
        code.Self(var::keyboard_string) =
            code.Call(builtin::string_copy, typed, 1, code.Call(builtin::string_length, typed) - Value(1));
    }
    if (code.Call(builtin::keyboard_check_pressed, kVkSpace)) code.Self(var::keyboard_string) += " ";
    const Value last = code.Self(var::last_key);
    if (last != Value("") && code.Call(builtin::keyboard_check_released, code.Call(builtin::ord, last)))
        code.Self(var::last_key) = "";
}

bool IsAccessCode(const GameCode& code, const Value& text) {
    return code.Call(builtin::string_length, text) == kAccessCodeLength &&
           code.Call(builtin::string_letters, text) == text && code.Call(builtin::string_lower, text) == text;
}

} // namespace

void PauseMenu_ReadAccessCode(GameCode& code) {
    code.Call(builtin::ini_open, "options.ini");
    const Value configured = code.Call(builtin::ini_read_string, "Developer", "access_code", "");
    code.Call(builtin::ini_close);
    code.Self(var::access_code) = "";
    if (configured == Value("")) return;
    if (!IsAccessCode(code, configured)) {
        code.Call(builtin::show_debug_message,
                  Value("Access code refused: \"") + configured + Value("\" is not 13 lower-case letters"));
        return;
    }
    code.Self(var::access_code) = configured;
}

void PauseMenu_WatchTypedCode(GameCode& code) {
    if (!code.Self(var::visible) || !code.Self(var::active)) return;
    const Value os = code.Self(var::os_type);
    if (os != kOsWindows && os != kOsMac) EmulateKeyboard(code);
    const Value access = code.Self(var::access_code);
    if (access == Value("")) return;
    if (code.Call(builtin::string_count, access, code.Self(var::keyboard_string).Get()) > 0 &&
        !code.Call(builtin::instance_exists, obj::obj_debugger))
        code.Call(builtin::instance_create_layer, 0, 0, "important_instances", obj::obj_debugger);
}

} // namespace vornak::game::menu
