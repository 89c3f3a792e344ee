#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"
#include "engine/vm/bytecode/vm_buffer.h"
#include "engine/vm/stack/vm_frame.h"

/// Property reads of script objects by value (instance codes -9 and -10 on the stack) that need
/// not ask the runtime: the target is an object and the read finds a plain value (set, no
/// accessor pair) in the object's own slot. A read by key also needs an object whose own
/// properties are just its slots and a string key that names a slot; the key's slot number is
/// kept in its shared text, so a key read again costs no name look-up. Everything else (keys
/// that are numbers, arrays, inherited or missing members, getters) goes the general way.
namespace vornak {

/// The own slot of a plain value that `container[key]` (instance code -10) reads, or null when
/// the read must go the general way.
const RValue* VM_PlainElement(const RValue& container, const RValue& key);
/// The own slot of a plain value that the read of `slot` of `target` (instance code -9) finds
/// first, or null when the read must go the general way.
const RValue* VM_PlainProperty(const RValue& target, std::int32_t slot);

/// push.v of a variable whose instance code on the stack is proven to be -9 or -10, in the
/// VMHandler form: the new top of the stack, or null (nothing changed) for the general way.
uint8_t* VM_FastPushProperty(uint32_t word, uint8_t* sp, const uint8_t* operand, VMFrame* frame);

/// The run step of `push.v local.keys[]; push.i -10; push.v stack.x` at `offset` (a key taken
/// from a local array and read from the container below its index), or null when no such run
/// starts there. The run reads the key in place, so the key's count is not touched; when the
/// read must go the general way, the element's push runs through its own handler.
VMStepHandler VM_ChoosePropertyRun(const VMBuffer& buffer, int32_t offset);

} // namespace vornak
