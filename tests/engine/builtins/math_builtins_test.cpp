/*
 * Pins the exact results of the math built-ins, including their rounding, their answers to NaN and
 * infinity, and the errors they report. Calls go mainly by name through the fixture; length and
 * direction functions are also called directly with floats. Trigonometry is checked against small
 * reference functions that repeat the single-precision steps, because a result computed wholly in
 * double would differ in its last bits. Comparisons are exact, so changing the order of operations
 * or an intermediate type in the engine can fail a test.
 */
#include "engine/builtins/math_builtins.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/builtins/math_functions.h"
#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {
namespace {

class MathBuiltins : public test::BuiltinTest {
  protected:
    MathBuiltins() : BuiltinTest(Builtins_RegisterMath) {}
};

// An input value only: NaN equals nothing, itself included, so a NaN result is checked with
// std::isnan or by its bits.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// What single precision gives, computed here step by step: the float argument, the function
// in double precision, the float result, the snap of tiny results.
float FloatOf(double (*function)(double), float argument) {
    // The result is narrowed first and snapped afterwards. The sine of the float 3.1415927 is
    // about -8.7e-8, so it becomes a positive 0; a NaN fails the comparison and passes through
    // unchanged.
    const float r = static_cast<float>(function(static_cast<double>(argument)));
    return std::fabs(r) < 1e-5f ? 0.0f : r;
}
// The product is stored as a float before the division, so rounding happens twice. Dividing pi by
// 180 first, or working in double, could give a neighbouring float and break the exact
// comparisons.
float DegreesToRadiansFloat(float degrees) {
    const float pi = 3.1415927f;
    const float product = degrees * pi;
    return product / 180.0f;
}

// Expected logarithms are written as quotients of natural logarithms because the comparison is
// exact, and another formula could differ in the last bit. Clamp with its bounds swapped answers
// the second bound: 5 is raised to 10, then lowered to 0.
TEST_F(MathBuiltins, DoublePrecisionTable) {
    struct Case {
        const char* name;
        // The list only refers to its elements. They live as long as `cases` because it is
        // initialised directly with braces; a Case copied to somewhere longer-lived would be left
        // pointing at dead values.
        std::initializer_list<Value> args;
        double expected;
    };
    // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. NaN, infinity and 1e19,
    // which lies beyond the 64-bit integer range of about 9.22e18, give 0. Sign applies no
    // tolerance, so 1e-300 counts as positive, and it answers -1 for NaN.
    const Case cases[] = {
        {"abs", {-2.5}, 2.5},
        {"sign", {-0.0}, 0.0},
        {"sign", {kNaN}, -1.0},
        {"sign", {1e-300}, 1.0},
        {"round", {2.5}, 2.0},
        {"round", {3.5}, 4.0},
        {"round", {-2.5}, -2.0},
        {"round", {-2.6}, -3.0},
        {"round", {kNaN}, 0.0},
        {"round", {kInf}, 0.0},
        {"round", {1e19}, 0.0},
        {"floor", {-1.5}, -2.0},
        {"ceil", {-1.5}, -1.0},
        {"frac", {-3.75}, -0.75},
        {"frac", {3.75}, 0.75},
        {"sqr", {-3.0}, 9.0},
        {"sqrt", {16.0}, 4.0},
        {"power", {2.0, 10.0}, 1024.0},
        {"exp", {0.0}, 1.0},
        {"ln", {1.0}, 0.0},
        {"log10", {1000.0}, 3.0},
        {"log2", {8.0}, std::log(8.0) / std::log(2.0)},
        {"logn", {3.0, 81.0}, std::log(81.0) / std::log(3.0)},
        {"degtorad", {180.0}, 180.0 * 3.1415927410125732 / 180.0},
        {"radtodeg", {1.0}, 180.0 / 3.1415927410125732},
        {"lerp", {10.0, 20.0, 0.25}, 12.5},
        {"clamp", {5.0, 10.0, 0.0}, 0.0},
        {"clamp", {5.0, 0.0, 10.0}, 5.0},
        {"clamp", {-5.0, 0.0, 10.0}, 0.0},
        {"clamp", {15.0, 0.0, 10.0}, 10.0},
        {"dot_product", {1.0, 2.0, 3.0, 4.0}, 11.0},
        {"dot_product_3d", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, 32.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Real(c.name, c.args), c.expected) << c.name;
    }
    // The single-precision pi, not the double one.
    EXPECT_NE(Real("degtorad", {180.0}), M_PI);
}

TEST_F(MathBuiltins, RangeErrorsAreNonFatalAndAnswerZero) {
    struct Case {
        const char* name;
        double argument;
        const char* message;
    };
    // NaN is reported like a value outside the range. The degree variants report under the name of
    // the radian function, so darcsin is announced as arcsin.
    const Case cases[] = {
        {"sqrt", -1.0, "Cannot apply sqrt to negative number."},
        {"sqrt", kNaN, "Cannot apply sqrt to negative number."},
        {"arcsin", 1.5, "Error in function arcsin()."},
        {"arccos", 1.5, "Error in function arccos()."},
        {"arccos", -1.0001, "Error in function arccos()."},
        {"darcsin", 2.0, "Error in function arcsin()."},
        {"darccos", kNaN, "Error in function arccos()."},
    };
    for (const Case& c : cases) {
        // Clears the previous case's error, so the message read below must come from this call.
        Error_ResetState();
        EXPECT_EQ(Real(c.name, {c.argument}), 0.0) << c.name;
        EXPECT_EQ(LastErrorMessage(), c.message) << c.name;
    }
    Error_ResetState();
    // The arc cosine of 1 really is 0, the same number an error answers, so the error state has to
    // tell the two apart.
    EXPECT_EQ(Real("arccos", {1.0}), 0.0);
    EXPECT_FALSE(Error_Occurred()) << "1 lies inside the range";
}

TEST_F(MathBuiltins, TrigonometryGivesTheSnappedFloatResults) {
    struct Case {
        const char* name;
        double (*function)(double);
        bool degrees;
    };
    const Case cases[] = {
        {"sin", std::sin, false},     {"cos", std::cos, false}, {"tan", std::tan, false},
        {"dsin", std::sin, true},     {"dcos", std::cos, true}, {"dtan", std::tan, true},
        {"arctan", std::atan, false},
    };
    for (const Case& c : cases) {
        for (double x : {0.0, 0.1, 1.0, 30.0, 45.0, 60.0, 90.0, 180.0, 270.0, 360.0, -123.456, 3.1415927}) {
            // The argument is narrowed to float before the degrees are converted, matching the
            // order FloatOf and DegreesToRadiansFloat are built to reproduce.
            const float argument =
                c.degrees ? DegreesToRadiansFloat(static_cast<float>(x)) : static_cast<float>(x);
            EXPECT_EQ(Real(c.name, {x}), static_cast<double>(FloatOf(c.function, argument)))
                << c.name << " " << x;
        }
    }
    // Neither argument is an exact multiple of pi in single precision; the zeros come from the
    // snap. At 60 degrees the radians land just above a third of pi, so the cosine falls just
    // short of one half, too far from 0 to snap.
    EXPECT_EQ(Real("dsin", {180.0}), 0.0);
    EXPECT_EQ(Real("dcos", {90.0}), 0.0);
    EXPECT_EQ(Real("sin", {3.1415927}), 0.0) << "sin of the float pi is below 1e-5 and snaps";
    EXPECT_EQ(Real("dcos", {60.0}), static_cast<double>(0.49999997f)) << "the float result, not 0.5";
}

TEST_F(MathBuiltins, InverseTrigonometryInDegreesConvertsInFloatArithmetic) {
    const float pi = 3.1415927f;
    for (double x : {-1.0, -0.5, 0.0, 0.25, 0.5, 1.0}) {
        const float radians = static_cast<float>(std::asin(static_cast<double>(static_cast<float>(x))));
        // The arc sine is rounded to float before it is scaled, and the snap applies to the
        // degrees, not to the radians.
        const float degrees = radians * 180.0f / pi;
        EXPECT_EQ(Real("darcsin", {x}), static_cast<double>(std::fabs(degrees) < 1e-5f ? 0.0f : degrees))
            << x;
    }
    EXPECT_EQ(Real("darccos", {-1.0}), 180.0);
    EXPECT_EQ(Real("darctan2", {1.0, 1.0}), 45.0);
    // The vertical offset comes first: (1, -1) is 135 degrees, about 2.356, whereas swapped
    // arguments would give about -0.785.
    EXPECT_EQ(Real("arctan2", {1.0, -1.0}), static_cast<double>(static_cast<float>(std::atan2(1.0, -1.0))));
}

TEST_F(MathBuiltins, LengthDirSnapsNearlyWholeResults) {
    EXPECT_EQ(Real("lengthdir_x", {10.0, 0.0}), 10.0);
    // Y grows downwards, so a direction of 90 points up and gives a negative offset.
    EXPECT_EQ(Real("lengthdir_y", {10.0, 90.0}), -10.0);
    EXPECT_EQ(Real("lengthdir_x", {10.0, 90.0}), 0.0);
    EXPECT_EQ(Real("lengthdir_x", {10.0, 60.0}), static_cast<double>(4.9999995f))
        << "only a fraction near 0 snaps: 4.9999995 keeps its fraction of 0.9999995";
    // The snap acts on the product: 2.99996 stays, 3.00004 becomes 3.
    EXPECT_EQ(Math_LengthDirX(2.99996f, 0.0f), 2.99996f);
    // The fraction 0.00004 is close enough to 0 to be dropped, while 2.99996 has the fraction
    // 0.99996 and stays. In the next check the negative length and the upward direction cancel to
    // a positive 3.
    EXPECT_EQ(Math_LengthDirX(3.00004f, 0.0f), 3.0f);
    EXPECT_EQ(Math_LengthDirY(-3.00004f, 90.0f), 3.0f);
    // The cosine is rounded to float before it is multiplied by the length, and the multiplication
    // is done in float too.
    const float expected =
        static_cast<float>(std::cos(static_cast<double>(DegreesToRadiansFloat(30.0f)))) * 7.0f;
    EXPECT_EQ(Real("lengthdir_x", {7.0, 30.0}), static_cast<double>(expected));
}

// point_direction worked out step by step: the double atan2 of the float offsets, rounded, turned
// to degrees in floats, then measured the other way round from 0 to 360.
float PointDirectionStepByStep(float dx, float dy) {
    // Vertical offsets get exact angles without going through atan2. This also takes -0, and two
    // equal points answer 0, as does a NaN `dy`, since both comparisons are then false.
    if (dx == 0.0f) return dy > 0.0f ? 270.0f : (dy < 0.0f ? 90.0f : 0.0f);
    const float radians = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    const float d = radians * 180.0f / 3.1415927f;
    // The angle from atan2 grows the opposite way: dy = -1, dx = 1 gives d = -45 and so 45, while
    // dy = 1 gives 360 - 45 = 315. A zero d takes the first branch and comes out as -0; a NaN
    // takes the second and stays NaN.
    return d <= 0.0f ? -d : 360.0f - d;
}

TEST(MathFunctions, PointDirectionIsTheStepByStepFormulaBitForBit) {
    std::vector<float> offsets = {0.0f,
                                  -0.0f,
                                  1e-30f,
                                  0.5f,
                                  1.0f,
                                  3.0f,
                                  7.25f,
                                  1e30f,
                                  std::numeric_limits<float>::infinity(),
                                  std::numeric_limits<float>::quiet_NaN()};
    for (float v = -8.0f; v <= 8.0f; v += 0.375f)
        offsets.push_back(v);
    // The count is fixed before the loop because the loop appends to the same vector; testing
    // against the growing size would never end normally.
    const std::size_t named = offsets.size();
    for (std::size_t i = 0; i < named; ++i)
        offsets.push_back(-offsets[i]);
    for (float dx : offsets)
        for (float dy : offsets) {
            const float expected = PointDirectionStepByStep(dx, dy);
            const float got = Math_PointDirection(1.0f, 2.0f, 1.0f + dx, 2.0f + dy);
            const float fromOrigin = Math_PointDirection(0.0f, 0.0f, dx, dy);
            // Comparing bits tells -0 from 0 and lets equal NaN patterns match, neither of which
            // == on floats does.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(fromOrigin), std::bit_cast<std::uint32_t>(expected))
                << dx << "," << dy << ": " << fromOrigin << " not " << expected;
            // Moving the origin to (1, 2) rounds the offsets, so the expected value uses what
            // survives: 1 + 1e-30 is 1 in float, and the offset left over is 0, not 1e-30.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got),
                      std::bit_cast<std::uint32_t>(
                          PointDirectionStepByStep((1.0f + dx) - 1.0f, (2.0f + dy) - 2.0f)));
        }
    // Straight to the right is -0: the direction's zero keeps the sign the formula gives it.
    EXPECT_TRUE(std::signbit(Math_PointDirection(0.0f, 0.0f, 5.0f, 0.0f)));
}

