/*
 * Encodes small made-up surfaces with the GIF writer and decodes the result with giflib, so the
 * checks are on decoded frames and palettes and not on raw bytes. FakeSurfaces stands in as the
 * writer's source of pixels for as long as the fixture lives. A test opens a GIF, adds surfaces by
 * id and saves, which gives the id of a buffer; DecodedGif copies that buffer's bytes and reads
 * them whole. Frames are checked both with the fixed palette and with a quantised palette of their
 * own.
 */
#include "engine/gfx/images/gif_writer.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

#include "engine/core/report/runtime_error.h"
#include "engine/io/buffers/buffer.h"
#include "engine/io/buffers/buffer_table.h"

namespace vornak {
namespace {

/// Surfaces as plain RGBA pixel arrays.
class FakeSurfaces : public GifSurfaceSource {
  public:
    // Takes the place of the current source and keeps it for the destructor, so several of these
    // must be destroyed in the reverse order of their making.
    FakeSurfaces() : m_previous(Gif_SetSurfaceSource(this)) {}
    ~FakeSurfaces() override { Gif_SetSurfaceSource(m_previous); }

    struct Surface {
        std::int32_t width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        bool readable = true;
    };
    /// A surface filled with one colour.
    Surface& Add(std::int32_t id, std::int32_t width, std::int32_t height, std::uint8_t r, std::uint8_t g,
                 std::uint8_t b) {
        // Map entries stay where they are when others are added, so the returned reference stays
        // good and a test can repaint the pixels or clear `readable` afterwards. Adding an id
        // again replaces size and pixels but leaves its `readable` flag.
        Surface& surface = surfaces[id];
        surface.width = width;
        surface.height = height;
        surface.rgba.clear();
        for (std::int32_t i = 0; i < width * height; ++i)
            surface.rgba.insert(surface.rgba.end(), {r, g, b, 255});
        return surface;
    }
    bool Surface_Exists(std::int32_t id) override { return surfaces.count(id) != 0; }
    // An unknown id would be inserted here as an empty 0 x 0 surface and exist from then on, so
    // Surface_Exists has to be asked first.
    std::int32_t Surface_GetWidth(std::int32_t id) override { return surfaces[id].width; }
    std::int32_t Surface_GetHeight(std::int32_t id) override { return surfaces[id].height; }
    bool Surface_ReadPixels(std::int32_t id, std::vector<std::uint8_t>* rgba) override {
        // A failed read leaves the caller's vector untouched.
        if (!surfaces[id].readable) return false;
        *rgba = surfaces[id].rgba;
        return true;
    }

    std::map<std::int32_t, Surface> surfaces;

