/*
 * Checks which kinds of value the two predicates accept: reals and both integer widths pass both,
 * a truth value passes only NumberKind_IsNumberOrBool, and text and undefined pass neither.
 */
#include "game/facade/number_kind.h"

#include <gtest/gtest.h>

namespace vornak::game {
namespace {

TEST(NumberKindTest, RealsAndIntegersAreNumbersAndTruthValuesOnlyWhenAsked) {
    // The kind decides, not the content: Value("5") expects false twice although its text reads as
    // a number.
    const struct {
        Value value;
        bool number;
        bool numberOrBool;
    } cases[] = {
        {Value(2.5), true, true},      {Value::Int32(3), true, true},
        {Value::Int64(4), true, true}, {Value::Bool(true), false, true},
        {Value("5"), false, false},    {Value::Of(KIND_UNDEFINED), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.typeName());
        EXPECT_EQ(NumberKind_IsNumber(c.value), c.number);
        EXPECT_EQ(NumberKind_IsNumberOrBool(c.value), c.numberOrBool);
    }
}

} // namespace
} // namespace vornak::game
