/*
 * Draws vector sprites and checks them in two ways: by pixels read back from the render target and
 * by the vertex batches a BatchRecorder catches. Small builders make a rectangular shape, wrap it
 * in a one-frame sprite and, for gradients, make its textures before the draw. The tests go
 * through placement, colour transforms, fringes, gradient and bitmap fills, clip masks and texture
 * pages. Shape coordinates are in twentieths of a pixel. Comparisons with drawn colours allow a
 * small tolerance, since even a white tint takes 255 down to 254.
 */
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/gfx/sprites/vector_draw.h"
#include "engine/gfx/sprites/vector_textures.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/gfx/vector_block.h"

#include <memory>
#include <vector>

namespace vornak::test {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};

// The colour holds alpha in the top byte, then blue, green and red: 0xFF0000FF is opaque red.
FillStyle Solid(uint32_t colour) {
    FillStyle fill;
    fill.kind = FillKind::Solid;
    fill.colour = colour;
    return fill;
}

/// A shape of one subshape: a `width` x `height` rectangle (twentieths) with `fill`, two triangles.
VectorItem Rectangle(float width, float height, FillStyle fill) {
    VectorItem item;
    item.kind = VectorItemKind::Shape;
    StyleGroup& group = item.groups.emplace_back();
    group.fills.push_back(std::move(fill));
    Subshape& s = group.subshapes.emplace_back();
    s.fillStyle = 0;
    // The corners run from the top left through the top right. Tests that look at single vertices
    // rely on this order: with the triangles below, vertex 1 of a batch is (width, 0) and vertex 2
    // is (width, height).
    s.points = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    s.triangles = {{0, 1, 2}, {0, 2, 3}};
    return item;
}

VectorItem Square(float side, FillStyle fill) {
    return Rectangle(side, side, std::move(fill));
}

/// A one-frame vector sprite placing `item` once with `multiplier` and `addend`.
std::unique_ptr<CSprite> VectorSprite(VectorItem item, std::array<int32_t, 4> multiplier,
                                      std::array<int32_t, 4> addend, int32_t ox, int32_t oy) {
    auto owned = std::make_unique<CSprite>();
    CSprite& sprite = *owned;
    sprite.kind = kSpriteKindVector;
    sprite.frameCount = 1;
    sprite.originX = ox;
    sprite.originY = oy;
    sprite.boundingRadius = 20;
    sprite.vector = std::make_unique<VectorData>();
    sprite.vector->items.push_back(std::move(item));
    PlacedObject object;
    // Factors are in 256ths, so 256 leaves a channel unchanged and 128 halves it; the addend is
    // added afterwards. The channels are in the order red, green, blue, alpha.
    object.multiplier = multiplier;
    object.addend = addend;
    // The object's item index keeps its default, which places item 0, the one pushed above.
    sprite.vector->frames.push_back({{}, {object}});
    return owned;
}

using VectorDrawTest = GfxTest;

TEST_F(VectorDrawTest, FrameIsPlacedInPixelsByOriginScaleAndAngle) {
    const std::unique_ptr<CSprite> sprite =
        VectorSprite(Square(200, Solid(0xFF0000FF)), {256, 256, 256, 256}, {}, 5, 5);
    // 200 twentieths are 10 pixels; the origin (5, 5) lands on (20, 20).
    Sprite_DrawFrame(*sprite, 0, 20, 20, 1, 1, 0, 0xFFFFFF, 1);
    // Turned 90 degrees about (50, 40) with the scale 2 x 1: 20 high (from x), 10 wide.
    Sprite_DrawFrame(*sprite, 0, 50, 40, 2, 1, 90, 0xFFFFFF, 1);
    // The tint takes 255 to 254 (255 * 255 >> 8), drawn over black at alpha 254.
    std::vector<Rgba> pixels = ReadBack();
    // Snaps nearly red pixels to exactly red, so that the counts below can look for a single
    // colour.
    for (Rgba& p : pixels)
        p = NearRgba(p, kRed, 3) ? kRed : p;
    // The square spans 15 to 25 on both axes, 10 x 10 pixels. Its outside count is not checked,
    // because the turned square is red too.
    EXPECT_EQ(CountCoverage(pixels, kRed, 15, 15, 25, 25).inside, 100);
    const Coverage turned = CountCoverage(pixels, kRed, 45, 30, 55, 50);
    EXPECT_EQ(turned.inside, 200);
    EXPECT_EQ(turned.outside, 100) << "only the first square besides";
}

