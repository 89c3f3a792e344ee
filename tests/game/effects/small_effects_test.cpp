/*
 * Checks short-lived effects: dust puffs, bubbles, rain splashes and the smoke of a smoker. Puffs
 * and bubbles queue a draw request as they step, and PlayOut steps them to their end while
 * collecting those requests, so a test can compare the steps taken, the draws made and the last
 * picture. A smoker is judged by the rows it adds to the effect pool, which PoolRows counts and
 * Row reads back. Delta is passed in by hand in most tests, because frames and timers advance in
 * proportion to it.
 */
#include <vector>

#include "tests/game/effects/effects_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kWhiteColour = 16777215;

class SmallEffectsTest : public EffectsTest {
  protected:
    /// The one queued request, emptied.
    static std::vector<double> TakeOnlyDraw() {
        // Finding the maximum leaves the request in the queue, so the queue is emptied afterwards.
        // Had several been queued, only the one with the highest key would be returned.
        const Value request = CallBuiltin("ds_priority_find_max", DrawQueue());
        std::vector<double> fields;
        for (int32_t i = 0; i < CallBuiltin("array_length_1d", request).real(); ++i)
            fields.push_back(request.at(i).real());
        ClearDraws();
        return fields;
    }

    /// Steps `effect` at `delta` until it is gone, at most `cap` steps; the steps in which it
    /// queued a draw, and every request it queued in `draws`.
    static int PlayOut(void (*step)(CInstance*, CInstance*), CInstance* effect, double delta,
                       std::vector<std::vector<double>>& draws, int cap = 200) {
        // The effect destroys itself in its last step, so the loop asks by id whether it is alive
        // before it passes the pointer on.
        const int32_t id = IdOf(effect);
        int steps = 0;
        ClearDraws();
        while (Alive(id) && steps < cap) {
            StepAt(step, effect, delta);
            // The queue is looked at after the step even if that step ended the effect, which is
            // how a last picture gets counted. Emptying it each time keeps every entry to one
            // step.
            if (QueuedDraws() > 0) draws.push_back(TakeOnlyDraw());
            ++steps;
        }
        return steps;
    }

    /// The live rows of the effect pool.
    static int PoolRows() {
        // Counting stops at the first row without life, which is enough because live rows have no
        // gaps between them.
        int rows = 0;
        while (Cell(effect_rows::kLife, rows) > 0)
            ++rows;
        return rows;
    }

    static CInstance* Puff(double x, double y) { return Create(obj::obj_running_poof, x, y); }
    static CInstance* Bubble(double x, double y) { return Create(obj::obj_fx_acid_blood_bubble, x, y); }
};

TEST_F(SmallEffectsTest, APuffSortsByTheFeetItWasLeftAtSoOneFurtherRightDrawsLater) {
    std::vector<double> keys;
    for (const double x : {100.0, 300.0}) {
        CInstance* puff = Puff(x, 200);
        EXPECT_DOUBLE_EQ(GetVariable(IdOf(puff), var::my_depth).real(), 200 + x / 204.8);
        ClearDraws();
        StepAt(obj_running_poof_Step_0, puff);
        keys.push_back(OnlyDrawKey());
    }
    // 100 / 204.8 adds about 0.49 and 300 / 204.8 about 1.46, so for puffs on the same y the one
    // further right has the larger key.
    EXPECT_DOUBLE_EQ(keys[0], 200 + 100 / 204.8);
    EXPECT_LT(keys[0], keys[1]);
}

// Whatever sprite the ground gave it, a puff of six frames shows each step of its life, the step
// in which it ends too, facing the player's way.
TEST_F(SmallEffectsTest, APuffOfEachGroundPlaysItsSixFramesInSixteenStepsAndShowsTheLast) {
    for (const double sprite :
         {double(spr::spr_running_dust), double(spr::spr_1654), double(spr::spr_1655)}) {
        CInstance* puff = Puff(400, 300);
        EXPECT_EQ(GetVariable(IdOf(puff), var::image_speed).real(), 0);
        SetVariable(puff, var::sprite_index, sprite);
        SetVariable(puff, var::image_xscale, -1);
        std::vector<std::vector<double>> draws;
        // A step at frame 5 or beyond is the last one. Fifteen advances of 0.35 reach 5.25, so the
        // sixteenth step ends the puff, and it still draws that frame.
        EXPECT_EQ(PlayOut(obj_running_poof_Step_0, puff, 1, draws), 16) << sprite;
        ASSERT_EQ(draws.size(), 16u) << sprite;
        const std::vector<double> last{0, sprite, 0.35 * 15, 400, 300, -1, 1, 0, kWhiteColour, 1};
        EXPECT_EQ(draws.back().size(), last.size());
        // The frame is kept in single precision.
        for (size_t i = 0; i < last.size() && i < draws.back().size(); ++i)
            EXPECT_NEAR(draws.back()[i], last[i], 1e-5) << sprite << " field " << i;
    }
    CInstance* slow = Puff(400, 300);
    std::vector<std::vector<double>> draws;
    EXPECT_EQ(PlayOut(obj_running_poof_Step_0, slow, 0.5, draws), 30)
        << "5 / 0.175 steps, rounded up, and one";
}

TEST_F(SmallEffectsTest, AOneFramePuffIsDrawnOnceAndAOneFrameBubbleNever) {
    CInstance* puff = Puff(400, 300);
    SetVariable(puff, var::sprite_index, kOneFrameSprite);
    std::vector<std::vector<double>> draws;
    // With one frame the first step is already the last. The puff draws before it ends, the bubble
    // ends without drawing, so both take one step but leave one request and none.
    EXPECT_EQ(PlayOut(obj_running_poof_Step_0, puff, 1, draws), 1);
    EXPECT_EQ(draws.size(), 1u);
    draws.clear();
    CInstance* bubble = Bubble(400, 300);
    SetVariable(bubble, var::sprite_index, kOneFrameSprite);
    EXPECT_EQ(PlayOut(obj_fx_acid_blood_bubble_Step_0, bubble, 1, draws), 1);
    EXPECT_TRUE(draws.empty());
}

