#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/builtin_function.h"
#include "engine/core/rvalue.h"

namespace vornak::test {

/// Calls a world built-in directly with numeric arguments; the result is undefined when the
/// built-in sets none.
inline RValue CallWorld(BuiltinFn function, CInstance* self, std::initializer_list<double> values,
                        CInstance* other = nullptr) {
    std::vector<RValue> args;
    for (double value : values)
        args.push_back(RValue_MakeReal(value));
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    function(result, self, other, static_cast<std::int32_t>(args.size()), args.data());
    return result;
}

} // namespace vornak::test
