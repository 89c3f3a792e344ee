#include "engine/builtins/string_builtins.h"

#include "engine/builtins/builtin_call.h"
#include "engine/builtins/string_functions.h"
#include "engine/core/value_text.h"

namespace vornak {
namespace {

std::string Letters(const char* text) {
    return String_Filter(text, CharacterClass::Letters);
}

std::string Digits(const char* text) {
    return String_Filter(text, CharacterClass::Digits);
}

std::string LettersDigits(const char* text) {
    return String_Filter(text, CharacterClass::LettersDigits);
}

std::string ReplaceFirst(const char* text, const char* needle, const char* replacement) {
    return String_ReplaceUtf8(text, needle, replacement, false);
}

std::string ReplaceAll(const char* text, const char* needle, const char* replacement) {
    return String_ReplaceUtf8(text, needle, replacement, true);
}

// A string value keeps its own text; any other value is formatted as a number.
void StringFormat(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<3> padded(argc, args);
    const RValue* a = padded.get();
    if (a[0].kind == KIND_STRING) {
        const char* text = RValue_GetCString(&a[0]);
        RValue_SetString(&result, text != nullptr ? text : "");
        return;
    }
    const double value = Arg_GetReal(a, 0);
    const int32_t tot = Arg_GetInt32(a, 1);
    RValue_SetString(&result, String_FormatNumber(value, tot, Arg_GetInt32(a, 2)).c_str());
}

// A string's own text; any other value in its printed form.
void HashToNewline(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    const RValue* value = &padded.get()[0];
    PrintBuffer printed;
    const char* text = RValue_GetCString(value);
    if (RValue_Kind(value) != KIND_STRING) {
        RValue_ToString(&printed, value);
        text = printed.text();
    }
    Builtin_SetResult(result, String_HashToNewline(text != nullptr ? text : ""));
}

const BuiltinEntry kStringBuiltins[] = {
    {"string_length", Builtin_Call<String_Length>, 1},
    {"string_byte_length", Builtin_Call<String_ByteLength>, 1},
    {"string_char_at", Builtin_Call<String_CharAt>, 2},
    {"string_ord_at", Builtin_Call<String_OrdAt>, 2},
    {"string_byte_at", Builtin_Call<String_ByteAt>, 2},
    {"string_set_byte_at", Builtin_Call<String_SetByteAt>, 3},
    {"string_copy", Builtin_Call<String_Copy>, 3},
    {"string_delete", Builtin_Call<String_Delete>, 3},
    {"string_insert", Builtin_Call<String_Insert>, 3},
    {"string_pos", Builtin_Call<String_Pos>, 2},
    {"string_count", Builtin_Call<String_Count>, 2},
    {"string_replace", Builtin_Call<ReplaceFirst>, 3},
    {"string_replace_all", Builtin_Call<ReplaceAll>, 3},
    {"string_repeat", Builtin_Call<String_Repeat>, 2},
    {"string_letters", Builtin_Call<Letters>, 1},
    {"string_digits", Builtin_Call<Digits>, 1},
    {"string_lettersdigits", Builtin_Call<LettersDigits>, 1},
    {"string_lower", Builtin_Call<String_Lower>, 1},
    {"string_upper", Builtin_Call<String_Upper>, 1},
    {"string_format", StringFormat, 3},
    {"string_hash_to_newline", HashToNewline, 1},
    {"chr", Builtin_Call<String_Chr>, 1},
    {"ord", Builtin_Call<Math_Ord>, 1},
};

} // namespace

void Builtins_RegisterString() {
    Builtins_AddAll(kStringBuiltins);
}

} // namespace vornak
