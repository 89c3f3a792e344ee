#pragma once

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"

/// String.prototype with the String methods that take no pattern, and the String constructor
/// with `fromCharCode`. Positions count UTF-16 code units; texts are UTF-8. Main thread only.
namespace vornak {

/// Builds and publishes String.prototype and adds the constructor to the global object as
/// "String"; answers the constructor.
CScriptRef* JS_InitString();

/// `new String(...)`: a String object of ToString of argument 0 (the empty text without one).
void JS_String_Construct(RValue& result, CScriptRef* function, CInstance* other, std::int32_t argc,
                         RValue* args);

VORNAK_BUILTIN(JS_String_ToString);
VORNAK_BUILTIN(JS_String_CharAt);
VORNAK_BUILTIN(JS_String_CharCodeAt);
VORNAK_BUILTIN(JS_String_Concat);
VORNAK_BUILTIN(JS_String_IndexOf);
VORNAK_BUILTIN(JS_String_LastIndexOf);
/// Byte order of the UTF-8 texts; no locale.
VORNAK_BUILTIN(JS_String_LocaleCompare);
VORNAK_BUILTIN(JS_String_Slice);
VORNAK_BUILTIN(JS_String_Substring);
/// Simple one-to-one case mappings of the Unicode property table.
VORNAK_BUILTIN(JS_String_ToLowerCase);
VORNAK_BUILTIN(JS_String_ToUpperCase);
VORNAK_BUILTIN(JS_String_Trim);
/// Code units to text: a high surrogate followed by a low one makes one code point; lone
/// surrogates are written as their own values; a 0 unit ends the text.
VORNAK_BUILTIN(JS_String_FromCharCode);

} // namespace vornak
