#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/input/gesture_events.h"
#include "engine/input/gesture_two_finger.h"
#include "tests/engine/input/gesture_fixture.h"

namespace vornak {
namespace {

/// Two fingers on devices 0 (A) and 1 (B), one frame each per step. Defaults: pinch distance
/// 0.1 inch (9.6 pixels at 96 DPI), pinch angles 45 degrees, rotate angle 5 degrees within 0.16 s.
class TwoFingerGestures : public test::GestureTest {
  protected:
    void PlayPair(const std::vector<test::TouchFrame>& a, const std::vector<test::TouchFrame>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            SetDevice(0, a[i]);
            SetDevice(1, b[i]);
            Step();
        }
    }
};

constexpr test::TouchFrame At(int32_t x, int32_t y) {
    return {true, x, y};
}
constexpr test::TouchFrame Lifted(int32_t x, int32_t y) {
    return {false, x, y};
}

std::vector<int32_t> PinchEvents() {
    return {kGesturePinchStart, kGesturePinchIn, kGesturePinchOut, kGesturePinchEnd};
}

/// A moves first, B second; the watcher covers (160, 95)..(180, 105), around their midpoint.
struct PinchCase {
    const char* name;
    std::vector<test::TouchFrame> a, b;
    const char* expected; ///< with "relativescale"
};

void PrintTo(const PinchCase& scripted, std::ostream* out) {
    *out << scripted.name;
}

class PinchScripts : public TwoFingerGestures, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(PinchScripts, StartOnlyForFingersMovingTowardsOrAwayFromEachOther) {
    const PinchCase& scripted = GetParam();
    Watcher(0, PinchEvents(), 2);
    m_sprites.Add(2, 20, 10);
    Load();
    Place(0, 160, 95);
    PlayPair(scripted.a, scripted.b);
    EXPECT_EQ(Events("relativescale"), scripted.expected);
}

const PinchCase kPinchCases[] = {
    // B moves away along the line: start (one step after detection), out while the distance
    // grows (160 / 140 pixels), end with scale 1 when B lifts.
    {"OneFingerApart",
     {At(100, 100), At(100, 100), At(100, 100), At(100, 100), At(100, 100)},
     {At(200, 100), At(220, 100), At(240, 100), At(260, 100), Lifted(260, 100)},
     "2:6=1 3:8=1.142857 4:9=1"},
    // B comes back: pinch in (120 / 140).
    {"OneFingerBack",
     {At(100, 100), At(100, 100), At(100, 100), At(100, 100), At(100, 100)},
     {At(200, 100), At(220, 100), At(240, 100), At(220, 100), Lifted(220, 100)},
     "2:6=1 3:7=0.857143 4:9=1"},
    // Both fingers apart: A's own move counts too.
    {"BothApart",
     {At(120, 100), At(100, 100), At(80, 100), At(80, 100), At(80, 100)},
     {At(220, 100), At(240, 100), At(260, 100), At(260, 100), Lifted(260, 100)},
     "2:6=1 4:9=1"},
    // Both the same way: a two-finger drag, no pinch.
    {"BothSameWay",
     {At(100, 100), At(120, 100), At(140, 100), At(160, 100), Lifted(160, 100)},
     {At(200, 100), At(220, 100), At(240, 100), At(260, 100), Lifted(260, 100)},
     ""},
    // Across the line between them: no pinch.
    {"OneFingerAcross",
     {At(100, 100), At(100, 100), At(100, 100), At(100, 100), At(100, 100)},
     {At(200, 100), At(200, 120), At(200, 140), At(200, 160), Lifted(200, 160)},
     ""},
    // Within the pinch distance (9 pixels): nothing yet.
    {"TooSmall",
     {At(100, 100), At(100, 100), At(100, 100), At(100, 100)},
     {At(200, 100), At(209, 100), At(209, 100), Lifted(209, 100)},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Scripts, PinchScripts, ::testing::ValuesIn(kPinchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TwoFingerGestures, APinchMapHoldsBothFingersAndTheMidpoint) {
    Watcher(0, {kGesturePinchStart}, 2);
    m_sprites.Add(2, 20, 10);
    Load();
    Place(0, 160, 95);
    PlayPair({At(100, 100), At(100, 100), At(100, 102)}, {At(200, 100), At(220, 100), At(240, 100)});
    ASSERT_EQ(m_received.size(), 1u);
    const std::map<std::string, double>& values = m_received[0].values;
    EXPECT_EQ(values.size(), 23u);
    // Gestures 0 and 1 are the two presses, 2 the drag of B, 3 the pinch.
    const std::map<std::string, double> expected{
        {"gesture", 3},        {"touch1", 0},         {"touch2", 1},         {"posX1", 100},
        {"posY1", 102},        {"rawposX1", 100},     {"rawposY1", 102},     {"guiposX1", 100},
        {"guiposY1", 102},     {"posX2", 240},        {"posY2", 100},        {"rawposX2", 240},
        {"rawposY2", 100},     {"guiposX2", 240},     {"guiposY2", 100},     {"midpointX", 170},
        {"midpointY", 101},    {"rawmidpointX", 170}, {"rawmidpointY", 101}, {"guimidpointX", 170},
        {"guimidpointY", 101}, {"relativescale", 1},  {"absolutescale", 1}};
    EXPECT_EQ(values, expected);
}

/// B circles A at 100 pixels, one degree a step, from 14 degrees before straight below A
/// through straight below, where the direction between them wraps from 2 pi to 0.
TEST_F(TwoFingerGestures, TurningFingersRotateAndAccumulateTheAngle) {
    Watcher(0, {kGestureRotateStart, kGestureRotating, kGestureRotateEnd});
    Load();
    Place(0, 292, 345); // around the pivot
    std::vector<test::TouchFrame> a, b;
    for (int step = 0; step <= 17; ++step) {
        const double radians = (step - 14) * std::numbers::pi / 180;
        const auto x = static_cast<int32_t>(std::lround(300 + 100 * std::sin(radians)));
        const auto y = static_cast<int32_t>(std::lround(300 + 100 * std::cos(radians)));
        a.push_back(At(300, 300));
        b.push_back({step < 17, x, y});
    }
    PlayPair(a, b);
    // Detected once the turn covers the rotate time (step 10), started the step after.
    EXPECT_EQ(Events(), "11:10 12:11 13:11 14:11 15:11 16:11 17:12");
    ASSERT_EQ(m_received.size(), 7u);
    EXPECT_EQ(m_received[0].values.at("relativeangle"), 0);
    EXPECT_EQ(m_received[0].values.at("absoluteangle"), 0);
    double total = 0;
    for (size_t i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        const double relative = m_received[i].values.at("relativeangle");
        EXPECT_NEAR(relative, 1, 0.7); // also across the wrap at step 14
        total += relative;
        EXPECT_NEAR(m_received[i].values.at("absoluteangle"), total, 1e-3);
    }
    EXPECT_EQ(m_received[6].values.at("relativeangle"), 0);
    EXPECT_NEAR(m_received[6].values.at("absoluteangle"), total, 1e-3);
    EXPECT_NEAR(total, 5, 0.7);
    EXPECT_EQ(m_received[1].values.count("pivotX"), 1u);
}

TEST_F(TwoFingerGestures, ATurnShorterThanTheRotateTimeIsNoRotation) {
    Watcher(0, {kGestureRotateStart});
    Load();
    Place(0, 292, 345);
    std::vector<test::TouchFrame> a, b;
    // 20 degrees in 8 steps: far enough, but for less than 0.16 s before the fingers stop.
    for (int step = 0; step <= 12; ++step) {
        const double radians = std::min(step, 8) * 2.5 * std::numbers::pi / 180;
        b.push_back(At(static_cast<int32_t>(std::lround(300 + 100 * std::sin(radians))),
                       static_cast<int32_t>(std::lround(300 + 100 * std::cos(radians)))));
        a.push_back(At(300, 300));
    }
    PlayPair(a, b);
    EXPECT_EQ(Events(), "");
}

TEST(GestureAngles, ChangesAreTakenTheShortWayRound) {
    const double pi = std::numbers::pi;
    const std::pair<double, double> cases[] = {
        {0.5, 0.5}, {-0.5, -0.5}, {2 * pi - 0.1, -0.1}, {-2 * pi + 0.1, 0.1}};
    for (const auto& [delta, wrapped] : cases)
        EXPECT_NEAR(Gesture_WrapAngle(delta), wrapped, 1e-12) << delta;
}

} // namespace
} // namespace vornak
