#include "engine/core/code/code_record.h"

#include <vector>

#include "engine/core/code/code_mode.h"
#include "engine/core/code/compiled_game_link.h"
#include "engine/core/report/runtime_error.h"

namespace vornak {
namespace {

CCode* g_listHead = nullptr;
int32_t g_listCount = 0;
std::vector<std::unique_ptr<CCode>> g_codeTable;
bool g_gameDataHasBytecode = false;
CodeInterpreterFn g_interpreter = nullptr;
CodeBytecodeLookup g_bytecodeLookup = nullptr;

} // namespace

CCode::CCode(int32_t index, int32_t flag)
    : m_kind(flag == 1 ? CODE_KIND_FLAGGED : CODE_KIND_ORDINARY), m_stored(RValue_MakeEmpty(KIND_UNDEFINED)),
      m_index(index) {
    // Differs from the script: compiled mode binds through the checked table, so a code index
    // that the game data gives but no compiled function has leaves the record without a body
    // rather than out of range.
    if (Code_CompiledMode()) {
        m_compiled = CompiledGame_Function(index);
        m_name = m_compiled != nullptr ? m_compiled->name : nullptr;
    } else if (g_bytecodeLookup != nullptr) {
        m_bytecode = g_bytecodeLookup(index, &m_name, &m_parentOffset);
    }
    if (index >= 0) {
        m_next = g_listHead;
        g_listHead = this;
        ++g_listCount;
    } else {
        m_detached = true;
    }
}

CCode::~CCode() {
    Detach();
    RValue_Free(&m_stored);
}

void CCode::Detach() {
    if (m_detached) {
        return;
    }
    for (CCode** at = &g_listHead; *at != nullptr; at = &(*at)->m_next) {
        if (*at == this) {
            *at = m_next;
            --g_listCount;
            break;
        }
    }
    m_next = nullptr;
    m_detached = true;
}

void CCode::SetConstantValue(const RValue& value) {
    RValue_Free(&m_stored);
    RValue_Copy(&m_stored, &value);
    m_kind = CODE_KIND_CONSTANT;
}

CCode* CCode::ListHead() {
    return g_listHead;
}

int32_t CCode::ListCount() {
    return g_listCount;
}

int32_t CCode_Add(int32_t index, int32_t flag) {
    const bool hasCode = index != -1 && (Code_CompiledMode() || g_gameDataHasBytecode);
    g_codeTable.push_back(hasCode ? std::make_unique<CCode>(index, flag) : nullptr);
    return static_cast<int32_t>(g_codeTable.size()) - 1;
}

CCode* CCode_Get(int32_t position) {
    if (position < 0 || static_cast<size_t>(position) >= g_codeTable.size()) {
        return nullptr;
    }
    return g_codeTable[static_cast<size_t>(position)].get();
}

int32_t CCode_Count() {
    return static_cast<int32_t>(g_codeTable.size());
}

void CCode_FreeTable() {
    // Newest first: each record is then at the head of the list it leaves. Freed in the order
    // they were made, every record would walk past all the younger ones, and a process that
    // loaded its game many times (a test binary booting it per test) spun for minutes at exit.
    while (!g_codeTable.empty())
        g_codeTable.pop_back();
}

void CCode_SetGameDataHasBytecode(bool has) {
    g_gameDataHasBytecode = has;
}

void Code_SetInterpreter(CodeInterpreterFn interpreter) {
    g_interpreter = interpreter;
}

void CCode_SetBytecodeLookup(CodeBytecodeLookup lookup) {
    g_bytecodeLookup = lookup;
}

bool Code_RunBytecode(CCode* code, CInstance* self, CInstance* other, RValue* result, int32_t count,
                      RValue** args) {
    if (code == nullptr || code->Bytecode() == nullptr || g_interpreter == nullptr) return false;
    g_interpreter(code, self, other, result, count, args);
    return true;
}

bool detail::Code_ExecuteRecord(CInstance* self, CInstance* other, CCode* code, RValue* result,
                                RValue* extra) {
    if (code->Kind() == CODE_KIND_CONSTANT) {
        if (result != nullptr) {
            RValue_Free(result);
            RValue_Copy(result, &code->ConstantValue());
        }
        return true;
    }
    if (const CompiledFunction* compiled = code->CompiledEntry()) {
        // Compiled event handlers ran inline (Code_Execute); a script body run as code gets a
        // fresh result, as a script call does.
        if (compiled->script != nullptr) {
            RValue discarded = RValue_MakeReal(0.0);
            RValue* into = result != nullptr ? result : &discarded;
            RValue_Free(into);
            *into = RValue_MakeReal(0.0);
            const ProfileScope timed(kProfileCode, code->Index());
            compiled->script(self, other, *into, 0, nullptr);
            RValue_Free(&discarded);
        }
    } else {
        (void)extra;
        Code_RunBytecode(code, self, other, result, 0, nullptr);
    }
    return true;
}

bool Code_ExecuteChecked(CInstance* self, CInstance* other, CCode* code, RValue* result, RValue* extra) {
    return Code_Execute(self, other, code, result, extra);
}

bool Code_ExecuteOrError(CInstance* self, CInstance* other, CCode* code, RValue* result, RValue* extra) {
    return Code_Execute(self, other, code, result, extra);
}

} // namespace vornak
