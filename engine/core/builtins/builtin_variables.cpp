#include "engine/core/builtins/builtin_variables.h"

#include "engine/core/hash/string_hash_map.h"
#include "engine/core/report/console.h"

namespace vornak {

BuiltinVariable g_builtinVariables[kBuiltinVariableCapacity];
BuiltinInPlace g_builtinInPlace[kBuiltinVariableCapacity];

namespace {

std::int32_t g_count = 0;
std::int32_t g_globalBlockStart = 0;
StringHashMap g_names;

void PrintMessage(const char* text) {
    ReleaseConsole().Output("%s\n", text);
}

MessageBoxFn g_messageBox = PrintMessage;

} // namespace

void Variable_BuiltIn_Init() {
    Variable_BuiltIn_Free();
    StringHashMap_Init(&g_names, 128);
}

void Variable_BuiltIn_Add(const char* name, BuiltinVariableGetter getter, BuiltinVariableGetter setter,
                          BuiltinInPlace inPlace) {
    if (g_count >= kBuiltinVariableCapacity) {
        g_messageBox("INTERNAL ERROR: Adding too many variables");
        return;
    }
    BuiltinVariable& record = g_builtinVariables[g_count];
    record.name = name;
    record.getter = getter;
    record.setter = setter;
    record.canSet = setter != nullptr;
    g_builtinInPlace[g_count] = inPlace;
    // The key is the registry's own copy, which lives as long as the record.
    StringHash_Insert(&g_names, record.name.c_str(), g_count);
    ++g_count;
}

std::int32_t Variable_BuiltIn_Find(const char* name) {
    return StringHashMap_FindKey(&g_names, name);
}

const char* Variable_BuiltIn_Name(std::int32_t index) {
    if (index < 0 || index >= g_count) return "<unknown built-in variable>";
    return g_builtinVariables[index].name.c_str();
}

std::int32_t Variable_BuiltIn_Count() {
    return g_count;
}

void Variable_BuiltIn_Free() {
    for (std::int32_t i = 0; i < g_count; ++i) {
        g_builtinVariables[i] = BuiltinVariable{};
        g_builtinInPlace[i] = BuiltinInPlace::kNo;
    }
    g_count = 0;
    g_globalBlockStart = 0;
    g_names = StringHashMap{};
}

void Variable_BuiltIn_MarkGlobalBlock() {
    g_globalBlockStart = g_count;
}

std::int32_t Variable_BuiltIn_GlobalBlockStart() {
    return g_globalBlockStart;
}

MessageBoxFn Variable_BuiltIn_SetMessageBox(MessageBoxFn show) {
    const MessageBoxFn previous = g_messageBox;
    g_messageBox = show != nullptr ? show : PrintMessage;
    return previous;
}

} // namespace vornak
