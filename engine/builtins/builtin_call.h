#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/arg_accessors.h"
#include "engine/core/builtin_function.h"
#include "engine/core/function_table.h"
#include "engine/core/memory_manager.h"

/// Turns a family's C++ function into a BuiltinFn: each parameter is read with the accessor of
/// its type, in order (so the first bad argument is the one reported), and the return value is
/// stored as the built-in's result. This keeps every wrapper a one-liner at registration.
namespace vornak {

/// The arguments of a built-in, at least `N` of them: a call with fewer gets the missing ones
/// as undefined (which the accessors report), so no wrapper reads past the caller's copies.
template <int32_t N> class PaddedArgs {
  public:
    PaddedArgs(int32_t argc, RValue* args) : m_args(args) {
        if (argc < N) {
            for (int32_t i = 0; i < N; ++i)
                m_padded[i] = i < argc ? args[i] : RValue_MakeEmpty(KIND_UNDEFINED);
            m_args = m_padded;
        }
    }
    RValue* get() const { return m_args; }

  private:
    RValue* m_args;
    RValue m_padded[N > 0 ? N : 1];
};

/// Stores a family function's answer as the built-in's result: a number as a real, a text as a
/// new string. A text longer than a string record can say is out of memory, as a failed
/// allocation is.
inline void Builtin_SetResult(RValue& result, double value) {
    result = RValue_MakeReal(value);
}
inline void Builtin_SetResult(RValue& result, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX - 1)) OutOfMemoryHandler(text.size() + 1);
    RValue_SetString(&result, text.c_str());
}

namespace detail {

template <typename T> T ReadArg(const RValue* args, int32_t index) {
    if constexpr (std::is_same_v<T, bool>) {
        return Arg_GetBool(args, index);
    } else if constexpr (std::is_same_v<T, double>) {
        return Arg_GetReal(args, index);
    } else if constexpr (std::is_same_v<T, float>) {
        return Arg_GetFloat(args, index);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return Arg_GetInt32(args, index);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return Arg_GetUInt32(args, index);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return Arg_GetInt64(args, index);
    } else {
        static_assert(std::is_same_v<T, const char*>, "no accessor for this parameter type");
        return Arg_GetString(args, index);
    }
}

template <typename F> struct Signature;
template <typename R, typename... A> struct Signature<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    static constexpr int32_t kCount = sizeof...(A);
};

template <auto F, std::size_t... I>
void CallWithArgs(RValue& result, [[maybe_unused]] const RValue* args, std::index_sequence<I...>) {
    using Sig = Signature<decltype(F)>;
    // Braced initialisation evaluates the reads left to right.
    typename Sig::Args values{ReadArg<std::tuple_element_t<I, typename Sig::Args>>(args, I)...};
    if constexpr (std::is_void_v<typename Sig::Result>) {
        std::apply(F, values);
    } else if constexpr (std::is_arithmetic_v<typename Sig::Result>) {
        Builtin_SetResult(result, static_cast<double>(std::apply(F, values)));
    } else {
        Builtin_SetResult(result, std::apply(F, values));
    }
}

} // namespace detail

/// The BuiltinFn for `F`, a plain function of bools, doubles, floats, integers and texts returning a
/// number (stored as a real), a std::string (a new string) or nothing (result left undefined).
template <auto F> void Builtin_Call(RValue& result, CInstance*, CInstance*, int32_t argc, RValue* args) {
    using Sig = detail::Signature<decltype(F)>;
    const PaddedArgs<Sig::kCount> padded(argc, args);
    detail::CallWithArgs<F>(result, padded.get(), std::make_index_sequence<Sig::kCount>{});
}

} // namespace vornak
