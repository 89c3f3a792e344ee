#pragma once

#include <cstdint>

#include "engine/vm/bytecode/vm_buffer.h"

/// Built-in calls whose arguments the plain loop passes without pushing them:
/// `push.v local.keys[]; push.l.v map; call.i f(2)`, a text (or number) taken from a local
/// array beside a number local, as a map read by key does.
namespace vornak {

/// The run step for the instructions at `offset`, or null when no such run starts there. The
/// run passes the element as it lies in the array, so its count is not touched, when the
/// built-in runs no game code (Function_RunsNoCode): nothing can release the element before
/// the call returns. Anything else (another kind of element or local, any other built-in)
/// runs the element's push through its own step. A built-in's direct form (Function_DirectRead)
/// answers in place of its call, except while profiling, which times the call.
VMStepHandler VM_ChooseBuiltinRun(const VMBuffer& buffer, int32_t offset);

} // namespace vornak
