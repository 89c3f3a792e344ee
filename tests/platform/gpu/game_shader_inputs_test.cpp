/*
 * Draws with shaders given as GLSL source and reads pixels back to check what the device feeds
 * them: the tx_Matrices array, the base texture's sampler and the vertex normals. A test builds a
 * vertex stage around a position expression, has it compiled and selected together with a fragment
 * stage, sets transforms, draws and reads the target. Shaders made this way are remembered by the
 * fixture and destroyed after the test.
 */
#include "offscreen_fixture.h"

#include <string>

namespace vornak::gpu::testing {
namespace {

/// Row-vector product: a vertex goes through `a`, then `b`.
Matrix4 Times(const Matrix4& a, const Matrix4& b) {
    // Zeroed because the loop below adds into it.
    Matrix4 product{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                product.m[row * 4 + column] += a.m[row * 4 + k] * b.m[k * 4 + column];
    return product;
}

Matrix4 Translation(float x, float y) {
    // With row vectors the translation sits in the fourth row, elements 12 and 13: (x, y, z, 1)
    // times this matrix adds them to x and y.
    Matrix4 m = Matrix4::Identity();
    m.m[12] = x;
    m.m[13] = y;
    return m;
}

/// The world moves 8 pixels right, the view 16 down, the projection maps pixels to clip space.
Transforms MovedTransforms(int size) {
    Transforms t;
    t.world = Translation(8, 0);
    t.view = Translation(0, 16);
    // PixelTransforms fills in only the combined matrix, and with no world or view mixed in, that
    // matrix is the projection alone.
    t.projection = PixelTransforms(size, size).world_view_projection;
    // Both products are worked out here from the same three matrices, so that a shader multiplying
    // the parts itself has to land where the ready product does. The point (0, 0) goes to (8, 0)
    // by the world and to (8, 16) by the view.
    t.world_view = Times(t.world, t.view);
    t.world_view_projection = Times(t.world_view, t.projection);
    return t;
}

// `position` is a GLSL expression pasted in front of the vertex as a column vector, so its
// rightmost matrix applies first. The order is therefore the reverse of the one Times takes.
std::string VertexStage(const char* position) {
    return std::string("#version 330 core\nin vec3 a_position;\nin vec2 a_uv;\nin vec3 a_normal;\n"
                       "uniform mat4 tx_Matrices[5];\nout vec2 v_uv;\nout vec3 v_normal;\n"
                       "void main() { v_uv = a_uv; v_normal = a_normal; gl_Position = ") +
           position + " * vec4(a_position, 1.0); }\n";
}

class GameShaderInputs : public OffscreenGpuTest {
  protected:
    void TearDown() override {
        (void)device().SetShader({});
        // The shader was deselected just above, so none of these is in use when destroyed. The
        // base comes last because the device is still needed here.
        for (ShaderHandle s : m_shaders)
            (void)device().DestroyShader(s);
        OffscreenGpuTest::TearDown();
    }

    // Compiles and selects a shader. A failed compile is recorded with EXPECT and gives an empty
    // handle, since gtest's ASSERT macros cannot be used in a function that returns a value.
    ShaderHandle Use(const std::string& vertex, const char* fragment) {
        PlatformResult<ShaderHandle> made = device().CreateShader({vertex, fragment});
        EXPECT_TRUE(made.Ok()) << made.Message();
        if (!made) return {};
        // Remembered before it is selected, so TearDown destroys it even if selecting fails.
        m_shaders.push_back(made.Value());
        EXPECT_TRUE(device().SetShader(made.Value()).Ok());
        return made.Value();
    }

  private:
    std::vector<ShaderHandle> m_shaders;
};

// Reads nothing from the vertex stage and writes the same blue as the reference draw, so whole
// images can be compared and only the position can differ.
constexpr char kVertexColour[] =
    "#version 330 core\nout vec4 o;\nvoid main() { o = vec4(0.0, 0.0, 1.0, 1.0); }\n";

TEST_F(GameShaderInputs, EachMatrixOrProductPlacesTheDrawWhereTheBuiltInShaderDoes) {
    device().SetTransforms(MovedTransforms(kSize));
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(0, 0, 255, 255)));
    const std::vector<Rgba> builtIn = ReadTarget(device(), kSize, kSize);
    // Guards the comparisons below: had the reference draw lit nothing, a shader that also drew
    // nothing would match it. The 8 x 8 square moves to x 8 to 16, y 16 to 24, with pixel (12, 20)
    // in its middle.
    ASSERT_EQ(ReadPixel(device(), 12, 20), (Rgba{0, 0, 255, 255})) << "moved by the world and the view";

    // The names give the array's order: 0 is the view, 1 the projection, 2 the world, 3 world x
    // view and 4 all three.
    const struct {
        const char* name;
        const char* position;
    } cases[] = {
        {"world x view x projection", "tx_Matrices[4]"},
        {"projection after world x view", "tx_Matrices[1] * tx_Matrices[3]"},
        {"projection, view and world one by one", "tx_Matrices[1] * tx_Matrices[0] * tx_Matrices[2]"},
    };
    for (const auto& c : cases) {
        // Resetting deselects the shader and puts PixelTransforms back, so Use and SetTransforms
        // have to follow it in each round.
        ResetDevice(device(), kClear);
        Use(VertexStage(c.position), kVertexColour);
        device().SetTransforms(MovedTransforms(kSize));
        DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(0, 0, 255, 255)));
        EXPECT_EQ(ReadTarget(device(), kSize, kSize), builtIn) << c.name;
    }
}

