/*
 * Checks how an instance behaves when its sprite is a skeleton: it gains skeleton state, which
 * then supplies the frame count, the bounding box and the precise collision answers. The fake
 * skeleton returns canned answers and logs the last test asked of it, so the tests can tell
 * whether a query went to the skeleton, to a sprite mask or was settled by boxes.
 */
#include <gtest/gtest.h>

#include "engine/world/collision/instance_collision.h"
#include "engine/world/instances/instance.h"
#include "tests/engine/world/shape_fixture.h"

namespace vornak {
namespace {

class InstanceSkeletonTest : public test::ShapeFixture {
  protected:
    // Valid only while the instance has skeleton state, because the pointer is dereferenced
    // without a check.
    static test::FakeSkeleton& Skeleton(CInstance& instance) {
        return static_cast<test::FakeSkeleton&>(*instance.skeleton);
    }
};

TEST_F(InstanceSkeletonTest, SkeletonSpritesBringSkeletonStateAndOtherSpritesDropIt) {
    auto instance = Make(kSkeletonSprite, 0, 0);
    ASSERT_NE(instance->skeleton, nullptr);
    EXPECT_EQ(CInstance_GetImageNumber(instance.get()), 24) << "the animation's frame count";
    instance->SetSpriteIndex(99);
    EXPECT_NE(instance->skeleton, nullptr) << "a missing sprite leaves the state alone";
    instance->SetSpriteIndex(kPlainSprite);
    EXPECT_EQ(instance->skeleton, nullptr);
}

TEST_F(InstanceSkeletonTest, TheSkeletonComputesTheBoxAndMarksItPrecise) {
    auto instance = Make(kSkeletonSprite, 0, 0);
    // Making the instance may already have computed boxes, so later checks compare against this
    // count and not against zero.
    const int roomBoxes = m_room.boxComputations;
    // x = 31 is still inside the box and x = 32 is the first column outside it.
    EXPECT_TRUE(CInstance_CollisionPoint(instance.get(), 31, 31, false));
    EXPECT_FALSE(CInstance_CollisionPoint(instance.get(), 32, 31, false));
    EXPECT_EQ(m_room.boxComputations, roomBoxes);
    // Masking both flags and expecting one checks two things together: the box is up to date, and
    // it is marked precise.
    EXPECT_EQ(instance->instanceFlags & (kInstanceBoxOutOfDate | kInstancePreciseMask), kInstancePreciseMask);
    EXPECT_EQ(m_sprites.skeletonLog.lastCurrent, instance.get());

    Skeleton(*instance).computesBox = false;
    // The move puts the box out of date. Without it the next query would reuse the stored box and
    // nothing would be computed.
    instance->SetPosition(100, 100);
    // The answer does not matter here; the call is made because a query is what triggers the
    // computation.
    CInstance_CollisionPoint(instance.get(), 0, 0, false);
    EXPECT_EQ(m_room.boxComputations, roomBoxes + 1) << "the room computes what the skeleton cannot";
}

TEST_F(InstanceSkeletonTest, PixelTestsOfASkeletonGoToTheSkeleton) {
    auto instance = Make(kSkeletonSprite, 0, 0);
    // The canned answer is a hit, so a true result together with the logged name shows that the
    // skeleton decided.
    Skeleton(*instance).answer = true;
    EXPECT_TRUE(CInstance_CollisionRectangle(instance.get(), 2, 2, 4, 4, true));
    EXPECT_EQ(m_sprites.skeletonLog.lastTest, "rectangle");
    EXPECT_TRUE(CInstance_CollisionLine(instance.get(), 0, 0, 40, 40, true));
    EXPECT_EQ(m_sprites.skeletonLog.lastTest, "line");
    EXPECT_TRUE(CInstance_CollisionEllipse(instance.get(), 0, 0, 20, 20, true));
    EXPECT_EQ(m_sprites.skeletonLog.lastTest, "ellipse");
    EXPECT_EQ(m_sprites.maskCalls, 0);
}

TEST_F(InstanceSkeletonTest, InstanceTestsPickTheSkeletonOrSpriteMaskOfTheOther) {
    auto skeleton = Make(kSkeletonSprite, 0, 0);
    auto otherSkeleton = Make(kSkeletonSprite, 10, 10);
    auto precise = Make(kPreciseSprite, 10, 10);
    auto plain = Make(kPlainSprite, 10, 10);
    Skeleton(*skeleton).answer = true;

    // Precise testing is requested, but neither sprite is of the precise kind, so the overlapping
    // boxes are enough and the skeleton is never asked.
    EXPECT_TRUE(CInstance_CollisionInstance(skeleton.get(), plain.get(), true))
        << "nothing precise: boxes decide";
    EXPECT_EQ(m_sprites.skeletonLog.tests, 0);
    EXPECT_TRUE(CInstance_CollisionInstance(skeleton.get(), precise.get(), true));
    EXPECT_EQ(m_sprites.skeletonLog.lastTest, "sprite mask");
    // Two skeletons would otherwise also be settled by boxes; making their shared sprite precise
    // forces the detailed test.
    m_sprites.sprites[kSkeletonSprite].collisionKind = kCollisionKindPrecise;
    EXPECT_TRUE(CInstance_CollisionInstance(skeleton.get(), otherSkeleton.get(), true));
    EXPECT_EQ(m_sprites.skeletonLog.lastTest, "skeleton");
}

TEST_F(InstanceSkeletonTest, CopiesCarryTheirOwnSkeletonState) {
    auto source = Make(kSkeletonSprite, 0, 0);
    // A fresh skeleton of this sprite reports 24 frames, so 7 can reach the copy only from the
    // source's state.
    Skeleton(*source).frames = 7;
    auto copy = Make(kPlainSprite, 0, 0);
    copy->CopyFrom(*source, false);
    ASSERT_NE(copy->skeleton, nullptr);
    EXPECT_NE(copy->skeleton.get(), source->skeleton.get());
    EXPECT_EQ(CInstance_GetImageNumber(copy.get()), 7);
}

} // namespace
} // namespace vornak
