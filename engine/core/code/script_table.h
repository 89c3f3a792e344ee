#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/code/compiled_function.h"

/// The game's scripts: named, indexed assets that game code calls by index (function id =
/// index + 100000). Main thread only.
namespace vornak {

class CCode;

/// One script. In compiled mode its body is an entry of the compiled function table.
class CScript {
  public:
    explicit CScript(const char* name) : m_name(name) {}
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    const char* Name() const { return m_name; }
    int32_t CodeIndex() const { return m_codeIndex; }
    const CompiledFunctionEntry* CompiledEntry() const { return m_compiled; }
    CCode* Code() const { return m_code; }

    void SetName(const char* name) { m_name = name; }
    void SetCodeIndex(int32_t index) { m_codeIndex = index; }
    /// The bytecode record the script runs (not owned).
    void SetCode(CCode* code) { m_code = code; }
    void SetCompiledEntry(const CompiledFunctionEntry* entry) { m_compiled = entry; }

  private:
    CCode* m_code = nullptr; ///< bytecode mode only; never set in compiled mode
    const CompiledFunctionEntry* m_compiled = nullptr;
    int32_t m_codeIndex = -1;
    const char* m_name;
};

/// One entry of the game data's script chunk; an empty entry has no name.
struct ScriptChunkEntry {
    bool present;
    std::string_view name;
    int32_t codeIndex;
};

/// Empties the table, writing "Script_Init called with Script_Main_number %d\n" to the debug
/// console when a table exists.
void Script_Init();
/// As Script_Init, writing "Script_Free called\n" (shutdown).
void Script_Free();

/// Replaces the table with `count` entries (all empty).
void Script_Resize(int32_t count);
/// Puts `script` (may be null) and a copy of `name` at `index` (0 <= index < count); frees
/// what was there.
void Script_Set(int32_t index, CScript* script, const char* name);

/// Replaces the table with the chunk's entries (names are copied). Always succeeds.
bool Script_Load(const std::vector<ScriptChunkEntry>& entries);

/// Binds the script to the compiled function of its code index; false when that index has no
/// compiled script. A script without code (index -1) stays unbound and succeeds.
bool CScript_Prepare(CScript* script);
/// Prepares every script in index order (the first failure is reported as "COMPILATION ERROR
/// in Script: %s\n%s" and answers false), then runs the global initialisation code blocks in
/// order with `globals` as self and other. Compiled scripts are not run: their entries are the
/// scripts' functions, called only when game code calls them.
bool Script_Prepare(const std::vector<int32_t>& globalInitCodeIndexes, CInstance* globals);
/// What Script_Prepare runs, with the collector on, before the scripts' start-up pass: the
/// debugger link's wait for a debugger to release the start (installed by the link; null none).
void Script_SetStartWait(void (*waitForDebugger)());

int32_t Script_Count();

namespace detail {
struct ScriptTable {
    CScript** scripts = nullptr;
    char** names = nullptr;
    int32_t count = 0;
};
extern ScriptTable g_scripts;
} // namespace detail

/// The script at `index`, null outside 0 .. count - 1 or for an empty entry. Inline: the
/// interpreter looks one up on every script call.
inline CScript* Script_Get(int32_t index) {
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(detail::g_scripts.count)
               ? detail::g_scripts.scripts[index]
               : nullptr;
}
bool Script_Exists(int32_t index);
/// "<undefined>" outside the table and for an empty entry.
const char* Script_GetName(int32_t index);
/// The script's bytecode code record; null in compiled mode.
inline CCode* CScript_GetCode(const CScript* script) {
    return script != nullptr ? script->Code() : nullptr;
}
/// The highest index of a present script named `name`, or -1.
int32_t Script_FindByName(const char* name);
/// The script whose top-level body holds the named one (bytecode mode): a function declared
/// inside a script shares its owner's bytecode, so the owner is the last script that is no
/// nested function and runs the same bytecode. Null when the name or such a script is missing.
CScript* Script_FindOwnerByName(const char* name);

} // namespace vornak
