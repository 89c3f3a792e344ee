#pragma once

#include "engine/core/function_table.h"
#include "engine/core/rvalue.h"

#include <gtest/gtest.h>

#include <vector>

namespace vornak::test {

/// Calls the registered built-in `name` with `args` (the call keeps them) and returns its result.
inline RValue CallBuiltin(const char* name, std::vector<RValue> args) {
    int32_t id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    BuiltinFunction* record = Function_Record(id);
    RValue result = RValue_MakeEmpty(KIND_UNDEFINED);
    if (record == nullptr) {
        ADD_FAILURE() << name << " is not registered";
        return result;
    }
    record->function(result, nullptr, nullptr, static_cast<int32_t>(args.size()), args.data());
    return result;
}

/// The same with numbers only.
inline RValue CallNumbers(const char* name, std::vector<double> numbers) {
    std::vector<RValue> args;
    for (double n : numbers)
        args.push_back(RValue_MakeReal(n));
    return CallBuiltin(name, std::move(args));
}

} // namespace vornak::test
