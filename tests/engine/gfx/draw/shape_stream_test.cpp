/*
 * Checks the vertices that the shape calls put into the batch stream: their kind, order, position
 * and colour, and where one batch ends. Points, separate lines and separate triangles can join a
 * batch of their own kind while the render state stays the same, but fans are submitted one by
 * one. Most shapes come out shifted by 1 on both axes, while rectangles get that offset on their
 * second corner alone. Colours are passed without alpha, and the current drawing alpha fills the
 * top byte.
 */
#include "engine/gfx/device/colour.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak::test {
namespace {

class ShapeStreamTest : public GfxTest {
  protected:
    const std::vector<RecordedBatch>& Batches() { return m_recorder.Batches(); }

    BatchRecorder m_recorder;
};

struct Point {
    float x, y;
};

// A wrong vertex count ends this helper only, because ASSERT returns from the function it stands
// in; the calling test goes on.
void ExpectPositions(const std::vector<gpu::SpriteVertex>& v, std::initializer_list<Point> expected) {
    ASSERT_EQ(v.size(), expected.size());
    size_t i = 0;
    for (const Point& p : expected) {
        EXPECT_FLOAT_EQ(v[i].x, p.x) << "vertex " << i;
        EXPECT_FLOAT_EQ(v[i].y, p.y) << "vertex " << i;
        ++i;
    }
}

TEST_F(ShapeStreamTest, FilledRectangleIsAFiveVertexFanWithTheOffsetOnTheSecondCorner) {
    Draw_Rectangle(0, 0, 10, 10, 0);
    // The offset goes on the second corner as passed, before the corners are sorted: 0 becomes 1
    // and turns into the left edge. The larger side then gains 0.01, giving 10.01 here and 10 + 1
    // + 0.01 = 11.01 for the call above.
    Draw_Rectangle(10, 10, 0, 0, 0);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 2u) << "fans are never merged";
    for (const RecordedBatch& batch : b) {
        EXPECT_EQ(batch.kind, gpu::PrimitiveKind::TriangleFan);
        EXPECT_EQ(batch.vertex_size, kSpriteVertexSize);
        EXPECT_EQ(batch.texture, GR_WhiteTexture());
        for (const auto& v : batch.sprite)
            EXPECT_EQ(v.colour, 0xFF000000u);
    }
    ExpectPositions(b[0].sprite, {{0, 0}, {11.01f, 0}, {11.01f, 11.01f}, {0, 11.01f}, {0, 0}});
    ExpectPositions(b[1].sprite, {{1, 1}, {10.01f, 1}, {10.01f, 10.01f}, {1, 10.01f}, {1, 1}});
}

TEST_F(ShapeStreamTest, OutlineRectangleIsALineStripAndFourCornerPoints) {
    Draw_RectangleColour(2.5f, 3, 7, 8.5f, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF, 1);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].kind, gpu::PrimitiveKind::LineStrip);
    // The 0.01 is added to whole numbers: 7 + 1 = 8 becomes 8.01, while 8.5 + 1 = 9.5 stays as it
    // is.
    ExpectPositions(b[0].sprite, {{2.5f, 3}, {8.01f, 3}, {8.01f, 9.5f}, {2.5f, 9.5f}, {2.5f, 3}});
    EXPECT_EQ(b[0].sprite[1].colour, 0xFF00FF00u);
    EXPECT_EQ(b[0].sprite[4].colour, 0xFF0000FFu);
    EXPECT_EQ(b[1].kind, gpu::PrimitiveKind::PointList);
    ExpectPositions(b[1].sprite, {{2.5f, 3}, {8.01f, 3}, {8.01f, 9.5f}, {2.5f, 9.5f}});
    EXPECT_EQ(b[1].sprite[3].colour, 0xFFFFFFFFu);
}

