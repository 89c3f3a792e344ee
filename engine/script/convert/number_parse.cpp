/*
 * Turns the text of a script string into a number or int64 value. JS_ParseNumberText skips leading
 * white space, picks one reader from the first characters, and lets that reader return the
 * position after what it consumed, or null when nothing matched. White space is then skipped
 * again, and the result counts only if the text ends there. The text is read as NUL-terminated
 * UTF-8 and is never modified.
 */
#include "engine/script/convert/number_parse.h"

#include <bit>
#include <cstring>
#include <limits>

#include "engine/core/values/value_convert.h"
#include "engine/script/convert/js_char_class.h"
#include "engine/script/convert/js_whitespace.h"

namespace vornak {

namespace {

// One code point of UTF-8 text and its byte length; a malformed sequence reads as U+FFFD
// (not white space) of one byte.
char32_t DecodeUtf8(const unsigned char* text, int* length) {
    // Gathers the lead byte's payload bits, then six more from each continuation byte: E2 80 A8
    // gives 2, then 0x80, then 0x2028.
    const unsigned char lead = text[0];
    int count = 0;
    char32_t point = 0;
    if (lead < 0x80) {
        *length = 1;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        count = 1;
        point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 2;
        point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 3;
        point = lead & 0x07;
    } else {
        *length = 1;
        return 0xFFFD;
    }
    for (int i = 1; i <= count; ++i) {
        // The terminating NUL is not a continuation byte either, so a sequence cut off by the end
        // of the text stops here without reading past it.
        if ((text[i] & 0xC0) != 0x80) {
            *length = 1;
            return 0xFFFD;
        }
        point = (point << 6) | (text[i] & 0x3F);
    }
    *length = count + 1;
    return point;
}

const char* SkipWhiteSpace(const char* text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != '\0') {
        int length = 0;
        if (!JS_IsWhiteSpace(DecodeUtf8(p, &length))) {
            break;
        }
        p += length;
    }
    return reinterpret_cast<const char*>(p);
}

int HexDigit(char c) {
    return JS_DigitValue(static_cast<unsigned char>(c), 16);
}

// Hexadecimal digits after "0x"; null when there is none.
const char* ReadHex(const char* p, bool int64Flag, RValue* result) {
    if (HexDigit(*p) < 0) {
        return nullptr;
    }
    std::uint64_t bits = 0;
    for (; HexDigit(*p) >= 0; ++p) {
        // Unsigned arithmetic wraps, so past sixteen significant digits only the low 64 bits
        // remain.
        bits = bits * 16 + static_cast<std::uint64_t>(HexDigit(*p));
    }
    const auto value = static_cast<std::int64_t>(bits);
    // 0x7FFFFFFF still becomes a number, while 0xFFFFFFFF is 4294967295, above the int32 maximum,
    // and becomes an int64.
    const bool fitsInt32 = value >= std::numeric_limits<std::int32_t>::min() &&
                           value <= std::numeric_limits<std::int32_t>::max();
    *result = fitsInt32 && !int64Flag ? RValue_MakeReal(static_cast<double>(value)) : RValue_MakeInt64(value);
    return p;
}

// "Infinity" preceded by `sign` (or none) at p; the position after it, or null.
const char* ReadInfinity(const char* p, const char* word, double infinity, RValue* result) {
    const std::size_t length = std::strlen(word);
    // The match is case-sensitive and covers only the word itself; trailing characters are left
    // for the caller to judge.
    if (std::strncmp(p, word, length) != 0) {
        return nullptr;
    }
    *result = RValue_MakeReal(infinity);
    return p + length;
}

const char* ReadDecimal(const char* p, RValue* result) {
    char* end = nullptr;
    *result = RValue_MakeReal(String_StrtodC(p, &end));
    return end;
}

} // namespace

double JS_NaN() {
    return std::bit_cast<double>(std::uint64_t{0x7FFFFFFFFFFFFFFF});
}

RValue JS_ParseNumberText(const char* text, bool int64Flag) {
    const RValue nan = RValue_MakeReal(JS_NaN());
    if (text == nullptr) {
        return RValue_MakeReal(0.0);
    }
    const char* p = SkipWhiteSpace(text);
    if (*p == '\0') {
        return RValue_MakeReal(0.0);
    }
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Starting from NaN with a null end means that text matching no branch, such as "abc", needs
    // no handling of its own.
    RValue result = nan;
    const char* end = nullptr;
    const char c = *p;
    if (c == '0' && (p[1] == 'x' || p[1] == 'X')) {
        end = ReadHex(p + 2, int64Flag, &result);
    } else if (c == 'I') {
        end = ReadInfinity(p, "Infinity", kInfinity, &result);
    } else if (c == '-' || c == '+') {
        end =
            ReadInfinity(p, c == '-' ? "-Infinity" : "+Infinity", c == '-' ? -kInfinity : kInfinity, &result);
        // A sign that does not introduce "Infinity" may still begin a decimal, as in "-12.5".
        if (end == nullptr) {
            end = ReadDecimal(p, &result);
        }
    } else if ((c >= '0' && c <= '9') || c == '.') {
        end = ReadDecimal(p, &result);
    }
    if (end == nullptr) {
        return nan;
    }
    // "12 " is accepted because only white space follows the number, while "12px" leaves "px" over
    // and gives NaN.
    return *SkipWhiteSpace(end) == '\0' ? result : nan;
}

} // namespace vornak
