/*
 * Implements the String constructor, fromCharCode and the prototype methods that work on plain
 * text. Text is held as UTF-8 while scripts count in UTF-16 code units, so a method that deals in
 * positions converts to C_UTF16String or asks Utf8_CodeUnitAt, and one that only joins, compares,
 * trims or changes case stays on the UTF-8 text. The methods here that work on the receiver's text
 * get it through JS_SelfText; when that or an argument's conversion fails they return at once and
 * leave `result` unwritten.
 */
#include "engine/script/strings/js_string.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/builtins/builtin.h"
#include "engine/script/calls/js_exception.h"
#include "engine/script/calls/js_function.h"
#include "engine/script/convert/js_convert.h"
#include "engine/script/objects/js_object.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/standard/js_constructor_natives.h"
#include "engine/script/standard/js_global_object.h"
#include "engine/script/standard/js_standard.h"
#include "engine/script/strings/js_string_pattern.h"
#include "engine/script/strings/js_text.h"
#include "engine/script/strings/js_unicode.h"
#include "engine/script/strings/js_utf16.h"

namespace vornak {
namespace {

// toString and valueOf share a native because both answer the wrapped primitive. The last column
// is the script-visible `length`, not a limit: concat shows 1 but joins every argument it gets.
constexpr JSMethod kStringMethods[] = {
    {"toString", JS_String_ToString, 0},
    {"valueOf", JS_String_ToString, 0},
    {"charAt", JS_String_CharAt, 1},
    {"charCodeAt", JS_String_CharCodeAt, 1},
    {"concat", JS_String_Concat, 1},
    {"indexOf", JS_String_IndexOf, 1},
    {"lastIndexOf", JS_String_LastIndexOf, 1},
    {"localeCompare", JS_String_LocaleCompare, 1},
    {"match", JS_String_Match, 1},
    {"replace", JS_String_Replace, 2},
    {"search", JS_String_Search, 1},
    {"slice", JS_String_Slice, 2},
    {"split", JS_String_Split, 2},
    {"substring", JS_String_Substring, 2},
    {"toLowerCase", JS_String_ToLowerCase, 0},
    {"toLocaleLowerCase", JS_Unimplemented, 0},
    {"toUpperCase", JS_String_ToUpperCase, 0},
    {"toLocaleUpperCase", JS_Unimplemented, 0},
    {"trim", JS_String_Trim, 0},
};

// One static undefined stands in for a missing argument, so callers can hold the reference without
// it dangling.
const RValue& Argument(std::int32_t argc, const RValue* argv, std::int32_t index) {
    static const RValue kUndefined = RValue_MakeEmpty(KIND_UNDEFINED);
    return index < argc ? argv[index] : kUndefined;
}

/// ToInteger cut to a signed 32-bit integer; out of range (infinities included) is -2^31.
std::int32_t Integer32(const RValue& value) {
    const double integer = JS_ToInteger(&value);
    return integer >= -2147483648.0 && integer <= 2147483647.0 ? static_cast<std::int32_t>(integer)
                                                               : INT32_MIN;
}

/// One code unit as text: nothing for 0, a surrogate as its own value.
std::string UnitText(char16_t unit) {
    std::string text;
    if (unit != 0) JS_AppendUtf8(text, unit);
    return text;
}

// Maps one code point to exactly one, so a letter whose other case takes several letters can't
// grow. A 0 from the cursor ends the loop.
template <char32_t (*Map)(char32_t)> VORNAK_BUILTIN(MapCase) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    std::string mapped;
    Utf8Cursor cursor(text.c_str());
    for (char32_t code = cursor.Next(); code != 0; code = cursor.Next())
        JS_AppendUtf8(mapped, Map(code));
    Builtin_SetText(result, mapped);
}

bool IsTrimSpace(char32_t code) {
    switch (code) {
    case 0x09:
    case 0x0A:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

/// The code unit fromCharCode makes of a value: NaN, zeros and infinities give 0, others
/// wrap modulo 2^16.
char16_t UnitOf(double number) {
    if (!std::isfinite(number) || number == 0) return 0;
    // Fractions are cut toward zero, then the low 16 bits are kept: 65601 gives 65, and -1 gives
    // 0xFFFF.
    return static_cast<char16_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)) & 0xFFFF);
}

} // namespace