TEST_F(ShapeStreamTest, CircleVertexCountsFollowThePrecision) {
    struct Case {
        int outline;
        gpu::PrimitiveKind kind;
        size_t count;
    };
    // A precision of 24 gives 24 triangles of three vertices, 72, when filled, and 24 segments
    // plus the closing point, 25, as a strip.
    for (Case c :
         {Case{0, gpu::PrimitiveKind::TriangleList, 72}, Case{1, gpu::PrimitiveKind::LineStrip, 25}}) {
        BatchRecorder recorder;
        Draw_Circle(32, 32, 10, c.outline);
        const auto& b = recorder.Batches();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0].kind, c.kind);
        ASSERT_EQ(b[0].colour.size(), c.count);
        // Vertex 0 of a filled circle is the centre, so its rim starts at index 1.
        const gpu::ColourVertex& rim0 = b[0].colour[c.outline == 1 ? 0 : 1];
        EXPECT_FLOAT_EQ(rim0.x, 43.0f) << "centre 32 + offset 1 + radius 10";
        EXPECT_FLOAT_EQ(rim0.y, 33.0f);
    }
}

TEST_F(ShapeStreamTest, FilledEllipseFansOutFromTheCentreInTheCentreColour) {
    Draw_SetAlpha(0.5f);
    Draw_EllipseColour(0, 0, 20, 10, 0x0000FF, 0x00FF00, 0);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 1u);
    const auto& v = b[0].colour;
    ASSERT_EQ(v.size(), 72u);
    // A quarter of the 24 segments. Triangle 6 starts at vertex 18 with the centre, so 19 is its
    // first rim point: the centre's y of 6 plus the vertical radius 5 is 11, and larger y is
    // lower.
    const int quarter = 6;
    EXPECT_FLOAT_EQ(v[0].x, 11.0f);
    EXPECT_FLOAT_EQ(v[0].y, 6.0f);
    EXPECT_EQ(v[0].colour, 0x7F0000FFu);
    EXPECT_EQ(v[1].colour, 0x7F00FF00u);
    EXPECT_NEAR(v[3 * quarter + 1].x, 11.0f, 1e-5f) << "a quarter turn round: straight below the centre";
    EXPECT_NEAR(v[3 * quarter + 1].y, 11.0f, 1e-5f);
}

TEST_F(ShapeStreamTest, RoundRectangleHasPrecisionPlusSixVerticesAndClosesItsRim) {
    for (int outline : {0, 1}) {
        BatchRecorder recorder;
        Draw_RoundRect(0, 0, 40, 20, 10, 10, outline);
        const auto& b = recorder.Batches();
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0].kind, outline == 1 ? gpu::PrimitiveKind::LineStrip : gpu::PrimitiveKind::TriangleFan);
        const auto& v = b[0].sprite;
        // 24 + 6 = 30. Index 0 is the centre or, for an outline, a copy of the first rim point,
        // and the last index repeats index 1 to close the rim.
        ASSERT_EQ(v.size(), 30u);
        EXPECT_FLOAT_EQ(v[29].x, v[1].x);
        EXPECT_FLOAT_EQ(v[29].y, v[1].y);
        // Corners ordered and nudged to 40.01 x 20.01, then offset: the first arc starts on the
        // right edge, a corner radius (5) above the bottom right corner.
        EXPECT_FLOAT_EQ(v[1].x, 41.01f);
        EXPECT_FLOAT_EQ(v[1].y, 21.01f - 5.0f);
        if (outline == 1) {
            EXPECT_FLOAT_EQ(v[0].x, v[1].x) << "an outline never visits the centre";
        } else {
            EXPECT_FLOAT_EQ(v[0].x, 21.005f);
            EXPECT_FLOAT_EQ(v[0].y, 11.005f);
        }
    }
}

