#include "game/boot/stored_number.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/boot/log_excerpt.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

Value StoredNumber_FromText(const GameCode& code, const Value& value) {
    if (!code.Call(builtin::is_string, value)) return value;
    const std::string text = value.text();
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(number) ? Value(number) : value;
}

Value StoredNumber_Read(const GameCode& code, const Value& section, const Value& key, const Value& fallback,
                        int32_t slot) {
    const Value stored =
        StoredNumber_FromText(code, code.Script(scr_data_read, section, key, fallback, slot));
    if (!code.Call(builtin::is_string, stored)) return stored;
    code.Call(builtin::show_debug_message, "Data store: \"" + section + "|" + key + "\" holds \"" +
                                               LogExcerpt(code, stored) + "\", no number; " +
                                               code.Call(builtin::string, fallback) + " is used");
    return fallback;
}

} // namespace vornak::game
