/*
 * Checks reading and writing of image files and the making of sprites from them. Pixels go out
 * through write_png_file into a temporary save area and come back through Image_Decode, while JPEG
 * and GIF input is built in memory. Image_Decode returns an error text that is empty on success.
 * The last test sends such files through Sprite_AddFromFile and Sprite_ReplaceFromFile and checks
 * that failures leave the shared sprite table as it was.
 */
#include "engine/gfx/images/image_loader.h"
#include "engine/gfx/images/png_writer.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/io/files/load_save.h"
#include "engine/io/files/save_area.h"
#include "tests/engine/gfx/temp_save_area.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <jpeglib.h>
#include <unistd.h>

namespace vornak::test {
namespace {

class SpriteImageTest : public ::testing::Test {
  protected:
    // Tests expect new sprites to start at index 0, so the table is emptied beforehand as well as
    // afterwards.
    void SetUp() override { Sprite_FreeAll(); }
    void TearDown() override { Sprite_FreeAll(); }
    TempSaveArea m_saveArea{"sprite_image_test"};
};

TEST_F(SpriteImageTest, PngWrittenDecodesToTheSamePixels) {
    // The last two pixels have low alpha but keep their colour, so the comparison fails if colours
    // are multiplied by alpha or cleared under it.
    const std::vector<uint8_t> pixels = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0, 9, 8, 7, 6};
    // The folders deep/dir are not created beforehand, so the writer has to make them.
    ASSERT_TRUE(write_png_file("deep/dir/out.png", pixels, 2, 2));
    const auto bytes = LoadSave_ReadSaveFile("deep/dir/out.png");
    ASSERT_TRUE(bytes);
    RgbaImage image;
    ASSERT_EQ(Image_Decode(*bytes, image), "");
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.pixels, pixels) << "half-transparent red stays red";
    // The 16 bytes given are fewer than 3 * 2 * 4 = 24, and the refusal must come before a file is
    // created.
    EXPECT_FALSE(write_png_file("bad.png", pixels, 3, 2)) << "pixels do not match the size";
    EXPECT_FALSE(LoadSave_SaveFileExists("bad.png"));
}

std::vector<uint8_t> EncodeJpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates the memory itself. The final pointer and size are set
    // by jpeg_finish_compress, so the copy comes after it, and the caller has to free the buffer.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3, 200);
    while (info.next_scanline < info.image_height) {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// A 2 x 1 GIF: colour 0 black (transparent), colour 1 white.
const std::vector<uint8_t> kGif = {
    'G',  'I', 'F', '8',  '9',  'a', 2, 0, 1, 0, 0x80, 0, 0,    0,    0, 0,
    255,  255, 255, 0x21, 0xF9, 4,   1, 0, 0, 0, 0, // graphics control: colour 0 transparent
    0x2C, 0,   0,   0,    0,    2,   0, 1, 0, 0, 2,    2, 0x44, 0x0A, 0, 0x3B};

TEST_F(SpriteImageTest, DecodesJpegAndGifAndRefusesCorruptData) {
    RgbaImage image;
    ASSERT_EQ(Image_Decode(EncodeJpeg(5, 3), image), "");
    EXPECT_EQ(image.width, 5u);
    EXPECT_EQ(image.height, 3u);
    // The source is a flat 200, and JPEG is lossy, hence the tolerance of 3.
    EXPECT_NEAR(image.pixels[0], 200, 3);
    EXPECT_EQ(image.pixels[3], 255);
    ASSERT_EQ(Image_Decode(kGif, image), "");
    ASSERT_EQ(image.pixels.size(), 8u);
    EXPECT_EQ(image.pixels[3], 0) << "the transparent colour";
    EXPECT_EQ(image.pixels[4], 255);
    EXPECT_EQ(image.pixels[7], 255);
    std::vector<uint8_t> truncated = EncodeJpeg(5, 3);
    truncated.resize(truncated.size() / 3);
    EXPECT_NE(Image_Decode(truncated, image), "");
    std::vector<uint8_t> badGif = kGif;
    // The cut falls inside the image descriptor, which starts at byte 27, so no pixel data is
    // left.
    badGif.resize(30);
    EXPECT_NE(Image_Decode(badGif, image), "");
    std::vector<uint8_t> hugeGif = kGif;
    // Bytes 6 to 9 hold the screen's width and height. At four bytes a pixel this size would need
    // about 17 GB, so it must be refused rather than allocated.
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = 0xFF; // 65535 x 65535 screen
    EXPECT_NE(Image_Decode(hugeGif, image), "");
    // The image still held the decoded GIF's pixels from before the failures, so being empty shows
    // that a failed decode clears its output.
    EXPECT_TRUE(image.Empty());
    EXPECT_NE(Image_Decode(std::vector<uint8_t>{1, 2, 3}, image), "");
}

TEST_F(SpriteImageTest, SpriteAddCutsFramesAndFailuresLeaveTheTableAlone) {
    std::vector<uint8_t> strip(6 * 2 * 4, 255);
    ASSERT_TRUE(write_png_file("strip.png", strip, 6, 2));
    const int32_t index = Sprite_AddFromFile("strip.png", 3, false, true, false, false, 1, 0);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(Sprite_Data(index)->frameCount, 3);
    EXPECT_EQ(Sprite_Data(index)->width, 2);
    EXPECT_EQ(Sprite_AddFromFile("missing.png", 1, false, true, false, false, 0, 0), -1);
    // These are raw pixel bytes under a PNG name: the file can be read but not decoded, a
    // different failure from the missing file above.
    ASSERT_TRUE(LoadSave_WriteFile("corrupt.png", strip.data(), strip.size()));
    EXPECT_EQ(Sprite_AddFromFile("corrupt.png", 1, false, true, false, false, 0, 0), -1);
    EXPECT_EQ(Sprite_Count(), 1);
    EXPECT_TRUE(Sprite_ReplaceFromFile(index, "strip.png", 1, false, true, false, false, 0, 0));
    EXPECT_EQ(Sprite_Data(index)->frameCount, 1);
    // The default name carries the index, and replacing the frames leaves it alone.
    EXPECT_EQ(Sprite_GetName(index), "__newsprite0");
    EXPECT_FALSE(Sprite_ReplaceFromFile(5, "strip.png", 1, false, true, false, false, 0, 0));
}

} // namespace
} // namespace vornak::test
