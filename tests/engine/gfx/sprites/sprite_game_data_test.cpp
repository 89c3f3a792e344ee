/*
 * Packs small games in memory, loads them with the engine's reader and checks the sprites, masks
 * and textures that come out. The path is the same in most tests: build records and an atlas,
 * pack, GameData_Load, TexturePages_Upload, then Sprites_LoadFromGameData with the texture ids of
 * the pages. Sprite entries refer to those textures, whose pixels are decoded from the page on
 * first use, so the game data has to live until pending draws are done. The sprite table is global
 * and is emptied after each test. Further tests cover deferred textures alone, duplicated sprites
 * and vector sprites that take their fills from the pages.
 */
#include "engine/data/game_data.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite_draw.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_pages.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tests/engine/gfx/vector_block.h"
#include "tools/pack/game_description.h"
#include "tools/pack/json_description.h"
#include "tools/pack/texture_atlas.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vornak::test {
namespace {

constexpr Rgba kRedPixel{255, 0, 0, 255};
constexpr Rgba kGreenPixel{0, 255, 0, 255};
constexpr Rgba kBluePixel{0, 0, 255, 255};

/// A w x h transparent frame with an opaque rectangle of `colour` at (x, y), rw x rh.
RgbaImage Frame(uint32_t w, uint32_t h, uint32_t x, uint32_t y, uint32_t rw, uint32_t rh, Rgba colour) {
    RgbaImage image{w, h, std::vector<uint8_t>(size_t{w} * h * 4, 0)};
    // The rectangle must lie inside the frame, as nothing here clips it to w and h.
    for (uint32_t j = y; j < y + rh; ++j)
        for (uint32_t i = x; i < x + rw; ++i) {
            uint8_t* p = &image.pixels[(size_t{j} * w + i) * 4];
            std::copy(colour.begin(), colour.end(), p);
        }
    return image;
}

/// A packed game with sprites 0 "spr_box" (one trimmed red frame, origin (2, 1), precise),
/// 1 empty and 2 "spr_pair" (blue then green), read back by the engine's reader.
std::unique_ptr<GameData> PackedSprites() {
    pack::GameDescription g = pack::ReadJsonDescription(
        R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "Sprites",
                       "major_version": 2}})");
    pack::TextureAtlas atlas(g.resources, {64, 2, TextureEncoding::Png});
    // The red rectangle covers x 2..4 and y 1..2 of a 6 x 5 frame; the clear border around it is
    // what the atlas can trim away.
    const std::vector<RgbaImage> box = {Frame(6, 5, 2, 1, 3, 2, kRedPixel)};
    SpriteRecord boxRecord = pack::MakeSprite(g, "spr_box", box, atlas, true);
    boxRecord.originX = 2;
    boxRecord.originY = 1;
    const std::vector<RgbaImage> pair = {Frame(4, 4, 0, 0, 4, 4, kBluePixel),
                                         Frame(4, 4, 0, 0, 4, 4, kGreenPixel)};
    SpriteRecord pairRecord = pack::MakeSprite(g, "spr_pair", pair, atlas, false);
    atlas.Finish();
    // The empty record keeps index 1 taken, so "spr_pair" is sprite 2 rather than 1.
    g.resources.sprites = {boxRecord, std::nullopt, pairRecord};
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(pack::PackGame(g), nullptr, data);
    // GoogleTest's ASSERT macros need a function that returns void, so a failed load is only
    // recorded here and callers check the pointer for null.
    EXPECT_TRUE(status.ok()) << status.error;
    return data;
}

class SpriteGameDataTest : public GfxTest {
  protected:
    void TearDown() override {
        // Sprite_FreeAll draws the open batch and frees the page textures, so it runs before the
        // base class tears down.
        Sprite_FreeAll();
        GfxTest::TearDown();
    }
};

