/*
 * Keeps the scripts in two parallel arrays that share one index: the script objects and their name
 * texts, both owned by the table. Loading sizes the arrays and sets the present entries; preparing
 * then ties each script with code to a compiled function or a code record, so compiled functions
 * must be bound before it. After that it runs the global initialisers and, with the collector on,
 * the top-level bytecode bodies. Clearing the table or setting an entry calls
 * Function_FindMayChange, since the set of script names may then differ.
 */
#include "engine/core/code/script_table.h"

#include <cstring>
#include <string>

#include "engine/core/builtins/function_find_version.h"
#include "engine/core/code/code_mode.h"
#include "engine/core/code/code_record.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/code/script_call.h"
#include "engine/core/gc/gc_collector.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/report/console.h"
#include "engine/core/report/error_report.h"
#include "engine/core/values/value_alloc.h"

namespace vornak {

detail::ScriptTable detail::g_scripts;

namespace {

using detail::g_scripts;
using detail::ScriptTable;

/// The debugger link's start-up wait, or null.
void (*g_startWait)() = nullptr;

// Frees what the entries own before the arrays, which hold the pointers to it, and then replaces
// the table record so that no freed pointer stays behind.
void ClearEntries() {
    for (int32_t i = 0; i < g_scripts.count; ++i) {
        delete g_scripts.scripts[i];
        ValueMemory_Free(g_scripts.names[i]);
    }
    MemoryManager_Free(g_scripts.scripts);
    MemoryManager_Free(g_scripts.names);
    g_scripts = ScriptTable{};
    Function_FindMayChange();
}

bool InRange(int32_t index) {
    return index >= 0 && index < g_scripts.count;
}

} // namespace

CScript::~CScript() = default;

void Script_Init() {
    if (g_scripts.scripts != nullptr) {
        DebugConsole().Output("Script_Init called with Script_Main_number %d\n", g_scripts.count);
    }
    ClearEntries();
}

void Script_Free() {
    DebugConsole().Output("Script_Free called\n");
    ClearEntries();
}

void Script_Resize(int32_t count) {
    // Old entries are dropped, not carried over: going from 5 scripts to 8 keeps none of the 5.
    ClearEntries();
    if (count <= 0) {
        return;
    }
    const size_t bytes = sizeof(void*) * static_cast<size_t>(count);
    g_scripts.scripts = static_cast<CScript**>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
    g_scripts.names = static_cast<char**>(MemoryManager_Alloc(bytes, __FILE__, __LINE__, true));
    if (g_scripts.scripts == nullptr || g_scripts.names == nullptr) {
        OutOfMemoryHandler(bytes);
    }
    // Stored only once both arrays exist, because the range test and the loops over the table take
    // it as the length of both.
    g_scripts.count = count;
}

void Script_Set(int32_t index, CScript* script, const char* name) {
    if (!InRange(index)) {
        // The table takes ownership of `script` with the call, so one that finds no place is
        // deleted here and the caller must not use it afterwards.
        delete script;
        return;
    }
    // `script` must not be the object already stored at this index, because that object is deleted
    // before the new pointer is stored.
    delete g_scripts.scripts[index];
    ValueMemory_Free(g_scripts.names[index]);
    g_scripts.scripts[index] = script;
    g_scripts.names[index] = name != nullptr ? String_Duplicate(name) : nullptr;
    Function_FindMayChange();
}

bool Script_Load(const std::vector<ScriptChunkEntry>& entries) {
    Script_Resize(static_cast<int32_t>(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        // A skipped entry still uses up its index: with entry 1 of 3 absent, the others stay at 0
        // and 2.
        if (!entries[i].present) {
            continue;
        }
        const int32_t index = static_cast<int32_t>(i);
        const std::string name(entries[i].name);
        auto* script = new CScript(nullptr);
        script->SetCodeIndex(entries[i].codeIndex);
        Script_Set(index, script, name.c_str());
        // Uses the table's own copy of the name, which exists only after Script_Set and outlives
        // the local string.
        script->SetName(g_scripts.names[index]);
    }
    return true;
}

bool CScript_Prepare(CScript* script) {
    if (script->CodeIndex() < 0) {
        return true; // a script without code: calls answer 0
    }
    if (!Code_CompiledMode()) {
        // A bytecode game: the script runs the code record of its index.
        script->SetCode(CCode_Get(CCode_Add(script->CodeIndex(), 0)));
        return script->Code() != nullptr && script->Code()->Bytecode() != nullptr;
    }
    const CompiledFunction* entry = CompiledGame_Function(script->CodeIndex());
    script->SetCompiledEntry(entry);
    // An object event bound to this code index does not count, since calls go through the `script`
    // pointer.
    return entry != nullptr && entry->script != nullptr;
}

bool Script_Prepare(const std::vector<int32_t>& globalInitCodeIndexes, CInstance* globals) {
    // Every script is prepared before any code runs, because a global initialiser may call scripts
    // by index. The first one that fails ends the load with its name in the message.
    for (int32_t i = 0; i < g_scripts.count; ++i) {
        CScript* script = g_scripts.scripts[i];
        if (script != nullptr && !CScript_Prepare(script)) {
            const std::string reason =
                "no compiled script for code index " + std::to_string(script->CodeIndex());
            const std::string text =
                std::string("COMPILATION ERROR in Script: ") + Script_GetName(i) + "\n" + reason;
            Error_Show(text.c_str(), false);
            return false;
        }
    }
    for (int32_t codeIndex : globalInitCodeIndexes) {
        CCode code(codeIndex, 0);
        code.Detach();
        RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
        Code_ExecuteChecked(globals, globals, &code, &result, nullptr);
        RValue_Free(&result);
    }
    // With the collector on, a bytecode script's body declares what the script holds (its
    // functions, their statics), so each top-level body runs once now. A compiled script has no
    // code record: its entry is the script's function itself, not a body of declarations, and
    // running it would call every script once with no arguments, side effects included.
    if (GC_IsEnabled()) {
        // The wait comes before the first script body here, but after the global initialisers
        // above have run.
        if (g_startWait != nullptr) g_startWait();
        for (int32_t i = 0; i < g_scripts.count; ++i) {
            const CScript* script = g_scripts.scripts[i];
            if (script == nullptr || script->Code() == nullptr || script->Code()->IsNestedFunction())
                continue;
            RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
            (void)Script_Execute(i, globals, globals, 0, &result, nullptr);
            RValue_Free(&result);
        }
    }
    return true;
}

void Script_SetStartWait(void (*waitForDebugger)()) {
    g_startWait = waitForDebugger;
}

int32_t Script_Count() {
    return g_scripts.count;
}

bool Script_Exists(int32_t index) {
    return Script_Get(index) != nullptr;
}

const char* Script_GetName(int32_t index) {
    const CScript* script = Script_Get(index);
    // The answer is not null even for a missing script, so messages can format it and build
    // strings from it directly.
    return script != nullptr && script->Name() != nullptr ? script->Name() : "<undefined>";
}

int32_t Script_FindByName(const char* name) {
    // Searches from the end, so with the same name at 2 and 7 the answer is 7. `name` must not be
    // null, as strcmp reads it.
    for (int32_t i = g_scripts.count - 1; i >= 0; --i) {
        const CScript* script = g_scripts.scripts[i];
        if (script != nullptr && script->Name() != nullptr && std::strcmp(script->Name(), name) == 0) {
            return i;
        }
    }
    return -1;
}

// Finds the script whose top-level body contains the named function. Code records from one body
// share a bytecode pointer, so the match compares that address and passes over nested functions. A
// name that is itself a top-level body matches on its own bytecode, and a script without bytecode,
// such as a compiled one, gives null.
CScript* Script_FindOwnerByName(const char* name) {
    const CCode* named = CScript_GetCode(Script_Get(Script_FindByName(name)));
    if (named == nullptr || named->Bytecode() == nullptr) return nullptr;
    for (int32_t i = g_scripts.count - 1; i >= 0; --i) {
        CScript* script = g_scripts.scripts[i];
        const CCode* code = CScript_GetCode(script);
        if (code != nullptr && !code->IsNestedFunction() && code->Bytecode() == named->Bytecode())
            return script;
    }
    return nullptr;
}

} // namespace vornak
