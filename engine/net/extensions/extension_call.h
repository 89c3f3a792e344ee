#pragma once

#include <cstdint>
#include <string>

#include "engine/core/builtins/builtin_function.h"

/// Functions of shared libraries shipped with the game, defined and called from script code
/// (external_define, external_call, external_free). A library is looked up only in the game's
/// own folder: absolute names, names that climb out with "..", and links that lead out of the
/// folder are refused, and the writable save area is never searched (a save file could plant a
/// library there). Main thread only.
namespace vornak {

/// At most this many arguments per function; with more than kMaxMixedArguments all must be reals.
constexpr std::int32_t kMaxExternalArguments = 16;
constexpr std::int32_t kMaxMixedArguments = 4;

/// Set from the command line ("-steam") or the game header before the built-ins are registered;
/// while set the external built-ins are not registered.
bool& ExternalCallsDisabled();
/// Set by the "-ext" option: no library function is entered; every call answers real 0.
bool& NativeCalls_Suppressed();

/// The game-folder path of library `dll`, or "" when the name is refused or names no file.
std::string External_ResolveLibrary(const std::string& dll);

/// DLL_Define: `argIsString` holds n flags. The function's id (ids are handed out in order and
/// never reused), or -1 when the library or the function cannot be found or the argument types
/// are not callable (more than 16, or a text among more than 4: a line on the debug console). An
/// entry whose name contains "RegisterCallbacks" is called once with the engine's callbacks.
std::int32_t DLL_Define(const std::string& dll, const std::string& name, std::int32_t callType,
                        std::int32_t n, const bool* argIsString, bool resultIsString);
/// External_Call: `result` becomes real 0, then function `id` is called with exactly as many
/// values as it takes and gives the result. False, calling nothing, for an unknown or freed id or
/// another number of values; while calls are suppressed nothing is entered either.
bool External_Call(std::int32_t id, std::int32_t argc, const RValue* args, RValue* result);
/// External_Free: unloads the library the name resolves to and forgets its functions (their
/// ids stay dead; a later definition loads it anew); nothing for an unknown name.
void External_Free(const std::string& dll);
/// Unloads every library (shutdown, tests).
void External_FreeAll();

/// The built-ins.
VORNAK_BUILTIN(Builtin_ExternalDefine);
VORNAK_BUILTIN(Builtin_ExternalCall);
VORNAK_BUILTIN(Builtin_ExternalFree);

} // namespace vornak
