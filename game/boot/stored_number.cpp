/*
 * Reads numbers from the data store and turns numeric text into numbers. Both readers ask the
 * store with an undefined default, so a missing key yields the fallback quietly, while a present
 * but unusable value is refused through stored_value.cpp. That code calls StoredNumber_FromText in
 * turn, which must therefore not call back into the checks.
 */
#include "game/boot/stored_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/boot/stored_value.h"
#include "game/facade/number_kind.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

Value StoredNumber_FromText(const GameCode& code, const Value& value) {
    if (!code.Call(builtin::is_string, value)) return value;
    const std::string text = value.text();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "250x" leaves `end` on the x and stays
    // text. Empty text would pass the end test without any digits, hence its own test; "inf" and
    // "1e999" parse but are not finite.
    return !text.empty() && *end == '\0' && std::isfinite(number) ? Value(number) : value;
}

Value StoredNumber_Read(const GameCode& code, const Value& section, const Value& key, const Value& fallback,
                        int32_t slot) {
    const Value stored = code.Script(scr_data_read, section, key, Value(), slot);
    if (stored.kind() == KIND_UNDEFINED) return fallback;
    return StoredValue_Checked(code, section + "|" + key, stored, fallback, slot);
}

Value StoredNumber_ReadCount(const GameCode& code, const Value& section, const Value& key,
                             const Value& fallback, double largest, int32_t slot) {
    const Value stored = code.Script(scr_data_read, section, key, Value(), slot);
    // The fallback is returned without the range test, so the caller must pass one that is itself
    // usable as a count.
    if (stored.kind() == KIND_UNDEFINED) return fallback;
    const Value count = StoredNumber_FromText(code, stored);
    // The conversion hands back anything it cannot convert, so the kind is tested before real() is
    // called.
    if (NumberKind_IsNumberOrBool(count)) {
        const double number = count.real();
        // With `largest` 50, the text "12" gives 12, while -1, 2.5 and 51 are refused; a NaN fails
        // the comparisons too.
        if (number >= 0 && number <= largest && number == std::floor(number)) return count;
    }
    return StoredValue_Refuse(code, section + "|" + key, stored,
                              "no count from 0 to " + code.Call(builtin::string, largest), fallback, slot);
}

} // namespace vornak::game
