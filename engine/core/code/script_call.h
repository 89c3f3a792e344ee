#pragma once

#include <cstdint>

#include "engine/core/code/compiled_function.h"

/// Calls of scripts by index, from compiled code and from the engine. Main thread only.
namespace vornak {

/// Sets `result` to the number 0 (freeing what it held) and calls the compiled function of the
/// script with index `index` with the `count` values that `args` points to (the caller keeps
/// them). A script without code answers 0; a script index with no script, or a script whose
/// code has no compiled body, is a runtime error and the result stays 0.
RValue& Script_CallByIndex(CInstance* self, CInstance* other, RValue& result, int32_t count, int32_t index,
                           RValue** args);

/// Runs the script `index` with the `count` values of `arguments` (may be null when count is
/// 0), writing into `result`; afterwards the argument values are freed and left undefined.
/// False for an index outside the table, an empty entry or a script without a compiled body.
bool Script_Execute(int32_t index, CInstance* self, CInstance* other, int32_t count, RValue* result,
                    RValue* arguments);

} // namespace vornak
