#pragma once

#include <cstdint>
#include <utility>

#include "engine/vm/bytecode/vm_buffer.h"

/// The interpreter's frame (one per running VM_Execute) and the record a script call leaves on
/// the interpreter stack. Main thread only.
namespace vornak {

class CInstance;
class WZObjectBase;
struct RValue;

/// The interpreter stack grows downward from the end of the block; values take 4, 8 or 16
/// bytes by type and are read and written with memcpy (they are 4-byte aligned only).
struct VMFrame {
    VMFrame* inner = nullptr;
    VMFrame* outer = nullptr;
    uint8_t* stackBlock = nullptr;
    int32_t localsSupplied = 0;
    /// Set through VM_SetFrameLocals (vm_locals.h), which keeps the two fields below.
    WZObjectBase* locals = nullptr;
    /// The slot array of `locals` and its length (null and 0 without one), which the fast paths
    /// index without going through the object: a locals object's slot array is sized when it is
    /// made and neither grows nor moves while a level runs with it.
    RValue* localSlots = nullptr;
    uint32_t localSlotCount = 0;
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    RValue* arguments = nullptr;
    int32_t argumentCount = 0;
    uint8_t* callRecord = nullptr;
    /// The running level's code, whose tables both loops read.
    VMBuffer* buffer = nullptr;
    const char* name = "";
    int32_t stackSize = 0;
    /// Where the code goes on and the instruction running. The plain loop keeps its place in
    /// the step it runs and writes these only where a step leaves its fast path (vm_steps.h).
    int32_t pc = 0;
    int32_t callDepth = 0;
    int32_t currentOffset = 0;
    /// ret left a whole value record on top at the entry level.
    bool returnedValue = false;
    /// VM_Error stopped the run in soft-error mode, or a script exception unwinds past it: the
    /// loop leaves every call level, releasing what each holds.
    bool stopped = false;
    /// The stack position just below the running built-in's arguments (script exceptions
    /// resume a try block there).
    uint8_t* builtinStack = nullptr;

    uint8_t* StackEnd() const { return stackBlock + stackSize; }
    int32_t CodeSize() const { return buffer->size; }
    /// The running code's position table and source text from the game's debug companion;
    /// null without them.
    const CodePositionTable* LineTable() const {
        return buffer != nullptr && buffer->lines.count > 0 ? &buffer->lines : nullptr;
    }
    const char* Source() const { return buffer != nullptr ? buffer->source : nullptr; }
    /// The plain loop's step at `offset` of the running code.
    const VMRunStep* StepAt(int32_t offset) const {
        return buffer->runSteps.get() + static_cast<uint32_t>(offset) / 4;
    }
};

/// Written on top of a script call's arguments and read back by the return: the caller's level.
/// Pointers are native; positions inside the stack block are distances from its end, so the
/// records stay valid when the stack moves to a larger block. What the caller's code record
/// gives (its code, tables and debug information) is taken from `buffer` again on return.
struct VMCallRecord {
    VMBuffer* buffer; ///< null marks the entry record
    const char* name;
    CInstance* self;
    CInstance* other;
    WZObjectBase* locals;
    struct VMTryRecord* tryRecord; ///< the level's innermost try block, freed when it returns
    int64_t callerRecordDistance;  ///< -1: the caller is the entry level
    int64_t argumentsDistance;
    int32_t returnPc;
    int32_t argumentCount;
    int32_t localsSupplied;
};
/// A try block of a call level (the script-object runtime enters and leaves them). A throw
/// resumes the level at `catchOffset` (else `finallyOffset`; -1: none) with the stack as it was
/// when the block started, `resumeDistance` from the stack end.
struct VMTryRecord {
    VMTryRecord* previous;
    int32_t catchOffset;
    int32_t finallyOffset;
    int64_t resumeDistance;
};

/// Frees a level's chain of try records.
inline void VMTryRecord_FreeChain(VMTryRecord* record) {
    while (record != nullptr)
        delete std::exchange(record, record->previous);
}

inline constexpr uint32_t kVMCallRecordSize = sizeof(VMCallRecord);
static_assert(kVMCallRecordSize == 80);

} // namespace vornak
