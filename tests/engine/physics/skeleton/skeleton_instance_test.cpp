/*
 * Checks how a SkeletonInstance keeps time and answers questions about skins, slots and
 * collisions, with no graphics device involved. SetUp() loads the sprite from scrambled texts in
 * memory and then builds the instance from it. Timing tests pose by frame number through PoseAt()
 * and mostly compare track times between calls, so they test the step taken rather than the
 * absolute time.
 */
#include <string>
#include <vector>

#include "engine/data/skeleton_scramble.h"
#include "engine/physics/skeleton/skeleton_instance.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

/// The small skeleton as a sprite without page images, and an instance of it ("wave" lasts one
/// second: 10 frames at 10 frames a second).
class SkeletonInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(sprite.LoadFromMemory(Scrambled(kSmallSkeleton), Scrambled(kSmallAtlas), {}))
            << sprite.Error();
        instance.emplace(sprite);
    }
    // Needs an animation on track 0, which a new instance has from the start.
    float TrackTime() { return instance->State().Track(0)->time; }
    void PoseAt(float frame, const std::function<void()>& onUpdate = {}) {
        instance->Pose(frame, 100, 50, 1, 1, 0, kFrames, onUpdate);
    }

    static constexpr float kFrames = 10;
    CSkeletonSprite sprite;
    // Being optional, it can wait until the sprite is loaded; being declared after the sprite, it
    // is destroyed first.
    std::optional<SkeletonInstance> instance;
};

TEST_F(SkeletonInstanceTest, StartsOnTheFirstAnimationAndTheDefaultSkin) {
    EXPECT_EQ(instance->GetAnimationName(0), "wave");
    EXPECT_EQ(instance->GetSkinName(), "default");
    EXPECT_EQ(instance->GetAttachment("hand"), "hand");
    EXPECT_EQ(instance->GetAnimationName(3), "");
}

TEST_F(SkeletonInstanceTest, PosingTwiceWithoutAChangeDoesNotAdvanceButRunsTheUpdateEachTime) {
    int updates = 0;
    PoseAt(3, [&] { ++updates; });
    const float time = TrackTime();
    PoseAt(3, [&] { ++updates; });
    EXPECT_EQ(TrackTime(), time);
    EXPECT_EQ(updates, 2);
}

TEST_F(SkeletonInstanceTest, FramesPlayRoundTheEndAsOneStepForward) {
    PoseAt(8);
    PoseAt(9);
    const float atNine = TrackTime();
    // The plain difference is 0 - 9 = -9 frames; adding the 10 of a full round gives +1, or 0.1 s,
    // instead of a jump back of 0.9 s.
    PoseAt(0);
    EXPECT_NEAR(TrackTime() - atNine, 0.1f, 1e-5) << "9 to 0 of 10 frames is one frame forward";
}

TEST_F(SkeletonInstanceTest, FramesPlayBackwardAfterABackwardStep) {
    PoseAt(5);
    const float atFive = TrackTime();
    // Going from 5 to 4 could also mean nine frames forward. The short way is expected, so the two
    // steps add up to -0.2 s.
    PoseAt(4);
    PoseAt(3);
    EXPECT_NEAR(TrackTime() - atFive, -0.2f, 1e-5);
}

TEST_F(SkeletonInstanceTest, AnAnimationSetWithoutAMixStartsFromFrameZero) {
    PoseAt(5);
    EXPECT_EQ(instance->LastFrame(), 5);
    // False here means that no mix was found, not that the call failed: "blink" is set and starts
    // at frame 0. An unknown name also gives false, but leaves the current animation playing.
    EXPECT_FALSE(instance->SetAnimation("blink"));
    EXPECT_EQ(instance->LastFrame(), 0);
    EXPECT_TRUE(instance->SetMix("blink", "wave", 0.5f));
    EXPECT_TRUE(instance->SetAnimation("wave"));
    EXPECT_FALSE(instance->SetAnimation("missing"));
    EXPECT_EQ(instance->GetAnimationName(0), "wave");
}

TEST_F(SkeletonInstanceTest, SetFramePastTheEndWraps) {
    // 25 - 2 * 10 = 5, and below, -2 + 10 = 8. A frame count of 0 gives frame 0.
    instance->SetFrame(0, 25, 10);
    EXPECT_FLOAT_EQ(instance->GetFrame(0, 10), 5);
    instance->SetFrame(0, -2, 10);
    EXPECT_FLOAT_EQ(instance->GetFrame(0, 10), 8);
    EXPECT_EQ(instance->GetFrame(0, 0), 0);
    EXPECT_EQ(instance->GetAnimationDuration("blink"), 2);
    EXPECT_FALSE(instance->GetAnimationDuration("missing"));
}

TEST_F(SkeletonInstanceTest, SlotColoursAndAlphasWithAMissingSlot) {
    // -1 cannot be mistaken for a colour, whereas the alpha of 1 for a missing slot looks like
    // that of an opaque one.
    EXPECT_EQ(instance->GetSlotColour("missing"), -1);
    EXPECT_EQ(instance->GetSlotAlpha("missing"), 1);
    // The JSON's "ff800040" is red ff, green 80, blue 00 and alpha 40; the result holds red in the
    // low byte and leaves the alpha out.
    EXPECT_EQ(instance->GetSlotColour("hand"), 0x0080FF);
    instance->SetSlotColour("hand", 0x336699);
    instance->SetSlotAlpha("hand", 0.5f);
    EXPECT_EQ(instance->GetSlotColour("hand"), 0x336699);
    EXPECT_EQ(instance->GetSlotAlpha("hand"), 0.5f);
}

TEST_F(SkeletonInstanceTest, SkinsAndAttachmentsByName) {
    EXPECT_TRUE(instance->SetSkin("red"));
    EXPECT_EQ(instance->GetSkinName(), "red");
    EXPECT_FALSE(instance->SetSkin("blue"));
    // "box" exists only in the default skin, so it is found although "red" is the current one.
    EXPECT_TRUE(instance->SetSlotAttachment("body", "box"));
    EXPECT_EQ(instance->GetAttachment("body"), "box");
    EXPECT_FALSE(instance->SetSlotAttachment("nowhere", "box"));
}

TEST_F(SkeletonInstanceTest, ARectangleInsideTheBoundsDoesNotCollideOneAcrossThemDoes) {
    ASSERT_TRUE(instance->SetSlotAttachment("body", "box"));
    instance->MarkDirty();
    PoseAt(0);
    // Posed at (100, 50), the box spans x 92 to 108 and y 46 to 54. The first rectangle touches
    // none of its edges; the second, and the line, cross the left edge at x = 92.
    EXPECT_TRUE(instance->CollisionPoint(100, 50));
    EXPECT_FALSE(instance->CollisionRectangle(98, 49, 102, 51));
    EXPECT_TRUE(instance->CollisionRectangle(90, 49, 102, 51));
    EXPECT_TRUE(instance->CollisionLine(80, 50, 100, 50));
}

TEST(SkeletonSpriteLoad, ConstraintsLoadWithALineSayingTheyAreIgnored) {
    CSkeletonSprite sprite;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(
        sprite.LoadFromMemory(Scrambled(R"({"bones": [{"name": "a"}], "transform": [{"name": "t"}]})"),
                              Scrambled(kSmallAtlas), {}));
    // The exact match also shows that loading from memory prints no region, page or skin lines.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Skeleton: IK, transform and path constraints are not supported and are ignored\n");
    EXPECT_TRUE(sprite.ConstraintsIgnored());
}

} // namespace
} // namespace vornak::test
