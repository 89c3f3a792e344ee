#include "game/facade/plain_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace vornak::game {
namespace {

/// A number's bits, so that a zero's sign and a NaN count.
uint64_t Bits(double number) {
    uint64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

/// The epsilon of the comparisons for one test, put back after it.
class EpsilonScope {
  public:
    explicit EpsilonScope(double epsilon) : m_kept(MathEpsilon) { MathEpsilon = epsilon; }
    ~EpsilonScope() { MathEpsilon = m_kept; }
    EpsilonScope(const EpsilonScope&) = delete;
    EpsilonScope& operator=(const EpsilonScope&) = delete;

  private:
    double m_kept;
};

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Every operator between two plain numbers gives what Value's gives between the two number
// values: the comparisons within each epsilon (a NaN difference and two infinities take the full
// rules), the sums, differences and products, and the minus that is 0 - value.
TEST(PlainNumber, OperatorsGiveWhatTheNumberValuesGive) {
    const double nan = std::nan("");
    const std::pair<double, double> pairs[] = {{0, 0},
                                               {1e-6, 0},
                                               {0, 1e-6},
                                               {2, 1},
                                               {-3, 5},
                                               {0.1, 0.4},
                                               {nan, 0},
                                               {0, nan},
                                               {nan, nan},
                                               {kInfinity, kInfinity},
                                               {kInfinity, -kInfinity},
                                               {-kInfinity, kInfinity},
                                               {-0.0, 0.0},
                                               {0.0, -0.0},
                                               {1e300, -1e300},
                                               {-1, -1}};
    for (const double epsilon : {0.00001, 0.5, 0.0}) {
        const EpsilonScope scope(epsilon);
        for (const auto& [a, b] : pairs) {
            SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b) + " within " +
                         std::to_string(epsilon));
            const PlainNumber x(a), y(b);
            const Value u(a), v(b);
            EXPECT_EQ(Compare(x, y), Compare(u, v));
            EXPECT_EQ(x == y, u == v);
            EXPECT_EQ(x != y, u != v);
            EXPECT_EQ(x < y, u < v);
            EXPECT_EQ(x <= y, u <= v);
            EXPECT_EQ(x > y, u > v);
            EXPECT_EQ(x >= y, u >= v);
            EXPECT_EQ(Bits((x + y).real()), Bits((u + v).real()));
            EXPECT_EQ(Bits((x - y).real()), Bits((u - v).real()));
            EXPECT_EQ(Bits((x * y).real()), Bits((u * v).real()));
            EXPECT_EQ(Bits((-x).real()), Bits((-u).real()));
            PlainNumber sum = x;
            Value valueSum = u;
            sum += y;
            valueSum += v;
            EXPECT_EQ(Bits(sum.real()), Bits(valueSum.real()));
        }
    }
}

// A number below a bound of any kind, as the number's value below it: the mixed-kind rules for
// anything but a number.
TEST(PlainNumber, ABoundOfAnyKindComparesAsTheValueOfTheNumber) {
    Value array;
    array.set(0, Value(1));
    const Value bounds[] = {
        Value(3),           Value(2.999999),   Value::Int32(3), Value::Int64(3),      Value("3"),
        Value("x"),         Value::Bool(true), Value(),         Value::Of(KIND_NULL), array,
        Value(std::nan(""))};
    for (const double number : {0.0, 3.0, 5.0, -1.0}) {
        for (const Value& bound : bounds) {
            EXPECT_EQ(PlainNumber(number) < bound, Value(number) < bound)
                << number << " below " << bound.raw()->kind << " " << bound.text();
        }
    }
}

TEST(PlainNumber, WholeNumbersAreTheNumberValuesConversions) {
    for (const double number : {2.7, -2.7, 4294967296.0 + 255, 1e20, -1e20, std::nan("")}) {
        EXPECT_EQ(PlainNumber(number).int32(), Value(number).int32()) << number;
        EXPECT_EQ(PlainNumber(number).int64(), Value(number).int64()) << number;
    }
}

} // namespace
} // namespace vornak::game
