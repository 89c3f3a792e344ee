/*
 * Builds animations through the game's scripts and reads them back from the script maps. An
 * animation is a map handle holding a sprite, a speed, an array of keyframes and a list of end
 * callbacks; a keyframe is a map handle of its own. Handles are plain numbers, so the tests
 * compare them with real() and ask IsMap whether they are still live.
 */
#include <algorithm>

#include "tests/game/animation/animation_test_support.h"

namespace vornak::game::testing {
namespace {

using AnimationRecords = AnimationTest;

TEST_F(AnimationRecords, ACreatedAnimationHasOneDistinctKeyframeOfItsSpeedPerFrame) {
    const Value animation = Script(scr_animation_create, spr::spr_1157, 0.25);
    EXPECT_EQ(MapValue(animation, animation_key::kSprite).real(), spr::spr_1157);
    EXPECT_EQ(MapValue(animation, animation_key::kSpeed).real(), 0.25);
    EXPECT_EQ(Length(MapValue(animation, animation_key::kEndCallbacks)), 0);
    const Value keyframes = MapValue(animation, animation_key::kKeyframes);
    ASSERT_EQ(Length(keyframes), 8);
    // A handle found twice here would mean two frames sharing one map, where a write to one shows
    // up in the other.
    std::vector<double> handles;
    for (int32_t frame = 0; frame < 8; ++frame) {
        const Value keyframe = keyframes.at(frame);
        ASSERT_TRUE(IsMap(keyframe)) << frame;
        EXPECT_EQ(MapValue(keyframe, keyframe_property::kAnimationSpeed).real(), 0.25);
        EXPECT_EQ(Length(MapValue(keyframe, keyframe_property::kCallbacks)), 0);
        EXPECT_TRUE(std::find(handles.begin(), handles.end(), keyframe.real()) == handles.end()) << frame;
        handles.push_back(keyframe.real());
    }
}

TEST_F(AnimationRecords, AnimationsOfOneSpriteShareNoKeyframe) {
    const Value first = Script(scr_animation_create, spr::spr_1157, 0.25);
    const Value second = Script(scr_animation_create, spr::spr_1157, 0.25);
    // Both animations exist before the write, so keyframes shared through the sprite would show
    // 0.22 in the second; frame 3 shows that a neighbour keeps 0.25.
    Script(scr_animation_set_keyframe, first, 4, keyframe_property::kAnimationSpeed, 0.22);
    EXPECT_EQ(MapValue(Keyframe(first, 4), keyframe_property::kAnimationSpeed).real(), 0.22);
    EXPECT_EQ(MapValue(Keyframe(second, 4), keyframe_property::kAnimationSpeed).real(), 0.25);
    EXPECT_EQ(MapValue(Keyframe(first, 3), keyframe_property::kAnimationSpeed).real(), 0.25);
}

TEST_F(AnimationRecords, ANegativeFrameCountsFromTheEnd) {
    struct Case {
        int32_t given;
        int32_t written;
    };
    // With 20 frames, -1 lands on 20 - 1 = 19 and -20 on 0, while 7 is taken as it is.
    for (const Case& c : {Case{-1, 19}, Case{-20, 0}, Case{7, 7}}) {
        const Value animation = Script(scr_animation_create, spr::spr_1146, 0.28);
        Script(scr_animation_set_keyframe, animation, c.given, keyframe_property::kDamageResistance, 1);
        for (int32_t frame = 0; frame < 20; ++frame) {
            const Value value = MapValue(Keyframe(animation, frame), keyframe_property::kDamageResistance);
            // A key that was not written reads back as undefined. Looking at all 20 frames also
            // catches a write that hits more than one.
            const bool set = !static_cast<bool>(CallBuiltin(builtin::is_undefined, value));
            EXPECT_EQ(set, frame == c.written) << c.given << " frame " << frame;
        }
    }
}

TEST_F(AnimationRecords, CallbacksOfAFrameStayInTheOrderTheyWereAdded) {
    const Value animation = Script(scr_animation_create, spr::spr_1157, 0.25);
    Script(scr_animation_add_callback, animation, 2, Script(scr_callback, 7, 1));
    Script(scr_animation_add_callback, animation, 2, Script(scr_callback, 7, 2));
    // Repeats the first callback: the expected 1, 2, 1 fails if the list is sorted or drops
    // duplicates. Element 0 of a callback is its script, element 1 its first argument.
    Script(scr_animation_add_callback, animation, 2, Script(scr_callback, 7, 1));
    const Value callbacks = MapValue(Keyframe(animation, 2), keyframe_property::kCallbacks);
    ASSERT_EQ(Length(callbacks), 3);
    EXPECT_EQ(callbacks.at(0).at(1).real(), 1);
    EXPECT_EQ(callbacks.at(1).at(1).real(), 2);
    EXPECT_EQ(callbacks.at(2).at(1).real(), 1);
    Script(scr_animation_add_end_callback, animation, Script(scr_callback, 7, 3));
    EXPECT_EQ(MapValue(animation, animation_key::kEndCallbacks).at(0).at(1).real(), 3);
}

TEST_F(AnimationRecords, DestroyFreesTheAnimationWithItsKeyframesAndIgnoresOtherHandles) {
    const Value animation = Script(scr_animation_create, spr::spr_1155, 0.2);
    // Fetched before the destroy, since the array cannot be looked up through the animation's map
    // once that is freed.
    const Value keyframes = MapValue(animation, animation_key::kKeyframes);
    Script(scr_animation_destroy, -1);
    EXPECT_TRUE(IsMap(animation));
    Script(scr_animation_destroy, animation);
    EXPECT_FALSE(IsMap(animation));
    for (int32_t frame = 0; frame < Length(keyframes); ++frame)
        EXPECT_FALSE(IsMap(keyframes.at(frame))) << frame;
    // The test creates no map after the first destroy, so the stale handle must be ignored rather
    // than freed again.
    Script(scr_animation_destroy, animation);
    EXPECT_FALSE(IsMap(animation));
}

} // namespace
} // namespace vornak::game::testing
