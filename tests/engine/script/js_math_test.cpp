/*
 * Checks the script's Math object: a table of results including signed zeros, infinities and NaN,
 * the error for arguments that cannot become numbers, the fixed members, and random under a set
 * seed. Functions are called with Math itself as the receiver. Results are compared as text, with
 * the sign of zero added by the fixture.
 */
#include "engine/script/standard/js_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/builtins/random.h"
#include "engine/script/objects/js_put.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

constexpr double kMathInf = std::numeric_limits<double>::infinity();
const double kMathNaN = std::nan("");

class JsMath : public test::JsStandardFixture {
  protected:
    JsMath() : m_math(Global("Math")) {}
    RValue Math(const char* name, std::vector<RValue> args) { return Call(m_math, name, m_math, args); }
    /// The number's text with the sign of zero shown.
    static std::string Shown(const RValue& value) {
        // -0 == 0 holds, so only signbit can tell the two zeros apart.
        if (RValue_Kind(&value) == KIND_NUMBER && value.real == 0 && std::signbit(value.real)) return "-0";
        return Text(value);
    }

    WZObjectBase* m_math;
};

std::vector<RValue> Numbers(std::initializer_list<double> numbers) {
    std::vector<RValue> values;
    for (double number : numbers)
        values.push_back(RValue_MakeReal(number));
    return values;
}

TEST_F(JsMath, FunctionsByTable) {
    // Between equal zeros the first argument stays: max(-0, 0) gives -0 and min(0, -0) gives 0.
    // round takes a half to the even neighbour, 2.5 to 2 and 3.5 to 4, and gives 0 for NaN and for
    // 3e9, which does not fit a signed 32-bit integer.
    const struct {
        const char* function;
        // An empty list covers missing arguments: abs and floor give NaN, while max and min give
        // -Infinity and Infinity, the values that any number would replace.
        std::vector<RValue> args;
        // pow follows ECMAScript where C differs: pow(1, Infinity) is NaN here but 1 in C. An odd
        // exponent keeps the sign of the base, so pow(-0, -3) is -Infinity.
        const char* text;
    } cases[] = {
        {"abs", {}, "NaN"},
        {"floor", {}, "NaN"},
        {"abs", Numbers({-3}), "3"},
        {"floor", {String("2.7")}, "2"},
        {"max", {}, "-Infinity"},
        {"min", {}, "Infinity"},
        {"max", Numbers({1, kMathNaN, 5}), "NaN"},
        {"max", Numbers({-0.0, 0.0}), "-0"},
        {"min", Numbers({0.0, -0.0}), "0"},
        {"min", Numbers({3, -2, 7}), "-2"},
        {"round", Numbers({2.5}), "2"},
        {"round", Numbers({3.5}), "4"},
        {"round", Numbers({3e9}), "0"},
        {"round", Numbers({kMathNaN}), "0"},
        {"round", Numbers({-0.4}), "0"},
        {"pow", Numbers({2, 0.5}), "1.4142135623730951"},
        {"pow", Numbers({-8, 1.0 / 3}), "NaN"},
        {"pow", Numbers({-2, 2147483648.0}), "NaN"},
        {"pow", Numbers({kMathNaN, 0}), "1"},
        {"pow", Numbers({1, kMathInf}), "NaN"},
        {"pow", Numbers({0.5, -kMathInf}), "Infinity"},
        {"pow", Numbers({-kMathInf, 3}), "-Infinity"},
        {"pow", Numbers({-kMathInf, -3}), "-0"},
        {"pow", Numbers({-0.0, 3}), "-0"},
        {"pow", Numbers({-0.0, -3}), "-Infinity"},
        {"pow", Numbers({0.0, -1}), "Infinity"},
        {"pow", Numbers({-2, 3}), "-8"},
        {"pow", Numbers({2}), "NaN"},
        {"atan2", Numbers({1, 1}), "0.7853981633974483"},
        {"sqrt", Numbers({-1}), "NaN"},
    };
    for (const auto& c : cases) {
        const RValue result = Math(c.function, c.args);
        EXPECT_EQ(RValue_Kind(&result), KIND_NUMBER) << c.function;
        EXPECT_EQ(Shown(result), c.text) << c.function << " " << (c.args.empty() ? "" : Text(c.args[0]));
    }
}

TEST_F(JsMath, UnconvertibleArgumentsThrow) {
    // Neither valueOf nor toString can be called here, so the conversion to a number has nothing
    // left to try and throws.
    WZObjectBase* stubborn = Plain({{"valueOf", RValue_MakeReal(1)}, {"toString", RValue_MakeReal(2)}});
    Math("max", {RValue_MakeReal(1), Object(stubborn)});
    EXPECT_EQ(ThrownText(), "TypeError: NoMessage");
}

TEST_F(JsMath, ConstantsAndFunctionsCannotChange) {
    const RValue pi = Own(m_math, "PI");
    EXPECT_EQ(pi.real, 3.141592653589793);
    // With no flag set, the constant is neither writable, enumerable nor configurable.
    EXPECT_EQ(pi.flags, 0u);
    const RValue three = RValue_MakeReal(3);
    // The last argument, false, keeps the refusal quiet, so it shows only in the returned code.
    EXPECT_EQ(JS_Put(m_math, &three, "PI", false), JS_PUT_NOTHING);
    EXPECT_EQ(JS_Put(m_math, &three, "abs", false), JS_PUT_NOTHING);
    JS_DeletePropertyDispatch(m_math, "abs", false);
    EXPECT_EQ(Own(m_math, "PI").real, 3.141592653589793);
    EXPECT_EQ(Own(m_math, "abs").flags, 0u);
    EXPECT_STREQ(m_math->className, "Math");
}

TEST_F(JsMath, RandomFollowsTheEngineSeed) {
    Random_SetSeed(42);
    std::vector<double> first;
    for (int i = 0; i < 100; ++i) {
        const RValue draw = Math("random", {});
        EXPECT_GE(draw.real, 0);
        EXPECT_LT(draw.real, 1);
        first.push_back(draw.real);
    }
    // Setting the same seed again must replay the same hundred draws, which holds only if random
    // takes its numbers from the engine's generator.
    Random_SetSeed(42);
    for (double expected : first)
        EXPECT_EQ(Math("random", {}).real, expected);
}

} // namespace
} // namespace vornak
