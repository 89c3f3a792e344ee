#include "engine/builtins/type_builtins.h"

#include <cmath>

#include "engine/builtins/builtin_call.h"
#include "engine/builtins/type_functions.h"

namespace vornak {
namespace {

template <RValueKind Kind> void IsKind(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    result = RValue_MakeReal(Value_HasExactKind(&padded.get()[0], Kind) ? 1.0 : 0.0);
}

template <bool (*Test)(double)>
void IsRealWhere(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    result = RValue_MakeReal(Test(Value_RealQuietly(padded.get(), 0)) ? 1.0 : 0.0);
}

bool IsNaN(double x) {
    return std::isnan(x);
}

bool IsInfinity(double x) {
    return std::isinf(x);
}

template <void (*Convert)(RValue*, const RValue*)>
void ConvertValue(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    Convert(&result, &padded.get()[0]);
}

void AnsiChar(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    const PaddedArgs<1> padded(argc, args);
    Value_AnsiChar(&result, Arg_GetInt32(padded.get(), 0));
}

const BuiltinEntry kTypeBuiltins[] = {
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