TEST_F(GameShaderInputs, TheBaseTextureIsStageZeroOnEachDraw) {
    // All four texels are alike, so neither filtering nor the exact texture coordinate can change
    // the colour read back.
    const std::array<uint8_t, 4 * 4> orange = {255, 128, 0, 255, 255, 128, 0, 255,
                                               255, 128, 0, 255, 255, 128, 0, 255};
    TextureHandle texture = MakeTexture({2, 2, TextureFormat::Rgba8}, orange.data());
    ShaderHandle shader =
        Use(VertexStage("tx_Matrices[4]"),
            "#version 330 core\nin vec2 v_uv;\nuniform sampler2D tx_BaseTexture;\nout vec4 o;\n"
            "void main() { o = texture(tx_BaseTexture, v_uv); }\n");
    const int location = device().ShaderUniformLocation(shader, "tx_BaseTexture");
    // A negative location would mean the sampler was not found, and the write below would then
    // prove nothing.
    ASSERT_GE(location, 0);
    // The game pointed the sampler at another stage; the next draw reads the base texture again.
    const int32_t otherStage[] = {1};
    ASSERT_TRUE(device().SetShaderUniform(location, 1, std::span<const int32_t>(otherStage)).Ok());
    device().SetTransforms(PixelTransforms(kSize, kSize));
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(0, 0, 8, 8), texture);
    EXPECT_EQ(ReadPixel(device(), 4, 4), (Rgba{255, 128, 0, 255}));
    // Four pixels past the rectangle's right edge, so the orange must come from the draw and not
    // fill the target.
    EXPECT_EQ(ReadPixel(device(), 12, 4), (Rgba{0, 0, 0, 255}));
}

// Shows the normal as a colour by mapping -1..1 to 0..1: a component of 1 reads 255, 0 reads about
// 128 and -1 reads 0.
constexpr char kNormalColour[] = "#version 330 core\nin vec3 v_normal;\nout vec4 o;\n"
                                 "void main() { o = vec4(v_normal * 0.5 + 0.5, 1.0); }\n";

TEST_F(GameShaderInputs, EveryVertexDrawnHasTheNormalFacingTheCamera) {
    Use(VertexStage("tx_Matrices[4]"), kNormalColour);
    device().SetTransforms(PixelTransforms(kSize, kSize));
    // The colour of the normal (0, 0, -1). Half of 255 is 127.5, which may round either way, hence
    // the comparisons with a tolerance.
    const Rgba facing{128, 128, 0, 255};
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(255, 255, 255, 255)));
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 4, 4), facing)) << "a shape";
    TextureHandle texture = MakeTexture({1, 1, TextureFormat::Rgba8});
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(16, 0, 24, 8), texture);
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 20, 4), facing)) << "a sprite";
}

TEST_F(GameShaderInputs, ADrawGivenNormalsFeedsEachVertexItsOwn) {
    Use(VertexStage("tx_Matrices[4]"), kNormalColour);
    device().SetTransforms(PixelTransforms(kSize, kSize));
    TextureHandle texture = MakeTexture({1, 1, TextureFormat::Rgba8});
    // A draw before, so that the fed draw starts past the first vertex of the device's stream.
    DrawColour(PrimitiveKind::TriangleList, RectangleVertices(0, 0, 8, 8, Pack(255, 255, 255, 255)));
    // The rectangle's first triangle holds its top-left corner, the second its bottom-right.
    const std::array<float, 6 * 3> normals = {1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    // Eighteen floats are six normals, one for each vertex of the next draw. The first three point
    // along x and show as (255, 128, 128), the last three along y and show as (128, 255, 128).
    device().SetVertexNormals(normals);
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(16, 0, 32, 16), texture);
    // The triangles meet on the diagonal from (32, 0) to (16, 16). This pixel and the next one
    // read lie well to either side of it, so neither blends the two normals.
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 17, 1), {255, 128, 128, 255})) << "first triangle";
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 30, 14), {128, 255, 128, 255})) << "second triangle";

    const Rgba facing{128, 128, 0, 255};
    const std::array<SpriteVertex, 6> half = TexturedRectangle(40, 0, 48, 8);
    // Three vertices against six normals: the stored normals must not be applied to a draw they do
    // not match. Only the top-left triangle is drawn, so the pixel read is near that corner.
    DrawSprite(PrimitiveKind::TriangleList, std::span(half).first(3), texture);
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 41, 1), facing)) << "a draw of another vertex count";
    device().SetVertexNormals({});
    // Six vertices again, the number the normals were given for, so a differing count cannot be
    // why this draw faces the camera.
    DrawSprite(PrimitiveKind::TriangleList, TexturedRectangle(16, 32, 24, 40), texture);
    EXPECT_TRUE(NearRgba(ReadPixel(device(), 20, 36), facing)) << "once the normals are taken away";
}

} // namespace
} // namespace vornak::gpu::testing
