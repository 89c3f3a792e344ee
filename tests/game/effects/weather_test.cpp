/*
 * Steps and draws the rain and snow handlers by hand and checks how their drops age, move, land
 * and come back. Both handlers keep their drops in the same parallel arrays of position, direction
 * and life, which the fixture reads and overwrites to put a drop into a known state. Rain moves
 * and ages in its Draw event, snow in its Step event, so the tests drive them differently.
 * Expected ways come from the runtime's own lengthdir functions. A second suite loads whole levels
 * and checks which handler each brings.
 */
#include <cmath>
#include <vector>

#include "tests/game/effects/effects_test.h"
#include "tests/game/level/loader_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kSilver = 12632256;
// The view starts away from the room's origin, so a drawing that failed to subtract the view
// position would show up in the coordinates.
constexpr double kViewX = 200, kViewY = 150;

/// A weather handler and what it begins with.
struct WeatherRow {
    const char* name;
    int32_t object;
    // Lives include both ends, while directions stop short of the upper one: rain may start with
    // life 16 but not with direction 250.
    double drops, firstLifeLow, firstLifeHigh, directionLow, directionHigh;
};
constexpr WeatherRow kRainRow{"rain", obj::obj_rain_handler, 30, 8, 16, 240, 250};
constexpr WeatherRow kSnowRow{"snow", obj::obj_snow_handler, 150, 10, 30, 300, 350};

double DirX(double length, double direction) {
    return CallBuiltin("lengthdir_x", length, direction).real();
}
double DirY(double length, double direction) {
    return CallBuiltin("lengthdir_y", length, direction).real();
}

/// The weather handlers in the open level, whose view 0 shows (200, 150) to (840, 510).
class WeatherTest : public EffectsTest {
  protected:
    // The base set-up has to come first, as the camera belongs to the room it opens. Clearing the
    // draws last makes later queue counts start from zero.
    void SetUp() override {
        EffectsTest::SetUp();
        const Value camera = CallBuiltin("view_get_camera", 0);
        CallBuiltin("camera_set_view_pos", camera, kViewX, kViewY);
        m_viewWidth = CallBuiltin("camera_get_view_width", camera).real();
        m_viewHeight = CallBuiltin("camera_get_view_height", camera).real();
        ClearDraws();
    }

    static CInstance* Handler(int32_t object) {
        return Instance_CreateLayerByName(object, 0, 0, "important_instances");
    }
    // The slot picks one of the parallel arrays and `i` the drop, the same index in all of them.
    // Snow uses the rain slots too.
    static double DropOf(CInstance* handler, int32_t slot, int32_t i) {
        return GetVariable(handler, slot, i).real();
    }
    /// Drop `i` at (x, y) going `direction` with `life` left.
    static void SetDrop(CInstance* handler, int32_t i, double x, double y, double direction, double life) {
        SetVariable(handler, var::rain_x, x, i);
        SetVariable(handler, var::rain_y, y, i);
        SetVariable(handler, var::rain_dir, direction, i);
        SetVariable(handler, var::rain_life, life, i);
    }
    // Reads the amount from the handler, so it serves the 30 drops of rain as well as the 150 of
    // snow.
    static void SetEveryLife(CInstance* handler, double life) {
        for (int32_t i = 0; i < GetVariable(handler, var::rain_amount).real(); ++i)
            SetVariable(handler, var::rain_life, life, i);
    }
    static void DrawRain(CInstance* rain, double delta = 1) { StepAt(obj_rain_handler_Draw_0, rain, delta); }

    /// Whether drop `i` lies at whole pixels of the view grown by `margin`.
    bool InView(CInstance* handler, int32_t i, double margin) const {
        // The edges count as inside. The whole-pixel test tells a freshly placed drop from one
        // that has moved, whose position usually has a fraction.
        const double x = DropOf(handler, var::rain_x, i), y = DropOf(handler, var::rain_y, i);
        return x == std::floor(x) && y == std::floor(y) && x >= kViewX - margin &&
               x <= kViewX + m_viewWidth + margin && y >= kViewY - margin &&
               y <= kViewY + m_viewHeight + margin;
    }

    double m_viewWidth = 0, m_viewHeight = 0;
};

