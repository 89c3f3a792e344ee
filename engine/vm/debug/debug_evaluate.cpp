#include "engine/vm/debug/debug_evaluate.h"

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/builtins/function_table.h"
#include "engine/core/code/code_variables.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/values/rvalue.h"
#include "engine/vm/bytecode/vm_breakpoints.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/debug/debug_wire.h"
#include "engine/vm/vm_execute.h"
#include "engine/world/instances/instance.h"

namespace vornak {
namespace {

/// The push of a string from the evaluation's own table, written before each string offset.
constexpr uint32_t kPushBlockString = 0xC0070000;
constexpr uint32_t kVariableIdMask = 0x0FFFFFFF;

std::unique_ptr<CInstance>& EvaluationInstance() {
    static std::unique_ptr<CInstance> instance;
    return instance;
}

/// A code block read from a request: its code, patched as it is read, and its string table.
struct CodeBlock {
    std::vector<uint8_t> code;
    std::deque<std::string> texts;
    std::vector<std::string_view> strings;
    /// Differs from the script: a fix-up out of range or naming nothing makes the block read but
    /// not run, instead of writing outside the code.
    bool unusable = false;

    /// Writes `word` at `at`, or marks the block unusable when it is not inside the code.
    void Patch(uint64_t at, uint32_t word, uint32_t keepMask = 0) {
        if (at + 4 > code.size()) {
            unusable = true;
            return;
        }
        uint32_t old;
        std::memcpy(&old, code.data() + at, 4);
        word = (old & keepMask) | (word & ~keepMask);
        std::memcpy(code.data() + at, &word, 4);
    }
};

void ReadVariableFixUps(DebugReader& block, CodeBlock& out, const char* script) {
    const uint32_t count = block.U32();
    for (uint32_t i = 0; i < count && block.Ok(); ++i) {
        const std::string name(block.Text());
        const uint32_t occurrences = block.U32();
        for (uint32_t j = 0; j < occurrences && block.Ok(); ++j) {
            const auto kind = static_cast<int32_t>(block.U32());
            const uint32_t offset = block.U32();
            const int32_t id = CodeVariable_ResolveForDebugger(name.c_str(), kind, script);
            if (id < 0) out.unusable = true;
            out.Patch(uint64_t{offset} + 4, static_cast<uint32_t>(id) & kVariableIdMask, ~kVariableIdMask);
        }
    }
}

void ReadFunctionFixUps(DebugReader& block, CodeBlock& out) {
    const uint32_t count = block.U32();
    for (uint32_t i = 0; i < count && block.Ok(); ++i) {
        const std::string name(block.Text());
        int32_t id = -1;
        if (!Function_Find(name.c_str(), &id) || id < 0) out.unusable = true;
        const uint32_t occurrences = block.U32();
        for (uint32_t j = 0; j < occurrences && block.Ok(); ++j)
            out.Patch(uint64_t{block.U32()} + 4, static_cast<uint32_t>(id));
    }
}

void ReadStrings(DebugReader& block, CodeBlock& out) {
    const uint32_t count = block.U32();
    for (uint32_t i = 0; i < count && block.Ok(); ++i)
        out.texts.emplace_back(block.Text());
    out.strings.assign(out.texts.begin(), out.texts.end());
    const uint32_t pushes = block.U32();
    for (uint32_t i = 0; i < pushes && block.Ok(); ++i) {
        const uint32_t offset = block.U32();
        if (offset < 4) {
            out.unusable = true;
            continue;
        }
        out.Patch(uint64_t{offset} - 4, kPushBlockString);
    }
}

/// Puts the breakpoints' words back while a block runs, so that code it calls cannot halt in
/// the debugger in the middle of a request.
class LiftedBreakpoints {
  public:
    LiftedBreakpoints() : m_wasLifted(VM_BreakpointsLifted()) { VM_LiftBreakpoints(); }
    ~LiftedBreakpoints() {
        if (!m_wasLifted) VM_ResumeBreakpoints();
    }
    LiftedBreakpoints(const LiftedBreakpoints&) = delete;
    LiftedBreakpoints& operator=(const LiftedBreakpoints&) = delete;

  private:
    bool m_wasLifted;
};

/// Puts the block's own string table in place for a scope (preparation checks against it).
class BlockStrings {
  public:
    explicit BlockStrings(std::span<const std::string_view> strings) : m_outer(VM_SecondStringTable()) {
        VM_SetSecondStringTable(strings);
    }
    ~BlockStrings() { VM_SetSecondStringTable(m_outer); }
    BlockStrings(const BlockStrings&) = delete;
    BlockStrings& operator=(const BlockStrings&) = delete;

  private:
    std::span<const std::string_view> m_outer;
};

/// Runs the patched block; false when preparation refuses it or its run raised an error.
bool Run(CodeBlock& block, RValue* result) {
    const BlockStrings strings(block.strings);
    const std::unique_ptr<VMBuffer> buffer = VMBuffer::MakeOwned(block.code, 0, 0);
    if (!VMBuffer_Prepare(buffer.get())) return false;
    VMFrame* frame = VM_CurrentFrame();
    CInstance* self = frame != nullptr ? frame->self : nullptr;
    CInstance* other = frame != nullptr ? frame->other : nullptr;
    if (frame == nullptr) {
        std::unique_ptr<CInstance>& own = EvaluationInstance();
        if (!own) own = std::make_unique<CInstance>(0.0f, 0.0f, 0, -1, false);
        self = other = own.get();
    }
    const bool outerError = Code_ErrorFlag();
    const LiftedBreakpoints lifted;
    const SoftErrorScope soft;
    Code_ClearErrorFlag();
    VM_ExecuteBuffer(buffer.get(), "watch", self, other, result, frame != nullptr ? frame->locals : nullptr,
                     0, nullptr);
    const bool failed = Code_ErrorFlag();
    if (outerError)
        detail::g_codeErrorFlag = true;
    else
        Code_ClearErrorFlag();
    return !failed;
}

} // namespace

DebugEvaluation Debug_EvaluateCode(DebugReader& block, RValue* result) {
    block.Text(); // the block's name; it runs as "watch"
    CodeBlock code;
    const uint32_t size = block.U32();
    const std::span<const uint8_t> bytes = block.Bytes(size);
    code.code.assign(bytes.begin(), bytes.end());
    const VMFrame* frame = VM_CurrentFrame();
    ReadVariableFixUps(block, code, frame != nullptr ? frame->name : nullptr);
    ReadFunctionFixUps(block, code);
    ReadStrings(block, code);
    if (!block.Ok()) return DebugEvaluation::Malformed;
    *result = RValue_MakeEmpty(KIND_UNDEFINED);
    if (!code.unusable && Run(code, result)) return DebugEvaluation::Evaluated;
    RValue_SetString(result, kDebugUnableToEvaluate);
    return DebugEvaluation::Failed;
}

void Debug_FreeEvaluationInstance() {
    EvaluationInstance().reset();
}

} // namespace vornak
