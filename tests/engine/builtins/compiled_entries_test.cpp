/*
 * Runs the same arguments through two routes, a built-in looked up by name and the C++ function
 * behind a direct call, and expects matching answers. For max and min, CallEntry lays a vector of
 * values out as the count and pointer array the entry takes, and kind and text are compared. The
 * numeric functions are compared as plain numbers through Real, and two directions are also pinned
 * to fixed angles.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "engine/builtins/math_aggregates.h"
#include "engine/builtins/math_builtins.h"
#include "engine/builtins/math_functions.h"
#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {
namespace {

// The entries compiled code calls directly give what the built-ins of the same name give.
class CompiledEntries : public test::BuiltinTest {
  protected:
    CompiledEntries() : BuiltinTest(Builtins_RegisterMath) {}

    // The answer is read from `result`, not from the returned pointer. The array borrows pointers
    // into `values`, so that vector must not grow or die before the call ends.
    static Value CallEntry(RValue* (*entry)(RValue*, int32_t, RValue**), std::vector<Value>& values) {
        std::vector<RValue*> pointers;
        for (Value& value : values)
            pointers.push_back(value.raw());
        Value result;
        entry(result.raw(), static_cast<int32_t>(pointers.size()), pointers.data());
        return result;
    }
};

TEST_F(CompiledEntries, MaxAndMinPickTheSameValueAsTheBuiltins) {
    const std::vector<std::vector<Value>> lists = {
        {},
        {Value(1.0), Value("3"), Value(2.0)},
        {Value::Int64(2), Value(2.0)},
        {Value(-1.0), Value::Int32(-5), Value(-5.0), Value(7.0)},
        {Value::Bool(true), Value(0.5)},
        {Value(1.5), Value(-2.0), Value(7.25), Value(3.0)},
        {Value(std::nan("")), Value(1.0)},
        {Value(1.0), Value(std::nan("")), Value(4.0)},
        {Value(-0.0), Value(0.0), Value(-0.0)},
        {Value(2.0), Value(5.0), Value("9")},
    };
    for (std::vector<Value> values : lists) {
        using Entry = RValue* (*)(RValue*, int32_t, RValue**);
        const std::pair<const char*, Entry> entries[] = {{"max", Math_Max}, {"min", Math_Min}};
        for (const auto& [name, entry] : entries) {
            const Value builtin = CallWith(name, values);
            const Value direct = CallEntry(entry, values);
            // Int64 2 and the number 2 tie, and the kind shows which of them won.
            EXPECT_EQ(direct.kind(), builtin.kind()) << name << " of " << values.size();
            EXPECT_EQ(direct.text(), builtin.text()) << name << " of " << values.size();
        }
    }
}

TEST_F(CompiledEntries, NumericEntriesAreTheBuiltinsFunctions) {
    for (double x : {-2.5, -0.0, 0.0, 3.75, 1e300}) {
        EXPECT_EQ(Math_Abs(x), Real("abs", {x}));
        EXPECT_EQ(Math_Sign(x), Real("sign", {x}));
        EXPECT_EQ(DegreesToRadians(x), Real("degtorad", {x}));
    }
    for (float dir : {0.0f, 33.3f, 90.0f, 181.0f, -45.0f}) {
        EXPECT_EQ(Math_LengthDirX(12.5f, dir), Real("lengthdir_x", {12.5, dir}));
        EXPECT_EQ(Math_LengthDirY(12.5f, dir), Real("lengthdir_y", {12.5, dir}));
        EXPECT_EQ(Math_PointDirection(1.0f, 2.0f, dir, -dir), Real("point_direction", {1.0, 2.0, dir, -dir}));
    }
    // Y grows downwards: a target at dy = -1 lies up and to the right, hence 45.
    EXPECT_EQ(Math_PointDirection(0, 0, 1, -1), 45.0f);
    EXPECT_EQ(Math_PointDirection(0, 0, 1, 1), 315.0f);
}

} // namespace
} // namespace vornak