TEST_F(WeatherTest, EachWeatherBeginsWithItsDropsInTheViewWithTheirLivesAndDirections) {
    for (const WeatherRow& row : {kRainRow, kSnowRow}) {
        CInstance* handler = Handler(row.object);
        ASSERT_EQ(GetVariable(handler, var::rain_amount).real(), row.drops) << row.name;
        for (int32_t i = 0; i < row.drops; ++i) {
            EXPECT_TRUE(InView(handler, i, 0)) << row.name << " drop " << i;
            const double life = DropOf(handler, var::rain_life, i);
            EXPECT_EQ(life, std::floor(life)) << row.name;
            EXPECT_GE(life, row.firstLifeLow) << row.name;
            EXPECT_LE(life, row.firstLifeHigh) << row.name;
            const double direction = DropOf(handler, var::rain_dir, i);
            EXPECT_GE(direction, row.directionLow) << row.name;
            EXPECT_LT(direction, row.directionHigh) << row.name;
        }
    }
}

// Its life counts drawn frames whatever delta; delta only shortens the way it falls.
TEST_F(WeatherTest, ARainDropOfLifeEightIsDrawnAndMovedOnEightFramesAndPlacedAnewOnTheNinth) {
    for (const double delta : {1.0, 0.5}) {
        CInstance* rain = Handler(obj::obj_rain_handler);
        // The other 29 drops outlive the nine frames, so only drop 0 lands while the streaks are
        // counted.
        SetEveryLife(rain, 100);
        SetDrop(rain, 0, 500, 300, 245, 8);
        // Made anew for each delta, so the count below covers nine frames and not eighteen.
        const CallRecorder recorder{"draw_line_width_color"};
        for (int frame = 1; frame <= 8; ++frame) {
            DrawRain(rain, delta);
            // The way is 24 px a frame at delta 1 and 12 at 0.5. After eight frames at delta 1 the
            // drop has gone 192 px, to about (418.9, 474).
            EXPECT_DOUBLE_EQ(DropOf(rain, var::rain_x, 0), 500 + frame * DirX(24 * delta, 245)) << delta;
            EXPECT_DOUBLE_EQ(DropOf(rain, var::rain_y, 0), 300 + frame * DirY(24 * delta, 245)) << delta;
            EXPECT_EQ(DropOf(rain, var::rain_life, 0), 8 - frame) << delta;
        }
        // Read before the ninth frame, which draws the drop at this place first and then
        // overwrites its position.
        const double landedX = DropOf(rain, var::rain_x, 0), landedY = DropOf(rain, var::rain_y, 0);
        DrawRain(rain, delta);
        const std::vector<RecordedCall> streaks = recorder.CallsOf("draw_line_width_color");
        ASSERT_EQ(streaks.size(), 9u * 30);
        // A frame draws 30 streaks in drop order, so index 240 is drop 0 in the ninth frame.
        EXPECT_DOUBLE_EQ(streaks[8 * 30].Numbers()[0], landedX - kViewX) << "drawn once more where it landed";
        EXPECT_DOUBLE_EQ(streaks[8 * 30].Numbers()[1], landedY - kViewY);
        EXPECT_TRUE(InView(rain, 0, 0)) << delta;
        const double life = DropOf(rain, var::rain_life, 0);
        // Later lives run from 4 to 8, shorter than the 8 to 16 of the first ones.
        EXPECT_TRUE(life >= 4 && life <= 8 && life == std::floor(life)) << life;
        const double direction = DropOf(rain, var::rain_dir, 0);
        EXPECT_TRUE(direction >= 240 && direction < 250) << direction;
        CallBuiltin("instance_destroy", rain->id);
    }
}

TEST_F(WeatherTest, ADropAtTheViewsCornerIsDrawnAtTheOriginOfTheViewSurface) {
    CInstance* rain = Handler(obj::obj_rain_handler);
    SetDrop(rain, 0, kViewX, kViewY, 250, 5);
    CInstance* snow = Handler(obj::obj_snow_handler);
    SetDrop(snow, 0, kViewX, kViewY, 320, 5);
    const CallRecorder recorder{"draw_line_width_color", "draw_line_color", "draw_circle_color"};
    StepAt(obj_rain_handler_Draw_0, rain, 0.5);
    StepAt(obj_snow_handler_Draw_0, snow, 0.5);
    // Drops are drawn in index order, so the first recorded call belongs to drop 0, which was set
    // on the corner. The streak starts at the origin because rain draws before it moves.
    const std::vector<double> streak = recorder.CallsOf("draw_line_width_color")[0].Numbers();
    const std::vector<double> expectedStreak{0, 0, DirX(8, 250), DirY(8, 250), 0.75, 16777215, kSilver};
    EXPECT_EQ(streak, expectedStreak);
    const std::vector<double> trail = recorder.CallsOf("draw_line_color")[0].Numbers();
    // A flake goes 16 px a step at delta 1, so 8 at delta 0.5; a quarter of that is the 2 px of
    // the trail. The minus signs turn it backwards.
    const std::vector<double> expectedTrail{0, 0, -DirX(2, 320), -DirY(2, 320), 16777215, kSilver};
    EXPECT_EQ(trail, expectedTrail) << "back against its way, as far as a quarter step goes";
    const std::vector<double> dot = recorder.CallsOf("draw_circle_color")[0].Numbers();
    const std::vector<double> expectedDot{0, 0, 1, kSilver, 16777215, 0};
    EXPECT_EQ(dot, expectedDot) << "filled";
    EXPECT_EQ(recorder.CallsOf("draw_circle_color").size(), 150u);
}

