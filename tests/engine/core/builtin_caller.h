#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/core/builtins/arg_scratch.h"
#include "engine/core/builtins/call_path.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/values/value.h"

namespace vornak::test {

/// Calls the registered built-in `name` with copies of `args` and `self` and `other`, as compiled
/// code calls it by index; a missing name fails the test.
inline Value CallBuiltinAs(CInstance* self, CInstance* other, const char* name, std::span<const Value> args) {
    int32_t index = -1;
    EXPECT_TRUE(Function_Find(name, &index)) << name;
    std::vector<const RValue*> pointers;
    for (const Value& arg : args)
        pointers.push_back(arg.raw());
    Value result;
    Function_CallByIndex(self, other, *result.raw(), static_cast<int32_t>(pointers.size()), index,
                         const_cast<RValue**>(pointers.data()));
    ArgScratch_Reset();
    return result;
}
/// The same with raw arguments, which the caller keeps.
inline Value CallBuiltinAs(CInstance* self, CInstance* other, const char* name,
                           const std::vector<RValue>& args) {
    std::vector<Value> values;
    for (const RValue& arg : args)
        values.push_back(Value::CopyOf(arg));
    return CallBuiltinAs(self, other, name, values);
}
/// The same with no self or other.
inline Value CallBuiltin(const char* name, std::span<const Value> args) {
    return CallBuiltinAs(nullptr, nullptr, name, args);
}
inline Value CallBuiltin(const char* name, std::initializer_list<Value> args = {}) {
    return CallBuiltin(name, std::span<const Value>(args.begin(), args.size()));
}

/// The text of a string value; "<not a string>" for other kinds.
inline std::string TextOf(const Value& value) {
    if (value.kind() != KIND_STRING) return "<not a string>";
    const char* text = RValue_GetCString(value.raw());
    return text ? text : "";
}

} // namespace vornak::test