TEST_F(SpriteGameDataTest, TableKeepsRecordSlotsNamesBoxesAndStoredMasks) {
    const std::unique_ptr<GameData> data = PackedSprites();
    ASSERT_NE(data, nullptr);
    const std::vector<int32_t> pages = TexturePages_Upload(*data);
    // The ids are in page order, one for each page, which is how the loader turns a page number
    // into a texture.
    ASSERT_EQ(pages.size(), data->resources.texturePages.size());
    for (const int32_t id : pages)
        EXPECT_TRUE(Texture_Exists(id));
    Sprites_LoadFromGameData(*data, pages);

    EXPECT_EQ(Sprite_Count(), 3);
    EXPECT_EQ(Sprite_CountUsed(), 2);
    EXPECT_FALSE(Sprite_Exists(1)) << "an empty record keeps its slot";
    EXPECT_EQ(Sprite_FindByName("spr_pair"), 2);
    const CSprite* box = Sprite_Data(0);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->name, "spr_box");
    EXPECT_EQ(box->tableIndex, 0);
    EXPECT_EQ(box->width, 6);
    EXPECT_EQ(box->height, 5);
    // The box has inclusive edges: the 3 x 2 rectangle at (2, 1) ends at 2 + 3 - 1 = 4 and 1 + 2 -
    // 1 = 2.
    EXPECT_EQ(box->bbox, (BoundingBox{2, 1, 4, 2}));
    EXPECT_TRUE(box->precise);
    ASSERT_EQ(box->masks.size(), 1u);
    EXPECT_TRUE(box->masks[0].Solid(2, 1));
    EXPECT_FALSE(box->masks[0].Solid(1, 1));
    const uint8_t* stored = box->masks[0].bits.data();
    // The number 30 is 6 x 5, the frame's pixel count. As the mask borrows these bytes, it can be
    // read only while the game data is alive.
    EXPECT_TRUE(stored >= data->block.data() && stored + 30 <= data->block.data() + data->block.size())
        << "the mask is the game data's own bytes, not a second copy";
    EXPECT_EQ(box->boundingRadius, 6) << "origin (2, 1) to the corner (6, 5): ceil(sqrt(32))";
    ASSERT_EQ(box->entries.size(), 1u);
    EXPECT_EQ(box->entries[0].texture, pages[0]) << "entries name the engine texture of their page";

    Sprite_FreeAll();
    // Freeing the sprites also resets the slot count, so loading again would start at index 0, and
    // names are no longer found.
    EXPECT_EQ(Sprite_Count(), 0);
    EXPECT_EQ(Sprite_FindByName("spr_box"), -1);
}

TEST_F(SpriteGameDataTest, FramesDrawFromTheirPagesAtTheirCropOffset) {
    const std::unique_ptr<GameData> data = PackedSprites();
    ASSERT_NE(data, nullptr);
    Sprites_LoadFromGameData(*data, TexturePages_Upload(*data));
    // The red rectangle sits at (2, 1) in its frame, as does the origin: it starts at (x, y).
    Sprite_DrawFrame(*Sprite_Data(0), 0, 20, 30, 1, 1, 0, 0xFFFFFF, 1);
    Sprite_DrawFrame(*Sprite_Data(2), 1, 40, 10, 1, 1, 0, 0xFFFFFF, 1);
    const std::vector<Rgba> pixels = ReadBack();
    const Coverage red = CountCoverage(pixels, kRedPixel, 20, 30, 23, 32);
    // The trimmed pixels are 3 x 2 = 6, and the right and bottom bounds given to CountCoverage are
    // exclusive.
    EXPECT_EQ(red.inside, 6);
    EXPECT_EQ(red.outside, 0);
    const Coverage green = CountCoverage(pixels, kGreenPixel, 40, 10, 44, 14);
    EXPECT_EQ(green.inside, 16) << "subimage 1 is the second frame";
    EXPECT_EQ(green.outside, 0);
    // An empty rectangle puts the whole target outside, so a count of 0 there means that the
    // colour appears nowhere.
    EXPECT_EQ(CountCoverage(pixels, kBluePixel, 0, 0, 0, 0).outside, 0) << "frame 0 of the pair is not drawn";
}

