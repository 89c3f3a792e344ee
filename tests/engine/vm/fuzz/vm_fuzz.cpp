// libFuzzer entry for bytecode: preparation and the run loop. Preparation either refuses the
// code with an offset or accepts it; accepted code runs (in soft-error mode, so a runtime error
// stops the run) and afterwards no frame is running, every stack block is back in the pool and,
// as LeakSanitizer checks, every string and value the run made is released.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "engine/core/objects/global_variables.h"
#include "engine/core/report/runtime_error.h"
#include "engine/core/timing/timing.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/bytecode/vm_strings.h"
#include "engine/vm/stack/vm_stack_pool.h"
#include "engine/vm/vm_execute.h"
#include "tests/engine/vm/fuzz/vm_fuzz_setup.h"

namespace vornak {
namespace {

int g_pumps = 0;

/// Endless loops are fine bytecode: the branch pump ends them.
void StopLongRuns() {
    if (++g_pumps > test::kBranchPumpBudget && VM_CurrentFrame() != nullptr)
        VM_Error(VM_CurrentFrame(), "branch budget spent");
}

void Run(std::span<const uint8_t> code) {
    const std::unique_ptr<VMBuffer> buffer = VMBuffer::MakeOwned(code, test::kFuzzLocals, 0);
    const bool runnable = VMBuffer_Prepare(buffer.get());
    if (!runnable && !buffer->fault.starts_with("offset ")) std::abort();
    if (VMBuffer_Prepare(buffer.get()) != runnable) std::abort();
    if (!runnable) return;
    g_pumps = 0;
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    VM_ExecuteBuffer(buffer.get(), "fuzz", nullptr, nullptr, &result, nullptr, 0, nullptr);
    RValue_Free(&result);
    if (VM_CurrentFrame() != nullptr || VMStackPool_UsedCount() != 0) std::abort();
}

} // namespace
} // namespace vornak

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        vornak::test::RegisterFuzzBuiltins();
        vornak::VM_SetStringTable(vornak::test::kFuzzStrings);
        vornak::Timing_SetMessagePump(vornak::StopLongRuns);
        vornak::Code_SetSoftErrorMode(true);
        vornak::Code_InstallErrorRoutes(); // value errors report as the engine's do, not throw
        return true;
    }();
    (void)ready;
    vornak::Variable_CreateGlobalObject(16);
    vornak::Code_ClearErrorFlag();
    vornak::Run(std::span<const uint8_t>(data, size));
    vornak::Variable_FreeGlobalObject();
    return 0;
}
