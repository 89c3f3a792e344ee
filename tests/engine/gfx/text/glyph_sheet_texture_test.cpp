/*
 * Proves that a run-time font's sheet texture can't be told apart from an ordinary RGBA texture
 * holding the same glyphs. The fixture loads the font, rasterises the same file separately and
 * uploads those pixels as a second texture. Tests then read the sheet back directly, or point the
 * font entry at each texture in turn and compare the drawn pictures pixel by pixel across
 * filtering, placement, colour, blend mode and a custom shader.
 */
#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/legacy_settings.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/glyphs/font_rasterizer.h"
#include "engine/io/files/load_save.h"
#include "tests/engine/gfx/text_fixture.h"

#include <algorithm>
#include <string>

namespace vornak::test {
namespace {

// At 96 dots per inch, 9.5 points are 9.5 * 96 / 72 = 12.67 pixels, so the glyph outlines don't
// fit whole pixels.
constexpr float kPoints = 9.5f;
constexpr const char* kText = "Wave, jig & fox!";

/// Text drawn from a run-time font's sheet and from a texture holding that sheet's RGBA pixels,
/// as the font file rasterises them.
class GlyphSheetTexture : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        m_font = AddDejaVu("DejaVuSerif.ttf", kPoints);
        Draw_SetFont(m_font);
        CFontTX* font = Font_Get(m_font);
        ASSERT_NE(font, nullptr);
        // Kept because DrawnFrom overwrites the entry's texture and needs the original to put
        // back.
        m_sheetTexture = font->entry.texture;
        const std::optional<std::vector<uint8_t>> file =
            LoadSave_ReadWholeFile(kDejaVuFolder + "DejaVuSerif.ttf");
        ASSERT_TRUE(file.has_value());
        // Size and resolution have to match those of the loaded font, or the glyph positions in
        // its entry would not fit this sheet. The size checks below stop the test if they differ.
        m_sheet = Font_RasterizeFile(*file, {.points = kPoints, .dotsPerInch = 96}).sheet;
        ASSERT_EQ(font->entry.width, static_cast<int16_t>(m_sheet.width));
        ASSERT_EQ(font->entry.height, static_cast<int16_t>(m_sheet.height));
        m_rgbaTexture = Texture_Create(static_cast<int32_t>(m_sheet.width),
                                       static_cast<int32_t>(m_sheet.height), m_sheet.pixels.data());
        ASSERT_GE(m_rgbaTexture, 0);
    }
    void TearDown() override {
        // The font gets its own sheet back before the RGBA texture is freed, so the entry doesn't
        // name a freed texture. The check covers a set-up that failed before the font existed.
        if (CFontTX* font = Font_Get(m_font)) font->entry.texture = static_cast<int16_t>(m_sheetTexture);
        Texture_Free(m_rgbaTexture);
        TextTest::TearDown();
    }

    /// The back buffer after `draw` with the font drawing from `texture`.
    template <typename Draw> std::vector<Rgba> DrawnFrom(int32_t texture, const Draw& draw) {
        // Packed as alpha, blue, green, red: the background is (0x28, 0x50, 0x78, 0xC8). Its four
        // channels all differ and it isn't opaque, so a blending difference in colour or alpha can
        // show.
        GR_Device()->Clear({0xC8785028, 1.0f, 0, gpu::kClearAll});
        Font_Get(m_font)->entry.texture = static_cast<int16_t>(texture);
        draw();
        std::vector<Rgba> pixels = ReadBack();
        Font_Get(m_font)->entry.texture = static_cast<int16_t>(m_sheetTexture);
        return pixels;
    }

