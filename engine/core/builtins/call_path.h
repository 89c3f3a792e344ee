#pragma once

#include <cstdint>

#include "engine/core/builtins/builtin_function.h"

/// How compiled code and the engine call built-in functions by table index. Main thread only;
/// no locks, no allocation for up to kInlineCallArguments arguments.
namespace vornak {

/// Calls with at most this many arguments copy them into a buffer on the call stack.
constexpr int32_t kInlineCallArguments = 16;

/// Calls the built-in at table position `index` with a private copy of the `count` records
/// that `args` points to (the caller keeps ownership); `result` is freed and set to undefined
/// first. An index outside the table is a runtime error naming the index; in soft-error mode
/// the result stays undefined.
RValue& Function_CallByIndex(CInstance* self, CInstance* other, RValue& result, int32_t count, int32_t index,
                             RValue** args);

/// As Function_CallByIndex; an index outside the table is reported with `name`, the name the
/// caller tried to resolve.
RValue& Function_CallByIndexNamed(CInstance* self, CInstance* other, RValue& result, int32_t count,
                                  int32_t index, RValue** args, const char* name);
/// As Function_CallByIndexNamed, for callers that know how many arguments they pass (the game's
/// compiled code): a count other than the built-in's declared count (unless it takes a
/// variable count) is a runtime error that names the built-in, and the built-in is not called.
RValue& Function_CallByIndexChecked(CInstance* self, CInstance* other, RValue& result, int32_t count,
                                    int32_t index, RValue** args, const char* name);

/// As Function_CallByIndexChecked without the private copy: `args` point to `count` consecutive
/// records (args[i] == args[0] + i) that the caller made for this call alone, and the built-in
/// reads them where they are. The caller frees them afterwards as it would any value.
RValue& Function_CallByIndexInPlace(CInstance* self, CInstance* other, RValue& result, int32_t count,
                                    int32_t index, RValue** args, const char* name);

namespace detail {
extern const BuiltinFunction* g_currentBuiltin;
}

/// The record of the built-in that is running (its name is printed by argument errors), or
/// null outside built-in calls.
inline const BuiltinFunction* Code_CurrentBuiltin() {
    return detail::g_currentBuiltin;
}

/// Makes `record` the running built-in for a scope and restores the previous one on exit.
/// Inline: every built-in call of the interpreter and the compiled code passes through one.
class CurrentBuiltinScope {
  public:
    explicit CurrentBuiltinScope(const BuiltinFunction* record) noexcept
        : m_previous(detail::g_currentBuiltin) {
        detail::g_currentBuiltin = record;
    }
    ~CurrentBuiltinScope() { detail::g_currentBuiltin = m_previous; }
    CurrentBuiltinScope(const CurrentBuiltinScope&) = delete;
    CurrentBuiltinScope& operator=(const CurrentBuiltinScope&) = delete;

  private:
    const BuiltinFunction* m_previous;
};

} // namespace vornak
