/*
 * Drives the pool of visual effects one pass at a time and reads its grid back. scr_effect_create
 * fills a row and answers with its number, scr_effect_modify writes one cell, and a pass steps the
 * live rows by delta and frees those that have ended. A row is live while its life is above zero,
 * and live rows sit together from row 0, so a test knows beforehand which row an effect gets. The
 * handler instance, its grid and its count current_effects are shared by all of these steps.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "tests/game/effects/effects_test.h"

namespace vornak::game::testing {
namespace {

using namespace effect_rows;

class EffectPoolTest : public EffectsTest {
  protected:
    /// An effect that plays `sprite` once, at (x, y).
    static double PlayOnce(double x, double y, double sprite = kEightFrameSprite) {
        // A life of 999 is far longer than the 8 / 0.5 = 16 passes the animation takes, so the
        // animation is what ends the effect.
        return Script(scr_effect_create, x, y, sprite, 0, 999, 0.5, 1).real();
    }
    size_t Warnings(const char* start) const { return LogStartingWith(start).size(); }
};

TEST_F(EffectPoolTest, TheFourHundredAndFirstEffectIsRefusedWithOneWarningAndTheGridUnchanged) {
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(PlayOnce(i, 2 * i), i);
    const std::vector<double> last = Row(399);
    EXPECT_EQ(PlayOnce(1000, 1000), -1);
    EXPECT_EQ(CountOf(Log(), "[Warning] Visual FX limit too low ! (400)"), 1u);
    // The last row and the first are both looked at, so a refused creation that wrote over either
    // end of the grid would show.
    EXPECT_EQ(Row(399), last);
    EXPECT_EQ(Cell(kX, 0), 0);
}

TEST_F(EffectPoolTest, AnEffectThatEndsWithItsAnimationEndsInThePassThatReachesItsLastFrame) {
    ASSERT_EQ(PlayOnce(10, 20), 0);
    int passes = 0;
    while (Cell(kLife, 0) > 0 && passes < 100) {
        Pass();
        ++passes;
        // The pass that ends the effect also frees its row, and a free row has no frame left to
        // check.
        if (Cell(kSprite, 0) != -1) {
            EXPECT_LT(Cell(kFrame, 0), 8) << "pass " << passes;
        }
    }
    EXPECT_EQ(passes, 16);
    EXPECT_EQ(Row(0), FreeRow());
    EXPECT_FALSE(GetVariable(Pool(), var::active_fx));
}

TEST_F(EffectPoolTest, AFadingEffectEndsWhenItsAlphaIsGoneHoweverLongItsLife) {
    // Alpha starts at 1 and loses 0.25 a pass: 0.75, 0.5 and 0.25 are still visible, and the
    // fourth pass reaches 0 and frees the row with most of its 999 life unspent.
    Script(scr_effect_create, 0, 0, kEightFrameSprite, 0, 999, 0, 0, 1, 1, 0, -1, 0, -1, 0, 0, 1, 16777215,
           0.25);
    for (int pass = 1; pass <= 3; ++pass) {
        Pass();
        EXPECT_GT(Cell(kLife, 0), 0) << "pass " << pass;
    }
    Pass();
    EXPECT_EQ(Row(0), FreeRow());
}

TEST_F(EffectPoolTest, WhilePausedNothingChangesAndThePassStaysArmed) {
    // Animation, launch, fade, growth and spin are all set, so a pass that slipped through the
    // pause would change at least one cell.
    Script(scr_effect_create, 5, 5, kEightFrameSprite, 0, 50, 0.5, 1, 1, 1, 0, 45, 2, -1, 0, 0, 1, 255, 0.01,
           0.01, 3);
    const std::vector<double> before = Row(0);
    SetGlobal(var::pause, 1);
    for (int i = 0; i < 100; ++i) {
        Pass();
        EXPECT_EQ(GetVariable(Pool(), var::alarm, 0).real(), 1);
    }
    EXPECT_EQ(Row(0), before);
}

TEST_F(EffectPoolTest, AfterRowZeroEndsTheLiveRowMovesUpAndTheNextEffectTakesRowOne) {
    // A life of 1 is used up in the first pass. Row 1 then moves into row 0, which keeps the live
    // rows without a gap, and the next creation gets row 1 again.
    Script(scr_effect_create, 1, 1, kEightFrameSprite, 0, 1, 0, 0);
    Script(scr_effect_create, 2, 2, kEightFrameSprite, 0, 10, 0, 0);
    Pass();
    EXPECT_EQ(Cell(kX, 0), 2);
    EXPECT_EQ(Row(1), FreeRow());
    EXPECT_EQ(GetVariable(Pool(), var::current_effects).real(), 1);
    EXPECT_EQ(GetGlobal(var::total_effects).real(), 1);
    EXPECT_EQ(PlayOnce(3, 3), 1);
}

TEST_F(EffectPoolTest, ALifelessCreationLeavesAFreeRowWithItsColumnsForTheNextToWriteOver) {
    // A creation writes only the columns it has arguments for, and a life of 0 leaves the row
    // free. The next creation therefore lands in the same row: seven arguments replace x to
    // end-with-animation, while both scales keep the 3 from the first call.
    EXPECT_EQ(Script(scr_effect_create, 1, 2, kEightFrameSprite, 0, 0, 0.5, 1, 3, 3).real(), 0);
    std::vector<double> lifeless = FreeRow();
    lifeless[kX] = 1, lifeless[kY] = 2, lifeless[kSprite] = kEightFrameSprite, lifeless[kFrame] = 0;
    lifeless[kLife] = 0, lifeless[kFrameSpeed] = 0.5, lifeless[kEndWithAnimation] = 1;
    lifeless[kXScale] = 3, lifeless[kYScale] = 3;
    EXPECT_EQ(Row(0), lifeless) << "free, holding what it was given";
    EXPECT_EQ(Script(scr_effect_create, 4, 5, kEightFrameSprite, 0).real(), 0);
    lifeless[kX] = 4, lifeless[kY] = 5;
    EXPECT_EQ(Row(0), lifeless) << "four arguments: still free";
    Script(scr_effect_create, 7, 8, kEightFrameSprite, 0, 10, 0, 0);
    std::vector<double> made = lifeless;
    made[kX] = 7, made[kY] = 8, made[kLife] = 10, made[kFrameSpeed] = 0, made[kEndWithAnimation] = 0;
    EXPECT_EQ(Row(0), made) << "the scales of the lifeless creation stay behind";
}

TEST_F(EffectPoolTest, CallsOutsideTheGridStoreNothingAndWarnOnce) {
    const std::vector<double> free = FreeRow();
    // Twenty-three arguments are one more than a row has columns, so the whole call is refused and
    // none of its values is stored.
    Script(scr_effect_create, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
           23);
    EXPECT_EQ(Row(0), free);
    EXPECT_EQ(Warnings("[Warning] scr_effect_create"), 1u);
    for (const auto& [row, column] : {std::pair{400.0, 0.0}, std::pair{0.0, 22.0}, std::pair{-1.0, 0.0}})
        Script(scr_effect_modify, row, column, 1);
    EXPECT_EQ(Row(0), free);
    EXPECT_EQ(Warnings("[Warning] scr_effect_modify"), 3u);
    Script(scr_effect_modify, 0, kAlpha, 0.5);
    EXPECT_EQ(Cell(kAlpha, 0), 0.5);
}

TEST_F(EffectPoolTest, TheRoomEndResetsTheLiveRowsAndTheNextEffectIsSteppedAndDrawn) {
    for (int i = 0; i < 5; ++i)
        PlayOnce(i, i);
    Pass();
    ASSERT_EQ(GetVariable(Pool(), var::current_effects).real(), 5);
    // The room end event must bring the count back to 0 along with the rows; otherwise the next
    // effect would not get row 0.
    obj_hud_effect_handler_Other_5(Pool(), Pool());
    EXPECT_TRUE(Logged("5 effects were reset"));
    EXPECT_EQ(GetVariable(Pool(), var::current_effects).real(), 0);
    EXPECT_EQ(PlayOnce(50, 60), 0);
    Pass();
    EXPECT_EQ(Cell(kLife, 0), 998);
    EXPECT_TRUE(GetVariable(Pool(), var::active_fx));
}

TEST_F(EffectPoolTest, AnEffectFollowingAGoneInstanceStaysWhereItWas) {
    CInstance* target = Create(obj::obj_debugger, 100, 200);
    // The last two arguments are offsets from the followed instance, so the target at (100, 200)
    // puts the effect at (105, 195).
    Script(scr_effect_create, 0, 0, kEightFrameSprite, 0, 100, 0, 0, 1, 1, 0, -1, 0, IdOf(target), 5, -5);
    Pass();
    EXPECT_EQ(Cell(kX, 0), 105);
    EXPECT_EQ(Cell(kY, 0), 195);
    SetVariable(target, var::x, 150);
    Pass();
    EXPECT_EQ(Cell(kX, 0), 155);
    CallBuiltin("instance_destroy", IdOf(target));
    Pass();
    Pass();
    EXPECT_EQ(Cell(kX, 0), 155);
    EXPECT_EQ(Cell(kY, 0), 195);
    // Four passes took 4 from the life of 100: losing its target stops the effect's movement but
    // not its ageing.
    EXPECT_EQ(Cell(kLife, 0), 96);
}

TEST_F(EffectPoolTest, ALaunchedEffectMovesAlongItsDirectionScaledByDelta) {
    // Direction 90 points up, where y gets smaller: 4 x 0.5 = 2 upwards. The launch speed is 0
    // after that pass, so a launch is a single push.
    Script(scr_effect_create, 0, 0, kEightFrameSprite, 0, 100, 0, 0, 1, 1, 0, 90, 4);
    Pass(0.5);
    EXPECT_NEAR(Cell(kX, 0), 0, 1e-9);
    EXPECT_NEAR(Cell(kY, 0), -2, 1e-9);
    EXPECT_EQ(Cell(kLaunchSpeed, 0), 0);
    EXPECT_EQ(Cell(kLife, 0), 99.5);
}

// A row whose cells are all plain numbers is stepped on its numbers when its step only
// computes; the same row with its colour held as a 64-bit integer (a cell the step does not
// read) is stepped as values. Each pass must leave both with the same records and the same
// count, whatever the step does: moving, fading out, shrinking away, spinning by a NaN,
// animating with and without an end, launching, or running out of life.
TEST_F(EffectPoolTest, ARowOfPlainNumbersStepsAsTheSameRowOfValues) {
    const double nan = std::nan("");
    // frame, life, frame_speed, end, xscale, yscale, angle, direction, launch, alpha, fade, grow,
    // spin, vx, vy
    const std::vector<std::vector<double>> effects = {
        {0, 50, 0, 0, 1, 1, 0, -1, 0, 1, 0, 0, 0, 1.5, -0.25},
        {0, 50, 0, 0, 1, 1, 0, -1, 0, 1, 0.3, 0, 0, 0, 0},
        {0, 50, 0, 0, 1, 1, 0, -1, 0, 1, 0, -0.2, 0, 0, 0},
        {0, 50, 0, 0, 1, 1, -0.0, -1, 0, 1, 0, 0, 7, 0, 0},
        {0, 50, 0, 0, 1, 1, 0, -1, 0, 1, 0, 0, nan, 0, 0},
        {0, 50, 0.5, 0, 1, 1, 0, -1, 0, 1, 0, 0, 0, 0, 0},
        {0, 50, 3, 1, 1, 1, 0, -1, 0, 1, 0, 0, 0, 0, 0},
        {0, 50, 0, 0, 1, 1, 0, 30, 4, 1, 0, 0, 0, 0, 0},
        {0, 2.5, 0, 0, 1, 1, 0, -1, 0, 1, 0, 1e-7, 0, 0, 0},
    };
    for (const std::vector<double>& effect : effects) {
        std::vector<std::string> passes[2];
        for (int variant = 0; variant < 2; ++variant) {
            // Resetting the pool before each variant puts both into row 0, so their records can be
            // compared cell by cell.
            obj_hud_effect_handler_Other_5(Pool(), Pool());
            const std::vector<double>& e = effect;
            ASSERT_EQ(Script(scr_effect_create, 3, 4, kEightFrameSprite, e[0], e[1], e[2], e[3], e[4], e[5],
                             e[6], e[7], e[8], -1, 0, 0, e[9], 16777215, e[10], e[11], e[12], e[13], e[14])
                          .real(),
                      0);
            if (variant == 1) Script(scr_effect_modify, 0, kColour, Value::Int64(16777215));
            for (int pass = 0; pass < 4; ++pass) {
                Pass(0.75);
                std::string records = std::to_string(GetVariable(Pool(), var::current_effects).real());
                for (int32_t column = 0; column < kColumns; ++column) {
                    // The colour is the one cell that differs on purpose, so it has to stay out of
                    // the comparison.
                    if (column == kColour) continue;
                    const Value cell = CallBuiltin("ds_grid_get", Grid(), column, 0);
                    uint64_t bits;
                    // The raw bits are compared, not the numbers. A NaN is unequal to itself and
                    // would fail even when both rows agree, while -0.0 equals 0.0 and would hide a
                    // lost sign.
                    std::memcpy(&bits, &cell.raw()->v64, sizeof bits);
                    records += " " + std::to_string(cell.raw()->kind) + "/" +
                               std::to_string(cell.raw()->flags) + "/" + std::to_string(bits);
                }
                passes[variant].push_back(records);
            }
        }
        EXPECT_EQ(passes[0], passes[1]) << "effect with life " << effect[1] << ", spin " << effect[12];
    }
}

TEST_F(EffectPoolTest, WithoutAHandlerACreationAnswersZeroAndTheDestroyClearsTheGrid) {
    const Value grid = Grid();
    CallBuiltin("instance_destroy", IdOf(Pool()));
    EXPECT_TRUE(Logged("Clearing hud_effect_handler"));
    EXPECT_EQ(CallBuiltin("ds_exists", grid, 3).real(), 0) << "ds_type_grid";
    // 0 is also the number of the first row, so the answer alone does not tell a caller that there
    // is no handler.
    EXPECT_EQ(Script(scr_effect_create, 1, 2, kEightFrameSprite, 0, 10, 0, 0).real(), 0);
    Script(scr_effect_modify, 0, 0, 1);
    EXPECT_EQ(LogStartingWith("[Warning] scr_effect_modify").size(), 1u);
}

} // namespace
} // namespace vornak::game::testing