// Its key is its y alone, and it ends without showing its last frame.
TEST_F(SmallEffectsTest, ABubbleOfHalfScaleShowsFramesZeroToFourAtHalfSizeAndEndsUnseen) {
    CInstance* bubble = Bubble(400, 300);
    EXPECT_EQ(GetVariable(IdOf(bubble), var::scale).real(), 1);
    SetVariable(bubble, var::scale, 0.5);
    std::vector<std::vector<double>> draws;
    // Twenty advances of 0.25 reach frame 5, so step 21 ends the bubble unseen. The last picture
    // comes from step 20, at 19 x 0.25 = 4.75.
    EXPECT_EQ(PlayOut(obj_fx_acid_blood_bubble_Step_0, bubble, 1, draws), 21);
    ASSERT_EQ(draws.size(), 20u);
    const std::vector<double> last{0, spr::spr_acid_bubble, 4.75, 400, 300, 0.5, 0.5, 0, kWhiteColour, 1};
    EXPECT_EQ(draws.back(), last);
    bubble = Bubble(400, 300);
    SetGlobal(var::delta, 1);
    ClearDraws();
    obj_fx_acid_blood_bubble_Step_0(bubble, bubble);
    // A puff left at the same place would have the key 300 + 400 / 204.8, about 301.95.
    EXPECT_EQ(OnlyDrawKey(), 300) << "no x term";
}

// The engine's own frame advance is off, or the effects would play several times too fast.
TEST_F(SmallEffectsTest, TheBubbleAndTheSplashAdvanceOnlyByTheirOwnStepInAGameStep) {
    for (const int32_t object : {obj::obj_fx_acid_blood_bubble, obj::obj_rain_splash}) {
        const int32_t id = IdOf(Create(object, 400, 300));
        EXPECT_EQ(GetVariable(id, var::image_speed).real(), 0) << object;
        // A whole game step is needed here, since calling the effect's step alone would not show
        // an extra advance by the engine.
        Step();
        ASSERT_TRUE(Alive(id)) << object;
        EXPECT_NEAR(GetVariable(id, var::image_index).real(), 0.25 * GetGlobal(var::delta).real(), 1e-6)
            << object;
    }
}

TEST_F(SmallEffectsTest, ASmokerPuffsInItsSecondStepAndThenEverySixStepsOfDelta) {
    struct Case {
        double delta;
        std::vector<int> puffSteps;
        std::vector<double> firstTimers; ///< after steps 1, 2 and 3: set to 6 again, not added to
    };
    for (const Case& c :
         {Case{1, {2, 8, 14, 20}, {1, 6, 5}}, Case{1.75, {2, 6, 10, 14, 18}, {0.25, 6, 4.25}}}) {
        CallBuiltin("instance_destroy", obj::obj_smoker);
        CInstance* smoker = Create(obj::obj_smoker, 640, 480);
        EXPECT_EQ(GetVariable(IdOf(smoker), var::smoke_timer).real(), 2);
        std::vector<int> puffSteps;
        std::vector<double> timers;
        // Rows from the case before are still in the pool, so a puff is recognised by the count
        // rising and not by its size.
        int rows = PoolRows();
        for (int step = 1; step <= 20; ++step) {
            StepAt(obj_smoker_Step_0, smoker, c.delta);
            if (PoolRows() > rows) puffSteps.push_back(step);
            if (step <= 3) timers.push_back(GetVariable(IdOf(smoker), var::smoke_timer).real());
            rows = PoolRows();
        }
        EXPECT_EQ(puffSteps, c.puffSteps) << c.delta;
        EXPECT_EQ(timers, c.firstTimers) << c.delta;
    }
}

// The random values are drawn in the order of the arguments: frame, angle, direction, alpha, spin.
TEST_F(SmallEffectsTest, ASmokePuffIsARowOfThePoolWithTheSmokersArguments) {
    CInstance* smoker = Create(obj::obj_smoker, 640, 480);
    SetVariable(smoker, var::smoke_timer, 0.5);
    // Seeded after the smoker is made, so that nothing drawn at its creation shifts the sequence.
    // The same seed is set again below, and the five values are drawn a second time to build the
    // expected row.
    CallBuiltin("random_set_seed", 11);
    StepAt(obj_smoker_Step_0, smoker);
    ASSERT_EQ(PoolRows(), 1);
    CallBuiltin("random_set_seed", 11);
    const double frame = CallBuiltin("irandom", 3).real();
    const double angle = CallBuiltin("random", 360).real();
    const double direction = CallBuiltin("random_range", 35, 55).real();
    const double alpha = CallBuiltin("random_range", 0.7, 1.2).real();
    const double spin = CallBuiltin("random_range", -0.5, 0.5).real();
    const std::vector<double> row{640,          480,   spr::spr_1649, frame, 100, 0, 0, 0.15,
                                  0.15,         angle, direction,     1,     -1,  0, 0, alpha,
                                  kWhiteColour, 0.015, 0.01,          spin,  0,   0};
    EXPECT_EQ(Row(0), row);
    // Four frames are what makes irandom(3), which gives 0 to 3, cover the whole sprite.
    EXPECT_EQ(CallBuiltin("sprite_get_number", spr::spr_1649).real(), 4);
}

} // namespace
} // namespace vornak::game::testing