TEST_F(VectorDrawTest, ObjectColourTransformAppliesToTheTintedFill) {
    const std::unique_ptr<CSprite> sprite =
        VectorSprite(Square(200, Solid(0xFF0000FF)), {128, 256, 256, 256}, {0, 10, 0, 0}, 0, 0);
    // Recording starts before the draw, so that the batch it sends is caught.
    BatchRecorder recorder;
    Sprite_DrawFrame(*sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u);
    // Two triangles go out as six separate vertices, not as four shared points.
    ASSERT_EQ(batches[0].colour.size(), 6u);
    // Red: 255 * 255 >> 8 = 254, then 128 * 254 >> 8 = 127; green 0 + 10; alpha 254.
    EXPECT_EQ(batches[0].colour[0].colour, 0xFE000A7Fu);
}

TEST_F(VectorDrawTest, FringesComeInBatchSizedRequestsAndOversizedSubshapesAreSkipped) {
    VectorItem item = Square(200, Solid(0xFFFFFFFF));
    Subshape& fringed = item.groups[0].subshapes[0];
    fringed.fillFringeVectors = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    // The same edge 3000 times: enough to overflow one batch without needing more points.
    fringed.fillFringeEdges.assign(3000, {0, 1});
    Subshape huge;
    huge.fillStyle = 0;
    // One point over the limit. The triangle itself is valid, so the point count is the reason for
    // skipping.
    huge.points.resize(kVectorMaxPoints + 1);
    huge.triangles = {{0, 1, 2}};
    // Inserting at the front moves the elements, so `fringed` must not be used after this line.
    // With the huge subshape first, the test also shows that skipping it does not end the group.
    item.groups[0].subshapes.insert(item.groups[0].subshapes.begin(), huge);
    VectorShapeRequest request;
    request.shape = &item;
    BatchRecorder recorder;
    // Each fringe edge gives two triangles, and the square itself adds the last two.
    EXPECT_EQ(Vector_DrawShape(request), 3000 * 2 + 2) << "the huge subshape draws nothing, the next one all";
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 2u);
    // 2730 edges of six vertices fill the first batch, 16380 in all. The other 270 edges share the
    // second with the square's own six vertices, 1626 in all, so no edge is split or lost.
    EXPECT_EQ(batches[0].count(), 2730 * 6);
    EXPECT_EQ(batches[1].count(), 270 * 6 + 6);
    // An outer fringe vertex: inner point 0 pushed along (1, 0) with the fringe scale, alpha 0.
    EXPECT_EQ(batches[0].colour[2].x, 1.0f);
    EXPECT_EQ(batches[0].colour[2].colour >> 24, 0u);
}

constexpr uint32_t kRedStop = 0xFF0000FF, kGreenStop = 0xFF00FF00, kBlueStop = 0xFFFF0000;
constexpr Rgba kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr float kSide = 800; // twentieths: 40 pixels

/// A gradient whose square spans the shape square 0..kSide on both axes.
FillStyle Gradient(int32_t kind, std::vector<GradientStop> stops) {
    FillStyle fill;
    fill.kind = FillKind::Gradient;
    fill.gradientKind = kind;
    fill.stops = std::move(stops);
    // Maps 0..800 to -16384..16384: the scale is 40.96, so 0 gives -16384, the middle 400 gives 0
    // and 800 gives 16384.
    fill.matrix.m[0][0] = fill.matrix.m[1][1] = 32768.0f / kSide;
    fill.matrix.m[3][0] = fill.matrix.m[3][1] = -16384.0f;
    return fill;
}

/// A one-frame sprite of the square with `fill`, its textures made.
std::unique_ptr<CSprite> FilledSquare(FillStyle fill) {
    std::unique_ptr<CSprite> sprite =
        VectorSprite(Square(kSide, std::move(fill)), {256, 256, 256, 256}, {}, 0, 0);
    // The sprite is put together by hand, not loaded from a block, so its textures have to be made
    // here before it is drawn.
    VectorData_MakeTextures(*sprite->vector);
    return sprite;
}

