#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/function_table.h"
#include "engine/core/shared_array.h"
#include "engine/ds/ds_builtins.h"
#include "tests/engine/ds/ds_builtin_fixture.h"

namespace vornak {
namespace {

using DsMapDirectRead = test::DsBuiltinTest;

/// ds_map_find_value's direct form.
BuiltinDirectRead FindValueDirect() {
    int32_t index = -1;
    Function_Find("ds_map_find_value", &index);
    return Function_DirectRead(index);
}

// Where the direct form answers, its record is the built-in's bit for bit (marks cleared, the
// same text and array shared); where the built-in reports an error, the direct form declines.
TEST_F(DsMapDirectRead, AnswersAsTheBuiltinOrDeclines) {
    const BuiltinDirectRead direct = FindValueDirect();
    ASSERT_NE(direct, nullptr);
    const int map = Create("ds_map_create");
    ASSERT_EQ(map, 0);
    const int gone = Create("ds_map_create");
    const int list = Create("ds_list_create");
    Value array;
    array.raw()->kind = KIND_ARRAY;
    array.raw()->arr = SharedArray_Create(array.raw());
    const Value stored[][2] = {
        {Value("k"), Value(1.5)},           {Value(5), Value("five")},
        {Value("5"), Value(-0.0)},          {Value("nan"), Value(NAN)},
        {Value("none"), Value()},           {Value("array"), array},
        {Value("bool"), Value::Bool(true)}, {Value("int64"), Value::Int64(1LL << 40)},
    };
    for (const auto& [key, value] : stored)
        Call("ds_map_add", {Value(map), key, value});
    Call("ds_map_add_list", {Value(map), Value("list"), Value(list)});
    Call("ds_map_destroy", {Value(gone)});
    const struct {
        const char* what;
        Value map;
        Value key;
        bool answers;
    } cases[] = {
        {"a text key", Value(map), Value("k"), true},
        {"a number key", Value(map), Value(5), true},
        {"an int32 key", Value(map), Value::Int32(5), true},
        {"a text that reads as a number key", Value(map), Value("5"), true},
        {"a NaN value", Value(map), Value("nan"), true},
        {"an undefined value", Value(map), Value("none"), true},
        {"an array value", Value(map), Value("array"), true},
        {"a bool value", Value(map), Value("bool"), true},
        {"an int64 value", Value(map), Value("int64"), true},
        {"a nested list", Value(map), Value("list"), true},
        {"a missing key", Value(map), Value("absent"), true},
        {"a NaN key", Value(map), Value(NAN), true},
        {"an undefined key", Value(map), Value(), true},
        {"an array key", Value(map), array, true},
        {"a map index with a fraction", Value(map + 0.75), Value("k"), true},
        {"a destroyed map", Value(gone), Value("k"), false},
        {"an index past the table", Value(map + 100), Value("k"), false},
        {"a negative index", Value(-1), Value("k"), false},
        {"a NaN index, which truncates to the first map's", Value(NAN), Value("k"), true},
        {"an index of 2^32, whose low 32 bits name the first map", Value(4294967296.0), Value("k"), true},
        {"an index past 2^63, which truncates to the first map's", Value(1e19), Value("k"), true},
        {"a text index", Value("0"), Value("k"), false},
    };
    for (const auto& [what, container, key, answers] : cases) {
        const RValue arguments[] = {*container.raw(), *key.raw()};
        Value read;
        const bool answered = direct(2, arguments, read.raw());
        Value called;
        try {
            called = Call("ds_map_find_value", {container, key});
        } catch (const test::ProcessExited&) {
            // The report was fatal.
        }
        const std::string error = TakeError();
        EXPECT_EQ(answered, answers) << what;
        if (answered) {
            EXPECT_EQ(error, "") << what;
            EXPECT_EQ(std::memcmp(read.raw(), called.raw(), sizeof(RValue)), 0) << what;
        } else {
            EXPECT_NE(error, "") << what << ": the built-in reports what the direct form declines";
            EXPECT_EQ(read.kind(), KIND_UNDEFINED) << what;
        }
    }
}

TEST_F(DsMapDirectRead, TakesExactlyTheBuiltinsTwoArguments) {
    const int map = Create("ds_map_create");
    Call("ds_map_add", {Value(map), Value("k"), Value(1)});
    const RValue arguments[] = {*Value(map).raw(), *Value("k").raw(), *Value(0).raw()};
    Value read;
    EXPECT_FALSE(FindValueDirect()(1, arguments, read.raw()));
    EXPECT_FALSE(FindValueDirect()(3, arguments, read.raw()));
    EXPECT_EQ(read.kind(), KIND_UNDEFINED);
}

TEST_F(DsMapDirectRead, AReplacedOrReselectedBuiltinHasNoDirectForm) {
    const BuiltinFn other = [](RValue&, CInstance*, CInstance*, int32_t, RValue*) {};
    for (const auto change : {Function_Replace, Function_SelectOwn}) {
        test::ResetCallRuntime();
        Builtins_RegisterDataStructures();
        ASSERT_NE(FindValueDirect(), nullptr);
        change("ds_map_find_value", other);
        EXPECT_EQ(FindValueDirect(), nullptr);
    }
}

} // namespace
} // namespace vornak
