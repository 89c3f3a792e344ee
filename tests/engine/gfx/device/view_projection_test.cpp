/*
 * Checks how a view rectangle becomes view and projection matrices, how the visible region is
 * derived, and the matrix arithmetic below both. Points are sent through view times projection and
 * compared with the edges of clip space. The depth buffer setting, world matrix and screen size
 * are global, so the tests that change them put them back at the end.
 */
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/matrix.h"
#include "engine/gfx/device/transforms.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/device/white_texture.h"
#include "engine/gfx/draw/draw_shapes.h"
#include "tests/engine/gfx/gfx_test_support.h"

#include <cmath>
#include <cstring>

namespace vornak::test {
namespace {

using ViewProjectionTest = GfxTest;

/// A point through a row-vector matrix, with the perspective divide.
Vec3 Transform(const Matrix4& m, Vec3 p) {
    const float* a = m.m;
    // The point is a row vector, so each result uses one column of the matrix and the translation
    // sits in elements 12 to 14.
    const float x = p.x * a[0] + p.y * a[4] + p.z * a[8] + a[12];
    const float y = p.x * a[1] + p.y * a[5] + p.z * a[9] + a[13];
    const float z = p.x * a[2] + p.y * a[6] + p.z * a[10] + a[14];
    const float w = p.x * a[3] + p.y * a[7] + p.z * a[11] + a[15];
    // An orthographic matrix gives w = 1 and the division changes nothing; in a perspective one w
    // carries the depth. A point with w = 0 must not be passed in.
    return {x / w, y / w, z / w};
}

Matrix4 ViewTimesProjection() {
    Matrix4 out;
    // With row vectors the matrix applied first stands on the left, so the view comes before the
    // projection.
    Matrix_Multiply(out, GR_GetMatrix(MatrixKind::View), GR_GetMatrix(MatrixKind::Projection));
    return out;
}

TEST_F(ViewProjectionTest, OrthographicViewMapsTheViewOntoClipSpaceWithYDownwards) {
    // The arguments are left, top, width, height and angle, so the opposite corner is (100 + 200,
    // 50 + 100) = (300, 150).
    GR_SetViewProjection(100, 50, 200, 100, 0);
    const Matrix4 m = ViewTimesProjection();
    const Vec3 top_left = Transform(m, {100, 50, 0});
    const Vec3 bottom_right = Transform(m, {300, 150, 0});
    EXPECT_NEAR(top_left.x, -1.0f, 1e-5f);
    EXPECT_NEAR(top_left.y, 1.0f, 1e-5f) << "the view's top is the top of clip space";
    EXPECT_NEAR(bottom_right.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bottom_right.y, -1.0f, 1e-5f);
    EXPECT_GT(top_left.z, 0.0f);
    EXPECT_LT(top_left.z, 1.0f);
    EXPECT_TRUE(GR_GetProjectionRecord().orthographic);
}

TEST_F(ViewProjectionTest, RotatedViewTurnsAboutItsCentre) {
    GR_SetViewProjection(0, 0, 100, 100, 90);
    // The centre is (50, 50), so this point is the middle of the right edge. The test takes the
    // absolute y and leaves the direction of the turn open.
    const Vec3 right_middle = Transform(ViewTimesProjection(), {100, 50, 0});
    EXPECT_NEAR(std::fabs(right_middle.y), 1.0f, 1e-5f)
        << "a quarter turn brings the right edge to top or bottom";
    EXPECT_NEAR(right_middle.x, 0.0f, 1e-5f);
}

TEST_F(ViewProjectionTest, DepthBufferSelectsAPerspectiveProjection) {
    // Must be set before GR_SetViewProjection, which picks the kind of projection when it is
    // called.
    GR_SetDepthBufferOn(true);
    GR_SetViewProjection(0, 0, 200, 100, 0);
    const ProjectionRecord record = GR_GetProjectionRecord();
    const Vec3 corner = Transform(ViewTimesProjection(), {200, 100, 0});
    GR_SetDepthBufferOn(false);
    EXPECT_FALSE(record.orthographic);
    EXPECT_EQ(record.far, 32000.0f);
    EXPECT_NEAR(std::fabs(corner.x), 1.0f, 1e-4f) << "the view fills the screen at depth 0";
    EXPECT_NEAR(std::fabs(corner.y), 1.0f, 1e-4f);
}

TEST_F(ViewProjectionTest, VisibleRegion) {
    struct Case {
        float x, y, w, h, angle;
        VisibleRegion expected;
    };
    // The tiny angle pushes the left edge just below 10, which rounds down to 9, while the right
    // edge just above 110 stays 110. A quarter turn about (50, 25) swaps the half sizes 50 and 25,
    // giving x from 25 to 75 and y from -25 to 75. In the last case -10.5 and 9.5 go outwards to
    // -11 and 10.
    const Case cases[] = {
        {10, 20, 100, 50, 0.0005f, {9, 19, 110, 70}},
        {0, 0, 100, 50, 90, {25, -25, 75, 75}},
        {-10.5f, 0, 20, 20, 0, {-11, 0, 10, 20}},
    };
    for (const Case& c : cases) {
        GR_SetVisibleRegion(c.x, c.y, c.w, c.h, c.angle);
        const VisibleRegion& r = GR_GetVisibleRegion();
        EXPECT_EQ(r.left, c.expected.left) << c.angle;
        EXPECT_EQ(r.top, c.expected.top) << c.angle;
        EXPECT_EQ(r.right, c.expected.right) << c.angle;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.angle;
    }
}

TEST_F(ViewProjectionTest, LocalVisibleRegionFollowsTheWorldMatrix) {
    GR_SetVisibleRegion(0, 0, 100, 50, 0);
    Matrix4 world = Matrix4::Identity();
    // World x is 2 * x + 10, so the local edges are (0 - 10) / 2 = -5 and (100 - 10) / 2 = 45; y
    // is unchanged.
    world.m[0] = 2.0f;
    world.m[12] = 10.0f;
    GR_SetMatrix(MatrixKind::World, world);
    GR_UpdateLocalVisibleRegion();
    const VisibleRegion r = GR_GetLocalVisibleRegion();
    EXPECT_EQ(r.left, -5);
    EXPECT_EQ(r.right, 45);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 50);
    const Matrix4 identity = Matrix4::Identity();
    GR_SetMatrices(&identity, nullptr, nullptr);
}

TEST_F(ViewProjectionTest, UnchangedScreenSizeLeavesTheBatchOpen) {
    GR_SetScreenSize(kSize, kSize);
    // Leaves a batch open with the white texture. The batch texture then tells whether a size
    // change flushed, because it reads -1 when no batch is open.
    Draw_Triangle(0, 0, 1, 0, 0, 1, 0);
    GR_SetScreenSize(kSize, kSize);
    EXPECT_EQ(VertexBatch_Texture(), GR_WhiteTexture()) << "no flush";
    GR_SetScreenSize(kSize / 2, kSize);
    EXPECT_EQ(VertexBatch_Texture(), -1);
    int32_t x, y, w, h;
    GR_GetViewport(&x, &y, &w, &h);
    EXPECT_EQ(w, kSize / 2);
    GR_SetScreenSize(100000, 100000);
    GR_GetScreenSize(&w, &h);
    EXPECT_EQ(w, 640) << "capped at the display maximum";
    GR_SetScreenSize(kSize, kSize);
}

TEST(MatrixTest, OrthoAndPerspectiveEntries) {
    Matrix4 m;
    // Width 4, height 8, near 1 and far 3 give 2/4, 2/8, 1/(3 - 1) and -1/(3 - 1).
    Matrix_Ortho(m, 4, 8, 1, 3);
    EXPECT_FLOAT_EQ(m.m[0], 0.5f);
    EXPECT_FLOAT_EQ(m.m[5], 0.25f);
    EXPECT_FLOAT_EQ(m.m[10], 0.5f);
    EXPECT_FLOAT_EQ(m.m[14], -0.5f);
    EXPECT_FLOAT_EQ(m.m[15], 1.0f);
    // The scales are 2 * near / width = 1 and 2 * near / height = 0.5. Depth uses 3/(3 - 1) = 1.5
    // and -1.5, so z = 1 maps to 0 and z = 3 to 4.5 - 1.5 = 3, divided by w = 3, to 1.
    Matrix_Perspective(m, 2, 4, 1, 3);
    EXPECT_FLOAT_EQ(m.m[0], 1.0f);
    EXPECT_FLOAT_EQ(m.m[5], 0.5f);
    EXPECT_FLOAT_EQ(m.m[10], 1.5f);
    EXPECT_FLOAT_EQ(m.m[11], 1.0f);
    EXPECT_FLOAT_EQ(m.m[14], -1.5f);
    EXPECT_FLOAT_EQ(m.m[15], 0.0f);
    // A zero width or equal near and far planes would divide by zero; both functions give the
    // identity instead.
    for (auto make : {&Matrix_Ortho, &Matrix_Perspective}) {
        make(m, 0, 4, 1, 3);
        EXPECT_EQ(std::memcmp(m.m, Matrix4::Identity().m, sizeof m.m), 0);
        make(m, 4, 4, 2, 2);
        EXPECT_EQ(std::memcmp(m.m, Matrix4::Identity().m, sizeof m.m), 0);
    }
}

TEST(MatrixTest, InvertUndoesAndRefusesSingularMatrices) {
    Matrix4 view;
    // The tilted up vector (0.6, 0.8, 0) has length 1 and gives the matrix a real rotation as well
    // as a translation to invert.
    Matrix_LookAt(view, {3, 4, -10}, {3, 4, 0}, {0.6f, 0.8f, 0});
    Matrix4 inverse = view;
    ASSERT_TRUE(Matrix_Invert(inverse));
    Matrix4 product;
    Matrix_Multiply(product, view, inverse);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], Matrix4::Identity().m[i], 1e-5f) << i;
    Matrix4 singular = Matrix4::Identity();
    singular.m[5] = 0.0f;
    const Matrix4 before = singular;
    // Inversion works in place, so a refusal must leave the input as it was, down to the last bit.
    EXPECT_FALSE(Matrix_Invert(singular));
    EXPECT_EQ(std::memcmp(singular.m, before.m, sizeof singular.m), 0);
}

} // namespace
} // namespace vornak::test
