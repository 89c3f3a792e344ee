#pragma once

#include <cstdint>

#include "engine/core/rvalue.h"

namespace vornak {

/// A room instance; defined by the instance model. The call path only passes it through.
class CInstance;

/// The signature of every built-in function: it writes its result into `result`, which the
/// caller has freed and set to undefined. `args` is the caller's private copy of the `argc`
/// argument records (bitwise copies: the built-in must not free them).
using BuiltinFn = void (*)(RValue& result, CInstance* self, CInstance* other, int32_t argc, RValue* args);

/// One registered built-in. Names are at most 63 bytes.
struct BuiltinFunction {
    static constexpr int32_t kNameSize = 64;
    char name[kNameSize];
    BuiltinFn function;
    int32_t argc; ///< the declared argument count, -1 for a variable count
    int32_t reserved;
};

} // namespace vornak
