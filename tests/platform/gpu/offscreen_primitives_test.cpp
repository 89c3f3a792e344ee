/*
 * Draws plain coloured shapes on an offscreen target, reads the pixels back and compares them with
 * positions and counts worked out by hand. Vertices are given in target pixels with y downwards,
 * so pixel (x, y) has its centre at (x + 0.5, y + 0.5) and sits at index y * width + x. Most
 * checks pair a count, which fixes how much was drawn, with single pixels, which fix where. Device
 * state set in a test holds for its later draws, so the order of setting, drawing and reading
 * matters.
 */
#include "offscreen_fixture.h"

namespace vornak::gpu::testing {
namespace {

// What a pixel that no draw has touched is expected to hold when the test has not cleared the
// target itself.
constexpr Rgba kBlack{0, 0, 0, 255};

using OffscreenPrimitives = OffscreenGpuTest;

TEST_F(OffscreenPrimitives, ClearFillsTheWholeTargetWhateverScissorAndWriteMask) {
    // OpenGL's own clear obeys both the scissor and the colour mask, so the device has to set them
    // aside for the count to reach the whole target.
    ASSERT_TRUE(device().SetScissor({4, 4, 8, 8}).Ok());
    BlendState no_writes;
    no_writes.colour_write_mask = 0;
    device().SetBlend(no_writes);
    device().Clear({Pack(0x99, 0x66, 0x33, 0xFF), 1.0f, 0, kClearAll});
    std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
    EXPECT_EQ(CountPixels(pixels, {0x99, 0x66, 0x33, 0xFF}), kSize * kSize);
}

TEST_F(OffscreenPrimitives, TwoTrianglesFillExactlyTheRectangle) {
    const PackedColour red = Pack(255, 0, 0, 255);
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(10, 20, 30, 40, red));
    std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
    // Pixel centres from 10.5 to 29.5 across and 20.5 to 39.5 down lie inside, 20 each way. The
    // right and bottom edges are exclusive, so column 30 stays black.
    EXPECT_EQ(CountPixels(pixels, {255, 0, 0, 255}), 20 * 20);
    EXPECT_EQ(pixels[20 * kSize + 10], (Rgba{255, 0, 0, 255})) << "top-left pixel";
    EXPECT_EQ(pixels[39 * kSize + 29], (Rgba{255, 0, 0, 255})) << "bottom-right pixel";
    EXPECT_EQ(pixels[19 * kSize + 10], kBlack) << "row above";
    EXPECT_EQ(pixels[20 * kSize + 30], kBlack) << "column right of it";
}

TEST_F(OffscreenPrimitives, StripAndFanCoverTheSameRectangle) {
    const PackedColour green = Pack(0, 255, 0, 255);
    // The strip zigzags, top pair then bottom pair, while the fan goes round the outline from its
    // first vertex. Swapping the orders would leave part of each square uncovered.
    const ColourVertex strip[] = {{4, 4, 0, green}, {12, 4, 0, green}, {4, 12, 0, green}, {12, 12, 0, green}};
    const ColourVertex fan[] = {{20, 4, 0, green}, {28, 4, 0, green}, {28, 12, 0, green}, {20, 12, 0, green}};
    DrawColour(PrimitiveKind::TriangleStrip, strip);
    DrawColour(PrimitiveKind::TriangleFan, fan);
    EXPECT_EQ(CountPixels(ReadTarget(device(), kSize, kSize), {0, 255, 0, 255}), 2 * 8 * 8);
}

TEST_F(OffscreenPrimitives, LinesAndPointsLightTheirPixelsOnly) {
    const PackedColour white = Pack(255, 255, 255, 255);
    const ColourVertex lines[] = {
        {2, 10.5f, 0, white}, {20, 10.5f, 0, white}, {40.5f, 30, 0, white}, {40.5f, 50, 0, white}};
    // The repeated last vertex makes a segment of no length, which must add no pixel to the total
    // below.
    const ColourVertex strip[] = {{50, 2.5f, 0, white}, {60, 2.5f, 0, white}, {60, 2.5f, 0, white}};
    const ColourVertex point[] = {{5.5f, 60.5f, 0, white}};
    DrawColour(PrimitiveKind::LineList, lines);
    DrawColour(PrimitiveKind::LineStrip, strip);
    DrawColour(PrimitiveKind::PointList, point);
    std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
    const Rgba lit{255, 255, 255, 255};
    // The loops skip the end pixels of each line; the total at the end still fixes the lengths.
    for (int x = 3; x < 19; ++x) {
        EXPECT_EQ(pixels[10 * kSize + x], lit) << "horizontal line at x " << x;
        EXPECT_EQ(pixels[9 * kSize + x], kBlack);
        EXPECT_EQ(pixels[11 * kSize + x], kBlack);
    }
    for (int y = 31; y < 49; ++y)
        EXPECT_EQ(pixels[y * kSize + 40], lit) << "vertical line at y " << y;
    for (int x = 51; x < 59; ++x)
        EXPECT_EQ(pixels[2 * kSize + x], lit) << "strip at x " << x;
    EXPECT_EQ(pixels[60 * kSize + 5], lit);
    // The horizontal line covers x 2 to 19, the vertical one y 30 to 49 and the strip x 50 to 59,
    // each without its far end; the point adds one, 49 in all.
    EXPECT_EQ(CountPixels(pixels, lit), 18 + 20 + 10 + 1);
}

TEST_F(OffscreenPrimitives, CullingFollowsTheWindingSeenOnTheTarget) {
    const PackedColour blue = Pack(0, 0, 255, 255);
    // Clockwise with y downwards: top-left, top-right, bottom-left.
    const ColourVertex clockwise[] = {{0, 0, 0, blue}, {32, 0, 0, blue}, {0, 32, 0, blue}};
    // The same corners with the last two swapped, which reverses the winding and covers the same
    // pixels.
    const ColourVertex counter[] = {{0, 0, 0, blue}, {0, 32, 0, blue}, {32, 0, 0, blue}};
    struct Case {
        CullMode cull;
        bool clockwise_drawn;
        bool counter_drawn;
    };
    for (const Case& c : {Case{CullMode::None, true, true}, Case{CullMode::Clockwise, false, true},
                          Case{CullMode::CounterClockwise, true, false}}) {
        device().SetRaster({FillMode::Solid, c.cull});
        for (bool is_clockwise : {true, false}) {
            // Needed before each winding: with counter-clockwise triangles culled, the blue left
            // by the clockwise one would otherwise pass for a drawn triangle.
            device().Clear({kClear});
            // Both branches need one type, and a span of an array carries its length, so the two
            // arrays must stay equally long.
            DrawColour(PrimitiveKind::TriangleList, is_clockwise ? std::span(clockwise) : std::span(counter));
            bool drawn = ReadPixel(device(), 4, 4) == Rgba{0, 0, 255, 255};
            EXPECT_EQ(drawn, is_clockwise ? c.clockwise_drawn : c.counter_drawn)
                << "cull mode " << int(c.cull) << (is_clockwise ? " clockwise" : " counter-clockwise");
        }
    }
}

TEST_F(OffscreenPrimitives, WireframeDrawsTriangleEdgesOnly) {
    device().SetRaster({FillMode::Wireframe, CullMode::None});
    DrawColour(PrimitiveKind::TriangleList,
               RectangleVertices(10.5f, 10.5f, 30.5f, 30.5f, Pack(255, 0, 0, 255)));
    std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
    EXPECT_EQ(pixels[10 * kSize + 20], (Rgba{255, 0, 0, 255})) << "top edge";
    // The centre of the rectangle, which either diagonal passes through, so the check does not
    // depend on how the rectangle is split.
    EXPECT_EQ(pixels[20 * kSize + 20], (Rgba{255, 0, 0, 255})) << "shared diagonal";
    EXPECT_EQ(pixels[14 * kSize + 24], kBlack) << "inside the upper triangle";
    const int lit = CountPixels(pixels, {255, 0, 0, 255});
    // Four sides of about 20 pixels and a diagonal of about 20 make roughly 100. The bounds, 76
    // and 105, leave room for how line ends and shared corners are counted, while a filled
    // rectangle would light about 400.
    EXPECT_GT(lit, 4 * 19);
    EXPECT_LT(lit, 4 * 21 + 21);
}

TEST_F(OffscreenPrimitives, ScissorLimitsDrawing) {
    ASSERT_TRUE(device().SetScissor({8, 16, 16, 4}).Ok());
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, kSize, kSize, Pack(255, 0, 0, 255)));
    std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
    EXPECT_EQ(CountPixels(pixels, {255, 0, 0, 255}), 16 * 4);
    // The count alone would also hold for a scissor measured from the bottom of the target. These
    // two corners, (8, 16) and (23, 19), fix its place from the top.
    EXPECT_EQ(pixels[16 * kSize + 8], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixels[19 * kSize + 23], (Rgba{255, 0, 0, 255}));
}