void JS_String_Construct(RValue& result, CScriptRef*, CInstance*, std::int32_t argc, RValue* args) {
    RValue text = RValue_MakeEmpty(KIND_UNDEFINED);
    // No argument is not the same as an undefined one: the first gives an empty string, the second
    // goes through JS_ToString.
    if (argc > 0) {
        const int answer = JS_ToString(&text, &args[0]);
        if (answer == JS_ANSWER_EXCEPTION) return;
        if (answer == JS_ANSWER_FAILED)
            return JS_ThrowTypeError("Could not convert argument to a string in new String");
    } else {
        RValue_SetString(&text, "");
    }
    result = JS_ObjectValue(JS_NewStringObject(&text));
    RValue_Free(&text);
}

VORNAK_BUILTIN(JS_String_ToString) {
    WZObjectBase* object = JS_ObjectOf(self);
    // Needs a real String object: the primitive is read from its internal property, and a receiver
    // of another class gets the TypeError instead of being converted.
    const RValue* primitive =
        JS_HasClass(object, "String") ? WZObjectBase_FindProperty(object, kJSPrimitiveValue) : nullptr;
    if (primitive == nullptr) return JS_ThrowTypeError("NoMessage");
    RValue_Copy(&result, primitive);
}

VORNAK_BUILTIN(JS_String_CharAt) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&value, text.c_str());
    // The position counts UTF-16 units, so a character above 0xFFFF takes two positions, each
    // giving one surrogate.
    Builtin_SetText(result, UnitText(Utf8_CodeUnitAt(&value, Integer32(Argument(argc, argv, 0)))));
    RValue_Free(&value);
}

VORNAK_BUILTIN(JS_String_CharCodeAt) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&value, text.c_str());
    result = RValue_MakeReal(Utf8_CodeUnitAt(&value, Integer32(Argument(argc, argv, 0))));
    RValue_Free(&value);
}

VORNAK_BUILTIN(JS_String_Concat) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    for (std::int32_t i = 0; i < argc; ++i) {
        std::string more;
        if (!JS_TextOf(argv[i], &more)) return;
        text += more;
    }
    Builtin_SetText(result, text);
}

VORNAK_BUILTIN(JS_String_IndexOf) {
    std::string text;
    std::string search;
    if (!JS_SelfText(self, &text) || !JS_TextOf(Argument(argc, argv, 0), &search)) return;
    const C_UTF16String units(text.c_str());
    const C_UTF16String searchUnits(search.c_str());
    // The start is brought within 0 and the length first, so -5 becomes 0. The answer counts
    // units: "b" in "éb" is at 1, though its byte offset in UTF-8 is 2.
    const std::int32_t start = argc >= 2 ? std::clamp(Integer32(argv[1]), 0, units.length()) : 0;
    result = RValue_MakeReal(units.IndexOf(searchUnits, start));
}

VORNAK_BUILTIN(JS_String_LastIndexOf) {
    std::string text;
    std::string search;
    if (!JS_SelfText(self, &text) || !JS_TextOf(Argument(argc, argv, 0), &search)) return;
    const C_UTF16String units(text.c_str());
    const C_UTF16String searchUnits(search.c_str());
    const std::int64_t n = units.length();
    const std::int64_t m = searchUnits.length();
    const std::int64_t position = argc >= 2 ? Integer32(argv[1]) : n;
    result = RValue_MakeReal(-1);
    // The last possible start is n - m: for "bc" in "abcabc" that is 6 - 2 = 4, where it matches
    // at once. A search text longer than the receiver makes it negative, so the loop never runs
    // and -1 stands.
    for (std::int64_t p = std::min(std::max<std::int64_t>(position, 0), n - m); p >= 0; --p)
        if (std::equal(searchUnits.units(), searchUnits.units() + m, units.units() + p)) {
            result = RValue_MakeReal(static_cast<double>(p));
            return;
        }
}

VORNAK_BUILTIN(JS_String_LocaleCompare) {
    std::string text;
    std::string that;
    if (!JS_SelfText(self, &text) || !JS_TextOf(Argument(argc, argv, 0), &that)) return;
    // strcmp compares bytes, which for UTF-8 is code point order and follows no locale. Only the
    // sign of its result is defined, hence the reduction to -1, 0 or 1.
    const int order = std::strcmp(text.c_str(), that.c_str());
    result = RValue_MakeReal(order < 0 ? -1 : order > 0 ? 1 : 0);
}

