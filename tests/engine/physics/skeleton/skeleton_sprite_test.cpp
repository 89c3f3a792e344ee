/*
 * Runs a skeleton sprite from its stored bytes to the batches it draws: loading scrambled texts
 * with a page image, rendering slots with their colours and blend factors, finding slots under a
 * point, reading page payloads and clipping. The fixture loads the sprite and then builds a pose
 * over its data; a test moves the pose, updates its world transform and renders or queries it. The
 * payload tests need no device and work on hand-built bytes, while the clipping test reads its own
 * JSON and calls the draw function directly.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/data/png_codec.h"
#include "engine/data/skeleton_scramble.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/textures/graphics_switches.h"
#include "engine/physics/skeleton/skeleton_render.h"
#include "engine/physics/skeleton/skeleton_sprite.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/physics/skeleton/skeleton_fixture.h"

namespace vornak::test {
namespace {

std::vector<uint8_t> WhitePng(uint32_t width, uint32_t height) {
    // Four bytes per pixel, all 255, make an opaque white page. The size_t factor comes first so
    // that the whole product is computed in that type.
    RgbaImage image{width, height, std::vector<uint8_t>(size_t{width} * height * 4, 255)};
    std::vector<uint8_t> png;
    EXPECT_EQ(Png_Encode(image, png), "");
    return png;
}

// Appends the value's four bytes in the host's own byte order.
void PutInt(std::vector<uint8_t>& out, int32_t value) {
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    out.insert(out.end(), bytes, bytes + 4);
}

/// The small skeleton loaded as the game data stores it, on the offscreen device.
class SkeletonSpriteTest : public GfxTest {
  protected:
    // The base set-up goes first because loading creates the page's texture on its device. If
    // loading fails, ASSERT_TRUE leaves before the pose is made and GoogleTest skips the test
    // body, so no test dereferences an empty pose.
    void SetUp() override {
        GfxTest::SetUp();
        page = WhitePng(64, 32);
        ASSERT_TRUE(
            sprite.LoadFromMemory(Scrambled(kSmallSkeleton), Scrambled(kSmallAtlas), {{64, 32, page}}))
            << sprite.Error();
        pose.emplace(sprite.Data());
    }
    void TearDown() override {
        // The pose was built over the sprite's data, so it goes while the sprite still exists.
        pose.reset();
        GfxTest::TearDown();
    }

    std::vector<uint8_t> page;
    CSkeletonSprite sprite;
    std::optional<SkeletonPose> pose;
};

TEST_F(SkeletonSpriteTest, LoadsFromTheScrambledTextsWithItsPageTexture) {
    EXPECT_TRUE(sprite.IsLoaded());
    EXPECT_EQ(sprite.GetAtlasPageCount(), 1);
    EXPECT_TRUE(Texture_Exists(sprite.GetAtlasPageTexture(0)));
    // An index past the single page yields page 0's texture.
    EXPECT_EQ(sprite.GetAtlasPageTexture(5), sprite.GetAtlasPageTexture(0));
    CSkeletonSprite plain;
    const std::string json = kSmallSkeleton, atlas = kSmallAtlas;
    EXPECT_FALSE(plain.LoadFromMemory(std::vector<uint8_t>(json.begin(), json.end()),
                                      std::vector<uint8_t>(atlas.begin(), atlas.end()), {}))
        << "texts that were never scrambled do not survive the unscrambling";
    EXPECT_FALSE(plain.Error().empty());
}

TEST_F(SkeletonSpriteTest, RendersEachRegionAsTwoTrianglesInTheSlotColours) {
    // The recorder has to exist before Render, or the batches would go by unrecorded.
    BatchRecorder recorder;
    pose->x = 32, pose->y = 16;
    pose->UpdateWorldTransform();
    sprite.Render(*pose, 0xFFFFFF, 1);
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    size_t vertices = 0;
    for (const RecordedBatch& batch : batches) {
        EXPECT_EQ(batch.texture, sprite.GetAtlasPageTexture(0));
        vertices += batch.sprite.size();
    }
    // Body and hand are two regions of two triangles each, with three vertices per triangle: 2 * 2
    // * 3 = 12. They are summed over the batches, so the test does not depend on how the draws are
    // grouped.
    ASSERT_EQ(vertices, 12u);
    // The hand's colour ff800040 times white: half green, no blue... and a quarter alpha.
    const gpu::SpriteVertex& hand = batches.back().sprite.back();
    // Red sits in the lowest byte and alpha in the highest, so ff800040 is packed as 0x400080FF.
    EXPECT_EQ(hand.colour, 0x40u << 24 | 0x00u << 16 | 0x80u << 8 | 0xFFu);
}

TEST_F(SkeletonSpriteTest, SlotBlendModesSwitchTheFactorsAndTheOldOnesComeBack) {
    EXPECT_EQ(SkeletonRender_BlendFactors(SkeletonBlendMode::Additive, false).source, 5u);
    EXPECT_EQ(SkeletonRender_BlendFactors(SkeletonBlendMode::Additive, false).destination, 2u);
    EXPECT_EQ(SkeletonRender_BlendFactors(SkeletonBlendMode::Normal, true).source, 2u);
    // The value is set before drawing so that a factor left over from a slot's blend mode would
    // show up afterwards.
    RenderState_SetState(kRsBlendDest, 4);
    pose->UpdateWorldTransform();
    sprite.Render(*pose, 0xFFFFFF, 1);
    EXPECT_EQ(RenderState_Get(kRsBlendDest), 4u);
    EXPECT_EQ(RenderState_Get(kRsBlendSrc), 5u);
}

TEST_F(SkeletonSpriteTest, TheLaterDrawnSlotIsListedFirstUnderAPoint) {
    pose->Bones()[1].x = 0; // the hand over the body
    pose->UpdateWorldTransform();
    // With the arm's origin on the root and its quarter turn, the hand covers x from -2 to 2 and y
    // from -6 to 2. The point (1, 0) therefore hits both slots, while (-7, 3) lies on the body
    // alone.
    EXPECT_EQ(sprite.FindSlotsAt(*pose, 1, 0), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(sprite.FindSlotsAt(*pose, -7, 3), (std::vector<int32_t>{0}));
    EXPECT_TRUE(sprite.FindSlotsAt(*pose, 50, 50).empty());
}

/// A skeleton record of `version` over `data`, with `pages` page images for version 2.
SpriteRecord SkeletonRecord(int32_t version, int32_t pages, std::span<const uint8_t> data) {
    SpriteRecord record;
    record.kind = SpriteKind::Skeleton;
    record.kindVersion = version;
    record.skeletonPageCount = pages;
    record.kindData = data;
    return record;
}

TEST(SkeletonPayload, VersionTwoReadsItsPageCountOfPagesAndChecksThemAgainstTheData) {
    std::vector<uint8_t> data;
    for (int32_t page : {1, 2}) {
        // Each page is stored as width, height, byte count and then its bytes. Here that is 12 + 3
        // = 15 bytes, for an 8 x 4 page and a 16 x 8 one.
        PutInt(data, 8 * page);
        PutInt(data, 4 * page);
        PutInt(data, 3);
        data.insert(data.end(), {1, 2, 3});
    }
    data.insert(data.end(), {0, 0, 0, 0}); // what follows the pages (padding) is not a page
    std::vector<SkeletonPageImage> pages;
    std::string error;
    ASSERT_TRUE(SkeletonPayload_ReadPages(SkeletonRecord(2, 2, data), pages, error)) << error;
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].width, 16);
    EXPECT_EQ(pages[1].data.size(), 3u);
    // The vector still holds two pages from the call before; ending with one shows that a read
    // replaces the old contents.
    ASSERT_TRUE(SkeletonPayload_ReadPages(SkeletonRecord(2, 1, data), pages, error)) << error;
    EXPECT_EQ(pages.size(), 1u);
    // After 30 bytes of pages just 4 remain, too few for a third 12-byte header. Pages are
    // numbered from 0 in the message.
    EXPECT_FALSE(SkeletonPayload_ReadPages(SkeletonRecord(2, 3, data), pages, error));
    EXPECT_THAT(error, ::testing::HasSubstr("page 2 runs past"));
    EXPECT_FALSE(SkeletonPayload_ReadPages(SkeletonRecord(2, -1, data), pages, error));
    EXPECT_THAT(error, ::testing::HasSubstr("page count -1 is negative"));
    // Cutting 5 of the 34 bytes removes the padding and the last byte of page 1.
    data.resize(data.size() - 5);
    EXPECT_FALSE(SkeletonPayload_ReadPages(SkeletonRecord(2, 2, data), pages, error));
    EXPECT_THAT(error, ::testing::HasSubstr("page 1 runs past"));
}

TEST(SkeletonPayload, OlderVersionsStoreOneImageOfTheRecordsSize) {
    const std::vector<uint8_t> data = {7, 8, 9};
    SpriteRecord record = SkeletonRecord(1, 0, data);
    // The size comes from the record here, and the whole of kindData is the image, with no header
    // in front.
    record.skeletonImageWidth = 64;
    record.skeletonImageHeight = 32;
    std::vector<SkeletonPageImage> pages;
    std::string error;
    ASSERT_TRUE(SkeletonPayload_ReadPages(record, pages, error)) << error;
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].width, 64);
    EXPECT_EQ(pages[0].height, 32);
    // The page points into the record's bytes instead of copying them, so that buffer must outlive
    // the page.
    EXPECT_EQ(pages[0].data.data(), data.data());
    EXPECT_EQ(pages[0].data.size(), 3u);
}

/// A clipping slot (a 4 x 4 square on the root) clips the body drawn after it.
TEST(SkeletonClipping, AClippingSlotClipsTheSlotsAfterIt) {
    const SkeletonAtlas atlas = SmallAtlas();
    const SkeletonReadResult read = SkeletonData_ReadJson(R"({
      "bones": [{"name": "root"}],
      "slots": [{"name": "clip", "bone": "root", "attachment": "clip"},
                {"name": "body", "bone": "root", "attachment": "body"}],
      "skins": {"default": {
        "clip": {"clip": {"type": "clipping", "vertexCount": 4, "vertices": [-2, -2, 2, -2, 2, 2, -2, 2]}},
        "body": {"body": {"width": 16, "height": 8}}}}
    })",
                                                          atlas);
    ASSERT_TRUE(read.data) << read.error;
    SkeletonPose pose(*read.data);
    pose.UpdateWorldTransform();
    BatchRecorder recorder;
    SkeletonRender_Draw(pose, atlas, 0xFFFFFF, 1, false);
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u);
    // The clipped body needs at least two triangles, but clipping may cut it into more. Unclipped,
    // its corners would lie at x 8 and y 4, outside the limits below.
    EXPECT_GE(batches[0].sprite.size(), 6u);
    for (const gpu::SpriteVertex& v : batches[0].sprite) {
        EXPECT_LE(std::abs(v.x), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(v.y), 2.0f + 1e-4f);
    }
}

} // namespace
} // namespace vornak::test
