/*
 * Assembles binary vector blocks word by word and checks how they are read, first into a
 * VectorData, then into a CSprite, then through the sprite table. The builders make whole blocks,
 * and their parameters let a test break one thing at a time, such as a triangle index or a mask's
 * byte count. The reader answers with an error text, which several tests match by a fragment. A
 * refused block must leave the sprite without vector data, and a refused file must add no slot.
 */
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/sprites/vector_sprite.h"
#include "engine/io/files/load_save.h"
#include "tests/engine/gfx/temp_save_area.h"
#include "tests/engine/gfx/vector_block.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <zlib.h>

#include <vector>

namespace vornak::test {
namespace {

/// The frame list and frames that follow the items: two frames, the first placing item 0.
void AddFrames(Block& b, int32_t item, int32_t masks, int32_t maskWidth, int32_t maskHeight) {
    // The bounds are stored as left, right, top, bottom in twentieths: 20, 200, 40, 160 become 1,
    // 10, 2, 8 pixels.
    b.W({77, 2}).F({20, 200, 40, 160}).W({masks, maskWidth, maskHeight});
    b.W({1}).F({0, 20, 0, 20});
    // The eight words 1 to 8 are the multiplier and the addend, each stored blue, green, red,
    // alpha. The matrix follows row by row: 10 and 20 are the translation, and the three nines
    // must be dropped by the reader.
    b.W({55, item, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8}).F({0, 20, 0, 20}).F({2, 0.5f, 10, -0.5f, 3, 20, 9, 9, 9});
    b.W({0}).F({0, 0, 0, 0});
}

/// A version-6 block: JPEG tables of 3 bytes; item 0 a shape with a solid fill, a bitmap fill
/// naming id 7 and a subshape of one triangle and one fringe edge; item 1 the bitmap id 7 with
/// embedded data; two frames.
Block Version6(int32_t triangleIndex = 2, int32_t placedItem = 0) {
    Block b;
    // The high bit of the first word says that a version word follows; the low bits give the table
    // length, 3. One filler byte brings the tables to a multiple of four.
    b.W({0x80000003, 6}).Raw(3, 0xAA).Raw(1, 0);
    b.W({2});
    b.W({1, 40, 11, 12, 13, 14, 1});
    // Two fills, one line style and one subshape, in that order.
    b.W({2, 1, 1});
    b.W({1, 0x80FF0000});
    b.W({3, 0, 7}).F({1, 0, 0, 0, 1, 0, 0, 0, 0});
    b.W({0xFF00FF00});
    // Twelve words: three points, one triangle, then one fringe edge and three fringe vectors. The
    // arrays follow below in the order points, triangles, edges, vectors.
    b.W({0, 0, 0, 3, 0, 1, 0, 0, 1, 3, 0, 0});
    b.F({0, 0, 20, 0, 0, 20});
    b.W({0, 1, triangleIndex});
    b.W({0, 1});
    b.F({-1, -1, 1, -1, -1, 1});
    // One byte of embedded data plus three of filler. A single byte is no known image, so the
    // bitmap is kept undecoded.
    b.W({2, 7, 1, 2, 2, 1, 0, 0}).Raw(1, 0x42).Raw(3, 0);
    AddFrames(b, placedItem, 0, 0, 0);
    return b;
}

/// A block of no items and no frames with one stored mask of `bytes` bytes, all 1.
Block MaskBlock(int32_t width, int32_t height, uint32_t bytes) {
    Block b;
    b.W({0, 0});
    // Pads the mask to a multiple of four: 3 bytes get 1 and 4 get none. The outer modulo keeps a
    // full word of filler from being added in the second case.
    b.W({77, 0}).F({0, 40, 0, 40}).W({1, width, height}).W({bytes}).Raw(bytes, 1).Raw((4 - bytes % 4) % 4, 0);
    return b;
}

TEST(VectorDataTest, Version6BlockReadsEveryPart) {
    VectorData data;
    ASSERT_EQ(VectorData_Read(Version6().bytes, &data), "");
    EXPECT_EQ(data.version, 6);
    ASSERT_EQ(data.items.size(), 2u);
    const VectorItem& shape = data.items[0];
    EXPECT_EQ(shape.kind, VectorItemKind::Shape);
    EXPECT_EQ(shape.kept, (std::array<int32_t, 4>{11, 12, 13, 14}));
    ASSERT_EQ(shape.groups.size(), 1u);
    const StyleGroup& group = shape.groups[0];
    ASSERT_EQ(group.fills.size(), 2u);
    EXPECT_EQ(group.fills[0].kind, FillKind::Solid);
    EXPECT_EQ(group.fills[0].colour, 0x80FF0000u);
    EXPECT_EQ(group.fills[1].kind, FillKind::Bitmap);
    // Ids are looked up among the items read so far, so a fill that names a later bitmap stays at
    // -1.
    EXPECT_EQ(group.fills[1].bitmapItem, -1) << "the bitmap with id 7 comes after the fill";
    EXPECT_EQ(group.lines, (std::vector<uint32_t>{0xFF00FF00}));
    ASSERT_EQ(group.subshapes.size(), 1u);
    const Subshape& sub = group.subshapes[0];
    EXPECT_EQ(sub.points.size(), 3u);
    EXPECT_EQ(sub.points[1].x, 20.0f) << "points stay in twentieths";
    EXPECT_EQ(sub.triangles, (std::vector<std::array<uint16_t, 3>>{{0, 1, 2}}));
    EXPECT_EQ(sub.fillFringeEdges, (std::vector<std::array<uint16_t, 2>>{{0, 1}}));
    EXPECT_EQ(sub.fillFringeVectors.size(), 3u);
    EXPECT_EQ(data.items[1].kind, VectorItemKind::Bitmap);
    EXPECT_EQ(data.items[1].id, 7);

    EXPECT_EQ(data.keptWord, 77);
    EXPECT_FLOAT_EQ(data.bounds.right, 10.0f) << "bounds are in pixels";
    EXPECT_FLOAT_EQ(data.bounds.top, 2.0f);
    ASSERT_EQ(data.frames.size(), 2u);
    ASSERT_EQ(data.frames[0].objects.size(), 1u);
    const PlacedObject& object = data.frames[0].objects[0];
    EXPECT_EQ(object.multiplier, (std::array<int32_t, 4>{3, 2, 1, 4})) << "stored blue, green, red, alpha";
    EXPECT_EQ(object.addend, (std::array<int32_t, 4>{7, 6, 5, 8}));
    // Differs from the addend in red alone, which is 0 instead of 7.
    EXPECT_EQ(object.fringeAddend, (std::array<int32_t, 4>{0, 6, 5, 8}));
    EXPECT_EQ(object.transform.m[0][0], 2.0f);
    EXPECT_EQ(object.transform.m[1][0], 0.5f);
    EXPECT_EQ(object.transform.m[3][0], 10.0f);
    EXPECT_EQ(object.transform.m[0][1], -0.5f);
    EXPECT_EQ(object.transform.m[1][1], 3.0f);
    EXPECT_EQ(object.transform.m[3][1], 20.0f);
    EXPECT_EQ(object.transform.m[2][2], 1.0f) << "the rest is the identity";
}

TEST(VectorDataTest, Version4HeaderHasNoFringesAndABitmapFillFindsAnEarlierItem) {
    Block b;
    // Without the high bit there is no version word: the first word is the table length, 0, and
    // the second already the item count.
    b.W({0}).W({2});
    b.W({2, 7, 1, 1, 1, 0, 0, 0});
    b.W({1, 8, 0, 0, 0, 0, 1});
    b.W({1, 0, 1});
    b.W({3, 1, 7}).F({1, 0, 0, 0, 1, 0, 0, 0, 0});
    // Eight words here, without the four that count fringes in version 6. One point and no
    // triangle are enough for a valid subshape.
    b.W({0, 0, -1, 1, 0, 0, 0, 0}).F({0, 0});
    AddFrames(b, 1, 0, 0, 0);
    VectorData data;
    ASSERT_EQ(VectorData_Read(b.bytes, &data), "");
    EXPECT_EQ(data.version, 4);
    const Subshape& sub = data.items[1].groups[0].subshapes[0];
    EXPECT_EQ(sub.lineStyle, -1);
    EXPECT_TRUE(sub.fillFringeVectors.empty());
    EXPECT_EQ(data.items[1].groups[0].fills[0].bitmapItem, 0);
}

TEST(VectorDataTest, EveryTruncationAndDamageIsReportedNeverReadPast) {
    const std::vector<uint8_t> whole = Version6().bytes;
    // Stops one short of the full size, since the whole block is valid.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // A copy of exactly the prefix, so that a read past it is caught by the sanitizers.
        const std::vector<uint8_t> prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        VectorData data;
        EXPECT_NE(VectorData_Read(prefix, &data), "") << "cut at " << cut;
    }
    VectorData data;
    // Three points have the indices 0 to 2, so 3 is the first bad one. Likewise two items make 2
    // the first bad item below.
    EXPECT_THAT(VectorData_Read(Version6(3).bytes, &data), ::testing::HasSubstr("names a point"));
    EXPECT_THAT(VectorData_Read(Version6(2, 2).bytes, &data), ::testing::HasSubstr("names no item"));
    Block huge;
    // An item count that no block of this size can hold has to be refused by comparing it with the
    // bytes left, before space is made for it.
    huge.W({0, 0x40000000});
    EXPECT_THAT(VectorData_Read(huge.bytes, &data), ::testing::HasSubstr("larger than the block"));
    // A mask takes one byte a pixel, so 4 x 4 needs 16.
    EXPECT_THAT(VectorData_Read(MaskBlock(4, 4, 3).bytes, &data), ::testing::HasSubstr("smaller"))
        << "3 bytes for a 4 x 4 mask";
    // The 16 bytes would suit a 4 x 4 mask, so the negative width is what gets refused.
    EXPECT_THAT(VectorData_Read(MaskBlock(-4, 4, 16).bytes, &data), ::testing::HasSubstr("mask size"));
}

/// A version-6 block whose only item is bitmap id 7 with `data` embedded, behind `tables`.
Block BitmapBlock(std::span<const uint8_t> data, std::span<const uint8_t> tables = {}) {
    Block b;
    b.W({0x80000000 | static_cast<int64_t>(tables.size()), 6}).Data(tables);
    // The item's own words are the same for every caller, so an image size that varies has to come
    // from the embedded data.
    b.W({1, 2, 7, 5, 3, 2}).W({static_cast<int64_t>(data.size()), 0, 0}).Data(data);
    b.W({0, 0}).F({0, 0, 0, 0}).W({0, 0, 0});
    return b;
}

/// A JPEG of a flat colour split as a shared-tables stream and an image stream that leaves its
/// tables out (an abbreviated stream).
struct SplitJpeg {
    std::vector<uint8_t> tables, image;
};

SplitJpeg EncodeSplitJpeg(int width, int height, uint8_t grey) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The default handler ends the process on a libjpeg error, so no call below needs its result
    // checked.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Reads the input colour space, so that must be set before this call.
    jpeg_set_defaults(&info);
    SplitJpeg out;
    // libjpeg allocates the output with malloc and leaves it to the caller, hence the copy and the
    // free.
    auto take = [&](unsigned char* buffer, unsigned long size, std::vector<uint8_t>& into) {
        into.assign(buffer, buffer + size);
        std::free(buffer);
    };
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    // Writes a stream of tables alone. The image below comes from the same compressor object, so
    // its data matches these tables.
    jpeg_write_tables(&info);
    take(buffer, size, out.tables);
    // The first buffer is freed by now. A null pointer makes jpeg_mem_dest allocate a new one
    // instead of writing into the old.
    buffer = nullptr;
    size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    jpeg_suppress_tables(&info, TRUE);
    // FALSE keeps the tables marked as already sent; TRUE would write them into this stream as
    // well and undo the split.
    jpeg_start_compress(&info, FALSE);
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3, grey);
    while (info.next_scanline < info.image_height) {
        // The same row serves for each scanline, as the colour is flat. Finishing the image is
        // allowed only after all rows are written.
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    take(buffer, size, out.image);
    jpeg_destroy_compress(&info);
    return out;
}