VORNAK_BUILTIN(JS_String_Slice) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    const C_UTF16String units(text.c_str());
    const std::int32_t n = units.length();
    // Negative bounds count from the end, no further back than 0. On "hello", slice(-3, -1) gives
    // 2 and 4, so two units, "ll"; slice(4, 2) gives a negative count that is raised to 0.
    const auto bound = [n](std::int32_t x) { return x < 0 ? std::max(n + x, 0) : std::min(x, n); };
    const RValue& endArgument = Argument(argc, argv, 1);
    const std::int32_t start = bound(Integer32(Argument(argc, argv, 0)));
    const std::int32_t end = RValue_Kind(&endArgument) == KIND_UNDEFINED ? n : bound(Integer32(endArgument));
    units.ToUtf8(&result, start, std::max(end - start, 0));
}

VORNAK_BUILTIN(JS_String_Substring) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    const C_UTF16String units(text.c_str());
    const std::int32_t n = units.length();
    const RValue& endArgument = Argument(argc, argv, 1);
    const std::int32_t start = std::clamp(Integer32(Argument(argc, argv, 0)), 0, n);
    const std::int32_t end =
        RValue_Kind(&endArgument) == KIND_UNDEFINED ? n : std::clamp(Integer32(endArgument), 0, n);
    // Reversed bounds are swapped rather than giving nothing: on "hello", substring(4, 1) starts
    // at 1 and takes 3 units, "ell". Negative bounds were clamped to 0 above, not counted from the
    // end as in slice.
    units.ToUtf8(&result, std::min(start, end), std::max(start, end) - std::min(start, end));
}

VORNAK_BUILTIN(JS_String_ToLowerCase) {
    MapCase<JS_ToLowerCodePoint>(result, self, other, argc, argv);
}

VORNAK_BUILTIN(JS_String_ToUpperCase) {
    MapCase<JS_ToUpperCodePoint>(result, self, other, argc, argv);
}

VORNAK_BUILTIN(JS_String_Trim) {
    std::string text;
    if (!JS_SelfText(self, &text)) return;
    std::vector<char32_t> codes;
    Utf8Cursor cursor(text.c_str());
    for (char32_t code = cursor.Next(); code != 0; code = cursor.Next())
        codes.push_back(code);
    const auto first = std::find_if_not(codes.begin(), codes.end(), IsTrimSpace);
    // The backward search stops at `first`, so for text of spaces alone both ends meet and the
    // result is empty; spaces inside the text stay.
    const auto last = std::find_if_not(codes.rbegin(), std::make_reverse_iterator(first), IsTrimSpace).base();
    std::string trimmed;
    for (auto it = first; it < last; ++it)
        JS_AppendUtf8(trimmed, *it);
    Builtin_SetText(result, trimmed);
}

VORNAK_BUILTIN(JS_String_FromCharCode) {
    std::vector<char16_t> units;
    for (std::int32_t i = 0; i < argc; ++i) {
        double number = 0;
        // All arguments convert before any text is made, since a surrogate pair spans two of them.
        if (!JS_NumberOrThrow(argv[i], &number)) return;
        units.push_back(UnitOf(number));
    }
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if (JS_IsHighSurrogate(units[i]) && i + 1 < units.size()) {
            if (!JS_IsLowSurrogate(units[i + 1])) continue;
            // Joins a pair into one code point, and the step below consumes its second unit:
            // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((units[i] - 0xD800u) << 10) + (units[i + 1] - 0xDC00u);
            ++i;
        }
        // A 0 unit ends the text.
        if (code == 0) break;
        JS_AppendUtf8(text, code);
    }
    Builtin_SetText(result, text);
}

CScriptRef* JS_InitString() {
    WZObjectBase* prototype = JS_NewStandardPrototype("[[String]]", JS_Globals().objectPrototype);
    WZObjectBase_AddStringProperty(prototype, kJSPrimitiveValue, "", 0);
    WZObjectBase_AddIntProperty(prototype, "length", 0, 0);
    JS_Globals().stringPrototype = prototype;
    JS_AddMethods(prototype, kStringMethods);
    CScriptRef* constructor = JS_NewStandardConstructor(JS_String_Call, JS_String_Construct, 1, prototype, 0);
    JS_AddMethod(constructor, "fromCharCode", JS_String_FromCharCode, 1, 0);
    // JS_NewStandardConstructor has already filled this slot with kPropHidden; the same prototype
    // is set again here with attributes 0, so this must come after it.
    JS_SetInternalObject(constructor, JS_SLOT_PROTOTYPE, prototype, 0);
    JS_AddGlobal("String", constructor);
    return constructor;
}

} // namespace vornak
