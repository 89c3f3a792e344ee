/*
 * Checks the player and enemy animation tables as the boot leaves them in the global variables.
 * The inherited SetUp steps the game until the attack handler has logged its phase, so the tests
 * start with the tables filled. One test counts the source rows from PlayerAnimationRows instead
 * of reading the built maps.
 */
#include "game/animation/animation_rows.h"
#include "tests/game/animation/animation_test_support.h"

namespace vornak::game::testing {
namespace {

class AnimationTables : public AnimationTablesTest {
  protected:
    static Value Table(int32_t slot) { return GetGlobal(slot); }
};

TEST_F(AnimationTables, TheHandlerFillsBothTablesWithAnimations) {
    EXPECT_EQ(InstanceCount(obj::obj_animation_handler), 1);
    const Value player = Table(var::player_animations);
    const Value enemy = Table(var::enemy_animations);
    ASSERT_EQ(Length(player), 42);
    ASSERT_EQ(Length(enemy), 76);
    for (int32_t i = 0; i < 42; ++i)
        EXPECT_TRUE(IsMap(player.at(i))) << "player row " << i;
    for (int32_t i = 0; i < 76; ++i) {
        // This slot holds a plain 0. Map handles are numbers too and 0 can be a live one, so IsMap
        // would say nothing useful here; the value itself is checked below.
        if (i == 72) continue;
        EXPECT_TRUE(IsMap(enemy.at(i))) << "enemy row " << i;
    }
    EXPECT_TRUE(static_cast<bool>(CallBuiltin(builtin::is_real, enemy.at(72))));
    EXPECT_EQ(enemy.at(72).real(), 0);
    EXPECT_TRUE(LogStartingWith("log_callback_execute").empty());
}

TEST_F(AnimationTables, ThePlayerRowsHoldTheirSettingsPosesAndCallbacks) {
    size_t settings = 0;
    size_t poses = 0;
    size_t callbacks = 0;
    for (const AnimationRow& row : PlayerAnimationRows()) {
        size_t rowPoses = 0;
        for (const RowPose& pose : row.poses)
            rowPoses += static_cast<size_t>(pose.last - pose.first + 1);
        // Poses are allowed in rows 0 to 13 and nowhere else.
        EXPECT_TRUE(rowPoses == 0 || row.index <= 13) << row.index;
        poses += rowPoses;
        // A pose counts once per frame it covers, ends included, so frames 2 to 5 add 4. Pose
        // frames are part of the settings total too: of the 438, 240 are poses and 198 come from
        // row.settings.
        settings += row.settings.size() + rowPoses;
        callbacks += row.callbacks.size();
    }
    EXPECT_EQ(settings, 438u);
    EXPECT_EQ(poses, 240u);
    EXPECT_EQ(callbacks, 143u);
}

TEST_F(AnimationTables, RecoveryRowsOnlyChangeTheSpriteAndSpeed) {
    const Value player = Table(var::player_animations);
    for (int32_t index : {19, 25, 30, 35, 41}) {
        const Value animation = player.at(index);
        const double speed = MapValue(animation, animation_key::kSpeed).real();
        const Value keyframes = MapValue(animation, animation_key::kKeyframes);
        // Without this an empty keyframe array would skip the loop and pass unchecked.
        ASSERT_GT(Length(keyframes), 0) << index;
        for (int32_t frame = 0; frame < Length(keyframes); ++frame) {
            const Value keyframe = keyframes.at(frame);
            // The two keys are the speed and the callback list; one further property would make it
            // 3.
            EXPECT_EQ(CallBuiltin(builtin::ds_map_size, keyframe).real(), 2) << index;
            EXPECT_EQ(MapValue(keyframe, keyframe_property::kAnimationSpeed).real(), speed) << index;
            EXPECT_EQ(Length(MapValue(keyframe, keyframe_property::kCallbacks)), 0) << index;
        }
        EXPECT_EQ(Length(MapValue(animation, animation_key::kEndCallbacks)), 0) << index;
    }
}

TEST_F(AnimationTables, ASecondHandlerIsNotMadeWhileOneExists) {
    const Value before = Table(var::player_animations).at(0);
    Step(5);
    EXPECT_EQ(InstanceCount(obj::obj_animation_handler), 1);
    EXPECT_EQ(Table(var::player_animations).at(0).real(), before.real());
    // SetUp waited for this same line, so a count of 1 means nothing logged it again. It backs up
    // the handle comparison, as a rebuilt map could be given a freed number.
    EXPECT_EQ(LogStartingWith("-> Init Phase: Attack handler").size(), 1u);
}

} // namespace
} // namespace vornak::game::testing
