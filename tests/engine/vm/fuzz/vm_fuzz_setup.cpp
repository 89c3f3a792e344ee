/*
 * Provides the one built-in that fuzzed bytecode can call: it adds up however many arguments it is
 * given, so no arguments give 0.
 */
#include "tests/engine/vm/fuzz/vm_fuzz_setup.h"

#include "engine/core/builtins/function_table.h"
#include "engine/core/values/value_convert.h"

namespace vornak::test {

void RegisterFuzzBuiltins() {
    // The static's initializer runs once, which makes repeated calls harmless.
    static const bool registered = [] {
        Function_Add(
            kFuzzBuiltinName,
            [](RValue& result, CInstance*, CInstance*, int32_t argc, RValue* argv) {
                double sum = 0;
                for (int32_t i = 0; i < argc; ++i)
                    sum += RValue_GetReal(&argv[i]);
                result = RValue_MakeReal(sum);
            },
            -1, false);
        return true;
    }();
    (void)registered;
}

} // namespace vornak::test