TEST_F(OffscreenPrimitives, ViewportMapsClipSpaceOntoItsRectangle) {
    ASSERT_TRUE(device().SetViewport({16, 8, 32, 16}).Ok());
    // The pixel transform of the whole target, squeezed into the viewport: the target's top-left
    // quarter lands in the viewport's top-left quarter.
    DrawColour(PrimitiveKind::TriangleList,
               RectangleVertices(0, 0, kSize / 2, kSize / 2, Pack(0, 255, 0, 255)));
    std::vector<Rgba> pixels = ReadTarget(device(), kSize, kSize);
    // Half of the viewport each way: 32 / 2 = 16 columns from x 16 and 16 / 2 = 8 rows from y 8.
    EXPECT_EQ(CountPixels(pixels, {0, 255, 0, 255}), 16 * 8);
    EXPECT_EQ(pixels[8 * kSize + 16], (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixels[15 * kSize + 31], (Rgba{0, 255, 0, 255}));
}

TEST_F(OffscreenPrimitives, AlphaTestPassesOnlyAlphaAboveTheReference) {
    // With blending off the vertex alpha reaches the target unchanged, so 129 can be read back
    // exactly. Alpha 128 equals the reference and must be dropped.
    device().SetBlend({.enabled = false});
    device().SetAlphaTest({true, 128});
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(255, 0, 0, 128)));
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(8, 0, 16, 8, Pack(255, 0, 0, 129)));
    EXPECT_EQ(ReadPixel(device(), 4, 4), kBlack);
    EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{255, 0, 0, 129}));
}