    /// Every way of drawing the text gives the same pixels from both textures.
    void ExpectSameText(const std::string& what) {
        // A whole-pixel position, a fractional position and scale, and a rotation make the
        // sampling points fall differently on the texels.
        const struct {
            const char* name;
            float x, y, scale, angle;
        } placements[] = {
            {"as laid out", 1, 2, 1.0f, 0.0f},
            {"scaled off the pixel grid", 0.4f, 20.3f, 1.37f, 0.0f},
            {"turned", 4.5f, 60.2f, 0.9f, 38.0f},
        };
        for (bool filtered : {false, true})
            for (const auto& p : placements)
                for (uint32_t colour : {0xFFFFFFu, 0x2080F0u}) {
                    GR_SetInterpolation(filtered);
                    const auto draw = [&] {
                        // One corner has its own colour, so the text carries a gradient, and alpha
                        // 0.8 lets the background through.
                        Text_DrawTransformedColour(p.x, p.y, kText, -1, -1, p.scale, p.scale, p.angle, colour,
                                                   colour, 0x30FF60, colour, 0.8f);
                    };
                    const std::vector<Rgba> expected = DrawnFrom(m_rgbaTexture, draw);
                    // If nothing were drawn, both pictures would be bare background and compare
                    // equal, so at least one pixel has to differ from the clear colour.
                    ASSERT_NE(std::count(expected.begin(), expected.end(), Rgba{0x28, 0x50, 0x78, 0xC8}),
                              kSize * kSize)
                        << "no text drawn";
                    EXPECT_EQ(DrawnFrom(m_sheetTexture, draw), expected)
                        << what << (filtered ? ", filtered, " : ", ") << p.name << ", colour " << std::hex
                        << colour;
                }
        GR_SetInterpolation(false);
    }

    int32_t m_font = -1;
    int32_t m_sheetTexture = -1;
    int32_t m_rgbaTexture = -1;
    RgbaImage m_sheet;
};

TEST_F(GlyphSheetTexture, ReadsBackAsTheRasterisedSheetFirstAndAfterAFlush) {
    std::vector<uint8_t> read;
    ASSERT_TRUE(Texture_ReadPixels(m_sheetTexture, &read));
    EXPECT_TRUE(read == m_sheet.pixels) << "the sheet's texels differ from its pixels";
    // After a flush the texture is made again from the file, rendered once more.
    Texture_Flush(m_sheetTexture);
    // Emptied so that the second comparison can't rest on the bytes of the first reading.
    read.clear();
    ASSERT_TRUE(Texture_ReadPixels(m_sheetTexture, &read));
    EXPECT_TRUE(read == m_sheet.pixels) << "the sheet made again differs";
}

TEST_F(GlyphSheetTexture, DrawsTheTextOfItsRgbaSheetInEveryBlendMode) {
    for (int mode : {0, 1, 2, 3}) {
        GR_SetBlendMode(mode);
        ExpectSameText("blend mode " + std::to_string(mode));
    }
    // The blend mode is device state that outlasts the loop, so it goes back to the 0 it began
    // with.
    GR_SetBlendMode(0);
}

TEST_F(GlyphSheetTexture, AGameShaderSamplesTheSameTexels) {
    gpu::GpuDevice& device = *GR_Device();
    // The fragment stage treats each texel channel differently: red inverted, green scaled by the
    // vertex blue, blue halved, alpha under a square root. A sheet that delivered the right blend
    // result but other channel values would give a different picture.
    PlatformResult<gpu::ShaderHandle> shader = device.CreateShader(
        {"#version 330 core\nin vec3 a_position;\nin vec2 a_uv;\nin vec4 a_colour;\n"
         "uniform mat4 u_world_view_projection;\nout vec2 v_uv;\nout vec4 v_colour;\n"
         "void main() { v_uv = a_uv; v_colour = a_colour;\n"
         "  gl_Position = u_world_view_projection * vec4(a_position, 1.0); }\n",
         "#version 330 core\nin vec2 v_uv;\nin vec4 v_colour;\nuniform sampler2D u_texture;\nout vec4 o;\n"
         "void main() { vec4 t = texture(u_texture, v_uv);\n"
         "  o = vec4(1.0 - t.r, t.g * v_colour.b, t.b * 0.5, sqrt(t.a)); }\n"});
    ASSERT_TRUE(shader.Ok()) << shader.Message();
    // Vertices still queued are drawn before the shader changes; the flush after the comparisons
    // does the same before it is unbound and destroyed.
    VertexBatch_Flush();
    ASSERT_TRUE(device.SetShader(shader.Value()).Ok());
    ExpectSameText("game shader");
    VertexBatch_Flush();
    (void)device.SetShader({});
    (void)device.DestroyShader(shader.Value());
}

} // namespace
} // namespace vornak::test
