#include "engine/core/code/code_record.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_convert.h"
#include "engine/vm/bytecode/vm_breakpoints.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/debug/debug_evaluate.h"
#include "engine/vm/debug/debug_link.h"
#include "engine/vm/debug/debug_link_state.h"
#include "engine/world/variables/variable_services.h"

namespace vornak::detail {
namespace {

/// Condition bytes beyond this cannot be a real condition.
constexpr uint32_t kConditionLimit = 1 << 20;

/// The instruction word that a code address names: the code record's index in the high 32 bits
/// and a byte offset in the low 32, which must start an instruction of its prepared bytecode.
/// Null for any other value.
uint8_t* InstructionAt(uint64_t address) {
    const auto index = static_cast<int32_t>(address >> 32);
    const auto offset = static_cast<int64_t>(address & 0xFFFFFFFF);
    for (const CCode* code = CCode::ListHead(); code != nullptr; code = code->Next()) {
        if (code->Index() != index) continue;
        VMBuffer* buffer = code->Bytecode();
        if (buffer == nullptr || offset % 4 != 0 || offset >= buffer->size || !VMBuffer_Prepare(buffer))
            return nullptr;
        const int64_t word = offset / 4;
        if (word > 0 && buffer->index[word] == buffer->index[word - 1]) return nullptr;
        // The breakpoint patches the word in place, as the interpreter's debug loop reads it.
        return const_cast<uint8_t*>(buffer->code) + offset;
    }
    return nullptr;
}

} // namespace

bool Debug_SetBreakpoints(DebugReader& request) {
    struct Record {
        uint64_t address;
        uint32_t set;
        std::span<const uint8_t> condition;
    };
    for (int i = 0; i < 4; ++i)
        request.U32();
    const uint32_t count = request.U32();
    const bool withConditions = ShellVariables().HeaderVersion2();
    // Differs from the script: every record is read before any is applied, so a malformed
    // request changes nothing.
    std::vector<Record> records;
    for (uint32_t i = 0; i < count && request.Ok(); ++i) {
        Record record{request.U64(), request.U32(), {}};
        if (withConditions) {
            const uint32_t length = request.U32();
            if (length > kConditionLimit) return false;
            record.condition = request.Bytes(length);
        }
        records.push_back(record);
    }
    if (!request.Ok()) return false;
    DebugLinkState& link = DebugLink();
    for (const Record& record : records) {
        uint8_t* instruction = InstructionAt(record.address);
        if (instruction == nullptr) continue;
        if (record.set == 0) {
            VM_ClearBreakpoint(instruction);
            link.conditions.erase(instruction);
            continue;
        }
        if (VM_FindBreakpoint(instruction) != nullptr) continue;
        std::vector<uint8_t>& owned = link.conditions[instruction];
        owned.assign(record.condition.begin(), record.condition.end());
        VM_SetBreakpoint(instruction, static_cast<int32_t>(owned.size()),
                         owned.empty() ? nullptr : owned.data());
        if (VM_FindBreakpoint(instruction) == nullptr) link.conditions.erase(instruction);
    }
    VM_ArmBreakpoints();
    return true;
}

} // namespace vornak::detail

namespace vornak {

bool Debug_BreakpointHolds(const uint8_t* instruction) {
    const DebugBreakpoint* breakpoint = VM_FindBreakpoint(instruction);
    if (breakpoint == nullptr || breakpoint->conditionLength == 0) return true;
    const detail::DebugBusyScope busy;
    DebugReader condition({breakpoint->condition, static_cast<size_t>(breakpoint->conditionLength)});
    RValue value;
    const DebugEvaluation outcome = Debug_EvaluateCode(condition, &value);
    if (outcome == DebugEvaluation::Malformed) return true;
    const bool holds = outcome == DebugEvaluation::Failed || RValue_GetBool(&value);
    RValue_Free(&value);
    return holds;
}

} // namespace vornak
