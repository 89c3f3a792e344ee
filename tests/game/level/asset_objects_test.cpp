/*
 * Checks how level props set themselves up, choose a depth, animate and queue their drawing. The
 * fixture first steps the game until its handler is ready; a test then creates props, steps the
 * game so that they finish their setup, and reads the results from instance variables, the log or
 * recorded draw calls. Drawing is indirect: a prop's step puts entries in a queue and a later
 * drain turns them into draw calls, so tests of drawing must run both halves.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/registry/game_functions.h"
#include "game/registry/game_variables.h"
#include "game/render/draw_queue.h"
#include "game_content.h"
#include "tests/game/level/level_test.h"

namespace vornak::game::testing {
namespace {

/// 64 x 64 pixels, three frames, no row in the asset table.
constexpr double kThreeFrameSprite = spr::spr_57;

/// Instance positions and alphas pass through single precision on their way to the draw call.
void ExpectNumbersNear(const RecordedCall& call, const std::vector<double>& expected) {
    const std::vector<double> numbers = call.Numbers();
    // The sizes must match before the loop, which indexes both vectors by the same i. A failed
    // ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(numbers.size(), expected.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        // 204.8 held in single precision is about 204.800003, so an exact comparison would fail.
        EXPECT_NEAR(numbers[i], expected[i], 1e-4) << "argument " << i;
    }
}

class AssetObjectTest : public LevelGameTest {
  protected:
    /// Props run once the game handler keeps the frame factor `delta`.
    void SetUp() override {
        LevelGameTest::SetUp();
        ASSERT_TRUE(StepUntilLogged("-> Init Phase: Game handler", 20));
        Step();
    }
    /// A prop of `sprite` at (x, y), set up by its creator as the level map reader does when
    /// `speed` is given, otherwise left to look itself up.
    static CInstance* Prop(double sprite, double x, double y, std::optional<double> speed = std::nullopt) {
        CInstance* prop = Instance_CreateLayerByName(obj::obj_asset, static_cast<float>(x),
                                                     static_cast<float>(y), "Asset_instances");
        SetVariable(prop->id, var::sprite_index, sprite);
        // This tests whether a speed was given, not its value: a speed of 0 still marks the prop
        // as set up, while leaving the argument out does not.
        if (speed) {
            SetVariable(prop->id, var::anim_speed, *speed);
            SetVariable(prop->id, var::setup, 1);
        }
        return prop;
    }
    /// The drawing calls that the prop's step queues, as the draw handler makes them with the
    /// view corner at (0, 0).
    static std::vector<RecordedCall> StepDraws(CInstance* prop) {
        // Clears what earlier steps queued, so that the calls recorded below come from this one
        // step event.
        DrainQueue();
        obj_asset_Step_0(prop, prop);
        CallRecorder recorder{"draw_sprite_ext"};
        DrainQueue();
        return recorder.Calls();
    }
    static void DrainQueue() {
        CInstance* handler = FirstOf(obj::obj_draw_handler);
        GameCode code("wzl_Object_obj_draw_handler_Draw_0", handler, handler);
        DrawQueue_Drain(code, 0, 0);
    }
    static double Delta() { return GetGlobal(var::delta).real(); }
};

TEST_F(AssetObjectTest, APropSetUpByItsCreatorKeepsItsSpriteAndSpeed) {
    CInstance* prop = Prop(kThreeFrameSprite, 100, 200, 0.5);
    Step();
    EXPECT_EQ(GetVariable(prop, var::sprite_index).real(), kThreeFrameSprite);
    EXPECT_EQ(GetVariable(prop, var::anim_speed).real(), 0.5);
    EXPECT_EQ(GetVariable(prop, var::asset_type).real(), 1);
    // Depth here is y plus a small share of x, 200 + 0.48828125, so props at one y are still
    // ordered by x.
    EXPECT_DOUBLE_EQ(GetVariable(prop, var::my_depth).real(), 200 + 100 / 204.8);
}

TEST_F(AssetObjectTest, APropLeftToItselfTakesTheAnimatedVariantAndARandomFrame) {
    CInstance* prop = Prop(71, 0, 0);
    Step();
    EXPECT_EQ(GetVariable(prop, var::sprite_index).real(), spr::spr_71_animated);
    EXPECT_GE(GetVariable(prop, var::anim_speed).real(), 0.12);
    EXPECT_EQ(GetVariable(prop, var::asset_type).real(), 1);
    // the step after the alarm has advanced the frame once already
    const double start =
        GetVariable(prop, var::image_index).real() - GetVariable(prop, var::anim_speed).real() * Delta();
    // Taking back one advance of speed times delta must leave a whole frame number, 0 to 3.
    EXPECT_NEAR(start, std::round(start), 1e-5);
    EXPECT_GE(std::round(start), 0);
    EXPECT_LE(std::round(start), 3);
}

TEST_F(AssetObjectTest, TwoPropsOfOneSpriteAtOnePlaceEachWarnAndBothStay) {
    Prop(kThreeFrameSprite, 96, 160, 0);
    Prop(kThreeFrameSprite, 96, 160, 0);
    Prop(kThreeFrameSprite, 97, 160, 0);
    Step();
    EXPECT_EQ(CountOf(Log(), "[Warning] Duplicate asset: spr_57 | 96/160"), 2u);
    // The prop at 97/160 adds no third warning: one pixel of difference is enough to be no
    // duplicate.
    EXPECT_EQ(LogStartingWith("[Warning] Duplicate asset: ").size(), 2u);
    EXPECT_EQ(InstanceCount(obj::obj_asset), 3);
}

TEST_F(AssetObjectTest, AMirroredTwoLayerPropDrawsItsSecondLayerUnmirroredAboveIt) {
    CInstance* prop = Prop(kThreeFrameSprite, 204.8, 300, 0);
    SetVariable(prop->id, var::image_xscale, -1);
    Step();
    ASSERT_EQ(GetVariable(prop, var::asset_type).real(), 2);
    const std::vector<RecordedCall> draws = StepDraws(prop);
    ASSERT_EQ(draws.size(), 2u);
    const double alpha = GetGlobal(var::alpha_depth_value).real();
    // Arguments run sprite, frame, x, y, x scale, y scale, rotation, colour, alpha. Frame 1 comes
    // first with scale 1 although the prop has -1; frame 0 follows with the prop's own scale.
    ExpectNumbersNear(draws[0], {57, 1, 204.8, 300, 1, 1, 0, 16777215, alpha});
    ExpectNumbersNear(draws[1], {57, 0, 204.8, 300, -1, 1, 0, 16777215, alpha});
}

TEST_F(AssetObjectTest, NothingIsQueuedOrAnimatedWhileTheLoadingScreenIsUp) {
    CInstance* prop = Prop(kThreeFrameSprite, 0, 0, 0.25);
    Step();
    const double frame = GetVariable(prop, var::image_index).real();
    SetGlobal(var::in_loading_screen, Value::Bool(true));
    EXPECT_TRUE(StepDraws(prop).empty());
    EXPECT_EQ(GetVariable(prop, var::image_index).real(), frame);
    SetGlobal(var::in_loading_screen, Value::Bool(false));
    EXPECT_EQ(StepDraws(prop).size(), 1u);
    EXPECT_NEAR(GetVariable(prop, var::image_index).real(), frame + 0.25 * Delta(), 1e-5);
}

TEST_F(AssetObjectTest, TheSpecialSpritesMoveForwardOrBecomeThePotEnemy) {
    CInstance* forward = Prop(164, 0, 100, 0);
    Prop(13, 300, 400, 0);
    Step();
    // At x 0 the plain rule would give 100, the prop's y; this sprite gets 410 more.
    EXPECT_DOUBLE_EQ(GetVariable(forward, var::my_depth).real(), 510);
    Step();
    EXPECT_EQ(InstanceCount(obj::obj_asset), 1);
    ASSERT_EQ(InstanceCount(obj::obj_enemy_yagamoer_pot), 1);
    const CInstance* pot = FirstOf(obj::obj_enemy_yagamoer_pot);
    EXPECT_EQ(GetVariable(pot, var::x).real(), 300);
    EXPECT_EQ(GetVariable(pot, var::y).real(), 400);
}

} // namespace
} // namespace vornak::game::testing
