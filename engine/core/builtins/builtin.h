#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/builtins/arg_accessors.h"
#include "engine/core/builtins/builtin_function.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/memory/memory_manager.h"
#include "engine/core/values/rvalue.h"
#include "engine/core/values/value_convert.h"

/// What a built-in's file needs, in one place: the declaration form (VORNAK_BUILTIN, in
/// builtin_function.h), the argument view, the registration table and routine (BuiltinEntry
/// and Builtins_AddAll, in function_table.h), the no-effect built-in and the text result.
/// docs/adding-a-builtin.md shows them at work.
namespace vornak {

/// What an argument the caller did not pass reads as: undefined.
inline constexpr RValue kBuiltinMissingArgument = {{0.0}, 0, KIND_UNDEFINED};

/// The kinds BuiltinArgs::Read reads that are no plain type of their own (the plain ones: bool,
/// double, float, int32_t, uint32_t, int64_t and const char*, each read by its reader).
namespace arg {
/// The 32-bit integer as unsigned bits, a colour or a tile word: BuiltinArgs::Int32Bits.
struct Int32Bits {};
/// A pointer's address or a number: BuiltinArgs::PtrOrNumber.
struct PtrOrNumber {};

/// What reading `Kind` gives: a plain type itself, a tag the reader's type.
template <typename Kind> struct Reading { using Type = Kind; };
template <> struct Reading<Int32Bits> { using Type = std::uint32_t; };
template <> struct Reading<PtrOrNumber> { using Type = std::intptr_t; };
template <typename Kind> using ReadType = typename Reading<Kind>::Type;
} // namespace arg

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

    bool Bool(std::int32_t index) const { return ReadAs<bool>(Value(index), index); }
    double Real(std::int32_t index) const { return ReadAs<double>(Value(index), index); }
    float Float(std::int32_t index) const { return ReadAs<float>(Value(index), index); }
    std::int32_t Int32(std::int32_t index) const { return ReadAs<std::int32_t>(Value(index), index); }
    std::uint32_t UInt32(std::int32_t index) const { return ReadAs<std::uint32_t>(Value(index), index); }
    std::int64_t Int64(std::int32_t index) const { return ReadAs<std::int64_t>(Value(index), index); }
    /// A pointer argument's address, or a number truncated to 32 bits; -1 after an error.
    std::intptr_t PtrOrNumber(std::int32_t index) const {
        return ReadAs<arg::PtrOrNumber>(Value(index), index);
    }
    /// The argument's text (numbers printed into the argument scratch area); never null. Valid
    /// until the built-in returns.
    const char* String(std::int32_t index) const { return ReadAs<const char*>(Value(index), index); }
    /// The 32-bit integer reading as unsigned bits: colours and tile words.
    std::uint32_t Int32Bits(std::int32_t index) const { return ReadAs<arg::Int32Bits>(Value(index), index); }

    /// The arguments from position `first` on, one per kind, read in order so that the first
    /// bad one is the one reported (the arguments of a C++ call are read in an order the
    /// compiler picks): `const auto [x, y] = args.Read<float, float>(1);` reads positions 1 and
    /// 2. Inlined, it is the readers one after the other, with one count check for them all.
    template <typename... Kinds> std::tuple<arg::ReadType<Kinds>...> Read(std::int32_t first = 0) const {
        return ReadFrom<Kinds...>(first, std::index_sequence_for<Kinds...>{});
    }

  private:
    // Numbers are nearly every argument of the drawing and maths built-ins: they are read here
    // directly, every other kind through the accessor with its conversions and errors.
    template <typename Kind> static arg::ReadType<Kind> ReadAs(const RValue& value, std::int32_t index) {
        if constexpr (std::is_same_v<Kind, bool>)
            return Arg_ReadBool(value, index);
        else if constexpr (std::is_same_v<Kind, double>)
            return IsNumber(value) ? value.real : Arg_ReadReal(value, index);
        else if constexpr (std::is_same_v<Kind, float>)
            return IsNumber(value) ? static_cast<float>(value.real) : Arg_ReadFloat(value, index);
        else if constexpr (std::is_same_v<Kind, std::int32_t>)
            return IsNumber(value) ? static_cast<std::int32_t>(TruncateToInt64(value.real))
                                   : Arg_ReadInt32(value, index);
        else if constexpr (std::is_same_v<Kind, std::uint32_t>)
            return Arg_ReadUInt32(value, index);
        else if constexpr (std::is_same_v<Kind, std::int64_t>)
            return IsNumber(value) ? TruncateToInt64(value.real) : Arg_ReadInt64(value, index);
        else if constexpr (std::is_same_v<Kind, const char*>)
            return Arg_ReadString(value, index);
        else if constexpr (std::is_same_v<Kind, arg::Int32Bits>)
            return static_cast<std::uint32_t>(ReadAs<std::int32_t>(value, index));
        else if constexpr (std::is_same_v<Kind, arg::PtrOrNumber>)
            return Arg_ReadPtrOrNumber(value, index);
        else
            static_assert(!sizeof(Kind), "no reader for this kind");
    }

    // The elements of a braced list are evaluated in order, a constructor's arguments included.
    template <typename... Kinds, std::size_t... Offsets>
    std::tuple<arg::ReadType<Kinds>...> ReadFrom(std::int32_t first, std::index_sequence<Offsets...>) const {
        constexpr auto kCount = static_cast<std::int32_t>(sizeof...(Kinds));
        if (first >= 0 && first <= m_count - kCount) {
            const RValue* values = m_values + first; // all passed, the usual case
            return {ReadAs<Kinds>(values[Offsets], first + static_cast<std::int32_t>(Offsets))...};
        }
        return {ReadAs<Kinds>(Value(first + static_cast<std::int32_t>(Offsets)),
                              first + static_cast<std::int32_t>(Offsets))...};
    }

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
