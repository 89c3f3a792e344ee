#pragma once

#include <cstdint>

/// Code blocks the debugger sends for evaluation: watch expressions and breakpoint conditions.
/// Main thread only.
namespace vornak {

class DebugReader;
struct RValue;

/// The text a block that cannot be run, or whose run raised a runtime error, gives.
inline constexpr const char* kDebugUnableToEvaluate = "Unable to evaluate";

enum class DebugEvaluation {
    Malformed, ///< the block could not be read; `result` is untouched
    Failed,    ///< `result` is the text "Unable to evaluate"
    Evaluated, ///< `result` is the block's value
};

/// Reads one code block from `block` (its name, code bytes, variable and function fix-ups,
/// string table and string pushes), patches a private copy of the code and runs it as "watch"
/// on the current frame's self, other and locals (a private instance when no code is running),
/// with runtime errors caught and breakpoints lifted. `result` (a free slot) gets the block's
/// value; it fails when a fix-up is out of range or names nothing, preparation refuses the
/// code or the run raises an error.
DebugEvaluation Debug_EvaluateCode(DebugReader& block, RValue* result);

/// Frees the private instance watches run on when no code is running.
void Debug_FreeEvaluationInstance();

} // namespace vornak