TEST_F(SpriteGameDataTest, APageDecodesOnceWhenAFrameOnItFirstDrawsAndOnlyItsTextureKeepsThePixels) {
    const std::unique_ptr<GameData> data = PackedSprites();
    ASSERT_NE(data, nullptr);
    const std::vector<int32_t> pages = TexturePages_Upload(*data);
    Sprites_LoadFromGameData(*data, pages);
    const TexturePage& page = data->resources.texturePages.at(0);
    EXPECT_EQ(page.decodes, 0u) << "loading and uploading read only the header";
    for (int round = 0; round < 2; ++round) {
        Sprite_DrawFrame(*Sprite_Data(0), 0, 20, 30, 1, 1, 0, 0xFFFFFF, 1);
        // ReadBack makes the pending draw happen, and with it the first decode of the page.
        // Without it the count below would say nothing about drawing.
        EXPECT_EQ(CountCoverage(ReadBack(), kRedPixel, 20, 30, 23, 32).inside, 6) << round;
    }
    EXPECT_EQ(page.decodes, 1u) << "the second draw samples the texture, the page has no pixels";
    // The texture has the size of its page, which the header already gave before there were any
    // pixels.
    EXPECT_EQ(Texture_Get(pages.at(0))->width, static_cast<int32_t>(page.width));
    EXPECT_EQ(Texture_Get(pages.at(0))->height, static_cast<int32_t>(page.height));

    // Flushing drops the device texture but keeps the id, so the sprite's entries stay valid and
    // the next draw decodes the page a second time.
    Texture_Flush(pages.at(0));
    EXPECT_FALSE(Texture_Get(pages.at(0))->handle) << "a flushed page's texture is freed";
    Sprite_DrawFrame(*Sprite_Data(0), 0, 20, 30, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_EQ(CountCoverage(ReadBack(), kRedPixel, 20, 30, 23, 32).inside, 6) << "and made again";
    EXPECT_EQ(page.decodes, 2u);
}

TEST_F(SpriteGameDataTest, PageTexturesGoBeforeTheGameDataAfterDrawingWhatSamplesThem) {
    std::unique_ptr<GameData> data = PackedSprites();
    ASSERT_NE(data, nullptr);
    const std::vector<int32_t> pages = TexturePages_Upload(*data);
    Sprites_LoadFromGameData(*data, pages);
    Sprite_DrawFrame(*Sprite_Data(0), 0, 20, 30, 1, 1, 0, 0xFFFFFF, 1); // left in the open batch
    // No ReadBack came before this call, so the frame is still waiting in the batch. Freeing has
    // to draw it first, while its texture and page still exist; the decode count of 1 shows that
    // it did.
    Sprite_FreeAll();
    EXPECT_EQ(data->resources.texturePages.at(0).decodes, 1u) << "the open batch drew from the page first";
    for (const int32_t id : pages)
        EXPECT_FALSE(Texture_Exists(id));
    data.reset();
    // The page data and its texture are gone by now, so the red pixels can only come from the
    // earlier draw.
    EXPECT_EQ(CountCoverage(ReadBack(), kRedPixel, 20, 30, 23, 32).inside, 6);
}

TEST_F(SpriteGameDataTest, ADeferredTextureAsksForItsPixelsOnceWhenFirstRead) {
    std::vector<uint8_t> red(4 * 4 * 4);
    for (size_t i = 0; i < red.size(); i += 4)
        std::copy(kRedPixel.begin(), kRedPixel.end(), red.begin() + static_cast<std::ptrdiff_t>(i));
    int calls = 0;
    // The callback holds references to calls and red, so both must live until it has run or the
    // texture is freed.
    const int32_t id = Texture_CreateDeferred(4, 4, [&] {
        ++calls;
        return red;
    });
    ASSERT_GE(id, 0);
    EXPECT_EQ(calls, 0);
    // The size is known from the creation call, so asking for it does not run the callback.
    EXPECT_EQ(Texture_Get(id)->width, 4);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(Texture_ReadPixels(id, &rgba));
    EXPECT_EQ(rgba, red);
    EXPECT_TRUE(Texture_DeviceHandle(id));
    // Reading the pixels made the texture, and asking for its handle afterwards reuses it, so the
    // callback ran once for both.
    EXPECT_EQ(calls, 1);
    Texture_Free(id);

    // A source without pixels (an image that does not decode) leaves the texture cleared.
    const int32_t cleared = Texture_CreateDeferred(2, 2, [] { return std::vector<uint8_t>(); });
    // An empty answer from the source is not a read error: the call succeeds and gives 2 * 2 * 4 =
    // 16 zero bytes.
    ASSERT_TRUE(Texture_ReadPixels(cleared, &rgba));
    EXPECT_EQ(rgba, std::vector<uint8_t>(2 * 2 * 4, 0));
    Texture_Free(cleared);
    EXPECT_FALSE(Texture_DeviceHandle(cleared));
}

TEST_F(SpriteGameDataTest, FramesOfAPageThatDidNotUploadDrawNothing) {
    const std::unique_ptr<GameData> data = PackedSprites();
    ASSERT_NE(data, nullptr);
    // An id of -1 stands for a page without a texture. The sprites still load and keep their
    // slots, and only drawing them is skipped.
    const std::vector<int32_t> failed(data->resources.texturePages.size(), -1);
    Sprites_LoadFromGameData(*data, failed);
    BatchRecorder recorder;
    Sprite_DrawFrame(*Sprite_Data(0), 0, 20, 30, 1, 1, 0, 0xFFFFFF, 1);
    EXPECT_TRUE(recorder.Batches().empty());
}

TEST_F(SpriteGameDataTest, DuplicateReadsItsFramesBackFromThePages) {
    const std::unique_ptr<GameData> data = PackedSprites();
    ASSERT_NE(data, nullptr);
    Sprites_LoadFromGameData(*data, TexturePages_Upload(*data));
    const int32_t copy = Sprite_Duplicate(0);
    // The copy goes after slots 0 to 2 and does not fill the empty slot 1.
    ASSERT_EQ(copy, 3);
    const CSprite* sprite = Sprite_Data(copy);
    ASSERT_EQ(sprite->bitmaps.size(), 1u);
    // The original draws from the shared pages, while the copy has entries of its own made from
    // the pixels read back.
    EXPECT_TRUE(sprite->ownsEntries);
    EXPECT_EQ(sprite->bitmaps[0].pixels, Frame(6, 5, 2, 1, 3, 2, kRedPixel).pixels)
        << "the full frame, uncropped";
    EXPECT_EQ(sprite->masks.size(), 1u) << "the copy keeps the stored mask";
    Sprite_DrawFrame(*sprite, 0, 20, 30, 1, 1, 0, 0xFFFFFF, 1);
    const Coverage red = CountCoverage(ReadBack(), kRedPixel, 20, 30, 23, 32);
    EXPECT_EQ(red.inside, 6);
    EXPECT_EQ(red.outside, 0);

    // An entry whose rectangle leaves its page is not read.
    CSprite* damaged = Sprite_Data(2);
    damaged->entries[1].x = 2000;
    std::vector<RgbaImage> frames;
    // Only the second of the two entries is damaged, yet the result is empty: the intact first
    // frame is not handed out on its own.
    EXPECT_FALSE(Sprite_ReadBackFrames(*damaged, &frames));
    EXPECT_TRUE(frames.empty());
}

/// A version-8 vector block: bitmap id 7 on texture `entry` of the sprite, and a 4-pixel square
/// filled with it, placed once in one frame.
std::vector<uint8_t> SquareOnEntry(int32_t entry) {
    Block b;
    b.W({0x80000000, 8}).W({2});
    // The id 7 given here must match the one the fill names below, and entry picks the texture
    // that the bitmap is on.
    b.W({2, 7, 5, 4, 4, entry});
    b.W({1, 1, 0, 0, 0, 0, 1}).W({1, 0, 1});
    // The square's corners are written as 0 and 80, and the factor 0.05 takes 80 back to 4 pixels.
    b.W({3, 1, 7}).F({0.05f, 0, 0, 0, 0.05f, 0, 0, 0, 0});
    b.W({0, 0, -1, 4, 0, 2, 0, 0, 0, 0, 0, 0}).F({0, 0, 80, 0, 80, 80, 0, 80}).W({0, 1, 2, 0, 2, 3});
    b.W({0, 1}).F({0, 80, 0, 80}).W({0, 0, 0});
    b.W({1}).F({0, 80, 0, 80});
    b.W({0, 1, 1, 0, 256, 256, 256, 256, 0, 0, 0, 0}).F({0, 80, 0, 80}).F({1, 0, 0, 0, 1, 0, 0, 0, 0});
    return b.bytes;
}

TEST_F(SpriteGameDataTest, VectorFillsFindTheirBitmapsOnTheSpritesTextures) {
    pack::GameDescription g = pack::ReadJsonDescription(
        R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "Shapes",
                       "major_version": 2}})");
    pack::TextureAtlas atlas(g.resources, {64, 2, TextureEncoding::Png});
    const std::vector<RgbaImage> frames = {Frame(4, 4, 0, 0, 4, 4, kBluePixel),
                                           Frame(4, 4, 0, 0, 4, 4, kGreenPixel)};
    SpriteRecord shape = pack::MakeSprite(g, "spr_shape", frames, atlas, false);
    atlas.Finish();
    // Entry 1 is the green frame, so a loader that ignored the number and took the first texture
    // would draw blue.
    const std::vector<uint8_t> block = SquareOnEntry(1);
    shape.extended = true;
    shape.kind = SpriteKind::Vector;
    shape.kindVersion = 8;
    shape.kindData = block;
    g.resources.sprites = {shape};
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(pack::PackGame(g), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    Sprites_LoadFromGameData(*data, TexturePages_Upload(*data));
    const CSprite* sprite = Sprite_Data(0);
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->kind, kSpriteKindVector);
    // Both frames become page entries of the vector data, and the fill's entry number indexes this
    // list.
    ASSERT_EQ(sprite->vector->pageEntries.size(), 2u);
    EXPECT_TRUE(sprite->entries.empty()) << "a vector sprite's textures are not frames";

    Sprite_DrawFrame(*sprite, 0, 20, 20, 4, 4, 0, 0xFFFFFF, 1);
    std::vector<Rgba> pixels = ReadBack();
    // Scaling can shift the colours a little, so pixels within 8 of green are set to exact green
    // before they are counted.
    for (Rgba& p : pixels)
        p = NearRgba(p, kGreenPixel, 8) ? kGreenPixel : p;
    // At scale 4 the square covers 20..35 on both axes. The outermost pixel on each side is left
    // out, as edges may be blended, which leaves 21..34, or 14 x 14.
    EXPECT_GE(CountCoverage(pixels, kGreenPixel, 21, 21, 35, 35).inside, 14 * 14)
        << "the second texture, green";
    EXPECT_EQ(CountCoverage(pixels, kBluePixel, 0, 0, 0, 0).outside, 0);
}

} // namespace
} // namespace vornak::test
