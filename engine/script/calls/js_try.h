#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

/// Try blocks of the interpreter: each call level keeps a stack of try records, and a throw
/// resumes the innermost level that has one. Main thread only.
namespace vornak {

/// Enters a try block of the running interpreter call level (nothing when no interpreter
/// runs); an offset is -1 when the block has no such part. A throw resumes at the stack
/// position the block started with.
void JS_TryHook(std::int32_t catchOffset, std::int32_t finallyOffset);
/// Leaves the innermost try block of the running level, when it has one.
void JS_TryUnhook();
/// Walks the interpreter frames from the innermost outward, and the call levels of each from
/// the running one outward, to the first level whose innermost try block has a catch or a
/// finally part, and has that frame resume there with `exception` pushed once the running
/// instruction ends (frames and levels in between unwind and release what they hold). False
/// when no level has a handler.
bool JS_FindHandler(const RValue* exception);

} // namespace vornak
