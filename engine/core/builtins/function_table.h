#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/builtins/builtin_function.h"

/// The table of built-in functions: filled by name at start-up, called by position afterwards.
/// Registration and look-up run on the main thread before game code runs; positions never
/// change once given.
namespace vornak {

/// A built-in's answer without its call, for callers that would pay more for the call than for
/// the work (a map read by key): true with `result` (undefined on entry) set bit for bit as the
/// built-in sets it; false, with nothing changed, when the built-in itself must run (to report an
/// error, say). It runs no code, reports nothing and changes nothing the built-in would not (a
/// random draw advances the generator as the built-in's does).
using BuiltinDirectRead = bool (*)(int32_t argc, const RValue* args, RValue* result);

/// The plain function beneath a built-in of four numbers that reads them as floats and answers a
/// float (point_direction): a caller holding four numbers calls it with them in registers, where
/// the direct form would take them copied side by side in memory and answer through memory.
using BuiltinFloatsOf4 = float (*)(float, float, float, float);

/// Function ids above the built-in range.
constexpr int32_t kScriptFunctionIdBase = 100000;
constexpr int32_t kScriptExecuteInterpretedId = 499999;
constexpr int32_t kExtensionFunctionIdBase = 500000;
/// The table grows by this many records at a time.
constexpr int32_t kFunctionTableGrowth = 500;

/// Appends a record; `flag` is accepted and not stored. A name of 64 bytes or more is a
/// programming error and ends the process.
void Function_Add(const char* name, BuiltinFn function, int32_t count, bool flag);
/// Replaces the function of the first record named `name`; nothing when there is none. Until the
/// record holds its own function again, Function_IsReplaced answers true for it.
void Function_Replace(const char* name, BuiltinFn function);
/// Points the first record named `name` at another of the engine's own variants of that built-in
/// (a checking or a quiet one): the record's own function becomes `function`, so it does not count
/// as replaced.
void Function_SelectOwn(const char* name, BuiltinFn function);
/// Stores the id of `name` in `id` (-1 when not found): a script first, then an extension
/// function, then (interpreted mode only) "script_execute" as 499999, then the first built-in.
bool Function_Find(const char* name, int32_t* id);
/// Stores the record, its function and its argc when `index` is in the table; otherwise
/// changes nothing. Any of the three pointers may be null.
void Function_GetByIndex(int32_t index, BuiltinFunction** record, BuiltinFn* function, int32_t* count);
/// Frees the table; count and capacity become 0.
void Function_FreeTable();

int32_t Function_Count();
int32_t Function_Capacity();

namespace detail {
struct FunctionTable {
    BuiltinFunction* records = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};
extern FunctionTable g_functionTable;
/// By function index: the function the engine registered (or selected) for the record.
extern std::vector<BuiltinFn> g_ownFunctions;
/// By function index: 1 when registered as running no game code. Bytes, not bits: the call
/// path reads it on every map read by key.
extern std::vector<uint8_t> g_runsNoCode;
/// By function index: the direct form registered with the built-in, null for none.
extern std::vector<BuiltinDirectRead> g_directReads;
/// By function index: the plain function of four floats registered with the built-in, null for none.
extern std::vector<BuiltinFloatsOf4> g_floatsOf4;
} // namespace detail

/// The record at `index`, or null outside the table; one comparison, for the call path.
inline BuiltinFunction* Function_Record(int32_t index) {
    const detail::FunctionTable& table = detail::g_functionTable;
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(table.count)) {
        return nullptr;
    }
    return &table.records[index];
}

/// Whether the record at `index` runs something other than the engine's own function (a test's
/// recorder, say): game code's direct paths, which do a built-in's work without calling it, must
/// then make the call. Two loads and a comparison; false outside the table.
inline bool Function_IsReplaced(int32_t index) {
    const BuiltinFunction* record = Function_Record(index);
    return record != nullptr && record->function != detail::g_ownFunctions[static_cast<size_t>(index)];
}

/// Answers the index of the extension function named `name`, or -1. Installed by the
/// extension loader; without one there are no extension functions.
using ExtensionFunctionFinder = int32_t (*)(const char* name);
ExtensionFunctionFinder Function_SetExtensionFinder(ExtensionFunctionFinder finder);

/// Calls extension function `number` (an id less 500000) with the call's arguments; false when
/// there is no such function. Installed by the extension loader.
using ExtensionFunctionCaller = bool (*)(int32_t number, int32_t count, RValue** args, RValue* result);
ExtensionFunctionCaller Function_SetExtensionCaller(ExtensionFunctionCaller caller);
/// The installed caller, or null.
ExtensionFunctionCaller Function_ExtensionCaller();

/// One row of a family's registration table: the name game code calls, the built-in, and the
/// declared argument count (-1 for a variable count).
struct BuiltinEntry {
    const char* name;
    BuiltinFn function;
    int32_t argc;
    /// The built-in reads its arguments and runs no game code (no script, callback or event),
    /// so a caller may pass it values whose counts it has not raised.
    bool runsNoCode = false;
    /// The built-in's direct form, or null.
    BuiltinDirectRead directRead = nullptr;
    /// The plain function of four floats the built-in answers with, or null; only beside a direct
    /// form, which answers the same for four numbers.
    BuiltinFloatsOf4 floatsOf4 = nullptr;
};

/// The mark of a BuiltinEntry whose built-in runs no game code.
constexpr bool kRunsNoCode = true;

/// Whether the built-in `index` was registered as running no game code (and not replaced since).
inline bool Function_RunsNoCode(int32_t index) {
    const std::vector<uint8_t>& runsNoCode = detail::g_runsNoCode;
    return static_cast<size_t>(static_cast<uint32_t>(index)) < runsNoCode.size() &&
           runsNoCode[static_cast<size_t>(index)] != 0;
}

/// The direct form registered with the built-in `index` (and not replaced since), or null.
inline BuiltinDirectRead Function_DirectRead(int32_t index) {
    const std::vector<BuiltinDirectRead>& reads = detail::g_directReads;
    return static_cast<size_t>(static_cast<uint32_t>(index)) < reads.size()
               ? reads[static_cast<size_t>(index)]
               : nullptr;
}

/// The plain function of four floats registered with the built-in `index` (and not replaced
/// since), or null. It is the built-in's answer for four numbers; other kinds need the built-in.
inline BuiltinFloatsOf4 Function_FloatsOf4(int32_t index) {
    const std::vector<BuiltinFloatsOf4>& forms = detail::g_floatsOf4;
    return static_cast<size_t>(static_cast<uint32_t>(index)) < forms.size()
               ? forms[static_cast<size_t>(index)]
               : nullptr;
}

/// The one registration routine: adds the rows with Function_Add in table order, so a row's
/// function index follows the rows registered before it.
void Builtins_AddAll(std::span<const BuiltinEntry> entries);

} // namespace vornak
