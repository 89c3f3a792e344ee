#pragma once

#include <cstdint>
#include <string>

#include "engine/core/arg_accessors.h"
#include "engine/core/builtin_function.h"
#include "engine/core/function_table.h"
#include "engine/core/memory_manager.h"
#include "engine/core/rvalue.h"
#include "engine/core/value_convert.h"

/// What a built-in's file needs, in one place: the declaration form (VORNAK_BUILTIN, in
/// builtin_function.h), the argument view, the registration table and routine (BuiltinEntry
/// and Builtins_AddAll, in function_table.h), the no-effect built-in and the text result.
/// docs/adding-a-builtin.md shows them at work.
namespace vornak {

/// What an argument the caller did not pass reads as: undefined.
inline constexpr RValue kBuiltinMissingArgument = {{0.0}, 0, KIND_UNDEFINED};

/// The arguments of one call of a built-in: a view over the caller's `argc` records that knows
/// the count. Every reader checks the position against it, so a built-in never touches a slot
/// that was not passed: a missing argument reads as undefined (the number and text readers
/// report it as an argument of the wrong type, Bool answers false, Value is undefined). The
/// readers are the accessors of arg_accessors.h: a value of the wrong kind is the runtime error
/// naming the running built-in and the position counted from 1. Two words, copied by value; no
/// allocation and no look-up.
class BuiltinArgs {
  public:
    constexpr BuiltinArgs(std::int32_t argc, const RValue* argv) noexcept
        : m_count(argc > 0 ? argc : 0), m_values(argv) {}

    /// The number of arguments passed.
    std::int32_t Count() const { return m_count; }
    /// Whether position `index` was passed.
    bool Has(std::int32_t index) const {
        return static_cast<std::uint32_t>(index) < static_cast<std::uint32_t>(m_count);
    }
    /// The argument's record (the call's own copy), or kBuiltinMissingArgument.
    const RValue& Value(std::int32_t index) const {
        return Has(index) ? m_values[index] : kBuiltinMissingArgument;
    }
    /// The argument's kind (KIND_UNDEFINED when missing).
    std::uint32_t Kind(std::int32_t index) const { return RValue_Kind(&Value(index)); }

    bool Bool(std::int32_t index) const { return Arg_ReadBool(Value(index), index); }
    // Numbers are nearly every argument of the drawing and maths built-ins: they are read here
    // directly, every other kind through the accessor with its conversions and errors.
    double Real(std::int32_t index) const {
        const RValue& value = Value(index);
        return IsNumber(value) ? value.real : Arg_ReadReal(value, index);
    }
    float Float(std::int32_t index) const {
        const RValue& value = Value(index);
        return IsNumber(value) ? static_cast<float>(value.real) : Arg_ReadFloat(value, index);
    }
    std::int32_t Int32(std::int32_t index) const {
        const RValue& value = Value(index);
        return IsNumber(value) ? static_cast<std::int32_t>(TruncateToInt64(value.real))
                               : Arg_ReadInt32(value, index);
    }
    std::uint32_t UInt32(std::int32_t index) const { return Arg_ReadUInt32(Value(index), index); }
    std::int64_t Int64(std::int32_t index) const { return Arg_ReadInt64(Value(index), index); }
    /// A pointer argument's address, or a number truncated to 32 bits; -1 after an error.
    std::intptr_t PtrOrNumber(std::int32_t index) const { return Arg_ReadPtrOrNumber(Value(index), index); }
    /// The argument's text (numbers printed into the argument scratch area); never null. Valid
    /// until the built-in returns.
    const char* String(std::int32_t index) const { return Arg_ReadString(Value(index), index); }
    /// The 32-bit integer reading as unsigned bits: colours and tile words.
    std::uint32_t Int32Bits(std::int32_t index) const { return static_cast<std::uint32_t>(Int32(index)); }

  private:
    static bool IsNumber(const RValue& value) { return RValue_Kind(&value) == KIND_NUMBER; }

    std::int32_t m_count;
    const RValue* m_values;
};

/// The built-in that is accepted and does nothing on this platform: its arguments are not read
/// and its result stays undefined. Registered under every name that needs no more.
inline VORNAK_BUILTIN(Builtin_NoEffect) {}

/// `result` becomes a new string of `text`; a text longer than a string record can say is out
/// of memory, as a failed allocation is.
inline void Builtin_SetText(RValue& result, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX - 1)) OutOfMemoryHandler(text.size() + 1);
    RValue_SetString(&result, text.c_str());
}

} // namespace vornak
