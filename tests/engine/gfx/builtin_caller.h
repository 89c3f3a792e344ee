#pragma once

#include "engine/core/values/rvalue.h"
#include "engine/core/values/value.h"
#include "tests/engine/core/builtin_caller.h"

#include <vector>

namespace vornak::test {

/// Calls the registered built-in `name` with `args` (the call keeps them, the built-in reads
/// copies) as test::CallBuiltin does, and returns its result, which the caller frees.
inline RValue CallBuiltin(const char* name, std::vector<RValue> args) {
    return CallBuiltinAs(nullptr, nullptr, name, args).Release();
}

/// The same with numbers only.
inline RValue CallNumbers(const char* name, std::vector<double> numbers) {
    std::vector<RValue> args;
    for (double n : numbers)
        args.push_back(RValue_MakeReal(n));
    return CallBuiltin(name, std::move(args));
}

} // namespace vornak::test
