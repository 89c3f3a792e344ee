#pragma once

#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/builtins/builtin_function.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/values/rvalue.h"

namespace vornak::test {

/// The registered built-in of that name; null (a test failure) when there is none.
inline BuiltinFn BuiltinByName(const char* name) {
    std::int32_t id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    BuiltinFunction* record = nullptr;
    BuiltinFn function = nullptr;
    std::int32_t count = 0;
    Function_GetByIndex(id, &record, &function, &count);
    return function;
}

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