TEST_F(ShapeStreamTest, WideLinesAreTheFansTrianglesInOneList) {
    Draw_LineWidthColour(0, 0, 10, 0, 4, 0x0000FF, 0xFF0000);
    // Start and end are the same, so there is no direction to widen across; the lines before and
    // after it still merge.
    Draw_LineWidth(5, 5, 5, 5, 3);
    Draw_LineWidthColour(0, 20, 0, 30, 2, 0x00FF00, 0x00FF00);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 1u) << "wide lines share a batch; a zero-length one draws nothing";
    EXPECT_EQ(b[0].kind, gpu::PrimitiveKind::TriangleList);
    const auto& v = b[0].colour;
    ASSERT_EQ(v.size(), 12u);
    // The fan (1, 3), (11, 3), (11, -1), (1, -1) as its triangles 0 1 2 and 0 2 3, then the second
    // line, 2 wide around x 1, from y 21 to 31.
    const float expected[12][2] = {{1, 3},  {11, 3}, {11, -1}, {1, 3},  {11, -1}, {1, -1},
                                   {0, 21}, {0, 31}, {2, 31},  {0, 21}, {2, 31},  {2, 21}};
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << "vertex " << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << "vertex " << i;
    }
    // Vertices 0, 3 and 5 lie at the line's start, x = 1, and take the first colour; the others
    // lie at x = 11 and take the second.
    const uint32_t colours[6] = {0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u,
                                 0xFF0000FFu, 0xFFFF0000u, 0xFF0000FFu};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(v[i].colour, colours[i]) << "vertex " << i;
}

TEST_F(ShapeStreamTest, PointsAndLinesOfOneKindShareABatch) {
    Draw_SetColour(0x102030);
    Draw_Point(1, 2);
    Draw_PointColour(3, 4, 0xABCDEF);
    Draw_Line(0, 0, 5, 5);
    Draw_LineColour(1, 1, 2, 2, 0x111111, 0x222222);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].kind, gpu::PrimitiveKind::PointList);
    ASSERT_EQ(b[0].colour.size(), 2u);
    EXPECT_FLOAT_EQ(b[0].colour[0].x, 2.0f);
    EXPECT_FLOAT_EQ(b[0].colour[0].y, 3.0f);
    EXPECT_EQ(b[0].colour[0].colour, 0xFF102030u);
    EXPECT_EQ(b[0].colour[1].colour, 0xFFABCDEFu);
    EXPECT_EQ(b[1].kind, gpu::PrimitiveKind::LineList);
    EXPECT_EQ(b[1].colour.size(), 4u);
    EXPECT_EQ(b[1].colour[3].colour, 0xFF222222u);
}

TEST_F(ShapeStreamTest, TrianglesMergeUntilARenderStateChanges) {
    Draw_Triangle(0, 0, 10, 0, 0, 10, 0);
    Draw_Triangle(0, 0, 10, 0, 0, 10, 0);
    RenderState_SetState(kRsBlendEnable, 0);
    // Back to the value the pending triangles were drawn with. A change counts only if the value
    // still differs when the next shape is drawn, so the third triangle joins the first two: 3 * 3
    // = 9 vertices.
    RenderState_SetState(kRsBlendEnable, 1);
    Draw_Triangle(0, 0, 10, 0, 0, 10, 0);
    RenderState_SetState(kRsBlendEnable, 0);
    Draw_Triangle(0, 0, 10, 0, 0, 10, 0);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].count(), 9) << "a state set back to its value breaks nothing";
    EXPECT_EQ(b[1].count(), 3);
    EXPECT_EQ(RenderState_Get(kRsBlendEnable), 0u);
}

TEST_F(ShapeStreamTest, OutlineTriangleClosesOnItsFirstPoint) {
    Draw_TriangleColour(0, 0, 10, 0, 0, 10, 1, 2, 3, 1);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].kind, gpu::PrimitiveKind::LineStrip);
    ExpectPositions(b[0].sprite, {{1, 1}, {11, 1}, {1, 11}, {1, 1}});
    EXPECT_EQ(b[0].sprite[3].colour, 0xFF000001u);
}

TEST_F(ShapeStreamTest, ArrowHeadIsAThirdAsWideAsItIsLong) {
    Draw_Arrow(0, 0, 30, 0, 9);
    Draw_Arrow(4, 4, 4, 4, 9);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].kind, gpu::PrimitiveKind::LineList);
    EXPECT_EQ(b[1].kind, gpu::PrimitiveKind::TriangleList);
    // The tip is the end point plus the offset, (31, 1). The head's base lies 9 back at x = 22,
    // with a corner 9 / 3 = 3 to each side of the shaft, at y = 4 and -2.
    ExpectPositions(b[1].sprite, {{22, 4}, {31, 1}, {22, -2}});
}