TEST_F(VectorDrawTest, LinearGradientRunsThroughItsStopsAcrossTheSquare) {
    const std::unique_ptr<CSprite> sprite =
        FilledSquare(Gradient(0, {{0, kRedStop}, {128, kGreenStop}, {255, kBlueStop}}));
    Sprite_DrawFrame(*sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    // The square covers 10..50; a pixel's ratio is about 255 x its fraction of the way across.
    EXPECT_TRUE(NearRgba(PixelAt(10, 30), kRed, 10)) << "start";
    // The centre of pixel 29 lies 19.5 of 40 pixels across, a ratio of about 124, just short of
    // the green stop at 128.
    EXPECT_TRUE(NearRgba(PixelAt(29, 12), kGreen, 10)) << "middle, whatever the row";
    EXPECT_TRUE(NearRgba(PixelAt(49, 48), kBlue, 10)) << "end";
    // 9.5 of 40 pixels gives a ratio of about 61, close to half of the way from stop 0 to stop
    // 128.
    EXPECT_TRUE(NearRgba(PixelAt(19, 30), Rgba{128, 128, 0, 255}, 10)) << "halfway from red to green";
    EXPECT_EQ(PixelAt(51, 30), (Rgba{0, 0, 0, 255})) << "nothing past the square";
}

TEST_F(VectorDrawTest, RadialGradientRunsFromTheCentreAndObjectColourTints) {
    const std::unique_ptr<CSprite> sprite = FilledSquare(Gradient(1, {{0, kRedStop}, {255, kBlueStop}}));
    // Set after the textures were made, so the tint has to be applied while drawing and not baked
    // into the gradient.
    sprite->vector->frames[0].objects[0].multiplier = {256, 256, 128, 256};
    Sprite_DrawFrame(*sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_TRUE(NearRgba(PixelAt(29, 29), kRed, 12)) << "centre";
    // The centre is (30, 30) and the radius 20 pixels. This pixel is 9.5 pixels to the right, so
    // red and blue are each near 128 before the multiplier halves the blue.
    EXPECT_TRUE(NearRgba(PixelAt(39, 29), Rgba{128, 0, 64, 255}, 12)) << "halfway out, blue halved";
    // About 27.6 pixels from the centre, beyond the radius of 20, so the last stop holds: blue
    // 255, halved.
    EXPECT_TRUE(NearRgba(PixelAt(10, 10), Rgba{0, 0, 128, 255}, 4)) << "corner, past the rim";
}

TEST_F(VectorDrawTest, BitmapFillMapsTheEmbeddedImageAndWrapsWhenAsked) {
    // A 2 x 2 image: red, green / blue, white.
    const RgbaImage image{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}};
    std::vector<uint8_t> png;
    ASSERT_EQ(Png_Encode(image, png), "");
    Block b;
    // The bitmap is written before the shape, because a fill finds its bitmap by id among the
    // items already read.
    b.W({0}).W({2});
    b.W({2, 7, 5, 2, 2}).W({static_cast<int64_t>(png.size()), 0, 0}).Data(png);
    b.W({1, 8, 0, 0, 0, 0, 1});
    b.W({1, 0, 1});
    // Fill kind 1 (clamp); the matrix takes the square's 0..kSide onto texels 0..2.
    b.W({3, 1, 7}).F({2 / kSide, 0, 0, 0, 2 / kSide, 0, 0, 0, 0});
    // A subshape with fill 0, no line (-1), four points and two triangles, the same square the
    // builders above make.
    b.W({0, 0, -1, 4, 0, 2, 0, 0}).F({0, 0, kSide, 0, kSide, kSide, 0, kSide}).W({0, 1, 2, 0, 2, 3});
    b.W({0, 1}).F({0, 40, 0, 40}).W({0, 0, 0});
    b.W({1}).F({0, 40, 0, 40});
    // The placed object names item 1, the shape; the bitmap is reached through the shape's fill
    // alone.
    b.W({0, 1, 1, 0, 256, 256, 256, 256, 0, 0, 0, 0}).F({0, 40, 0, 40}).F({1, 0, 0, 0, 1, 0, 0, 0, 0});
    CSprite sprite;
    ASSERT_EQ(sprite.LoadVectorData(b.bytes, 0, 0, false), "");
    ASSERT_GE(sprite.vector->items[0].texture.id(), 0);
    EXPECT_TRUE(sprite.vector->items[0].image.Empty()) << "the pixels live on the device";
    Sprite_DrawFrame(sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    // The probes lie near texel centres, where filtering hardly mixes neighbours: pixel 20 is 10.5
    // / 40 * 2 = 0.525 texels in, pixel 40 is 1.525.
    EXPECT_TRUE(NearRgba(PixelAt(20, 20), kRed, 12));
    EXPECT_TRUE(NearRgba(PixelAt(40, 20), kGreen, 12));
    EXPECT_TRUE(NearRgba(PixelAt(20, 40), kBlue, 12));
    EXPECT_TRUE(NearRgba(PixelAt(40, 40), Rgba{255, 255, 255, 255}, 12));
    EXPECT_EQ(RenderState_GetSamplerState(0, kSamplerAddressU), 1u) << "addressing put back";

    // Fill kind 0 wraps: half the matrix shows the image twice over the square.
    std::vector<FillStyle>& fills = sprite.vector->items[1].groups[0].fills;
    fills[0].bitmapFillKind = 0;
    fills[0].matrix.m[0][0] = fills[0].matrix.m[1][1] = 4 / kSide;
    Sprite_DrawFrame(sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    // Pixel 35 is 25.5 / 40 * 4 = 2.55 texels across, which wraps to 0.55, the red column.
    // Clamping would stay in the second column and show green.
    EXPECT_TRUE(NearRgba(PixelAt(35, 15), kRed, 12)) << "the second copy's top-left";
}

TEST_F(VectorDrawTest, ClipObjectMasksTheObjectsUpToItsClipDepth) {
    std::unique_ptr<CSprite> sprite =
        VectorSprite(Rectangle(kSide / 2, kSide, Solid(0xFFFFFFFF)), {256, 256, 256, 256}, {}, 0, 0);
    VectorData& data = *sprite->vector;
    data.items.push_back(Square(kSide, Solid(kRedStop)));
    data.items.push_back(Square(kSide / 2, Solid(kBlueStop)));
    std::vector<PlacedObject>& objects = data.frames[0].objects;
    // Depth 1: the left half as a mask over depths 2..3; depth 2 the whole square in red; depth 5,
    // past the mask, the bottom-right quarter in blue.
    objects[0].depth = 1;
    objects[0].clipDepth = 3;
    // Copied from the mask object, so the clip depth must go back to 0, or red would itself act as
    // a mask.
    PlacedObject red = objects[0];
    red.item = 1;
    red.depth = 2;
    red.clipDepth = 0;
    PlacedObject blue = red;
    blue.item = 2;
    blue.depth = 5;
    // Moved by 400 twentieths, 20 pixels, so blue covers 30..50 on both axes and lies wholly
    // outside the mask, which ends at 30.
    blue.transform.m[3][0] = blue.transform.m[3][1] = kSide / 2;
    objects.push_back(red);
    objects.push_back(blue);

    Sprite_DrawFrame(*sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_TRUE(NearRgba(PixelAt(15, 15), kRed, 3)) << "inside the mask: red, the mask itself unseen";
    EXPECT_TRUE(NearRgba(PixelAt(25, 45), kRed, 3));
    EXPECT_EQ(PixelAt(40, 15), (Rgba{0, 0, 0, 255})) << "red outside the mask is clipped away";
    EXPECT_TRUE(NearRgba(PixelAt(40, 40), kBlue, 3)) << "past the clip depth nothing is clipped";
    // State left over from the mask would change whatever is drawn next.
    EXPECT_EQ(RenderState_Get(kRsStencilEnable), 0u);
    EXPECT_EQ(RenderState_Get(kRsColourWriteMask), 15u);

    // The stencil is back to zero everywhere: green drawn where it is zero covers everything.
    const std::unique_ptr<CSprite> green =
        VectorSprite(Square(kSide * 2, Solid(kGreenStop)), {256, 256, 256, 256}, {}, 0, 0);
    RenderState_SetState(kRsStencilEnable, 1);
    RenderState_SetState(kRsStencilFunc, 3); // equal
    RenderState_SetState(kRsStencilRef, 0);
    Sprite_DrawFrame(*green, 0, 0, 0, 1, 1, 0, 0xFFFFFF, 1);
    std::vector<Rgba> pixels = ReadBack();
    for (Rgba& p : pixels)
        p = NearRgba(p, kGreen, 3) ? kGreen : p;
    EXPECT_EQ(CountCoverage(pixels, kGreen, 0, 0, 64, 64).inside, 64 * 64);
}

TEST_F(VectorDrawTest, FillsOnTexturePagesDrawTheirEntryAndAMissingPageEndsTheGroup) {
    // An 8 x 2 page: black, then red, green / blue, white at (4, 0), then black.
    std::vector<uint8_t> page(8 * 2 * 4, 0);
    const auto put = [&](int x, int y, Rgba c) { std::copy(c.begin(), c.end(), &page[(y * 8 + x) * 4]); };
    put(4, 0, kRed);
    put(5, 0, kGreen);
    put(4, 1, kBlue);
    put(5, 1, Rgba{255, 255, 255, 255});
    const OwnedTexture pageTexture(Texture_Create(8, 2, page.data()));
    ASSERT_GE(pageTexture.id(), 0);

    FillStyle onPage;
    onPage.kind = FillKind::Bitmap;
    onPage.bitmapFillKind = 1;
    // Names the bitmap item that is appended after the shape further down.
    onPage.bitmapItem = 1;
    onPage.matrix.m[0][0] = onPage.matrix.m[1][1] = 2 / kSide;
    std::unique_ptr<CSprite> sprite =
        VectorSprite(Square(kSide, std::move(onPage)), {256, 256, 256, 256}, {}, 0, 0);
    VectorItem& bitmap = sprite->vector->items.emplace_back();
    bitmap.kind = VectorItemKind::Bitmap;
    bitmap.entryIndex = 0;
    sprite->vector->pageEntries.push_back(
        {4, 0, 2, 2, 0, 0, 2, 2, 2, 2, static_cast<int16_t>(pageTexture.id())});
    Sprite_DrawFrame(*sprite, 0, 10, 10, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_TRUE(NearRgba(PixelAt(20, 20), kRed, 12));
    EXPECT_TRUE(NearRgba(PixelAt(40, 20), kGreen, 12));
    EXPECT_TRUE(NearRgba(PixelAt(20, 40), kBlue, 12));

    // An entry the sprite does not have: that subshape and the rest of its group draw nothing.
    VectorShapeRequest request;
    request.items = sprite->vector->items;
    // Taken once the item list is complete, as a later push could move the items. The group is
    // still changed below, and the request sees that through the pointer.
    request.shape = &sprite->vector->items[0];
    StyleGroup& group = sprite->vector->items[0].groups[0];
    group.fills.push_back(Solid(kRedStop));
    group.subshapes.push_back(group.subshapes[0]);
    group.subshapes[1].fillStyle = 1;
    // The second subshape has a solid fill and needs no page, yet it is not drawn either: the
    // missing entry ends the group.
    EXPECT_EQ(Vector_DrawShape(request), 0) << "no page entries in the request";
    request.pageEntries = sprite->vector->pageEntries;
    // With the entries given, both subshapes draw their two triangles.
    EXPECT_EQ(Vector_DrawShape(request), 4);

    // A gradient on the same entry: its square 0..1 lands on the entry's (width - 1) x (height - 1)
    // texels from the entry's corner.
    FillStyle gradient = Gradient(0, {{0, kRedStop}});
    gradient.entryIndex = 0;
    const std::unique_ptr<CSprite> onEntry =
        VectorSprite(Square(kSide, std::move(gradient)), {256, 256, 256, 256}, {}, 0, 0);
    // The request keeps the first sprite's page entries, which the gradient's entry index 0 refers
    // to; this sprite has none of its own.
    request.items = onEntry->vector->items;
    request.shape = &onEntry->vector->items[0];
    // The triangles drawn above may still be waiting. Sent now, they stay out of the recording,
    // which must hold one batch.
    VertexBatch_Flush();
    BatchRecorder recorder;
    EXPECT_EQ(Vector_DrawShape(request), 2);
    const std::vector<RecordedBatch>& batches = recorder.Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].texture, pageTexture.id());
    ASSERT_EQ(batches[0].sprite.size(), 6u);
    const gpu::SpriteVertex& far = batches[0].sprite[1]; // the point (kSide, 0)
    EXPECT_FLOAT_EQ(batches[0].sprite[0].u, 4.0f / 8);
    // The entry begins at texel 4 and spans 2 - 1 = 1 texel, so the right edge is (4 + 1) / 8.
    // Down the page it is (0 + 1) / 2.
    EXPECT_FLOAT_EQ(far.u, 5.0f / 8);
    EXPECT_FLOAT_EQ(far.v, 0.0f);
    EXPECT_FLOAT_EQ(batches[0].sprite[2].v, 1.0f / 2) << "the point (kSide, kSide)";
}

} // namespace
} // namespace vornak::test
