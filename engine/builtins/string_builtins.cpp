/*
 * Adapts the string functions to the script calling convention. Built-ins with the same argument
 * shape share one template, which takes the working function or a mode as a template parameter, so
 * the table at the end creates a separate wrapper for each name. Wrappers convert arguments from
 * left to right, call the string function, and store a text or a real in result.
 */
#include "engine/builtins/string_builtins.h"

#include "engine/builtins/string_functions.h"
#include "engine/core/builtins/builtin.h"
#include "engine/core/values/value_text.h"

namespace vornak {
namespace {

// Length is fixed at compile time, so each instance calls its function directly; the 64-bit count
// is widened to a double because scripts receive reals.
template <int64_t (*Length)(const char*)> VORNAK_BUILTIN(LengthOf) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(static_cast<double>(Length(args.String(0))));
}

VORNAK_BUILTIN(CharAt) {
    const BuiltinArgs args(argc, argv);
    const char* text = args.String(0);
    const int32_t index = args.Int32(1);
    // The texts that the string functions build go into result through Builtin_SetText.
    Builtin_SetText(result, String_CharAt(text, index));
}

/// string_ord_at and string_byte_at.
template <int32_t (*CodeAt)(const char*, int32_t)> VORNAK_BUILTIN(CodeOf) {
    const BuiltinArgs args(argc, argv);
    const char* text = args.String(0);
    const int32_t index = args.Int32(1);
    result = RValue_MakeReal(CodeAt(text, index));
}

/// string_set_byte_at, string_copy and string_delete: a text and two integers.
template <std::string (*Change)(const char*, int32_t, int32_t)> VORNAK_BUILTIN(ChangedText) {
    const BuiltinArgs args(argc, argv);
    const char* text = args.String(0);
    // What the two integers mean depends on Change; this wrapper only keeps their order, so a
    // function added here must take them as the script passes them.
    const int32_t a = args.Int32(1), b = args.Int32(2);
    Builtin_SetText(result, Change(text, a, b));
}

VORNAK_BUILTIN(Insert) {
    const BuiltinArgs args(argc, argv);
    // The inserted piece is the first argument and the receiving text the second, unlike the other
    // text-changing built-ins here, which start with the text.
    const char* substr = args.String(0);
    const char* text = args.String(1);
    const int32_t index = args.Int32(2);
    Builtin_SetText(result, String_Insert(substr, text, index));
}

/// string_pos and string_count: the needle, then the text.
template <int64_t (*Search)(const char*, const char*)> VORNAK_BUILTIN(SearchOf) {
    const BuiltinArgs args(argc, argv);
    const char* substr = args.String(0);
    const char* text = args.String(1);
    result = RValue_MakeReal(static_cast<double>(Search(substr, text)));
}

// All selects between string_replace (false) and string_replace_all (true); everything else is
// common to both.
template <bool All> VORNAK_BUILTIN(Replace) {
    const BuiltinArgs args(argc, argv);
    const char* text = args.String(0);
    const char* needle = args.String(1);
    const char* replacement = args.String(2);
    Builtin_SetText(result, String_ReplaceUtf8(text, needle, replacement, All));
}

VORNAK_BUILTIN(Repeat) {
    const BuiltinArgs args(argc, argv);
    const char* text = args.String(0);
    const int32_t count = args.Int32(1);
    Builtin_SetText(result, String_Repeat(text, count));
}

// Keep names the character class that survives: the letters, digits and lettersdigits built-ins
// differ only in this parameter.
template <CharacterClass Keep> VORNAK_BUILTIN(Filter) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, String_Filter(args.String(0), Keep));
}

template <std::string (*Convert)(const char*)> VORNAK_BUILTIN(CaseOf) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, Convert(args.String(0)));
}

// A string value keeps its own text; any other value is formatted as a number.
VORNAK_BUILTIN(StringFormat) {
    const BuiltinArgs args(argc, argv);
    // A string returns before the width arguments are looked at, so string_format("abc", 8, 2)
    // answers "abc" with no padding. A null text is stored as "".
    if (args.Value(0).kind == KIND_STRING) {
        const char* text = RValue_GetCString(&args.Value(0));
        RValue_SetString(&result, text != nullptr ? text : "");
        return;
    }
    const double value = args.Real(0);
    const int32_t tot = args.Int32(1);
    // The formatted text is a temporary that lives until the end of this statement, so the pointer
    // from c_str() must not be kept beyond it.
    RValue_SetString(&result, String_FormatNumber(value, tot, args.Int32(2)).c_str());
}

// A string's own text; any other value in its printed form.
VORNAK_BUILTIN(HashToNewline) {
    const BuiltinArgs args(argc, argv);
    const RValue* value = &args.Value(0);
    // Declared outside the branch because text may point into it until the final call; moving it
    // inside would leave that pointer dangling.
    PrintBuffer printed;
    const char* text = RValue_GetCString(value);
    // For values that are not strings, the pointer fetched above is replaced by the printed form,
    // so the number 12 is handled as the text "12".
    if (RValue_Kind(value) != KIND_STRING) {
        RValue_ToString(&printed, value);
        text = printed.text();
    }
    Builtin_SetText(result, String_HashToNewline(text != nullptr ? text : ""));
}

VORNAK_BUILTIN(Chr) {
    const BuiltinArgs args(argc, argv);
    Builtin_SetText(result, String_Chr(args.Int32(0)));
}

VORNAK_BUILTIN(Ord) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Math_Ord(args.String(0)));
}

// New functions with a matching signature need only a row here that names the template instance;
// the count must cover the highest argument index the wrapper reads.
constexpr BuiltinEntry kStringBuiltins[] = {
    {"string_length", LengthOf<String_Length>, 1},
    {"string_byte_length", LengthOf<String_ByteLength>, 1},
    {"string_char_at", CharAt, 2},
    {"string_ord_at", CodeOf<String_OrdAt>, 2},
    {"string_byte_at", CodeOf<String_ByteAt>, 2},
    {"string_set_byte_at", ChangedText<String_SetByteAt>, 3},
    {"string_copy", ChangedText<String_Copy>, 3},
    {"string_delete", ChangedText<String_Delete>, 3},
    {"string_insert", Insert, 3},
    {"string_pos", SearchOf<String_Pos>, 2},
    {"string_count", SearchOf<String_Count>, 2},
    {"string_replace", Replace<false>, 3},
    {"string_replace_all", Replace<true>, 3},
    {"string_repeat", Repeat, 2},
    {"string_letters", Filter<CharacterClass::Letters>, 1},
    {"string_digits", Filter<CharacterClass::Digits>, 1},
    {"string_lettersdigits", Filter<CharacterClass::LettersDigits>, 1},
    {"string_lower", CaseOf<String_Lower>, 1},
    {"string_upper", CaseOf<String_Upper>, 1},
    {"string_format", StringFormat, 3},
    {"string_hash_to_newline", HashToNewline, 1},
    {"chr", Chr, 1},
    {"ord", Ord, 1},
};

} // namespace

void Builtins_RegisterString() {
    Builtins_AddAll(kStringBuiltins);
}

} // namespace vornak
