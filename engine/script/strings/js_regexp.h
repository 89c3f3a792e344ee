#pragma once

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/objects/script_ref.h"

/// RegExp objects over PCRE without UTF-8 mode: patterns and subjects are UTF-8 bytes and every
/// offset (`index`, `lastIndex`) is a byte offset. Main thread only.
namespace vornak {

class WZObjectBase;

/// Builds RegExp.prototype and the constructor and adds "RegExp" to the global object.
CScriptRef* JS_InitRegExp();

/// Whether the value is an object of class "RegExp".
bool JS_IsRegExp(const RValue& value);
/// A flag property ("global", "ignoreCase", "multiline") read with [[Get]] as a boolean.
bool JS_RegExp_Flag(WZObjectBase* regexp, const char* name);

/// Makes the result a new RegExp of the pattern (argument 0, or an existing RegExp's source and
/// flags) and the flags text (argument 1); false when that threw (the result then holds a RegExp
/// shell without a compiled pattern).
bool JS_NewRegExp(RValue& result, std::int32_t argc, const RValue* argv);

/// The RegExp native, of both `RegExp(...)` and `new RegExp(...)`: the result becomes a new RegExp
/// of the pattern (argument 0, or an existing RegExp's source and flags) and the flags text.
VORNAK_BUILTIN(JS_RegExp_Construct);
/// `RegExp(...)` called as a function runs the native with the same arguments.
VORNAK_BUILTIN(JS_RegExp_Forward);

/// The match as an Array of the groups with `index` and `input`, or null; `lastIndex` moves.
VORNAK_BUILTIN(JS_RegExp_Exec);
/// Whether there is a match; `lastIndex` is read (global patterns) but never written.
VORNAK_BUILTIN(JS_RegExp_Test);
/// "/" source "/" and the flags in the order g, i, m.
VORNAK_BUILTIN(JS_RegExp_ToString);

} // namespace vornak
