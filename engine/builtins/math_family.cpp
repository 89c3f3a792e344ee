/*
 * Gathers the registration of five groups of built-ins behind one call, so start-up code need not
 * know the separate modules or their order.
 */
#include "engine/builtins/math_family.h"

#include "engine/builtins/array_builtins.h"
#include "engine/builtins/math_builtins.h"
#include "engine/builtins/random_builtins.h"
#include "engine/builtins/string_builtins.h"
#include "engine/builtins/type_builtins.h"

namespace vornak {

void RegisterMathFunctions() {
    Builtins_RegisterMath();
    Builtins_RegisterRandom();
    Builtins_RegisterArray();
    Builtins_RegisterType();
    Builtins_RegisterString();
}

} // namespace vornak
