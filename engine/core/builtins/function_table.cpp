#include "engine/core/builtins/function_table.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/builtins/function_find_version.h"
#include "engine/core/code/code_mode.h"
#include "engine/core/code/script_table.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/console.h"
#include "engine/core/report/process_exit.h"

namespace vornak {

detail::FunctionTable detail::g_functionTable;
std::vector<BuiltinFn> detail::g_ownFunctions;
std::vector<uint8_t> detail::g_runsNoCode;
std::vector<BuiltinDirectRead> detail::g_directReads;
std::vector<BuiltinFloatsOf4> detail::g_floatsOf4;

namespace {

detail::FunctionTable& g_table = detail::g_functionTable;
ExtensionFunctionFinder g_extensionFinder = nullptr;
ExtensionFunctionCaller g_extensionCaller = nullptr;
/// Starts at 1: a kept answer of version 0 was never asked for.
std::uint32_t g_findVersion = 1;

/// Built-in names to their first index: look-ups by name run on every read of a global that was
/// never set (Function_Find), so they must not walk the table's two thousand names.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using IndexByName = std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>;
/// Never destroyed: the table is freed by an exit handler that may run after the destructors of
/// function-local statics made later than its registration.
IndexByName& BuiltinIndexByName() {
    static IndexByName* const index = new IndexByName;
    return *index;
}

int32_t FindBuiltinIndex(const char* name) {
    const IndexByName& index = BuiltinIndexByName();
    const auto found = index.find(std::string_view(name));
    return found != index.end() ? found->second : -1;
}

} // namespace

void Function_Add(const char* name, BuiltinFn function, int32_t count, bool /*flag*/) {
    const size_t length = std::strlen(name);
    if (length >= sizeof(BuiltinFunction::name)) {
        DebugConsole().Output("Function_Add: built-in name \"%s\" is longer than %d bytes\n", name,
                              BuiltinFunction::kNameSize - 1);
        Process_Exit(-1);
    }
    if (g_table.count >= g_table.capacity) {
        const int32_t capacity = g_table.capacity + kFunctionTableGrowth;
        MemoryManager_ReallocInto(g_table.records, sizeof(BuiltinFunction) * static_cast<size_t>(capacity),
                                  __FILE__, __LINE__);
        if (g_table.records == nullptr) {
            OutOfMemoryHandler(sizeof(BuiltinFunction) * static_cast<size_t>(capacity));
        }
        g_table.capacity = capacity;
    }
    BuiltinFunction& record = g_table.records[g_table.count];
    std::memcpy(record.name, name, length + 1);
    record.function = function;
    record.argc = count;
    record.reserved = -1;
    detail::g_ownFunctions.resize(static_cast<size_t>(g_table.count) + 1);
    detail::g_ownFunctions.back() = function;
    // A name added again keeps its first index, as the first match of a walk would.
    BuiltinIndexByName().try_emplace(std::string(name), g_table.count);
    ++g_table.count;
    Function_FindMayChange();
}

namespace {

/// Drops the direct form and the plain function of four floats: both answer as the engine's own
/// function does, which the record no longer runs.
void ForgetDirectForms(int32_t index) {
    if (static_cast<size_t>(index) < detail::g_directReads.size())
        detail::g_directReads[static_cast<size_t>(index)] = nullptr;
    if (static_cast<size_t>(index) < detail::g_floatsOf4.size())
        detail::g_floatsOf4[static_cast<size_t>(index)] = nullptr;
}

} // namespace

void Builtins_AddAll(std::span<const BuiltinEntry> entries) {
    for (const BuiltinEntry& entry : entries) {
        Function_Add(entry.name, entry.function, entry.argc, false);
        if (entry.runsNoCode) {
            detail::g_runsNoCode.resize(static_cast<size_t>(g_table.count));
            detail::g_runsNoCode.back() = 1;
        }
        if (entry.directRead != nullptr) {
            detail::g_directReads.resize(static_cast<size_t>(g_table.count));
            detail::g_directReads.back() = entry.directRead;
        }
        if (entry.floatsOf4 != nullptr) {
            detail::g_floatsOf4.resize(static_cast<size_t>(g_table.count));
            detail::g_floatsOf4.back() = entry.floatsOf4;
        }
    }
}

void Function_Replace(const char* name, BuiltinFn function) {
    const int32_t index = FindBuiltinIndex(name);
    if (index >= 0) {
        g_table.records[index].function = function;
        // A replacement may run code, and does its own work.
        if (static_cast<size_t>(index) < detail::g_runsNoCode.size())
            detail::g_runsNoCode[static_cast<size_t>(index)] = 0;
        ForgetDirectForms(index);
    }
}

void Function_SelectOwn(const char* name, BuiltinFn function) {
    const int32_t index = FindBuiltinIndex(name);
    if (index < 0) return;
    g_table.records[index].function = function;
    detail::g_ownFunctions[static_cast<size_t>(index)] = function;
    // The variant may report what the direct form answers.
    ForgetDirectForms(index);
}

bool Function_Find(const char* name, int32_t* id) {
    *id = -1;
    if (name == nullptr || name[0] == '\0') {
        return false;
    }
    if (const int32_t script = Script_FindByName(name); script >= 0) {
        *id = script + kScriptFunctionIdBase;
        return true;
    }
    if (g_extensionFinder != nullptr) {
        if (const int32_t extension = g_extensionFinder(name); extension >= 0) {
            *id = extension + kExtensionFunctionIdBase;
            return true;
        }
    }
    if (!Code_CompiledMode() && std::strcmp(name, "script_execute") == 0) {
        *id = kScriptExecuteInterpretedId;
        return true;
    }
    *id = FindBuiltinIndex(name);
    return *id >= 0;
}

void Function_GetByIndex(int32_t index, BuiltinFunction** record, BuiltinFn* function, int32_t* count) {
    BuiltinFunction* found = Function_Record(index);
    if (found == nullptr) {
        return;
    }
    if (record != nullptr) {
        *record = found;
    }
    if (function != nullptr) {
        *function = found->function;
    }
    if (count != nullptr) {
        *count = found->argc;
    }
}

void Function_FreeTable() {
    MemoryManager_Free(g_table.records);
    g_table = detail::FunctionTable{};
    detail::g_runsNoCode.clear();
    detail::g_directReads.clear();
    detail::g_floatsOf4.clear();
    detail::g_ownFunctions.clear();
    BuiltinIndexByName().clear();
    Function_FindMayChange();
}

int32_t Function_Count() {
    return g_table.count;
}

int32_t Function_Capacity() {
    return g_table.capacity;
}

ExtensionFunctionCaller Function_SetExtensionCaller(ExtensionFunctionCaller caller) {
    const ExtensionFunctionCaller previous = g_extensionCaller;
    g_extensionCaller = caller;
    return previous;
}

ExtensionFunctionCaller Function_ExtensionCaller() {
    return g_extensionCaller;
}

ExtensionFunctionFinder Function_SetExtensionFinder(ExtensionFunctionFinder finder) {
    const ExtensionFunctionFinder previous = g_extensionFinder;
    g_extensionFinder = finder;
    Function_FindMayChange();
    return previous;
}

std::uint32_t Function_FindVersion() {
    return g_findVersion;
}

void Function_FindMayChange() {
    // Never back to 0 on wrapping round.
    if (++g_findVersion == 0) g_findVersion = 1;
}

} // namespace vornak
