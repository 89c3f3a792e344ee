/*
 * Adapts one-argument script calls to the kind tests and conversions of the type functions.
 * Templates take the kind, the test or the converter as a template argument, so a table row can
 * name a ready function instead of needing a handwritten wrapper. The bodies read argument 0
 * through BuiltinArgs and write to `result`; registration hands over the whole table.
 */
#include "engine/builtins/type_builtins.h"

#include <cmath>

#include "engine/builtins/type_functions.h"
#include "engine/core/builtins/builtin.h"

namespace vornak {
namespace {

// The answer is a real, 1.0 or 0.0, not a bool value. The match is exact, so is_real gives 0 for
// an int32.
template <RValueKind Kind> VORNAK_BUILTIN(IsKind) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Value_HasExactKind(&args.Value(0), Kind) ? 1.0 : 0.0);
}

template <bool (*Test)(double)> VORNAK_BUILTIN(IsRealWhere) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(Test(Value_RealQuietly(&args.Value(0), 0)) ? 1.0 : 0.0);
}

// std::isnan is overloaded; this wrapper has the one signature that IsRealWhere's parameter
// accepts.
bool IsNaN(double x) {
    return std::isnan(x);
}

bool IsInfinity(double x) {
    return std::isinf(x);
}

// The converters overwrite `result` without releasing an earlier value, so it must not own
// anything on entry.
template <void (*Convert)(RValue*, const RValue*)> VORNAK_BUILTIN(ConvertValue) {
    const BuiltinArgs args(argc, argv);
    Convert(&result, &args.Value(0));
}

VORNAK_BUILTIN(AnsiChar) {
    const BuiltinArgs args(argc, argv);
    Value_AnsiChar(&result, args.Int32(0));
}

constexpr BuiltinEntry kTypeBuiltins[] = {
    {"is_real", IsKind<KIND_NUMBER>, 1},
    {"is_bool", IsKind<KIND_BOOL>, 1},
    {"is_string", IsKind<KIND_STRING>, 1},
    {"is_array", IsKind<KIND_ARRAY>, 1},
    {"is_ptr", IsKind<KIND_PTR>, 1},
    {"is_vec3", IsKind<KIND_VEC3>, 1},
    {"is_undefined", IsKind<KIND_UNDEFINED>, 1},
    {"is_int32", IsKind<KIND_INT32>, 1},
    {"is_vec4", IsKind<KIND_VEC4>, 1},
    {"is_matrix", IsKind<KIND_VEC44>, 1},
    {"is_int64", IsKind<KIND_INT64>, 1},
    {"is_nan", IsRealWhere<IsNaN>, 1},
    {"is_infinity", IsRealWhere<IsInfinity>, 1},
    {"real", ConvertValue<Value_ConvertToReal>, 1},
    {"bool", ConvertValue<Value_ConvertToBool>, 1},
    {"int64", ConvertValue<Value_ConvertToInt64>, 1},
    {"ptr", ConvertValue<Value_ConvertToPtr>, 1},
    {"string", ConvertValue<Value_ConvertToString>, 1},
    {"typeof", ConvertValue<Value_TypeOf>, 1},
    {"ansi_char", AnsiChar, 1},
};

} // namespace

void Builtins_RegisterType() {
    Builtins_AddAll(kTypeBuiltins);
}

} // namespace vornak
