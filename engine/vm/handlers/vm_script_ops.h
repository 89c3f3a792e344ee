#pragma once

#include <cstdint>

#include "engine/vm/stack/vm_frame.h"

namespace vornak {

/// An arithmetic instruction in mode 1 and up (script-object rules): pops its operands as
/// whole values (the right one on top), has the object runtime compute the result and pushes
/// it as a whole value. A thrown exception pushes nothing; without a runtime the instruction
/// `name` reports that it cannot run.
uint8_t* VM_ScriptObjectOperation(uint32_t word, uint8_t* sp, VMFrame* frame, bool twoOperands,
                                  const char* name);

/// conv's script-object forms: with kVMConvToBoolean the top value's ToBoolean is pushed as a
/// 4-byte bool, with kVMConvToNumber its ToNumber as a whole value.
inline constexpr uint32_t kVMConvToBoolean = 0x100;
inline constexpr uint32_t kVMConvToNumber = 0x200;
uint8_t* VM_ScriptObjectConv(uint32_t word, uint8_t* sp, VMFrame* frame);

} // namespace vornak
