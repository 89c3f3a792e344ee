/*
 * Turns key polling into text: a held key from the list is typed once, then latched in last_key.
 * It has to run every step, because a release is reported for one step only and a missed one
 * leaves the latch set.
 */
#include "game/input/typed_keys.h"

#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

constexpr int32_t kVkAny = 1;
constexpr int32_t kVkBackspace = 8;
constexpr int32_t kVkShift = 16;
constexpr int32_t kVkSpace = 32;

/// The keys typed, in the order they are looked at; 1 is deliberately absent.
constexpr const char* kTypableKeys = "QWERTYUIOPASDFGHJKLZXCVBNM234567890";
// Must equal the length of kTypableKeys: 26 letters plus 9 digits.
constexpr int32_t kTypableKeyCount = 35;

bool Held(const GameCode& code, const Value& key) {
    return bool{code.Call(builtin::keyboard_check, key)};
}

void TypeHeldKey(const GameCode& code) {
    if (!Held(code, kVkAny) || Value(code.Self(var::last_key)) != "") return;
    for (int32_t i = 1; i <= kTypableKeyCount; ++i) {
        const Value ch = code.Call(builtin::string_char_at, kTypableKeys, i);
        // ord of a capital or digit is also its key code ("A" is 65), so the list must stay
        // uppercase.
        if (!Held(code, code.Call(builtin::ord, ch))) continue;
        code.Self(var::last_key) = ch;
        code.Self(var::keyboard_string) += Held(code, kVkShift) ? ch : code.Call(builtin::string_lower, ch);
        return;
    }
}

} // namespace

void Input_TypeHeldKeys(const GameCode& code) {
    TypeHeldKey(code);
    if (code.Call(builtin::keyboard_check_pressed, kVkBackspace)) {
        const Value typed = code.Self(var::keyboard_string);
        // Drops the last character: "ABC" has length 3, so 2 are copied from position 1, leaving
        // "AB".
        code.Self(var::keyboard_string) =
            code.Call(builtin::string_copy, typed, 1, code.Call(builtin::string_length, typed) - 1);
    }
    if (code.Call(builtin::keyboard_check_pressed, kVkSpace)) code.Self(var::keyboard_string) += " ";
    const Value last = code.Self(var::last_key);
    // The empty test comes first, so ord is asked only about a latched key.
    if (last != "" && code.Call(builtin::keyboard_check_released, code.Call(builtin::ord, last)))
        code.Self(var::last_key) = "";
}

} // namespace vornak::game
