/*
 * Checks the vertex-by-vertex primitive calls: Begin picks a kind and a texture, the vertex calls
 * fill a buffer, and End submits the buffer if it holds enough for one primitive. A recorder in
 * the fixture captures the submitted batches, so the tests compare vertices instead of pixels.
 * Textures made during a test are listed and freed in TearDown, which also clears the error state.
 */
#include "engine/core/report/error_report.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/draw/draw_primitive.h"
#include "engine/gfx/draw/graphics_display.h"
#include "tests/engine/core/exit_trap.h"
#include "tests/engine/gfx/gfx_test_support.h"

namespace vornak::test {
namespace {

class PrimitiveBuilderTest : public GfxTest {
  protected:
    void TearDown() override {
        for (int32_t id : m_textures)
            Texture_Free(id);
        Error_ResetState();
        GfxTest::TearDown();
    }
    int32_t MakeTexture(int width, int height) {
        const int32_t id = Texture_Create(width, height, nullptr);
        EXPECT_GE(id, 0);
        m_textures.push_back(id);
        return id;
    }

    BatchRecorder m_recorder;

  private:
    std::vector<int32_t> m_textures;
};

TEST_F(PrimitiveBuilderTest, TriangleListOfSevenVerticesSubmitsAllSeven) {
    Draw_SetColour(0x00FF00);
    Draw_PrimitiveBegin(4, -1);
    for (int i = 0; i < 6; ++i)
        Draw_Vertex(static_cast<float>(i), static_cast<float>(2 * i));
    // This call's colour and alpha apply to its own vertex alone: 0.5 * 255 = 127.5 is cut to 0x7F
    // and put above 0x0000FF. The seventh vertex completes no triangle, yet it is submitted with
    // the others.
    Draw_VertexColour(7, 8, 0x0000FF, 0.5f);
    Draw_PrimitiveEnd();
    const auto& b = m_recorder.Batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].kind, gpu::PrimitiveKind::TriangleList);
    EXPECT_EQ(b[0].texture, -1);
    ASSERT_EQ(b[0].sprite.size(), 7u);
    EXPECT_FLOAT_EQ(b[0].sprite[5].x, 5.0f) << "no primitive offset";
    EXPECT_FLOAT_EQ(b[0].sprite[5].y, 10.0f);
    EXPECT_EQ(b[0].sprite[0].colour, 0xFF00FF00u);
    EXPECT_EQ(b[0].sprite[6].colour, 0x7F0000FFu);
}

TEST_F(PrimitiveBuilderTest, PrimitiveCountsDecideWhetherAnythingIsDrawn) {
    struct Case {
        int kind;
        int vertices;
        bool drawn;
    };
    // One vertex is enough for kind 1 but not for 2 or 3, and two are not enough for 4 or 5. Kinds
    // 0 and 7 draw nothing even with nine vertices.
    for (Case c :
         {Case{1, 1, true}, Case{2, 1, false}, Case{3, 1, false}, Case{3, 2, true}, Case{4, 2, false},
          Case{5, 2, false}, Case{6, 3, true}, Case{7, 9, false}, Case{0, 9, false}}) {
        BatchRecorder recorder;
        Draw_PrimitiveBegin(c.kind, -1);
        for (int i = 0; i < c.vertices; ++i)
            Draw_Vertex(0, 0);
        Draw_PrimitiveEnd();
        EXPECT_EQ(recorder.Batches().size(), c.drawn ? 1u : 0u) << "kind " << c.kind << ", " << c.vertices;
    }
}

TEST_F(PrimitiveBuilderTest, VerticesPastTheBufferAreDroppedAndEndCanRepeat) {
    Draw_PrimitiveBegin(1, -1);
    for (int i = 0; i < 1005; ++i)
        Draw_Vertex(static_cast<float>(i), 0);
    Draw_PrimitiveEnd();
    Draw_PrimitiveEnd();
    const auto& b = m_recorder.Batches();
    ASSERT_EQ(b.size(), 1u) << "both submissions join one point list";
    ASSERT_EQ(b[0].count(), 2 * kPrimitiveBufferVertices);
    // Index 1000 holds 1000 and not a restart at 0, so the first submission is longer than 1000
    // vertices. The second End sends the same buffer again, which doubles the count.
    EXPECT_FLOAT_EQ(b[0].sprite[1000].x, 1000.0f);
}

TEST_F(PrimitiveBuilderTest, TexturePageEntryMapsUnitCoordinatesOntoItsImage) {
    const int32_t page = MakeTexture(128, 64);
    const TexturePageEntry entry{32, 16, 20, 10, 0, 0, 20, 10, 20, 10, static_cast<int16_t>(page)};
    Draw_PrimitiveBeginEntry(5, &entry);
    // (0, 0) is the image's near corner at 32, 16 and (1, 1) its far corner at 32 + 20, 16 + 10,
    // each divided by the 128 x 64 page size.
    Draw_VertexTexture(0, 0, 0, 0);
    Draw_VertexTextureColour(10, 0, 1, 1, 0xFFFFFF, 1);
    Draw_Vertex(0, 10);
    Draw_PrimitiveEnd();
    const auto& b = m_recorder.Batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].texture, page);
    EXPECT_FLOAT_EQ(b[0].sprite[0].u, 32.0f / 128.0f);
    EXPECT_FLOAT_EQ(b[0].sprite[0].v, 16.0f / 64.0f);
    EXPECT_FLOAT_EQ(b[0].sprite[1].u, 52.0f / 128.0f);
    EXPECT_FLOAT_EQ(b[0].sprite[1].v, 26.0f / 64.0f);
    EXPECT_EQ(b[0].sprite[2].u, 0.0f) << "untextured vertices keep u = v = 0";
}

TEST_F(PrimitiveBuilderTest, TextureIdIsUsedAsItIs) {
    const int32_t texture = MakeTexture(4, 4);
    Draw_PrimitiveBegin(3, texture);
    Draw_VertexTexture(0, 0, 0.25f, 2.0f);
    Draw_VertexTexture(1, 1, 1, 1);
    Draw_PrimitiveEnd();
    const auto& b = m_recorder.Batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].texture, texture);
    EXPECT_FLOAT_EQ(b[0].sprite[0].v, 2.0f);
}

TEST_F(PrimitiveBuilderTest, AnUnknownTextureIsFatal) {
    ExitTrap trap;
    // -1 means no texture in the other tests, so -2 checks that a different negative id is
    // refused.
    for (int32_t bad : {5000, -2, 20000}) {
        try {
            Draw_PrimitiveBegin(4, bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const ProcessExited& exited) {
            EXPECT_EQ(exited.code, 1);
        }
        EXPECT_THAT(std::string(SharedString_Text(Error_Last())),
                    ::testing::HasSubstr("Illegal texture supplied."));
        Error_ResetState();
    }
}

} // namespace
} // namespace vornak::test
