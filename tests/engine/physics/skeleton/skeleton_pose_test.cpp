/*
 * Checks where a posed skeleton puts its bones, region corners and polygon vertices, and which
 * attachments its skins give the slots. The data and pose come from SmallSkeleton, so each test
 * changes its own pair. Tests that read positions call UpdateWorldTransform first, because it
 * carries the pose's placement into the bones that the vertex functions read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/skeleton/skeleton_pose.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"

namespace vornak::test {
namespace {

class SkeletonPoseTest : public ::testing::Test, public SmallSkeleton {
  protected:
    int32_t hand = data.FindSlot("hand");
};

TEST_F(SkeletonPoseTest, WorldTransformsGrowDownwardAndTurnCounterClockwiseOnScreen) {
    pose.x = 100, pose.y = 50;
    pose.UpdateWorldTransform();
    const SkeletonBone& arm = pose.Bones()[1];
    EXPECT_FLOAT_EQ(arm.worldX, 110);
    EXPECT_FLOAT_EQ(arm.worldY, 50);
    // The arm's own x axis, turned 90 degrees, points up the screen.
    EXPECT_NEAR(arm.a, 0, 1e-6);
    EXPECT_NEAR(arm.c, -1, 1e-6);
    float corners[8];
    // With the arm at (110, 50) and turned, world x is 110 minus local y and world y is 50 minus
    // local x.
    SkeletonRegion_WorldVertices(*pose.Slots()[static_cast<size_t>(hand)].attachment, arm, corners);
    // Bottom-left of the 8 x 4 hand, 2 along the arm: local (-2, -2).
    EXPECT_NEAR(corners[0], 112, 1e-4);
    EXPECT_NEAR(corners[1], 52, 1e-4);
    // Top-right: local (6, 2).
    EXPECT_NEAR(corners[4], 108, 1e-4);
    EXPECT_NEAR(corners[5], 44, 1e-4);
}

TEST_F(SkeletonPoseTest, AFlippedSkeletonMirrorsItsBones) {
    pose.x = 100, pose.scaleX = -1;
    pose.UpdateWorldTransform();
    // The arm sits 10 along the root, so the mirrored position is 100 - 10.
    EXPECT_FLOAT_EQ(pose.Bones()[1].worldX, 90);
}

TEST_F(SkeletonPoseTest, RegionTextureCoordinatesFollowTheStoredTurn) {
    float uvs[8];
    SkeletonRegion_Uvs(*pose.Slots()[0].attachment, uvs);
    // Corners run bottom-left, top-left, top-right, bottom-right, with v growing downward; 16 / 64
    // and 8 / 32 both give 0.25.
    EXPECT_EQ(std::vector<float>(uvs, uvs + 8), (std::vector<float>{0, 0.25f, 0, 0, 0.25f, 0, 0.25f, 0.25f}));
    SkeletonRegion_Uvs(*pose.Slots()[static_cast<size_t>(hand)].attachment, uvs);
    // Stored a quarter turn counter-clockwise: the image's bottom-left is the stored
    // bottom-right, its top-left the stored bottom-left.
    EXPECT_EQ(std::vector<float>(uvs, uvs + 8),
              (std::vector<float>{0.5625f, 0.25f, 0.5f, 0.25f, 0.5f, 0, 0.5625f, 0}));
}

TEST_F(SkeletonPoseTest, SkinsChooseAttachmentsAndFallBackToTheDefaultSkin) {
    EXPECT_EQ(pose.Slots()[static_cast<size_t>(hand)].attachment->x, 2);
    pose.SetSkin(data.FindSkin("red"));
    pose.SetSlotsToSetupPose();
    // Red holds a hand of its own at x 4, picked up when the slots return to their setup
    // attachments.
    EXPECT_EQ(pose.Slots()[static_cast<size_t>(hand)].attachment->x, 4);
    EXPECT_NE(pose.Slots()[0].attachment, nullptr) << "the body comes from the default skin";
    EXPECT_TRUE(pose.SetAttachment(0, "box"));
    EXPECT_EQ(pose.Slots()[0].attachment->kind, SkeletonAttachmentKind::BoundingBox);
    EXPECT_FALSE(pose.SetAttachment(0, "missing"));
    EXPECT_TRUE(pose.SetAttachment(0, ""));
    EXPECT_EQ(pose.Slots()[0].attachment, nullptr);
}

TEST_F(SkeletonPoseTest, PolygonVerticesArePlacedByTheirBone) {
    pose.x = 20, pose.y = 30;
    pose.UpdateWorldTransform();
    std::vector<float> world;
    SkeletonVertices_World(data.skins[0].Find(0, "box")->vertices, pose, pose.Bones()[0], world);
    // Local y points up and world y down, so the corner (-8, -4) lands at (20 - 8, 30 + 4).
    EXPECT_EQ(world, (std::vector<float>{12, 34, 28, 34, 28, 26, 12, 26}));
}

TEST_F(SkeletonPoseTest, WeightedVerticesBlendTheirBones) {
    SkeletonVertices weighted;
    weighted.count = 1;
    // A bone count comes first, then the bone indices; values holds x, y and weight per bone. The
    // arm's origin is at (10, 0), so x blends to 0.5 * 0 + 0.5 * 10 = 5.
    weighted.bones = {2, 0, 1};
    weighted.values = {0, 0, 0.5f, 0, 0, 0.5f};
    pose.UpdateWorldTransform();
    std::vector<float> world;
    SkeletonVertices_World(weighted, pose, pose.Bones()[0], world);
    EXPECT_EQ(world, (std::vector<float>{5, 0}));
}

} // namespace
} // namespace vornak::test
