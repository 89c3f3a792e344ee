#include "engine/core/code_record.h"
#include "engine/vm/debug_link_state.h"
#include "engine/vm/vm_breakpoints.h"
#include "engine/vm/vm_buffer.h"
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
    for (int i = 0; i < 4; ++i)
        request.U32();
    const uint32_t count = request.U32();
    const bool withConditions = ShellVariables().HeaderVersion2();
    DebugLinkState& link = DebugLink();
    for (uint32_t i = 0; i < count && request.Ok(); ++i) {
        const uint64_t address = request.U64();
        const uint32_t set = request.U32();
        std::span<const uint8_t> condition;
        if (withConditions) {
            const uint32_t length = request.U32();
            if (length > kConditionLimit) return false;
            condition = request.Bytes(length);
        }
        if (!request.Ok()) return false;
        uint8_t* instruction = InstructionAt(address);
        if (instruction == nullptr) continue;
        if (set == 0) {
            VM_ClearBreakpoint(instruction);
            link.conditions.erase(instruction);
            continue;
        }
        if (VM_FindBreakpoint(instruction) != nullptr) continue;
        std::vector<uint8_t>& owned = link.conditions[instruction];
        owned.assign(condition.begin(), condition.end());
        VM_SetBreakpoint(instruction, static_cast<int32_t>(owned.size()),
                         owned.empty() ? nullptr : owned.data());
        if (VM_FindBreakpoint(instruction) == nullptr) link.conditions.erase(instruction);
    }
    if (!request.Ok()) return false;
    VM_ArmBreakpoints();
    return true;
}

} // namespace vornak::detail