TEST_F(WeatherTest, PausedNeitherWeatherQueuesNorMoves) {
    CInstance* rain = Handler(obj::obj_rain_handler);
    CInstance* snow = Handler(obj::obj_snow_handler);
    const double snowX = DropOf(snow, var::rain_x, 0), rainX = DropOf(rain, var::rain_x, 0);
    SetGlobal(var::pause, 1);
    StepAt(obj_rain_handler_Step_0, rain);
    StepAt(obj_snow_handler_Step_0, snow);
    EXPECT_EQ(QueuedDraws(), 0);
    EXPECT_EQ(DropOf(snow, var::rain_x, 0), snowX);

    SetGlobal(var::pause, 0);
    StepAt(obj_rain_handler_Step_0, rain);
    EXPECT_EQ(OnlyDrawKey(), 999);
    EXPECT_EQ(DropOf(rain, var::rain_x, 0), rainX) << "the rain moves where it is drawn";
    // OnlyDrawKey expects a single request, so the one from the rain has to go before the snow
    // queues its own.
    ClearDraws();
    StepAt(obj_snow_handler_Step_0, snow);
    EXPECT_EQ(OnlyDrawKey(), 1024 + 1024) << "after everything inside the room";
    // Snow directions lie between 300 and 350, where the horizontal part is never zero, so one
    // step is bound to change x.
    EXPECT_NE(DropOf(snow, var::rain_x, 0), snowX);
}

// Ageing by delta, a flake covers the same way at any frame rate; it comes back with its direction.
TEST_F(WeatherTest, ASnowFlakeAtHalfDeltaLivesTwiceTheStepsOverTheSameWay) {
    for (const double delta : {1.0, 0.5}) {
        CInstance* snow = Handler(obj::obj_snow_handler);
        SetDrop(snow, 0, 400, 300, 330, 10);
        int steps = 0;
        double farthest = 400;
        // The limit of 100 steps ends the loop if the life never runs out; the step count below
        // then fails.
        while (DropOf(snow, var::rain_life, 0) > 0 && steps < 100) {
            StepAt(obj_snow_handler_Step_0, snow, delta);
            // The step that uses up the life still moves the flake, so the last value kept here is
            // where its way ends.
            farthest = DropOf(snow, var::rain_x, 0);
            ++steps;
        }
        // Life falls by delta a step: 10 steps at delta 1 and 20 at 0.5, both covering 160 px.
        // Halves are exact in binary, so the life reaches zero without a remainder.
        EXPECT_EQ(steps, static_cast<int>(10 / delta)) << delta;
        EXPECT_NEAR(farthest, 400 + DirX(160, 330), 1e-4) << delta;
        // Placing anew takes one more step, the first that finds the life used up.
        StepAt(obj_snow_handler_Step_0, snow, delta);
        EXPECT_TRUE(InView(snow, 0, 86)) << delta;
        EXPECT_EQ(DropOf(snow, var::rain_life, 0), 10);
        EXPECT_EQ(DropOf(snow, var::rain_dir, 0), 330);
        CallBuiltin("instance_destroy", snow->id);
    }
}