  private:
    GifSurfaceSource* m_previous;
};

/// A GIF decoded again by giflib from bytes.
class DecodedGif {
  public:
    // DGifOpen calls Read before it returns, to fetch the header, so the bytes and the position
    // must be set up by then; as members with initialisers they are.
    explicit DecodedGif(const IBuffer& buffer) : m_bytes(buffer.Data(), buffer.Data() + buffer.UsedSize()) {
        int error = 0;
        gif = DGifOpen(this, &DecodedGif::Read, &error);
        // A GIF that opens but can't be read to its end is closed and left null, so a test has to
        // check `gif` before it uses the other methods.
        if (gif != nullptr && DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~DecodedGif() {
        if (gif != nullptr) DGifCloseFile(gif, nullptr);
    }
    // The frame's delay in hundredths of a second; 0 when the frame has no graphics control block.
    std::int32_t Delay(std::int32_t frame) const {
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, frame, &control);
        return control.DelayTime;
    }
    // The palette index, not a colour. Rows are stepped by the screen's width, which holds for
    // frames as wide as the screen.
    std::uint8_t Pixel(std::int32_t frame, std::int32_t x, std::int32_t y) const {
        return gif->SavedImages[frame].RasterBits[y * gif->SWidth + x];
    }
    GifFileType* gif = nullptr;

  private:
    // The input callback of giflib, which finds the object through the pointer given to DGifOpen.
    // Past the end it hands over fewer bytes than asked for, down to 0, and giflib takes that as a
    // read error.
    static int Read(GifFileType* file, GifByteType* out, int count) {
        auto* self = static_cast<DecodedGif*>(file->UserData);
        const int left = static_cast<int>(self->m_bytes.size() - self->m_position);
        const int taken = count < left ? count : left;
        std::memcpy(out, self->m_bytes.data() + self->m_position, static_cast<std::size_t>(taken));
        self->m_position += static_cast<std::size_t>(taken);
        return taken;
    }
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};

class GifWriterTest : public ::testing::Test {
  protected:
    // The body runs before the members are destroyed, so the buffers go while the fake source is
    // still installed.
    ~GifWriterTest() override { Buffer_FreeAll(); }
    FakeSurfaces m_surfaces;
};

TEST_F(GifWriterTest, WrittenGifDecodesWithItsFramesDelaysAndSize) {
    m_surfaces.Add(1, 100, 100, 255, 0, 0);
    m_surfaces.Add(2, 100, 100, 0, 0, 255);
    const std::int32_t id = Gif_Open(100, 100, true, 0xFF0000); // blue background
    ASSERT_GE(id, 0);
    EXPECT_EQ(Gif_AddSurface(id, 1, 5, 0, 0, 0), 0);
    EXPECT_EQ(Gif_AddSurface(id, 2, 12, 10, 5, 0), 0);
    const std::int32_t buffer = Gif_SaveBuffer(id);
    ASSERT_GE(buffer, 0);

    const DecodedGif decoded(*Buffer_Get(buffer));
    ASSERT_NE(decoded.gif, nullptr);
    EXPECT_EQ(decoded.gif->SWidth, 100);
    EXPECT_EQ(decoded.gif->SHeight, 100);
    // Pure blue is index 3 of the fixed palette: no red, no green and the highest of four blue
    // levels.
    EXPECT_EQ(decoded.gif->SBackGroundColor, 3);
    ASSERT_EQ(decoded.gif->ImageCount, 2);
    EXPECT_EQ(decoded.Delay(0), 5);
    EXPECT_EQ(decoded.Delay(1), 12);
    for (std::int32_t frame = 0; frame < 2; ++frame) {
        const SavedImage& image = decoded.gif->SavedImages[frame];
        // Blocks 0 and 1 are the looping extension and its data, which leaves a later one for the
        // graphics control block that Delay reads.
        ASSERT_GE(image.ExtensionBlockCount, 3);
        EXPECT_EQ(image.ExtensionBlocks[0].Function, APPLICATION_EXT_FUNC_CODE);
        EXPECT_EQ(std::memcmp(image.ExtensionBlocks[0].Bytes, "NETSCAPE2.0", 11), 0);
        EXPECT_EQ(image.ExtensionBlocks[1].Function, CONTINUE_EXT_FUNC_CODE);
        ASSERT_EQ(image.ExtensionBlocks[1].ByteCount, 3);
        // The loop count is stored low byte first after a leading sub-block id, and 0 means no
        // end.
        EXPECT_EQ(image.ExtensionBlocks[1].Bytes[1] | (image.ExtensionBlocks[1].Bytes[2] << 8), 0)
            << "loop forever";
    }
    EXPECT_EQ(decoded.Pixel(0, 50, 50), 224) << "pure red in the fixed palette";
    // The offset frame: the blue surface shifted by (10, 5) leaves the last columns and rows
    // at the background index.
    EXPECT_EQ(decoded.Pixel(1, 0, 0), Gif_FixedPaletteIndex(0, 0, 255));
    // Pixel (x, y) shows the surface at (x + 10, y + 5), so the last covered column is 100 - 10 -
    // 1 = 89 and the last row 100 - 5 - 1 = 94.
    EXPECT_EQ(decoded.Pixel(1, 89, 94), Gif_FixedPaletteIndex(0, 0, 255));
    EXPECT_EQ(decoded.Pixel(1, 90, 0), 3);
    EXPECT_EQ(decoded.Pixel(1, 0, 95), 3);
    const ColorMapObject* palette = decoded.gif->SColorMap;
    ASSERT_NE(palette, nullptr);
    // Index 224 is 7 x 32: red level 7, green 0, blue 0. The entries are the middles of their
    // bands: 7 x 32 + 15 = 239 for red, 15 for green and 31 for the wider blue band.
    EXPECT_EQ(palette->Colors[224].Red, 239);
    EXPECT_EQ(palette->Colors[224].Green, 15);
    EXPECT_EQ(palette->Colors[224].Blue, 31);
}

TEST_F(GifWriterTest, QuantisedFrameKeepsItsColoursAndBlackOutsideTheSurface) {
    auto& surface = m_surfaces.Add(1, 40, 40, 0, 0, 0);
    // Left half green, right half a warm orange.
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 0; x < 40; ++x) {
            // Four bytes a pixel; the fourth keeps the alpha of 255 that Add wrote.
            std::uint8_t* p = &surface.rgba[static_cast<std::size_t>((y * 40 + x) * 4)];
            if (x < 20) {
                p[0] = 20, p[1] = 200, p[2] = 40;
            } else {
                p[0] = 250, p[1] = 140, p[2] = 10;
            }
        }
    }
    const std::int32_t id = Gif_Open(40, 40, false, 0);
    ASSERT_EQ(Gif_AddSurface(id, 1, 3, 0, 10, 3), 0);
    const std::int32_t buffer = Gif_SaveBuffer(id);
    const DecodedGif decoded(*Buffer_Get(buffer));
    ASSERT_NE(decoded.gif, nullptr);
    ASSERT_EQ(decoded.gif->ImageCount, 1);
    // A quantised frame brings its own colour map, so its indices mean nothing in the fixed
    // palette.
    const ColorMapObject* local = decoded.gif->SavedImages[0].ImageDesc.ColorMap;
    ASSERT_NE(local, nullptr);
    const auto near = [&](std::int32_t x, std::int32_t y, int r, int g, int b) {
        // Quantising only approximates the colours, hence the margin of 8 a channel.
        const GifColorType& c = local->Colors[decoded.Pixel(0, x, y)];
        EXPECT_NEAR(c.Red, r, 8) << x << "," << y;
        EXPECT_NEAR(c.Green, g, 8) << x << "," << y;
        EXPECT_NEAR(c.Blue, b, 8) << x << "," << y;
    };
    // With a vertical offset of 10 this pixel shows surface row 15, and row 35 below would need
    // row 45 of a surface that ends at 39.
    near(5, 5, 20, 200, 40);
    near(30, 5, 250, 140, 10);
    near(5, 35, 0, 0, 0); // below the surface's shifted region: black
}

TEST_F(GifWriterTest, BadIdsSurfacesAndSmallQuantisedFramesAreRefused) {
    m_surfaces.Add(1, 20, 20, 1, 2, 3);
    // This surface exists but its pixels can't be read, which is a different case from a missing
    // id.
    m_surfaces.Add(2, 20, 20, 1, 2, 3).readable = false;
    EXPECT_EQ(Gif_AddSurface(7, 1, 0, 0, 0, 0), -1);
    EXPECT_EQ(Gif_SaveBuffer(7), -1);
    EXPECT_EQ(Gif_Save(-1, "x.gif"), -1);
    const std::int32_t id = Gif_Open(20, 20, false, 0);
    EXPECT_EQ(Gif_AddSurface(id, 9, 0, 0, 0, 0), -1) << "no such surface";
    EXPECT_EQ(Gif_AddSurface(id, 2, 0, 0, 0, 0), 0) << "unreadable pixels drop the frame";
    {
        // The refusal is also raised as an error; the scope lets the test go on and look at the
        // flag.
        SoftErrorScope soft;
        Code_ClearErrorFlag();
        EXPECT_EQ(Gif_AddSurface(id, 1, 0, 0, 0, 2), -1) << "400 pixels are too few to quantise";
        EXPECT_TRUE(Code_ErrorFlag());
    }
    // The same 400 pixels are accepted when the frame isn't quantised.
    EXPECT_EQ(Gif_AddSurface(id, 1, 0, 0, 0, 0), 0);
    const std::int32_t buffer = Gif_SaveBuffer(id);
    const DecodedGif decoded(*Buffer_Get(buffer));
    ASSERT_NE(decoded.gif, nullptr);
    // One frame of the four attempts: neither the dropped nor the refused ones left anything
    // behind.
    EXPECT_EQ(decoded.gif->ImageCount, 1);
    EXPECT_EQ(Gif_Open(20, 20, false, 0), id) << "the saved id is free again";
}

} // namespace
} // namespace vornak
