#pragma once

#include <cstdint>

#include "engine/core/values/rvalue.h"

namespace vornak {

/// A room instance; defined by the instance model. The call path only passes it through.
class CInstance;

/// The signature of every built-in function: it writes its result into `result`, which the
/// caller has freed and set to undefined. `args` is the caller's private copy of the `argc`
/// argument records (bitwise copies: the built-in must not free them).
using BuiltinFn = void (*)(RValue& result, CInstance* self, CInstance* other, int32_t argc, RValue* args);

} // namespace vornak

/// Declares or defines the built-in `name` with the BuiltinFn signature; the one way a built-in
/// is written (docs/adding-a-builtin.md). The parameters are `result`, `self`, `other`, `argc`
/// and `argv`; the body reads its arguments through `const BuiltinArgs args(argc, argv);`
/// (engine/core/builtins/builtin.h), never through `argv` itself, except to hand the whole array with
/// `argc` to a function taking both. A template prefix makes a family of built-ins.
#define VORNAK_BUILTIN(name)                                                                                 \
    void name([[maybe_unused]] ::vornak::RValue& result, [[maybe_unused]] ::vornak::CInstance* self,         \
              [[maybe_unused]] ::vornak::CInstance* other, [[maybe_unused]] ::std::int32_t argc,             \
              [[maybe_unused]] ::vornak::RValue* argv)

namespace vornak {

/// One registered built-in. Names are at most 71 bytes: the longest registered name (a console
/// platform's, of 64 bytes) must fit with its terminator.
struct BuiltinFunction {
    static constexpr int32_t kNameSize = 72;
    char name[kNameSize];
    BuiltinFn function;
    int32_t argc; ///< the declared argument count, -1 for a variable count
    int32_t reserved;
};

} // namespace vornak
