#include <gtest/gtest.h>

#include "engine/app/window/view_source.h"
#include "engine/input/gesture_events.h"
#include "tests/engine/app/fake_view_source.h"
#include "tests/engine/input/gesture_fixture.h"

namespace vornak {
namespace {

using GestureEvents = test::GestureTest;

constexpr test::TouchFrame Up(int32_t x = 5, int32_t y = 5) {
    return {false, x, y};
}
constexpr test::TouchFrame Down(int32_t x = 5, int32_t y = 5) {
    return {true, x, y};
}
/// `count` copies of a frame.
std::vector<test::TouchFrame> Repeat(test::TouchFrame frame, int count) {
    return std::vector<test::TouchFrame>(static_cast<size_t>(count), frame);
}
std::vector<test::TouchFrame> Join(std::initializer_list<std::vector<test::TouchFrame>> parts) {
    std::vector<test::TouchFrame> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

/// A scripted press sequence on the mouse (one frame per step at 60 a second) and the events
/// it raises: "<frame>:<subtype>", with "=<value>" of the case's key. The watched instance
/// covers (0, 0)..(10, 10); defaults: drag time 0.16 s, double tap time 0.1 s, 96 DPI, so the
/// drag and double tap distances are 9.6 pixels and the flick speed 192 pixels a second.
struct SingleFingerCase {
    const char* name;
    bool tapCount;
    std::vector<test::TouchFrame> frames;
    const char* key;
    const char* expected;
};

void PrintTo(const SingleFingerCase& scripted, std::ostream* out) {
    *out << scripted.name;
}

class SingleFingerGestures : public test::GestureTest,
                             public ::testing::WithParamInterface<SingleFingerCase> {};

TEST_P(SingleFingerGestures, RaiseTheirEventsAtTheirThresholds) {
    const SingleFingerCase& scripted = GetParam();
    Gesture_Settings().tapCount = scripted.tapCount;
    Watcher(0, AllGestures());
    Load();
    Place(0, 0, 0);
    Play(scripted.frames);
    EXPECT_EQ(Events(scripted.key), scripted.expected);
}

const SingleFingerCase kSingleFingerCases[] = {
    // The release pass turns the press into a tap, raised at once while counting.
    {"QuickTap", true, Join({{Down(), Up()}, Repeat(Up(), 8)}), "tapcount", "1:0=1"},
    // A second press within 0.1 s near the first: a tap counting 2, and a double tap.
    {"DoubleTapCounting", true, Join({{Down(), Up(), Down(), Up()}, Repeat(Up(), 8)}), "tapcount",
     "1:0=1 3:0=2 3:1"},
    // A third press within the time counts on; no second double tap.
    {"TripleTapCounting", true, Join({{Down(), Up(), Down(), Up(), Down(), Up()}, Repeat(Up(), 8)}),
     "tapcount", "1:0=1 3:0=2 3:1 5:0=3"},
    // The second press comes 7 steps (0.117 s) after the tap: too late, a new tap.
    {"SecondPressTooLate", true, Join({{Down(), Up()}, Repeat(Up(), 6), {Down(), Up()}}), "tapcount",
     "1:0=1 9:0=1"},
    // Without counting, the tap waits out the double tap time: raised 6 steps (0.1000 s) later.
    {"TapWaitsWithoutCounting", false, Join({{Down(), Up()}, Repeat(Up(), 8)}), "tapcount", "7:0=1"},
    // Without counting a double tap raises no tap at all.
    {"DoubleTapWithoutCounting", false, Join({{Down(), Up(), Down(), Up()}, Repeat(Up(), 8)}), "tapcount",
     "3:1"},
    // Held still past 0.16 s: a drag starts without movement, and ends slowly.
    {"HoldStartsDrag", true, Join({Repeat(Down(), 11), {Up()}}), "isflick", "10:2 11:4=0"},
    // Moved 20 pixels in a step: a drag at once; released while moving 20 pixels a step
    // (1200 pixels a second): drag end with isflick 1, then a flick.
    {"MoveStartsDragAndFlicks",
     true,
     {Down(5, 5), Down(25, 5), Down(45, 5), Up(45, 5)},
     "isflick",
     "1:2 2:3 3:4=1 3:5"},
    // Still in the last step before the release: no flick; a step without movement drags nothing.
    {"SlowReleaseNoFlick", true, {Down(5, 5), Down(25, 5), Down(25, 5), Up(25, 5)}, "isflick", "1:2 3:4=0"},
    // 10 pixels in a step is past the drag distance: a drag, and released that fast a flick.
    {"TenPixelsStartADrag", true, {Down(2, 0), Down(2, 10), Up(2, 10)}, "isflick", "1:2 2:4=1 2:5"},
    // 9 pixels a step is within the drag distance: still a tap.
    {"SmallMovesStayATap", true, {Down(2, 0), Down(2, 9), Up(2, 9)}, "tapcount", "2:0=1"},
    // Pressed again and held: the counting tap becomes a drag from the first press.
    {"TapThenHoldDrags", true, Join({{Down(), Up()}, Repeat(Down(), 11), {Up()}}), "tapcount",
     "1:0=1 12:2 13:4"},
    // Without counting the double tap held becomes a drag, and the withheld tap is raised then.
    {"DoubleTapHeldWithoutCounting", false, Join({{Down(), Up()}, Repeat(Down(), 11), {Up()}}), "tapcount",
     "12:0=1 12:2 13:4"},
};

INSTANTIATE_TEST_SUITE_P(Scripts, SingleFingerGestures, ::testing::ValuesIn(kSingleFingerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureEvents, DragEventsKeepGoingToTheInstancesUnderTheStart) {
    Watcher(0, AllGestures());
    Load();
    Place(0, 0, 0);  // 1: under the start
    Place(0, 40, 0); // 2: under the end
    Play({Down(5, 5), Down(25, 5), Down(45, 5), Up(45, 5)});
    // The flick also reaches what lies under the release.
    EXPECT_EQ(Events(nullptr, true), "1:2:1 2:3:1 3:4:1 3:5:1 3:5:2");
}

TEST_F(GestureEvents, APressFarFromTheFirstIsANewTapElsewhere) {
    Watcher(0, AllGestures());
    Load();
    Place(0, 0, 0);
    Place(0, 45, 0);
    Play({Down(5, 5), Up(5, 5), Down(50, 5), Up(50, 5)});
    EXPECT_EQ(Events("tapcount", true), "1:0:1=1 3:0:2=1");
}

TEST_F(GestureEvents, GlobalGesturesReachEveryInstanceWhereverTheTouchIs) {
    Watcher(0, {kGestureTap});
    Watcher(1, {kGlobalGestureOffset + kGestureTap, kGlobalGestureOffset + kGestureDoubleTap});
    Load();
    Place(0, 0, 0);
    Place(1, 500, 500);
    Place(1, 600, 600);
    Play({Down(), Up()});
    EXPECT_EQ(Events(nullptr, true), "1:0:1 1:64:2 1:64:3");
}

TEST_F(GestureEvents, AMapHoldsThePositionsInWindowRoomAndGuiCoordinates) {
    FakeViewSource view;
    view.room = false;
    view.gui = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1}; // GUI = 2 x window + (10, 20)
    Window_SetViewSource(&view);
    Watcher(0, {kGestureDragging});
    Load();
    Place(0, 0, 0);
    Play({Down(5, 5), Down(25, 5), Down(45, 7), Up(45, 7)});
    Window_SetViewSource(nullptr);
    ASSERT_EQ(m_received.size(), 1u);
    // Ids: the press was gesture 0, the drag it became gesture 1.
    const std::map<std::string, double> expected{
        {"gesture", 1},       {"touch", 0},         {"posX", 45},         {"posY", 7},
        {"rawposX", 45},      {"rawposY", 7},       {"guiposX", 100},     {"guiposY", 34},
        {"diffX", 20},        {"diffY", 2},         {"rawdiffX", 20},     {"rawdiffY", 2},
        {"guidiffX", 40},     {"guidiffY", 4},      {"rawstartposX", 5},  {"rawstartposY", 5},
        {"guistartposX", 20}, {"guistartposY", 30}, {"viewstartposX", 5}, {"viewstartposY", 5}};
    EXPECT_EQ(m_received[0].values, expected);
}

TEST_F(GestureEvents, EventDataNamesTheMapOnlyDuringDelivery) {
    Watcher(0, AllGestures());
    Load();
    Place(0, 0, 0);
    Play({Down(), Up()});
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(Gesture_EventDataMap(), -1);
}

TEST_F(GestureEvents, EventMapsLiveUntilTheNextPass) {
    int32_t map = -1;
    Object(0, -1,
           {{EV_GESTURE, On(EV_GESTURE, kGestureTap, [&map](CInstance*) { map = Gesture_EventDataMap(); })}},
           1);
    Load();
    Place(0, 0, 0);
    Play({Down(), Up()});
    ASSERT_GE(map, 0);
    EXPECT_NE(DS_GetMap(map), nullptr);
    Step();
    EXPECT_EQ(DS_GetMap(map), nullptr);
}

TEST_F(GestureEvents, NothingIsRecognisedBeforeVersionTwo) {
    Run_State().version2 = false;
    Watcher(0, AllGestures());
    Load();
    Place(0, 0, 0);
    Play({Down(), Up(), Up()});
    EXPECT_EQ(Events(), "");
}

} // namespace
} // namespace vornak