TEST_F(MathBuiltins, PointDirectionAndDistance) {
    struct Case {
        double x2, y2, direction;
    };
    const Case cases[] = {
        {0, 5, 270}, {0, -5, 90}, {0, 0, 0}, {-1, 0, 180}, {1, -1, 45}, {1, 1, 315}, {5, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Real("point_direction", {0.0, 0.0, c.x2, c.y2}), c.direction) << c.x2 << "," << c.y2;
    EXPECT_EQ(Real("point_distance", {1.0, 2.0, 4.0, 6.0}), 5.0);
    EXPECT_EQ(Real("point_distance_3d", {0.0, 0.0, 0.0, 2.0, 3.0, 6.0}), 7.0);
    // Coordinates are narrowed before they are subtracted, and the squares are summed in float;
    // only the root is taken in double.
    const float dx = 0.1f - 0.3f;
    const float dy = 0.7f - 0.2f;
    EXPECT_EQ(Real("point_distance", {0.3, 0.2, 0.1, 0.7}),
              static_cast<double>(static_cast<float>(std::sqrt(static_cast<double>(dy * dy + dx * dx)))));
}

TEST_F(MathBuiltins, AngleDifferenceAndNormalisedDotProducts) {
    // The difference is wrapped to the shorter way round: 10 - 350 = -340 becomes 20. An exact
    // half turn from 0 to 180 answers -180, not 180.
    EXPECT_EQ(Real("angle_difference", {10.0, 350.0}), 20.0);
    EXPECT_EQ(Real("angle_difference", {350.0, 10.0}), -20.0);
    EXPECT_EQ(Real("angle_difference", {720.0, 0.0}), 0.0);
    EXPECT_EQ(Real("angle_difference", {0.0, 180.0}), -180.0);
    EXPECT_EQ(RegisteredCount("angle_difference"), 1);
    EXPECT_EQ(Real("dot_product_normalised", {3.0, 4.0, 3.0, 4.0}), 1.0);
    EXPECT_EQ(Real("dot_product_normalized", {1.0, 0.0, 0.0, 2.0}), 0.0);
    EXPECT_EQ(Real("dot_product_3d_normalised", {0.0, 0.0, 2.0, 0.0, 0.0, -5.0}), -1.0);
    // A vector of length zero has no direction; the answer is NaN, without a fatal error or a
    // substitute 0.
    EXPECT_TRUE(std::isnan(Real("dot_product_normalised", {0.0, 0.0, 1.0, 0.0})));
}

TEST_F(MathBuiltins, MaxAndMinReturnTheWinningValueOfItsOwnKind) {
    // Arguments are compared as numbers, but the winner comes back unconverted, so the text "3"
    // beats 2.0 and is still a string.
    Value winner = Call("max", {1.0, "3", 2.0});
    EXPECT_EQ(Text(winner), "3");
    winner = Call("max", {Value::Int64(2), 2.0});
    EXPECT_EQ(winner.kind(), KIND_INT64) << "a later equal value does not replace the first";
    winner = Call("min", {5.0, Value::Int32(-1), -1.0, 4.0});
    EXPECT_EQ(winner.kind(), KIND_INT32);
    EXPECT_EQ(Call("max").raw()->real, 0.0);
    EXPECT_EQ(Call("min").kind(), KIND_NUMBER);
    EXPECT_EQ(Real("max", {-3.0, -7.0}), -3.0);
}

TEST_F(MathBuiltins, MaxReportsAnArgumentThatIsNoNumber) {
    EXPECT_THROW(Call("max", {1.0, Value::Of(KIND_UNDEFINED)}), test::ProcessExited);
    // The position in the message counts from 1, so the undefined second argument is number 2.
    EXPECT_EQ(LastErrorMessage(), "max argument 2 incorrect type (undefined) expecting a Number (WZGR)");
}

TEST_F(MathBuiltins, MeanAndMedian) {
    EXPECT_EQ(Real("mean", {1.0, 2.0, 4.0, 5.0}), 3.0);
    EXPECT_EQ(Real("mean", {}), 0.0);
    // Sorted, these are 1, 2, 3, 4, and index 4 / 2 = 2 holds 3; the two middle values are not
    // averaged.
    EXPECT_EQ(Real("median", {3.0, 1.0, 2.0, 4.0}), 3.0) << "the upper middle of an even count";
    EXPECT_EQ(Real("median", {9.0, -1.0, 5.0}), 5.0);
    EXPECT_EQ(Real("median", {}), 0.0);
    // A NaN compares as greater than everything that comes before it; the sort stays in range.
    const double median = Real("median", {kNaN, 3.0, kNaN, 1.0, 2.0});
    // NaN has no place in a numeric order, so the test requires some element of the list without
    // fixing which.
    EXPECT_TRUE(median == 1.0 || median == 2.0 || median == 3.0 || std::isnan(median));
}

TEST_F(MathBuiltins, EpsilonAcceptsOnlyZeroToBelowOne) {
    const double initial = Real("math_get_epsilon", {});
    EXPECT_EQ(initial, 1e-05);
    EXPECT_EQ(Call("math_set_epsilon", {0.0}).kind(), KIND_UNDEFINED);
    // Setting 0 is accepted but reads back as 1e-11, so the tolerance never becomes exactly zero
    // here. The loop below starts from that value and shows that rejected settings leave it alone.
    EXPECT_EQ(Real("math_get_epsilon", {}), 1e-11);
    for (double ignored : {1.0, -0.1, kNaN, 7.0}) {
        Call("math_set_epsilon", {ignored});
        EXPECT_EQ(Real("math_get_epsilon", {}), 1e-11) << ignored;
    }
    Call("math_set_epsilon", {0.5});
    EXPECT_EQ(Real("math_get_epsilon", {}), 0.5);
    // The base fixture does not restore the epsilon, so it is put back here for tests that run
    // later in the same process.
    Call("math_set_epsilon", {initial});
}

TEST_F(MathBuiltins, MissingArgumentsAreReportedNotRead) {
    // An argument left out is treated as undefined, which gives the same wording as an undefined
    // value passed to max.
    EXPECT_THROW(Call("power", {2.0}), test::ProcessExited);
    EXPECT_EQ(LastErrorMessage(), "power argument 2 incorrect type (undefined) expecting a Number (WZGR)");
}

} // namespace
} // namespace vornak