TEST_F(ShapeStreamTest, ButtonIsTwoTrianglesAndAnInsetRectangle) {
    Draw_SetColour(0x00FF00);
    Draw_Button(0, 0, 20, 10, false);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 2u);
    ASSERT_EQ(b[0].count(), 6);
    EXPECT_EQ(b[0].sprite[0].colour, 0xFF808080u) << "pressed: the lit triangle is grey";
    EXPECT_EQ(b[0].sprite[3].colour, 0xFFFFFFFFu);
    // Matches a rectangle inset by 2, from (2, 2) to (18, 8), with 1.01 added to its second corner
    // as for other filled rectangles.
    ExpectPositions(b[1].sprite, {{2, 2}, {19.01f, 2}, {19.01f, 9.01f}, {2, 9.01f}, {2, 2}});
    EXPECT_EQ(b[1].sprite[0].colour, 0xFF00FF00u);
}

TEST_F(ShapeStreamTest, HealthbarColourAndLengthFollowTheAmount) {
    const uint32_t mincolour = 0x0000FF, midcolour = 0x00FFFF, maxcolour = 0x00FF00;
    struct Case {
        float amount;
        int direction;
        float left, top, right, bottom;
        uint32_t colour;
    };
    // The amount is a percentage, limited to 100, of the width 100 or the height 10: 75 ends at 75
    // + 1.01. Direction 1 grows from the right, 2 from the top, 3 from the bottom, and 9 behaves
    // as 0. Below 50 the colour runs from min to mid and above it from mid to max, so 25 and 75
    // are each halfway.
    const Case cases[] = {
        {75, 0, 0, 0, 76.01f, 11.01f, Colour_Lerp(midcolour, maxcolour, 0.5f)},
        {150, 0, 0, 0, 101.01f, 11.01f, maxcolour},
        {25, 1, 75, 0, 101.01f, 11.01f, Colour_Lerp(mincolour, midcolour, 0.5f)},
        {50, 2, 0, 0, 101.01f, 6.01f, midcolour},
        {50, 3, 0, 5, 101.01f, 11.01f, midcolour},
        {50, 9, 0, 0, 51.01f, 11.01f, midcolour},
    };
    for (const Case& c : cases) {
        BatchRecorder recorder;
        Draw_Healthbar(0, 0, 100, 10, c.amount, 0x333333, mincolour, midcolour, maxcolour, c.direction, false,
                       false);
        const auto& b = recorder.Batches();
        ASSERT_EQ(b.size(), 1u) << c.amount;
        ExpectPositions(
            b[0].sprite,
            {{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}, {c.left, c.top}});
        EXPECT_EQ(b[0].sprite[0].colour, c.colour | 0xFF000000u) << c.amount;
    }
}

TEST_F(ShapeStreamTest, EmptyHealthbarDrawsOnlyItsBackgroundAndBorder) {
    Draw_Healthbar(0, 0, 100, 10, 0, 0x333333, 1, 2, 3, 0, true, true);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 3u) << "background fan, border strip, border corners";
    EXPECT_EQ(b[0].sprite[0].colour, 0xFF333333u);
    EXPECT_EQ(b[1].sprite[0].colour, 0xFF000000u);
}

TEST_F(ShapeStreamTest, VerticesTakeTheDrawingDepth) {
    GR_SetVersion2Mode(true);
    // Limited to -16000. A vertex keeps the depth in force when it was drawn, so the later changes
    // and the flush in Batches() do not alter it.
    GR_SetDepth(-20000);
    Draw_Point(0, 0);
    GR_SetDepth(150);
    Draw_Triangle(0, 0, 1, 0, 0, 1, 0);
    // Switched back before the first ASSERT, which could otherwise end the test with the global
    // mode still on.
    GR_SetVersion2Mode(false);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].colour[0].z, -16000.0f);
    EXPECT_EQ(b[1].sprite[2].z, 150.0f);
    GR_SetDepth(150);
    EXPECT_EQ(GR_Depth, 0.0f) << "without version-2 data or a depth buffer the depth is 0";
}

} // namespace
} // namespace vornak::test
