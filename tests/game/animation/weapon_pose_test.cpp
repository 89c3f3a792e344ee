/*
 * Checks the nine-element pose array that scr_weapon_animation builds, and how a playing animation
 * carries a keyframe's pose into self's weapon_animation. Element 0 tells whether the weapon is
 * shown.
 */
#include "tests/game/animation/animation_test_support.h"

namespace vornak::game::testing {
namespace {

using WeaponPoses = AnimationTest;

// The fifth argument lands in element 7, while the sixth and seventh move down to elements 5 and
// 6. Left out, elements 5 and 6 become 1 and the others 0.
TEST_F(WeaponPoses, ArgumentsFillThePoseInItsOwnOrder) {
    struct Case {
        const char* what;
        Value pose;
        std::vector<double> elements;
    };
    const Case cases[] = {
        {"three", Script(scr_weapon_animation, 10, -5, 200), {0, 10, -5, 200, 0, 1, 1, 0, 0}},
        {"five", Script(scr_weapon_animation, 3, 4, 90, 1, 1), {0, 3, 4, 90, 1, 1, 1, 1, 0}},
        {"eight", Script(scr_weapon_animation, 1, 2, 3, 4, 5, 6, 7, 8), {0, 1, 2, 3, 4, 6, 7, 5, 8}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Numbers(c.pose), c.elements) << c.what;
}

TEST_F(WeaponPoses, AFrameWithoutAPoseHidesTheWeaponAndKeepsTheLastPose) {
    const Value animation = Script(scr_animation_create, spr::spr_1155, 0.5);
    const Value pose = Script(scr_weapon_animation, 12, -7, 300, 1, 1, 0.5, -1, 0.25);
    // Only frame 1 gets a pose, so frames 0 and 2 show the hidden state.
    Script(scr_animation_set_keyframe, animation, 1, keyframe_property::kWeaponAnimation, pose);
    SetSelf(var::weapon_animation, Script(scr_weapon_animation, 0, 0, 0));
    Run(scr_animation_start, animation);
    EXPECT_EQ(Self(var::weapon_animation, 0).real(), 0);
    Run(scr_animation_advance);
    const std::vector<double> shown{1, 12, -7, 300, 1, 0.5, -1, 1, 0.25};
    EXPECT_EQ(Numbers(Self(var::weapon_animation)), shown);
    Run(scr_animation_advance);
    std::vector<double> hidden = shown;
    hidden[0] = 0;
    EXPECT_EQ(Numbers(Self(var::weapon_animation)), hidden);
    // The keyframe's own pose still has 0 in element 0, so showing it did not write into the
    // animation.
    EXPECT_EQ(Numbers(pose), (std::vector<double>{0, 12, -7, 300, 1, 0.5, -1, 1, 0.25}));
}

} // namespace
} // namespace vornak::game::testing