TEST_F(WeatherTest, ASplashLivesUntilItsLastFrameAndNeverShowsIt) {
    for (const double delta : {1.0, 0.5}) {
        CInstance* splash = Create(obj::obj_rain_splash, 400, 300);
        // The id is kept because the splash destroys itself during the loop; Alive is asked by id
        // before the pointer is used again.
        const int32_t id = IdOf(splash);
        const double sprite = GetVariable(id, var::sprite_index).real();
        EXPECT_TRUE(sprite == spr::spr_1642 || sprite == spr::spr_1643) << sprite;
        EXPECT_EQ(GetVariable(id, var::image_speed).real(), 0);
        int drawn = 0;
        for (int step = 0; step < 100 && Alive(id); ++step) {
            ClearDraws();
            StepAt(obj_rain_splash_Step_0, splash, delta);
            // The step on which the splash ends queues nothing, so it is not counted as drawn.
            if (QueuedDraws() == 0) continue;
            ++drawn;
            EXPECT_EQ(OnlyDrawKey(), 300);
            // Only one request is queued, so the one of highest priority is the splash's own; its
            // entry 2 holds the frame.
            const Value request = CallBuiltin("ds_priority_find_max", DrawQueue());
            EXPECT_LT(request.at(2).real(), 4) << "the fifth frame is never shown";
        }
        EXPECT_FALSE(Alive(id));
        EXPECT_EQ(drawn, static_cast<int>(16 / delta)) << "frames 0 to 3.75, a quarter a step at delta 1";
    }
}

// A landed drop splashes, one time in three, 6 pixels ahead of where it was.
TEST_F(WeatherTest, OneLandingInThreeSplashesAheadOfTheDrop) {
    CInstance* rain = Handler(obj::obj_rain_handler);
    SetEveryLife(rain, 100);
    // With a chance of one in three, missing 100 times in a row is practically impossible. The
    // other drops have life 100, so none of them lands within these tries.
    for (int tries = 0; tries < 100 && InstanceCount(obj::obj_rain_splash) == 0; ++tries) {
        SetDrop(rain, 0, 500, 300, 244, 0);
        DrawRain(rain);
    }
    const CInstance* splash = FirstOf(obj::obj_rain_splash);
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(GetVariable(splash, var::x).real(), 500 + DirX(6, 244), 1e-4);
    EXPECT_NEAR(GetVariable(splash, var::y).real(), 300 + DirY(6, 244), 1e-4);
    CallBuiltin("instance_destroy", obj::obj_rain_splash);

    constexpr double kLandings = 3000;
    // All 30 drops land on each draw, so 100 draws make 3000 landings. The splashes are never
    // stepped here, so they stay and can be counted at the end.
    for (double landed = 0; landed < kLandings; landed += 30) {
        SetEveryLife(rain, 0);
        DrawRain(rain);
    }
    const double splashes = InstanceCount(obj::obj_rain_splash);
    const double expected = kLandings / 3, gap = splashes - expected;
    // Both outcomes, splash and no splash, miss their expected number by the same gap. With 1060
    // splashes the sum is 3600 / 1000 + 3600 / 2000 = 5.4, which passes; 1067 give 6.73 and fail.
    // The limit is the 1% point for one degree of freedom.
    const double chiSquare = gap * gap / expected + gap * gap / (kLandings - expected);
    EXPECT_LT(chiSquare, 6.635) << splashes << " splashes of " << kLandings << " landings";
}

struct LevelWeather {
    const char* level;
    double rainDrops, snowDrops; ///< 0 for no handler
};

/// The level loader brings the weather: rain to FishingVillage, snow to the Necropolis.
class LevelWeatherTest : public LoaderRunTest, public ::testing::WithParamInterface<LevelWeather> {
  protected:
    static double Drops(int32_t object) {
        // The count is asked first, so a level without the handler gives 0 instead of reading a
        // variable from no instance.
        return InstanceCount(object) == 0 ? 0 : GetVariable(object, var::rain_amount).real();
    }
};

TEST_P(LevelWeatherTest, OnlyItsOwnWeatherFallsInALevel) {
    PrepareToPlay();
    LoadLevel(GetParam().level, true);
    ASSERT_EQ(InstanceCount(obj::obj_player), 1);
    EXPECT_EQ(InstanceCount(obj::obj_rain_handler), GetParam().rainDrops > 0 ? 1 : 0);
    EXPECT_EQ(InstanceCount(obj::obj_snow_handler), GetParam().snowDrops > 0 ? 1 : 0);
    EXPECT_EQ(Drops(obj::obj_rain_handler), GetParam().rainDrops);
    EXPECT_EQ(Drops(obj::obj_snow_handler), GetParam().snowDrops);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWeatherTest,
                         ::testing::Values(LevelWeather{"FishingVillage", 30, 0},
                                           LevelWeather{"Necropolis", 0, 150}, LevelWeather{"Shore", 0, 0}),
                         [](const ::testing::TestParamInfo<LevelWeather>& info) {
                             // The level becomes part of the test's name, so it may hold only
                             // letters, digits and underscores and must not occur twice.
                             return std::string(info.param.level);
                         });

} // namespace
} // namespace vornak::game::testing
