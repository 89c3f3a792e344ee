#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/builtins/math_builtins.h"
#include "engine/builtins/random_builtins.h"
#include "engine/core/builtins/random.h"
#include "game/facade/game_code.h"
#include "tests/game/facade_direct_path_fixture.h"

// irandom, irandom_range, random_range, point_direction and point_distance from game code, which
// answer through the built-ins' direct forms when they can: what they answer, the generator's draws, the
// errors they report, the profiler's counts and a replacement of the built-in must be those of the engine's
// built-ins called by index.
namespace vornak::game {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class FacadeRandomAngleReads : public vornak::test::FacadeDirectPathTest {
  protected:
    FacadeRandomAngleReads() : FacadeDirectPathTest(kReferences) {
        Builtins_RegisterRandom();
        Builtins_RegisterMath();
        Resolve();
    }

    static inline NameIdRecord* const kReferences[] = {&builtin::irandom,        &builtin::irandom_range,
                                                       &builtin::random_range,   &builtin::point_direction,
                                                       &builtin::point_distance, nullptr};

    /// Two draws with the seed set first: the one `draw` makes, then the built-in's own next one,
    /// which shows where `draw` left the generator.
    template <typename Draw> static std::vector<std::string> TwoDrawsAfterSeeding(const Draw& draw) {
        Random_SetSeed(12345);
        const Value first = draw();
        return {Show(first), ByIndex("irandom", {Value(1000000)}).text()};
    }
};

TEST_F(FacadeRandomAngleReads, IRandomDrawsAsTheBuiltinByIndex) {
    const GameCode code("wzl_Script_scr_roll", nullptr, nullptr);
    // Bounds of each sign, a fraction (truncated), one beyond 32 bits, NaN, and kinds the built-in
    // converts.
    const Value bounds[] = {Value(5),    Value(0),    Value(-3),       Value(2.75),
                            Value(1e12), Value(kNaN), Value::Int64(7), Value::Bool(true)};
    for (const Value& bound : bounds) {
        const auto byIndex = TwoDrawsAfterSeeding([&] { return ByIndex("irandom", {bound}); });
        EXPECT_EQ(TwoDrawsAfterSeeding([&] { return code.Call(builtin::irandom, bound); }), byIndex)
            << bound.text();
    }
    // A bound given as a number literal draws as one given as a value.
    EXPECT_EQ(TwoDrawsAfterSeeding([&] { return code.Call(builtin::irandom, 5); }),
              TwoDrawsAfterSeeding([&] { return ByIndex("irandom", {Value(5)}); }));
    // Undefined, or a number given as text, is the built-in's argument error.
    for (const Value& bound : {Value(), Value("4")}) {
        const std::string byIndex = MessageOf([&] { ByIndex("irandom", {bound}); });
        EXPECT_NE(byIndex, "") << bound.text();
        EXPECT_EQ(MessageOf([&] { code.Call(builtin::irandom, bound); }), byIndex) << bound.text();
    }
}

TEST_F(FacadeRandomAngleReads, RangesDrawAsTheBuiltinsByIndex) {
    const GameCode code("wzl_Script_scr_roll", nullptr, nullptr);
    // Bounds in order and reversed, equal, fractions (truncated for irandom_range), one beyond 32
    // bits, NaN, and kinds the built-ins convert.
    const std::vector<std::pair<Value, Value>> ranges = {
        {Value(2), Value(6)},     {Value(6), Value(-4)},       {Value(3), Value(3)},
        {Value(0.2), Value(0.5)}, {Value(-2.75), Value(1.5)},  {Value(-1e12), Value(1e12)},
        {Value(kNaN), Value(1)},  {Value::Int64(7), Value(9)}, {Value::Bool(true), Value(4)},
    };
    for (const auto& range : ranges) {
        const Value& low = range.first;
        const Value& high = range.second;
        const std::string at = low.text() + ".." + high.text();
        EXPECT_EQ(TwoDrawsAfterSeeding([&] { return code.Call(builtin::random_range, low, high); }),
                  TwoDrawsAfterSeeding([&] {
                      return ByIndex("random_range", {low, high});
                  }))
            << at;
        EXPECT_EQ(TwoDrawsAfterSeeding([&] { return code.Call(builtin::irandom_range, low, high); }),
                  TwoDrawsAfterSeeding([&] {
                      return ByIndex("irandom_range", {low, high});
                  }))
            << at;
    }
    // Number literals draw as values do.
    EXPECT_EQ(TwoDrawsAfterSeeding([&] { return code.Call(builtin::irandom_range, -4, 4); }),
              TwoDrawsAfterSeeding([&] {
                  return ByIndex("irandom_range", {Value(-4), Value(4)});
              }));
    EXPECT_EQ(TwoDrawsAfterSeeding([&] { return code.Call(builtin::random_range, 0.3, 0.5); }),
              TwoDrawsAfterSeeding([&] {
                  return ByIndex("random_range", {Value(0.3), Value(0.5)});
              }));
    // Undefined, or a number given as text, is the built-ins' argument error at its position.
    const auto sameError = [&](const char* name, const auto& reference, const Value& bound) {
        const std::string byIndex = MessageOf([&] { ByIndex(name, {Value(1), bound}); });
        EXPECT_NE(byIndex, "") << name << " " << bound.text();
        EXPECT_EQ(MessageOf([&] { code.Call(reference, 1, bound); }), byIndex) << name;
    };
    for (const Value& bound : {Value(), Value("4")}) {
        sameError("random_range", builtin::random_range, bound);
        sameError("irandom_range", builtin::irandom_range, bound);
    }
}

TEST_F(FacadeRandomAngleReads, PointsAnswerAsTheBuiltinsByIndex) {
    const GameCode code("wzl_Script_scr_aim", nullptr, nullptr);
    // Each quadrant and axis, the same point, places that round in single precision, NaN, and kinds
    // the built-ins convert.
    const std::vector<std::vector<Value>> points = {
        {Value(0), Value(0), Value(1), Value(1)},
        {Value(0), Value(0), Value(-1), Value(1)},
        {Value(0), Value(0), Value(-1), Value(-1)},
        {Value(0), Value(0), Value(1), Value(-1)},
        {Value(0), Value(0), Value(0), Value(5)},
        {Value(0), Value(0), Value(0), Value(-5)},
        {Value(0), Value(0), Value(-5), Value(0)},
        {Value(7), Value(7), Value(7), Value(7)},
        {Value(103.1), Value(221.7), Value(103.3), Value(219.9)},
        {Value(1e30), Value(-2.5), Value(0.1), Value(1e-30)},
        {Value(kNaN), Value(0), Value(1), Value(1)},
        {Value::Int64(3), Value::Bool(true), Value(-4), Value(8)},
    };
    for (const std::vector<Value>& p : points) {
        const std::string at = p[0].text() + "," + p[1].text() + " " + p[2].text() + "," + p[3].text();
        EXPECT_EQ(Show(code.Call(builtin::point_direction, p[0], p[1], p[2], p[3])),
                  Show(ByIndex("point_direction", {p[0], p[1], p[2], p[3]})))
            << at;
        EXPECT_EQ(Show(code.Call(builtin::point_distance, p[0], p[1], p[2], p[3])),
                  Show(ByIndex("point_distance", {p[0], p[1], p[2], p[3]})))
            << at;
    }
    EXPECT_EQ(code.Call(builtin::point_direction, 0, 0, 0, -5).real(), 90);
    EXPECT_EQ(code.Call(builtin::point_distance, 0, 0, 3, 4).real(), 5);
    // An undefined place, or one given as text, is the built-ins' argument error, reported at its
    // position.
    const auto sameError = [&](const char* name, const auto& reference, const Value& place) {
        const std::string byIndex = MessageOf([&] { ByIndex(name, {Value(1), Value(2), place, Value(4)}); });
        EXPECT_NE(byIndex, "") << name << " " << place.text();
        EXPECT_EQ(MessageOf([&] { code.Call(reference, 1, 2, place, 4); }), byIndex) << name;
    };
    for (const Value& place : {Value(), Value("3")}) {
        sameError("point_direction", builtin::point_direction, place);
        sameError("point_distance", builtin::point_distance, place);
    }
}

TEST_F(FacadeRandomAngleReads, PointsReadTheirArgumentsWhereverTheyLie) {
    const GameCode code("wzl_Script_scr_aim", nullptr, nullptr);
    // The caller's own records apart, in reverse order of where they lie and beside literals the call
    // packs itself: each argument must be read from its own record.
    const std::vector<Value> spread = {Value(3),  Value(-1), Value(8), Value(-1),
                                       Value(-2), Value(-1), Value(5)};
    const Value &x1 = spread[0], &y1 = spread[2], &x2 = spread[4], &y2 = spread[6];
    const auto same = [&](const char* at, const Value& direction, const Value& distance,
                          std::initializer_list<Value> arguments) {
        EXPECT_EQ(Show(direction), Show(ByIndex("point_direction", arguments))) << at;
        EXPECT_EQ(Show(distance), Show(ByIndex("point_distance", arguments))) << at;
    };
    same("apart", code.Call(builtin::point_direction, x1, y1, x2, y2),
         code.Call(builtin::point_distance, x1, y1, x2, y2), {x1, y1, x2, y2});
    same("reversed", code.Call(builtin::point_direction, y2, x2, y1, x1),
         code.Call(builtin::point_distance, y2, x2, y1, x1), {y2, x2, y1, x1});
    same("literals after", code.Call(builtin::point_direction, x1, 4, x2, -6),
         code.Call(builtin::point_distance, x1, 4, x2, -6), {x1, Value(4), x2, Value(-6)});
    same("literals before", code.Call(builtin::point_direction, 4, y1, -6, y2),
         code.Call(builtin::point_distance, 4, y1, -6, y2), {Value(4), y1, Value(-6), y2});
}

TEST_F(FacadeRandomAngleReads, ReplacedBuiltinsAreCalled) {
    int calls = 0;
    ReplaceByCounter({"irandom", "irandom_range", "random_range", "point_direction", "point_distance"},
                     &calls);
    const GameCode code("wzl_Script_scr_aim", nullptr, nullptr);
    EXPECT_EQ(code.Call(builtin::irandom, 5).real(), 42.0);
    EXPECT_EQ(code.Call(builtin::irandom_range, 1, 5).real(), 42.0);
    EXPECT_EQ(code.Call(builtin::random_range, 1, 5).real(), 42.0);
    EXPECT_EQ(code.Call(builtin::point_direction, 0, 0, 1, 1).real(), 42.0);
    EXPECT_EQ(code.Call(builtin::point_distance, 0, 0, 1, 1).real(), 42.0);
    EXPECT_EQ(calls, 5);
}

TEST_F(FacadeRandomAngleReads, TheProfilerCountsEachCallWhileItRuns) {
    const GameCode code("wzl_Script_scr_aim", nullptr, nullptr);
    const auto twice = [&](const char* name, const auto& call) {
        return ProfiledCallsOf(name, call, [&] {
            call();
            call();
        });
    };
    EXPECT_EQ(twice("irandom", [&] { code.Call(builtin::irandom, 5); }), 2u);
    EXPECT_EQ(twice("irandom_range", [&] { code.Call(builtin::irandom_range, 1, 5); }), 2u);
    EXPECT_EQ(twice("random_range", [&] { code.Call(builtin::random_range, 1, 5); }), 2u);
    EXPECT_EQ(twice("point_direction", [&] { code.Call(builtin::point_direction, 0, 0, 1, 1); }), 2u);
    EXPECT_EQ(twice("point_distance", [&] { code.Call(builtin::point_distance, 0, 0, 1, 1); }), 2u);
}

} // namespace
} // namespace vornak::game
