/*
 * Turns script values into short, printable text for log lines. LogValue hands a text to
 * LogExcerpt, which walks its bytes once, copying printable ASCII and whole UTF-8 characters and
 * escaping the rest. Numbers of great magnitude go through %g, and whatever remains goes to the
 * runtime's own string function.
 */
#include "game/boot/log_excerpt.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "game/facade/number_kind.h"
#include "game/registry/game_functions.h"

namespace vornak::game {
namespace {

constexpr size_t kExcerptBytes = 200;
/// From here on a number's digits are more than a reader can count.
constexpr double kLongestPlainNumber = 1e15;

bool ContinuesACharacter(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

/// The length of the UTF-8 character at `at`, or 0 when the bytes there are none.
size_t CharacterLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Bytes 0x80 to 0xC1 give 0, since no character starts with them. A lead of 0xF5 or more falls
    // through to 3 here, so the next line has to refuse it separately.
    const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead >= 0xF5 || at + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if (!ContinuesACharacter(static_cast<unsigned char>(text[at + k]))) return 0;
    }
    return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    switch (byte) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default: {
        char escape[5];
        std::snprintf(escape, sizeof escape, "\\x%02x", byte);
        out += escape;
    }
    }
}

} // namespace

Value LogExcerpt(const GameCode& code, const Value& text) {
    const std::string whole = code.Call(builtin::string, text).text();
    std::string excerpt;
    size_t at = 0;
    // The size is tested before each append, so an escape may overrun the limit: at 199 bytes a
    // \x01 still goes in and makes 203.
    while (at < whole.size() && excerpt.size() < kExcerptBytes) {
        const auto byte = static_cast<unsigned char>(whole[at]);
        if (byte >= 0x20 && byte < 0x7F) {
            excerpt += whole[at++];
        } else if (const size_t length = byte >= 0x80 ? CharacterLength(whole, at) : 0; length > 0) {
            if (excerpt.size() + length > kExcerptBytes) break; // a character the cut would split
            excerpt.append(whole, at, length);
            at += length;
        } else {
            AppendEscaped(excerpt, byte);
            ++at;
        }
    }
    // This holds after the break above as well; the dots come on top of the limit.
    if (at < whole.size()) excerpt += "...";
    return Value(std::string_view(excerpt));
}

Value LogValue(const GameCode& code, const Value& value) {
    if (code.Call(builtin::is_string, value)) return LogExcerpt(code, value);
    // The real part is read only once the value is known to be a number. 2.5e15 goes on to %g and
    // comes out as 2.5e+15.
    if (!NumberKind_IsNumber(value) || std::fabs(value.real()) < kLongestPlainNumber)
        return code.Call(builtin::string, value);
    char number[32];
    std::snprintf(number, sizeof number, "%g", value.real());
    return Value(std::string_view(number));
}

} // namespace vornak::game
