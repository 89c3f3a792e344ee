/*
 * Each text function builds a fresh std::string or a number from zero-terminated input and keeps
 * no state between calls. Positions become pointers by walking code points from the start, so
 * indexed access costs time in proportion to the index. Case mapping, filtering and newline
 * conversion decode one code point at a time, while byte access and counting work on raw bytes.
 * The user's locale object, read by the two case functions, is the one thing shared with other
 * code.
 */
#include "engine/builtins/string_functions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwctype>

#include "engine/builtins/user_locale.h"
#include "engine/builtins/utf8_text.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/error_report.h"
#include "engine/core/strings/text_delete_utf8.h"

namespace vornak {
namespace {

// Formatted numbers are cut here, as the reference's 256-byte print buffer cuts them.
constexpr std::size_t kFormatLimit = 255;
// A double's exact decimal expansion ends within 1074 fractional digits; beyond that "%f"
// only adds zeros, which are appended without asking printf for a huge precision.
constexpr int32_t kExactDecimals = 1100;

// Utf8_EncodeChar moves `end` past what it wrote and adds no terminator, so the byte count is the
// pointer difference: 0xE9 is written as C3 A9 and appends 2 bytes.
void AppendCodePoint(std::string& out, int32_t codePoint) {
    char bytes[4];
    char* end = bytes;
    Utf8_EncodeChar(&end, codePoint);
    out.append(bytes, static_cast<std::size_t>(end - bytes));
}

// The position of code point `index` (1-based, below 1 counts as 1); the terminator past the end.
const char* CodePointAt(const char* text, int32_t index) {
    // Clamping before the subtraction keeps the step count at 0 or more: index -5, 0 and 1 all
    // take no step, and index 3 takes two.
    return Utf8_Advance(text, std::max<int64_t>(index, 1) - 1);
}

bool IsAsciiLetter(int32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(int32_t c) {
    return c >= '0' && c <= '9';
}

bool Keeps(CharacterClass keep, int32_t c) {
    switch (keep) {
    case CharacterClass::Letters:
        return IsAsciiLetter(c);
    case CharacterClass::Digits:
        return IsAsciiDigit(c);
    case CharacterClass::LettersDigits:
        return IsAsciiLetter(c) || IsAsciiDigit(c);
    }
    return false;
}

// Each decode moves `text` on by at least one byte and stops on the terminator, so the loop ends
// even on malformed input. The reserved size is only a starting guess, because a mapped code point
// may encode to a different number of bytes.
template <typename Map> std::string MapCodePoints(const char* text, Map map) {
    std::string out;
    out.reserve(std::strlen(text));
    while (*text != '\0')
        AppendCodePoint(out, map(Utf8_DecodeChar(&text)));
    return out;
}

} // namespace

int64_t String_Length(const char* text) {
    return Utf8_Length(text);
}

int64_t String_ByteLength(const char* text) {
    return text != nullptr ? static_cast<int64_t>(std::strlen(text)) : 0;
}

std::string String_CharAt(const char* text, int32_t index) {
    const char* at = CodePointAt(text, index);
    std::string out;
    // The character is re-encoded rather than copied, so a sequence cut short by the terminator
    // comes out complete: a lone final E2 decodes as 0x2000 and is returned as E2 80 80.
    if (*at != '\0') AppendCodePoint(out, Utf8_PeekChar(at));
    return out;
}

int32_t String_OrdAt(const char* text, int32_t index) {
    const char* at = CodePointAt(text, index);
    return *at != '\0' ? Utf8_PeekChar(at) : -1;
}

int32_t String_ByteAt(const char* text, int32_t index) {
    const auto length = static_cast<int32_t>(std::strlen(text));
    // The empty text must leave before the clamp, since std::clamp is undefined when its upper
    // bound (0) is below its lower bound (1).
    if (length == 0) return 0;
    const int32_t position = std::clamp(index, 1, length);
    // Going through unsigned char gives bytes from 0x80 up as 128 to 255 instead of negative
    // numbers.
    return static_cast<unsigned char>(text[position - 1]);
}

std::string String_SetByteAt(const char* text, int32_t index, int32_t byte) {
    std::string out(text);
    // The test against 1 also stops index 0, which would wrap to the largest size_t once 1 is
    // subtracted.
    if (index < 1 || static_cast<std::size_t>(index) > out.size()) {
        Error_ShowFatal("string_set_byte_at : index beyond end of string", false);
        return out;
    }
    // Only the low 8 bits are stored, so 321 writes 65. A byte of 0 lands inside `out` without
    // shortening its size.
    out[static_cast<std::size_t>(index) - 1] = static_cast<char>(byte & 0xFF);
    return out;
}

std::string String_Copy(const char* text, int32_t index, int32_t count) {
    const char* start = CodePointAt(text, index);
    // The walk halts at the terminator, so an oversized count simply takes the rest. For "héllo",
    // index 2 and count 2, `start` is byte 1 and `end` is byte 4, giving the three bytes of "él".
    const char* end = Utf8_Advance(start, std::max(count, 0));
    return std::string(start, end);
}

std::string String_Delete(const char* text, int32_t index, int32_t count) {
    std::string out(text);
    Text_DeleteUtf8(out.data(), index, count);
    // The deletion works in place on the buffer and cannot tell the std::string about it, so the
    // size is taken again from the terminator.
    out.resize(std::strlen(out.c_str()));
    return out;
}

std::string String_Insert(const char* substr, const char* text, int32_t index) {
    // An index of 1 or less puts the split at the start, and one past the end puts it on the
    // terminator, which turns the insertion into an append. "X" into "abc" at 3 splits "ab" from
    // "c" and gives "abXc".
    const char* split = CodePointAt(text, index);
    std::string out(text, split);
    out += substr;
    out += split;
    return out;
}

int64_t String_Pos(const char* substr, const char* text) {
    // The search answers 0-based with -1 for no match, so adding 1 yields both the 1-based
    // position and the 0 for absent.
    return String_FindUtf8(substr, text) + 1;
}

int64_t String_Count(const char* substr, const char* text) {
    // Differs from the script: a byte search; resuming one byte into a multi-byte character would
    // make a code-point walk read that character's tail as a lead and step over the next match.
    // Matching bytes of a well-formed needle start on character boundaries anyway.
    if (*substr == '\0') return 0;
    int64_t count = 0;
    // Resuming at match + 1 finds "aa" three times in "aaaa". The step stays within the text
    // because a non-empty match covers at least one byte before the terminator.
    for (const char* match = std::strstr(text, substr); match != nullptr;
         match = std::strstr(match + 1, substr))
        ++count;
    return count;
}

std::string String_ReplaceUtf8(const char* text, const char* needle, const char* replacement, bool all) {
    std::string out;
    const int64_t needleLength = Utf8_Length(needle);
    const char* rest = text;
    while (*rest != '\0') {
        // The position is relative to `rest`, not to the whole text. An empty needle returns -1
        // here, so the loop ends at once and the input is copied unchanged.
        const int64_t at = String_FindUtf8(needle, rest);
        if (at < 0) break;
        const char* match = Utf8_Advance(rest, at);
        out.append(rest, match);
        out += replacement;
        // Skipping the whole needle keeps matches from overlapping and guarantees progress:
        // replacing "aa" by "b" in "aaa" gives "ba".
        rest = Utf8_Advance(match, needleLength);
        if (!all) break;
    }
    out += rest;
    return out;
}

std::string String_Repeat(const char* text, int32_t count) {
    std::string out;
    if (count <= 0) return out;
    const std::size_t length = std::strlen(text);
    // The limit below leaves room for the terminator: the longest accepted result takes INT32_MAX
    // bytes together with its zero byte.
    const std::size_t total = length * static_cast<std::size_t>(count);
    // Refused before building: the result could never become a string record.
    if (total > static_cast<std::size_t>(INT32_MAX - 1)) OutOfMemoryHandler(total + 1);
    out.reserve(total);
    for (int32_t i = 0; i < count; ++i)
        out.append(text, length);
    return out;
}

std::string String_Filter(const char* text, CharacterClass keep) {
    std::string out;
    while (*text != '\0') {
        const int32_t c = Utf8_DecodeChar(&text);
        // Narrowing to char loses nothing, because Keeps accepts ASCII code points only.
        if (Keeps(keep, c)) out += static_cast<char>(c);
    }
    return out;
}

std::string String_Lower(const char* text) {
    const locale_t locale = Locale_User();
    return MapCodePoints(text, [locale](int32_t c) {
        const auto wide = static_cast<wint_t>(c);
        // The class test comes first, so a code point the locale does not call upper case passes
        // through untouched.
        return iswupper_l(wide, locale) ? static_cast<int32_t>(towlower_l(wide, locale)) : c;
    });
}

std::string String_Upper(const char* text) {
    const locale_t locale = Locale_User();
    return MapCodePoints(text, [locale](int32_t c) {
        const auto wide = static_cast<wint_t>(c);
        // The mapping is one code point to one, so a letter whose capital form takes two letters
        // cannot expand.
        return iswlower_l(wide, locale) ? static_cast<int32_t>(towupper_l(wide, locale)) : c;
    });
}

std::string String_FormatNumber(double value, int32_t tot, int32_t dec) {
    tot = std::max(tot, 0);
    dec = std::max(dec, 0);
    // The largest double prints 309 integer digits; with sign, point, 1100 decimals and terminator
    // that is 1412 bytes, which fits in these 1500.
    char printed[kExactDecimals + 400];
    const int32_t asked = std::min(dec, kExactDecimals);
    int length = std::snprintf(printed, sizeof printed, "%.*f", asked, value);
    length = std::clamp(length, 0, static_cast<int>(sizeof printed) - 1);
    std::string number(printed, static_cast<std::size_t>(length));
    // Infinity and NaN print as words without decimals, so no zeros are counted for them.
    const int64_t trailingZeros = std::isfinite(value) ? static_cast<int64_t>(dec) - asked : 0;
    const int64_t fullLength = length + trailingZeros;
    // Adding in 64 bits keeps two large int32 arguments from overflowing. For 3.14159 with tot 5
    // and dec 2 the width is 8, so "3.14" gets 4 spaces.
    const int64_t width = static_cast<int64_t>(tot) + dec + (dec >= 1 ? 1 : 0);
    // `fullLength` includes the zeros that were not printed. With value 1, tot 10 and dec 1200 it
    // is 1102 + 100, leaving 1211 - 1202 = 9 spaces; without them the padding would be 109.
    const auto padding = static_cast<std::size_t>(std::clamp<int64_t>(width - fullLength, 0, kFormatLimit));
    std::string out(padding, ' ');
    out += number;
    if (out.size() < kFormatLimit && trailingZeros > 0)
        out.append(std::min<std::size_t>(kFormatLimit - out.size(), static_cast<std::size_t>(trailingZeros)),
                   '0');
    // The cut falls on the right, so a 301-digit number keeps its leading 255 digits.
    if (out.size() > kFormatLimit) out.resize(kFormatLimit);
    return out;
}

std::string String_HashToNewline(const char* text) {
    std::string out;
    int32_t previous = 0;
    while (*text != '\0') {
        const int32_t c = Utf8_DecodeChar(&text);
        // Only the character directly before counts, and a backslash stays in the output: "a\#b"
        // comes back unchanged. `previous` starts at 0, so a leading "#" is converted.
        if (c == '#' && previous != '\\') {
            out += "\r\n";
        } else {
            AppendCodePoint(out, c);
        }
        previous = c;
    }
    return out;
}

std::string String_Chr(int32_t codePoint) {
    std::string out;
    // Encoding 0 would append a zero byte and give a string of size 1 instead of an empty one.
    if (codePoint != 0) AppendCodePoint(out, codePoint);
    return out;
}

int32_t Math_Ord(const char* text) {
    return text != nullptr && *text != '\0' ? Utf8_PeekChar(text) : 0;
}

} // namespace vornak