TEST(VectorDataTest, EmbeddedBitmapsDecodeWithTheSharedJpegTables) {
    const RgbaImage image{3, 2, std::vector<uint8_t>(24, 90)};
    std::vector<uint8_t> png;
    ASSERT_EQ(Png_Encode(image, png), "");
    VectorData data;
    ASSERT_EQ(VectorData_Read(BitmapBlock(png).bytes, &data), "");
    EXPECT_EQ(data.items[0].image, image);

    const SplitJpeg jpeg = EncodeSplitJpeg(5, 3, 200);
    // `data` is read into again without being cleared, so items[0] must come from the latest
    // block.
    ASSERT_EQ(VectorData_Read(BitmapBlock(jpeg.image, jpeg.tables).bytes, &data), "");
    ASSERT_EQ(data.items[0].image.width, 5u);
    // JPEG is lossy, hence the tolerance; the PNG above has to match exactly.
    EXPECT_NEAR(data.items[0].image.pixels[0], 200, 3);
    EXPECT_NE(VectorData_Read(BitmapBlock(jpeg.image).bytes, &data), "") << "no tables to decode it with";

    const std::vector<uint8_t> unknown{1, 2, 3, 4, 5};
    ASSERT_EQ(VectorData_Read(BitmapBlock(unknown).bytes, &data), "");
    EXPECT_TRUE(data.items[0].image.Empty()) << "data in no known image format stays undecoded";
}