TEST_F(OffscreenPrimitives, FogBlendsTowardsItsColourOverViewDepth) {
    device().SetBlend({.enabled = false});
    // Fog runs from depth 0 to 1, so the vertex z is the share of fog. At 0.99 red keeps 255 *
    // 0.01, about 3, and blue gets about 252; the comparison allows for rounding.
    device().SetFog({true, Pack(0, 0, 255, 255), 0.0f, 1.0f});
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(255, 0, 0, 255), 0.0f));
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(8, 0, 16, 8, Pack(255, 0, 0, 255), 0.5f));
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(16, 0, 24, 8, Pack(255, 0, 0, 255), 0.99f));
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 12, 4), {128, 0, 127, 255}));
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 20, 4), {3, 0, 252, 255}));
}

TEST_F(OffscreenPrimitives, BatchLimitIsDrawnWholeAndOneMoreIsRefused) {
    constexpr int kSide = 128;
    // One point per pixel then makes exactly a full batch. If the limit changes, this stops the
    // build, and the number expected in the message below has to change too.
    static_assert(kSide * kSide == kMaxBatchVertices);
    TextureHandle target = MakeTexture({kSide, kSide, TextureFormat::Rgba8, true});
    ASSERT_TRUE(device().SetRenderTarget(target).Ok());
    device().SetTransforms(PixelTransforms(kSide, kSide));
    std::vector<ColourVertex> points;
    // Each point sits on a pixel centre and carries its own x and y as red and green, so a lost or
    // misplaced vertex lowers the matching count.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            points.push_back({x + 0.5f, y + 0.5f, 0, Pack(uint8_t(x), uint8_t(y), 255, 255)});
    DrawColour(PrimitiveKind::PointList, points);
    std::vector<Rgba> pixels = ReadTarget(device(), kSide, kSide);
    int matching = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            matching += pixels[y * kSide + x] == Rgba{uint8_t(x), uint8_t(y), 255, 255};
    EXPECT_EQ(matching, kMaxBatchVertices);

    // Wipes the first picture, so that the final count shows whether the refused batch drew even
    // part of itself.
    device().Clear({0});
    points.push_back(points.front());
    PlatformStatus refused = device().Draw(PrimitiveKind::PointList, points);
    EXPECT_FALSE(refused.Ok());
    EXPECT_THAT(refused.Message(), ::testing::HasSubstr("16384"));
    EXPECT_EQ(CountPixels(ReadTarget(device(), kSide, kSide), {0, 0, 0, 0}), kSide * kSide);
}

TEST_F(OffscreenPrimitives, ManyDrawsWrapTheStreamingBufferWithoutLosingVertices) {
    // More bytes than the streaming buffer holds, so it is orphaned at least once mid-sequence.
    const PackedColour white = Pack(255, 255, 255, 255);
    for (int row = 0; row < kSize; ++row) {
        // Filler that takes up buffer space: 4096 lines of no length, all at one point. Its count
        // must stay even, or the two white vertices would no longer pair up. Were the filler to
        // light its pixel, a later row would turn pixel (0, 0) black again and the final count
        // would fall short.
        std::vector<ColourVertex> line(kMaxBatchVertices / 2,
                                       ColourVertex{0.5f, 0.5f, 0, Pack(0, 0, 0, 255)});
        line.push_back({0.5f, row + 0.5f, 0, white});
        line.push_back({kSize + 0.5f, row + 0.5f, 0, white});
        DrawColour(PrimitiveKind::LineList, line);
    }
    // Each draw whitens one full row, so a draw whose vertices were lost or overwritten shows as a
    // missing row.
    EXPECT_EQ(CountPixels(ReadTarget(device(), kSize, kSize), {255, 255, 255, 255}), kSize * kSize);
}

} // namespace
} // namespace vornak::gpu::testing
