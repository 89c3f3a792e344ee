/*
 * Plays the small skeleton's two animations on its pose, first by applying them directly between
 * two times, then through the animation state. With the state, Update moves the time on and Apply
 * writes the pose and fires the events passed since the last Apply, so the tests call them in that
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/skeleton/skeleton_animation.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"

namespace vornak::test {
namespace {

// SmallSkeleton is a base rather than a member so that its data exists before wave and blink are
// bound to animations inside it.
class SkeletonAnimationTest : public ::testing::Test, public SmallSkeleton {
  protected:
    SkeletonAnimationState state;
    const SkeletonAnimation& wave = *data.FindAnimation("wave");
    const SkeletonAnimation& blink = *data.FindAnimation("blink");
    std::vector<std::string> fired;

    void SetUp() override {
        state.listener = [&](int32_t track, const SkeletonEventKey& event) {
            fired.push_back(data.events[static_cast<size_t>(event.event)].name + "@" + std::to_string(track));
        };
    }
    float ArmRotation() const { return pose.Bones()[1].rotation; }
    const SkeletonAttachment* Hand() const { return pose.Slots()[1].attachment; }
};

// The arm's setup rotation is 90 and the keys add 90 per second. The second call gives 135, not
// 171, because the offset is added to the setup pose and not to the last result.
TEST_F(SkeletonAnimationTest, KeysAreAddedToTheSetupPoseAndAttachmentsFollowTheirKeys) {
    SkeletonAnimation_Apply(wave, pose, -1, 0.4f, false, 1, true, 0, nullptr);
    EXPECT_FLOAT_EQ(ArmRotation(), 90 + 36);
    EXPECT_NE(Hand(), nullptr);
    SkeletonAnimation_Apply(wave, pose, 0.4f, 0.5f, false, 1, true, 0, nullptr);
    EXPECT_FLOAT_EQ(ArmRotation(), 90 + 45);
    EXPECT_EQ(Hand(), nullptr);
}

// Just before the key at 2 the alpha is still fully 1, where a blend towards 0 would already have
// lowered it.
TEST_F(SkeletonAnimationTest, SteppedColourKeysHoldUntilTheNext) {
    SkeletonAnimation_Apply(blink, pose, -1, 1.9f, false, 1, true, 0, nullptr);
    EXPECT_EQ(pose.Slots()[0].colour.a, 1);
    SkeletonAnimation_Apply(blink, pose, 1.9f, 2, false, 1, true, 0, nullptr);
    EXPECT_EQ(pose.Slots()[0].colour.a, 0);
}

TEST_F(SkeletonAnimationTest, EventsFireOncePerPassAlsoAcrossTheLoop) {
    state.SetAnimation(0, wave, true);
    state.Update(0.3f);
    state.Apply(pose);
    EXPECT_EQ(fired, std::vector<std::string>{"step@0"});
    state.Update(0.5f);
    state.Apply(pose);
    EXPECT_EQ(fired.size(), 1u) << "0.3 to 0.8 holds no key";
    // The time reaches 1.3, which the loop brings back to 0.3, past the event's key for a second
    // time.
    state.Update(0.5f);
    state.Apply(pose);
    EXPECT_EQ(fired, (std::vector<std::string>{"step@0", "step@0"})) << "round the end to 0.3";
}

TEST_F(SkeletonAnimationTest, AMixCrossFadesFromThePreviousAnimation) {
    EXPECT_EQ(state.SetAnimation(0, wave, false).mixingFrom, nullptr);
    // The mix has to be set before the next SetAnimation, which takes its duration from it.
    state.SetMix(&wave, &wave, 1);
    state.Update(1);
    state.Apply(pose);
    EXPECT_FLOAT_EQ(ArmRotation(), 180);
    SkeletonTrackEntry& entry = state.SetAnimation(0, wave, false);
    ASSERT_NE(entry.mixingFrom, nullptr);
    EXPECT_EQ(entry.mixDuration, 1);
    state.Update(0.5f);
    state.Apply(pose);
    // The old pass (held at its end, 180) with the new one (at 0.5, 135) half faded in.
    EXPECT_FLOAT_EQ(ArmRotation(), 157.5f);
    state.Update(0.5f);
    EXPECT_EQ(state.Track(0)->mixingFrom, nullptr) << "the fade is over";
}

// Using track 2 leaves an empty track 1 that still counts, hence three. The animations touch
// different things, the arm and a slot colour, so both results remain visible.
TEST_F(SkeletonAnimationTest, LaterTracksPoseOverEarlierOnesAndClearedTracksAreEmpty) {
    state.SetAnimation(0, wave, false);
    state.SetAnimation(2, blink, false);
    EXPECT_EQ(state.TrackCount(), 3);
    EXPECT_EQ(state.Track(1), nullptr);
    state.Update(2);
    state.Apply(pose);
    EXPECT_FLOAT_EQ(ArmRotation(), 180);
    EXPECT_EQ(pose.Slots()[0].colour.a, 0);
    state.ClearTrack(2);
    EXPECT_EQ(state.Track(2), nullptr);
    EXPECT_EQ(state.Track(-1), nullptr);
}

} // namespace
} // namespace vornak::test