TEST(VectorDataTest, CorruptFillDataIsRefused) {
    const RgbaImage image{2, 2, std::vector<uint8_t>(16, 255)};
    std::vector<uint8_t> png;
    ASSERT_EQ(Png_Encode(image, png), "");
    // Half a PNG still begins with the PNG signature, so it is recognised and then fails to
    // decode. That is an error, unlike data in an unknown format, which is accepted without an
    // image.
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    VectorData data;
    EXPECT_THAT(VectorData_Read(BitmapBlock(cut).bytes, &data), ::testing::HasSubstr("bitmap data"));
    std::vector<uint8_t> huge = png;
    // The signature takes 8 bytes and the chunk's length and type 8 more, so width starts at 16
    // and height at 20. Changing the top bytes gives 0x7F000002 for both.
    huge[16] = huge[20] = 0x7F; // IHDR width and height above two thousand million, checksum kept right
    // The checksum covers the 4 type bytes and 13 data bytes from offset 12 and is stored at 29,
    // high byte first. With a wrong one the file would be refused before its size mattered.
    const uLong crc = crc32(0, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    EXPECT_THAT(VectorData_Read(BitmapBlock(huge).bytes, &data), ::testing::HasSubstr("bitmap data"));

    // A gradient whose stop count runs past the block.
    Block gradient;
    gradient.W({0x80000000, 6}).W({1, 1, 8, 0, 0, 0, 0, 1, 1, 0, 0});
    // The fill announces 1000 stops but the block holds just one.
    gradient.W({2, 0}).F({1, 0, 0, 0, 1, 0, 0, 0, 0}).W({1000, 0, 0xFF0000FF});
    gradient.W({0, 0}).F({0, 0, 0, 0}).W({0, 0, 0});
    EXPECT_THAT(VectorData_Read(gradient.bytes, &data), ::testing::HasSubstr("gradient stop count"));
    CSprite sprite;
    EXPECT_NE(sprite.LoadVectorData(BitmapBlock(cut).bytes, 0, 0, false), "");
    EXPECT_EQ(sprite.vector, nullptr);
}

TEST(VectorSpriteTest, LoadingSetsSizeBoxOriginRadiusAndStoredMasks) {
    CSprite sprite;
    ASSERT_EQ(sprite.LoadVectorData(Version6().bytes, 1, 2, false), "");
    EXPECT_EQ(sprite.kind, kSpriteKindVector);
    EXPECT_EQ(sprite.frameCount, 2);
    // The size is the right and bottom edge of the bounds, not the distance between edges: 200 /
    // 20 = 10, although the left edge is at 1.
    EXPECT_EQ(sprite.width, 10);
    EXPECT_EQ(sprite.height, 8);
    EXPECT_EQ(sprite.bbox, (BoundingBox{1, 2, 10, 8}));
    EXPECT_EQ(sprite.originX, 1);
    EXPECT_EQ(sprite.boundingRadius, 10) << "origin (1, 2) to (10, 8): sqrt(117), truncated";
    EXPECT_FALSE(sprite.precise);
    EXPECT_TRUE(sprite.transparent);

    Block masked = MaskBlock(2, 2, 4);
    // Cuts off the four mask bytes, which have no filler behind them, and writes 1, 0, 0, 1
    // instead: row by row, a diagonal.
    masked.bytes.resize(masked.bytes.size() - 4);
    masked.Raw(1, 1).Raw(2, 0).Raw(1, 1);
    CSprite fromData;
    fromData.originX = 5;
    fromData.precise = false; // as its record's collision kind left it
    ASSERT_EQ(fromData.LoadVectorData(masked.bytes, 0, 0, true), "");
    EXPECT_EQ(fromData.width, 2) << "the stored masks' size";
    ASSERT_EQ(fromData.masks.size(), 1u);
    EXPECT_TRUE(fromData.masks[0].Solid(0, 0));
    EXPECT_FALSE(fromData.masks[0].Solid(1, 0));
    EXPECT_TRUE(fromData.masks[0].Solid(1, 1));
    EXPECT_EQ(fromData.originX, 5) << "a game-data sprite that is not precise keeps its record's origin";

    CSprite damaged;
    // Three points make index 9 invalid. The refused load must not leave a half-filled sprite with
    // a frame count.
    EXPECT_NE(damaged.LoadVectorData(Version6(9).bytes, 0, 0, false), "");
    EXPECT_EQ(damaged.vector, nullptr);
    EXPECT_EQ(damaged.frameCount, 0);
}

TEST(VectorSpriteTest, WzsFilesLoadAsVectorSpritesAndDamagedOnesAreRefused) {
    TempSaveArea saveArea("vector_sprite_test");
    Sprite_FreeAll();
    const std::vector<uint8_t> block = Version6().bytes;
    ASSERT_TRUE(LoadSave_WriteFile("shape.WZS", block.data(), block.size()));
    // The last word is cut off, which leaves the block incomplete.
    ASSERT_TRUE(LoadSave_WriteFile("damaged.wzs", block.data(), block.size() - 4));
    const int32_t index = Sprite_AddFromFile("shape.WZS", 1, false, true, false, false, 3, 4);
    ASSERT_EQ(index, 0);
    EXPECT_EQ(Sprite_Data(index)->kind, kSpriteKindVector);
    // The call asks for 1 frame, but the block's own count wins.
    EXPECT_EQ(Sprite_Data(index)->frameCount, 2);
    EXPECT_EQ(Sprite_Data(index)->originY, 4);
    EXPECT_EQ(Sprite_AddFromFile("damaged.wzs", 1, false, true, false, false, 0, 0), -1);
    // The damaged file left no empty slot behind.
    EXPECT_EQ(Sprite_Count(), 1);
    Sprite_FreeAll();
}

TEST(VectorSpriteTest, DuplicatingGivesAnEmptySpriteAndAssigningLeavesTheDestination) {
    Sprite_FreeAll();
    auto vector = std::make_unique<CSprite>();
    ASSERT_EQ(vector->LoadVectorData(Version6().bytes, 0, 0, false), "");
    const int32_t source = Sprite_Add(std::move(vector));
    const int32_t copy = Sprite_Duplicate(source);
    ASSERT_EQ(copy, source + 1);
    EXPECT_EQ(Sprite_Data(copy)->frameCount, 0) << "a vector sprite is not copied";
    // A value the source does not have, so that an assignment that did copy would show.
    Sprite_Data(copy)->originX = 9;
    // Answers true even though nothing is copied, so the result does not tell a caller that the
    // destination changed.
    EXPECT_TRUE(Sprite_Assign(copy, source));
    EXPECT_EQ(Sprite_Data(copy)->originX, 9) << "the destination is left as it was";
    Sprite_FreeAll();
}

} // namespace
} // namespace vornak::test
