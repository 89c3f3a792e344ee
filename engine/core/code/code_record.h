#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/code/code_mode.h"
#include "engine/core/code/compiled_function.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/profile_switch.h"
#include "engine/core/values/rvalue.h"

/// The code record of a script body or an event, and the table of code records. Main thread
/// only.
namespace vornak {

/// The interpreter's prepared bytecode; defined by the interpreter.
struct VMBuffer;

enum CodeKind : int32_t {
    CODE_KIND_ORDINARY = 1,
    CODE_KIND_FLAGGED = 2,  ///< constructed with flag 1
    CODE_KIND_CONSTANT = 3, ///< its result is a stored value
};

class CCode {
  public:
    /// In compiled mode the record binds to the compiled function of `index` (none when the
    /// index is not bound). A record with index >= 0 joins the global list of code records.
    CCode(int32_t index, int32_t flag);
    virtual ~CCode();
    CCode(const CCode&) = delete;
    CCode& operator=(const CCode&) = delete;

    int32_t Kind() const { return m_kind; }
    int32_t Index() const { return m_index; }
    const char* Name() const { return m_name; }
    const CompiledFunction* CompiledEntry() const { return m_compiled; }
    VMBuffer* Bytecode() const { return m_bytecode; }
    bool Valid() const { return m_valid; }
    /// A function declared inside another code body: its bytecode starts at an offset of its
    /// parent's (the code entry's offset word is not 0).
    bool IsNestedFunction() const { return m_parentOffset != 0; }

    /// Makes the record run `buffer` (owned by the caller, who keeps it alive while the record
    /// exists) under the code name `name`.
    void SetBytecode(VMBuffer* buffer, const char* name) {
        m_bytecode = buffer;
        m_name = name;
    }
    /// Makes this a constant-value record whose result is a copy of `value`.
    void SetConstantValue(const RValue& value);
    const RValue& ConstantValue() const { return m_stored; }
    /// Takes the record out of the global list now; its destruction then leaves the list alone.
    void Detach();

    /// The first record of the global list and the list's count.
    static CCode* ListHead();
    static int32_t ListCount();
    CCode* Next() const { return m_next; }

  private:
    CCode* m_next = nullptr;
    int32_t m_kind;
    bool m_valid = true;
    RValue m_stored;
    VMBuffer* m_bytecode = nullptr;
    const char* m_name = nullptr;
    uint32_t m_parentOffset = 0;
    int32_t m_index;
    const CompiledFunction* m_compiled = nullptr;
    bool m_detached = false;
};

/// Appends a new record for `index` to the code table (none for index -1, or when there is
/// neither compiled code nor bytecode) and answers its position.
int32_t CCode_Add(int32_t index, int32_t flag);
/// The record at `position`, or null when the position is not below the count.
CCode* CCode_Get(int32_t position);
int32_t CCode_Count();
/// Deletes every record of the table (shutdown or a new game data).
void CCode_FreeTable();
/// Whether the game data has a bytecode section (set by the loader).
void CCode_SetGameDataHasBytecode(bool has);

/// Runs a bytecode record with `count` arguments (the caller keeps them). Installed by the
/// interpreter.
using CodeInterpreterFn = void (*)(CCode* code, CInstance* self, CInstance* other, RValue* result,
                                   int32_t count, RValue** args);
void Code_SetInterpreter(CodeInterpreterFn interpreter);
/// Runs `code`'s bytecode through the installed interpreter; false without bytecode or one.
bool Code_RunBytecode(CCode* code, CInstance* self, CInstance* other, RValue* result, int32_t count,
                      RValue** args);

/// The bytecode of code index `index`, its name and its offset in its parent's code (0 for a
/// top-level body), for records made while compiled mode is off; null when the index has none.
/// Installed by the loader of a bytecode game.
using CodeBytecodeLookup = VMBuffer* (*)(int32_t index, const char** name, uint32_t* parentOffset);
void CCode_SetBytecodeLookup(CodeBytecodeLookup lookup);

/// Runs a code record and answers true: nothing while code execution is off; clears the error
/// flag; calls the compiled function, or the interpreter for bytecode; a constant-value record
/// copies its value into `result` (which it frees first).
/// Inline for the common case, a compiled event handler, which every event dispatch runs.
inline bool Code_Execute(CInstance* self, CInstance* other, CCode* code, RValue* result, RValue* extra);
/// The entries that scripts, rooms and game restarts use; the same as Code_Execute.
bool Code_ExecuteChecked(CInstance* self, CInstance* other, CCode* code, RValue* result, RValue* extra);
bool Code_ExecuteOrError(CInstance* self, CInstance* other, CCode* code, RValue* result, RValue* extra);

namespace detail {
/// Code_Execute for a runnable record (kind above 0, execution on, error flag cleared) that is
/// not a compiled event handler.
bool Code_ExecuteRecord(CInstance* self, CInstance* other, CCode* code, RValue* result, RValue* extra);
} // namespace detail

inline bool Code_Execute(CInstance* self, CInstance* other, CCode* code, RValue* result, RValue* extra) {
    if (!Code_ExecutionEnabled()) {
        return true;
    }
    Code_ClearErrorFlag();
    if (code == nullptr || code->Kind() <= 0) {
        return true;
    }
    const CompiledFunction* compiled = code->CompiledEntry();
    if (code->Kind() != CODE_KIND_CONSTANT && compiled != nullptr && compiled->event != nullptr) {
        const ProfileScope timed(kProfileCode, code->Index());
        compiled->event(self, other);
        return true;
    }
    return detail::Code_ExecuteRecord(self, other, code, result, extra);
}

} // namespace vornak
