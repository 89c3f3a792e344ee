/*
 * Draws hand-built vector sprites and shapes, then checks either the pixels read back or the
 * vertex batches a recorder captured. The sprite tests build a square, wrap it in a one-frame
 * sprite and go through Sprite_DrawFrame, which covers placement, tint and the object's colour
 * transform. The last test calls Vector_DrawShape directly to see how a long fringe is cut into
 * batches.
 */
#include "engine/gfx/sprite.h"
#include "engine/gfx/sprite_draw.h"
#include "engine/gfx/vector_draw.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <memory>
#include <vector>

namespace vornak::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};

/// A shape of one subshape: a square of `side` twentieths in `colour`, two triangles.
VectorItem Square(float side, uint32_t colour) {
    VectorItem item;
    item.kind = VectorItemKind::Shape;
    StyleGroup& group = item.groups.emplace_back();
    FillStyle fill;
    fill.kind = FillKind::Solid;
    // The lowest byte is red and the highest alpha, so 0xFF0000FF is opaque red.
    fill.colour = colour;
    group.fills.push_back(fill);
    Subshape& s = group.subshapes.emplace_back();
    // An index into the group's fills, here the single one pushed above.
    s.fillStyle = 0;
    s.points = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    s.triangles = {{0, 1, 2}, {0, 2, 3}};
    return item;
}

/// A one-frame vector sprite placing `item` once with `multiplier` and `addend`.
std::unique_ptr<CSprite> VectorSprite(VectorItem item, std::array<int32_t, 4> multiplier,
                                      std::array<int32_t, 4> addend, int32_t ox, int32_t oy) {
    auto owned = std::make_unique<CSprite>();
    CSprite& sprite = *owned;
    sprite.kind = kSpriteKindVector;
    // Matches the single entry pushed to the vector data's frames below.
    sprite.frameCount = 1;
    sprite.originX = ox;
    sprite.originY = oy;
    sprite.boundingRadius = 20;
    sprite.vector = std::make_unique<VectorData>();
    sprite.vector->items.push_back(std::move(item));
    PlacedObject object;
    object.multiplier = multiplier;
    object.addend = addend;
    sprite.vector->frames.push_back({{}, {object}});
    return owned;
}

using VectorDrawTest = GfxTest;

TEST_F(VectorDrawTest, FrameIsPlacedInPixelsByOriginScaleAndAngle) {
    const std::unique_ptr<CSprite> sprite = VectorSprite(Square(200, 0xFF0000FF), {256, 256, 256, 256}, {}, 5, 5);
    // 200 twentieths are 10 pixels; the origin (5, 5) lands on (20, 20).
    Sprite_DrawFrame(*sprite, 0, 20, 20, 1, 1, 0, 0xFFFFFF, 1);
    // Turned 90 degrees about (50, 40) with the scale 2 x 1: 20 high (from x), 10 wide.
    Sprite_DrawFrame(*sprite, 0, 50, 40, 2, 1, 90, 0xFFFFFF, 1);
    // The tint takes 255 to 254 (255 * 255 >> 8), drawn over black at alpha 254.
    std::vector<Rgba> pixels = ReadBack();
    // Red over black at alpha 254 comes out near 254 * 254 / 255 = 253, so close pixels are
    // snapped to kRed before they are counted.
    for (Rgba& p : pixels) p = NearRgba(p, kRed, 3) ? kRed : p;
    EXPECT_EQ(CountCoverage(pixels, kRed, 15, 15, 25, 25).inside, 100);
    // Scaled, the square reaches 10 either side of the origin in x and 5 in y; the quarter turn
    // swaps these, giving x 45 to 55 and y 30 to 50.
    const Coverage turned = CountCoverage(pixels, kRed, 45, 30, 55, 50);
    EXPECT_EQ(turned.inside, 200);
    EXPECT_EQ(turned.outside, 100) << "only the first square besides";
}

TEST_F(VectorDrawTest, ObjectColourTransformAppliesToTheTintedFill) {
    // Multipliers are in 256ths, so 128 halves red and 256 leaves a channel as it is; addends are
    // added afterwards.
    const std::unique_ptr<CSprite> sprite = VectorSprite(Square(200, 0xFF0000FF), {128, 256, 256, 256}, {0, 10, 0, 0}, 0, 0);
    BatchRecorder recorder;
    Sprite_DrawFrame(*sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].colour.size(), 6u);
    // Red: 255 * 255 >> 8 = 254, then 128 * 254 >> 8 = 127; green 0 + 10; alpha 254.
    EXPECT_EQ(batches[0].colour[0].colour, 0xFE000A7Fu);
}

TEST_F(VectorDrawTest, FringesComeInBatchSizedRequestsAndOversizedSubshapesAreSkipped) {
    VectorItem item = Square(200, 0xFFFFFFFF);
    Subshape& fringed = item.groups[0].subshapes[0];
    fringed.fillFringeVectors = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // The same edge 3000 times, since only the number of fringe triangles matters here.
    fringed.fillFringeEdges.assign(3000, {0, 1});
    Subshape huge;
    huge.fillStyle = 0;
    // One point over the limit, so the subshape is skipped although its only triangle uses valid
    // points.
    huge.points.resize(kVectorMaxPoints + 1);
    huge.triangles = {{0, 1, 2}};
    // Inserting in front moves the other subshapes, so `fringed` must not be used after this line.
    item.groups[0].subshapes.insert(item.groups[0].subshapes.begin(), huge);
    VectorShapeRequest request;
    request.shape = &item;
    BatchRecorder recorder;
    EXPECT_EQ(Vector_DrawShape(request), 3000 * 2 + 2) << "the huge subshape draws nothing, the next one all";
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 2u);
    // An edge makes two triangles, or 6 vertices: 2730 edges fill the first batch with 16380, and
    // the other 270 share the second with the 6 vertices of the square.
    EXPECT_EQ(batches[0].count(), 2730 * 6);
    EXPECT_EQ(batches[1].count(), 270 * 6 + 6);
    // An outer fringe vertex: inner point 0 pushed along (1, 0) with the fringe scale, alpha 0.
    EXPECT_EQ(batches[0].colour[2].x, 1.0f);
    EXPECT_EQ(batches[0].colour[2].colour >> 24, 0u);
}

} // namespace
} // namespace vornak::test
