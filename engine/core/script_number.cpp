/*
 * Converts text to a script number. Text_ToScriptNumber trims white space and then tries
 * hexadecimal, Infinity and decimal in that order; text that fits none becomes the script NaN. The
 * grammar is checked before strtoll or strtod runs, so forms that only the C library accepts, such
 * as "inf", are turned away.
 */
#include "engine/core/script_number.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vornak {
namespace {

// Plain comparisons keep the result independent of the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

size_t SkipDigits(const char* text, size_t at, size_t end) {
    while (at < end && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// [sign] (digits [. digits] | . digits) [(e|E) [sign] digits] covering the whole range.
bool IsDecimalLiteral(const char* text, size_t begin, size_t end) {
    size_t at = begin;
    if (at < end && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    const size_t intStart = at;
    at = SkipDigits(text, at, end);
    bool digits = at > intStart;
    if (at < end && text[at] == '.') {
        const size_t fracStart = ++at;
        at = SkipDigits(text, at, end);
        // Digits on either side of the point are enough: "5." and ".5" pass, "." does not.
        digits = digits || at > fracStart;
    }
    if (!digits) {
        return false;
    }
    if (at < end && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < end && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const size_t expStart = at;
        at = SkipDigits(text, at, end);
        // An exponent needs a digit, so "1e" and "1e+" are rejected, where strtod would read 1 and
        // stop.
        if (at == expStart) {
            return false;
        }
    }
    return at == end;
}

bool IsPlainInteger(const char* text, size_t begin, size_t end) {
    if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
        ++begin;
    }
    return begin < end && SkipDigits(text, begin, end) == end;
}

double ParseHex(const char* text, size_t begin, size_t end, bool* ok) {
    double value = 0.0;
    *ok = begin < end;
    for (size_t at = begin; at < end && *ok; ++at) {
        const int digit = HexDigit(text[at]);
        *ok = digit >= 0;
        // Accumulates in a double, so long input loses precision instead of wrapping: "ff" goes
        // 15, then 15 * 16 + 15 = 255. After a bad digit the value is meaningless and the caller
        // must go by ok.
        value = value * 16.0 + digit;
    }
    return value;
}

} // namespace

double ScriptNaN() {
    double value;
    const uint64_t bits = kScriptNaNBits;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool IsScriptNaN(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Compares bits because a NaN is unequal even to itself; a NaN with another bit pattern
    // answers false.
    return bits == kScriptNaNBits;
}

RValue Text_ToScriptNumber(const char* text, ScriptNumberOption option) {
    if (text == nullptr) {
        return RValue_MakeReal(0.0);
    }
    size_t begin = 0;
    size_t end = std::strlen(text);
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    if (begin == end) {
        return RValue_MakeReal(0.0);
    }
    // A bare "0x" or a signed "-0x10" does not enter here and ends as NaN in the decimal check.
    if (end - begin > 2 && text[begin] == '0' && (text[begin + 1] == 'x' || text[begin + 1] == 'X')) {
        bool ok = false;
        const double value = ParseHex(text, begin + 2, end, &ok);
        return RValue_MakeReal(ok ? value : ScriptNaN());
    }
    const bool signed_ = text[begin] == '+' || text[begin] == '-';
    constexpr char kInfinity[] = "Infinity";
    // The sign is left out of the length, so "Infinity", "+Infinity" and "-Infinity" all match;
    // the case must match exactly.
    const size_t unsignedLength = end - begin - (signed_ ? 1 : 0);
    if (unsignedLength == sizeof kInfinity - 1 &&
        std::memcmp(text + begin + (signed_ ? 1 : 0), kInfinity, unsignedLength) == 0) {
        const double infinity = std::numeric_limits<double>::infinity();
        return RValue_MakeReal(text[begin] == '-' ? -infinity : infinity);
    }
    if (!IsDecimalLiteral(text, begin, end)) {
        return RValue_MakeReal(ScriptNaN());
    }
    // The literal is followed by white space or the end, where both conversions stop.
    if (option == ScriptNumberOption::Int64 && IsPlainInteger(text, begin, end)) {
        // strtoll reports overflow through errno and does not clear it on success.
        // "9223372036854775808" is one too large for 64 bits, so it falls through and becomes a
        // real.
        errno = 0;
        const long long exact = std::strtoll(text + begin, nullptr, 10);
        if (errno == 0) {
            return RValue_MakeInt64(exact);
        }
    }
    // With the Int64 option, "1.0" and "1e3" also end here as reals, since they are not plain
    // integers.
    return RValue_MakeReal(std::strtod(text + begin, nullptr));
}

} // namespace vornak
