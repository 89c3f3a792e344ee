#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"

/// Try blocks of the interpreter: each call level keeps a stack of try records, and a throw
/// resumes the innermost level that has one. Main thread only.
namespace vornak {

/// Enters a try block of the running interpreter call level (nothing when no interpreter
/// runs); an offset is -1 when the block has no such part. A throw resumes at the stack
/// position the block started with.
void JS_TryHook(std::int32_t catchOffset, std::int32_t finallyOffset);
/// Leaves the innermost try block of the running level, when it has one.
void JS_TryUnhook();
/// Walks the interpreter frames from the innermost outward, returning from the calls inside
/// each frame until a level with a try block is found, and makes that frame resume at its
/// catch (else finally) offset with `exception` pushed. False when no frame has a handler.
bool JS_FindHandler(const RValue* exception);

} // namespace vornak
