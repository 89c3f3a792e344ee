#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/builtins/builtin_variables.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_convert.h"

/// The conventions every built-in variable getter and setter follows: numbers out as reals,
/// numbers in unchanged from reals and converted from other kinds, integers rounded halves to
/// even, flags in two forms, legacy indexes clamped.
namespace vornak {

class CInstance;

/// The parameters of every getter and setter: the instance, the array index and the value.
using VarSelf = CInstance*;
using VarIndex = std::int32_t;
using VarValue = RValue*;

/// One registration: the setter is null for a read-only variable.
struct BuiltinVariableEntry {
    const char* name;
    BuiltinVariableGetter get;
    BuiltinVariableGetter set;
    BuiltinInPlace inPlace = BuiltinInPlace::kNo;
};

template <std::size_t N> void BuiltinVariables_Register(const BuiltinVariableEntry (&entries)[N]) {
    for (const BuiltinVariableEntry& entry : entries)
        Variable_BuiltIn_Add(entry.name, entry.get, entry.set, entry.inPlace);
}

inline double VarIn_Number(const RValue* value) {
    return RValue_Kind(value) == KIND_NUMBER ? value->real : RValue_GetReal(value);
}

inline float VarIn_Float(const RValue* value) {
    return static_cast<float>(VarIn_Number(value));
}

/// Rounds to the nearest integer, halves to even; NaN and numbers beyond the 32-bit range give
/// the integer-indefinite value 0x80000000, as the processor's conversion does.
inline std::int32_t Var_RoundToInt(double number) {
    const double rounded = std::nearbyint(number);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return INT32_MIN;
    return static_cast<std::int32_t>(rounded);
}

inline std::int32_t VarIn_Int(const RValue* value) {
    return Var_RoundToInt(VarIn_Number(value));
}

/// An integer from the single-precision number.
inline std::int32_t VarIn_IntFromFloat(const RValue* value) {
    return Var_RoundToInt(VarIn_Float(value));
}

/// Form A: the rounded number is greater than 0.5 (1 and above).
inline bool VarIn_FlagA(const RValue* value) {
    return VarIn_Int(value) > 0.5;
}

/// Form B: the single-precision number does not round to 0 (negatives are true).
inline bool VarIn_FlagB(const RValue* value) {
    return VarIn_IntFromFloat(value) != 0;
}

/// The text of a string value, null for other kinds.
inline const char* VarIn_Text(const RValue* value) {
    return RValue_Kind(value) == KIND_STRING ? RValue_GetCString(value) : nullptr;
}

/// Legacy background and view indexes: outside 0..7 (the no-index marker too) means 0.
inline std::int32_t Var_Index8(std::int32_t index) {
    return index < 0 || index > 7 ? 0 : index;
}

inline bool VarOut(RValue* value, double number) {
    *value = RValue_MakeReal(number);
    return true;
}

inline bool VarOut_Flag(RValue* value, bool flag) {
    return VarOut(value, flag ? 1.0 : 0.0);
}

inline bool VarOut_Text(RValue* value, const std::string& text) {
    RValue_InitString(value, text.c_str());
    return true;
}

inline bool VarOut_Undefined(RValue* value) {
    *value = RValue_MakeEmpty(KIND_UNDEFINED);
    return true;
}

/// Sets or clears `bits` in `word`.
inline void Var_SetBits(std::uint32_t& word, std::uint32_t bits, bool on) {
    word = on ? (word | bits) : (word & ~bits);
}

} // namespace vornak
