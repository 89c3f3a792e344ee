/*
 * Calls the font, text, colour, sprite, tileset and texture built-ins by name, as a running game
 * would, and checks the numbers, arrays, pointers and error reports they give. Other tests go
 * straight to the font table and the texture table, to see when a font's sheet is rendered,
 * flushed and freed. Arguments go through the fixture's Call, which frees them, and array results
 * go through Numbers, which frees those. Sprites, backgrounds and texture pages are shared tables,
 * so the tests that fill them also empty them, and free a page only after whatever draws from it.
 */
#include "engine/core/values/shared_array.h"
#include "engine/data/game_data.h"
#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/glyphs/font_rasterizer.h"
#include "engine/world/layers/background_table.h"
#include "tests/engine/gfx/text_fixture.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace vornak::test {
namespace {

using TextBuiltinsTest = TextTest;

// The string is handed over to Call, which frees it with the other arguments, so each call needs a
// value of its own.
RValue Str(const char* text) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&value, text);
    return value;
}

/// The numbers of an array result (freed here).
std::vector<double> Numbers(RValue array) {
    std::vector<double> out;
    EXPECT_EQ(RValue_Kind(&array), KIND_ARRAY);
    // The length is never asked for: the walk ends at the first index without an element. The kind
    // is tested here as well because EXPECT_EQ does not stop the function, and a result that is no
    // array must give an empty list rather than be indexed.
    for (int32_t i = 0; RValue_Kind(&array) == KIND_ARRAY; ++i) {
        const RValue* element = Array_GetElementPtr(&array, i);
        if (element == nullptr) break;
        out.push_back(element->real);
    }
    RValue_Free(&array);
    return out;
}

TEST_F(TextBuiltinsTest, MissingFontIdsAreReported) {
    // The fixture starts with an empty font table, so this is the only font and `font + 1` is sure
    // to be missing.
    const int32_t font = AddDejaVu("DejaVuSans.ttf", 12);
    EXPECT_THAT(ErrorOf("font_get_texture", {N(font + 1)}),
                ::testing::HasSubstr("trying to get texture from non-existing font"));
    EXPECT_THAT(ErrorOf("font_get_uvs", {N(-1)}),
                ::testing::HasSubstr("trying to get texture from non-existing font"));
    EXPECT_EQ(ErrorOf("font_delete", {N(font)}), "") << "a live font is deleted quietly";
    EXPECT_EQ(Real("font_exists", {N(font)}), 0);
    EXPECT_THAT(ErrorOf("font_delete", {N(font)}),
                ::testing::HasSubstr("Trying to delete non-existing font."));
    EXPECT_THAT(ErrorOf("font_get_texture", {N(font)}), ::testing::HasSubstr("non-existing font"))
        << "a deleted font is missing too";
    // Indices only grow: with font 0 deleted the next one is 1, so an id a game still holds can't
    // come to mean another font.
    EXPECT_EQ(AddDejaVu("DejaVuSans.ttf", 12), font + 1) << "a deleted index is never used again";
}

TEST_F(TextBuiltinsTest, SettingAMissingFontSelectsTheDefault) {
    const int32_t font = AddDejaVu("DejaVuSans.ttf", 12);
    Run("draw_set_font", {N(font)});
    EXPECT_EQ(Real("draw_get_font", {}), font);
    // A real font is selected first, so the -1 below comes from the missing id and not from the
    // state the test began with.
    Run("draw_set_font", {N(font + 5)});
    EXPECT_EQ(Real("draw_get_font", {}), -1);
    Run("draw_set_halign", {N(kAlignRight)});
    Run("draw_set_valign", {N(kAlignBottom)});
    EXPECT_EQ(Real("draw_get_halign", {}), kAlignRight);
    EXPECT_EQ(Real("draw_get_valign", {}), kAlignBottom);
}

TEST_F(TextBuiltinsTest, DrawnValuesUseTheirPrintedForm) {
    Draw_SetFont(AddDejaVu("DejaVuSans.ttf", 12));
    auto vertices = [](RValue value) {
        // The recorder has to exist before the draw whose batches it collects.
        BatchRecorder recorder;
        RValue r = Call("draw_text", {N(0), N(0), value});
        RValue_Free(&r);
        std::vector<gpu::SpriteVertex> all;
        for (const RecordedBatch& b : recorder.Batches())
            all.insert(all.end(), b.sprite.begin(), b.sprite.end());
        return all;
    };
    // Position and texture coordinates must match exactly: the same glyphs of the sheet in the
    // same places. Colour is not compared.
    auto same = [](const std::vector<gpu::SpriteVertex>& a, const std::vector<gpu::SpriteVertex>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].u != b[i].u || a[i].v != b[i].v) return false;
        return true;
    };
    EXPECT_TRUE(same(vertices(N(12)), vertices(Str("12"))));
    EXPECT_TRUE(same(vertices(N(1.5)), vertices(Str("1.50"))));
    // Four characters of "1.50" at six vertices each make 24. The count also rules out a match
    // above between two empty lists.
    EXPECT_EQ(vertices(N(1.5)).size(), 4u * 6u);
}

TEST_F(TextBuiltinsTest, MeasuringTakesStringsOnly) {
    Draw_SetFont(AddDejaVu("DejaVuSans.ttf", 12));
    EXPECT_THAT(ErrorOf("string_width", {N(12)}),
                ::testing::HasSubstr("string_width argument 1 incorrect type"));
    EXPECT_THAT(ErrorOf("string_height_ext", {N(12), N(-1), N(-1)}),
                ::testing::HasSubstr("string_height_ext argument 1"));
    // The advances of H, e, l, l and o add up to 12 + 10 + 4 + 4 + 10 = 40.
    EXPECT_EQ(Real("string_width", {Str("Hello")}), 40);
    // The text is 40 + 5 + 40 = 85 pixels wide, past the wrap of 50, so it breaks into two lines
    // of 20 each.
    EXPECT_EQ(Real("string_height_ext", {Str("Hello Hello"), N(20), N(50)}), 40);
}

TEST_F(TextBuiltinsTest, ColourFunctions) {
    struct Case {
        const char* name;
        std::vector<double> args;
        double expected;
    };
    // Red is the low byte, so (1, 2, 3) packs to 0x030201, and a red of 256 is neither clamped nor
    // masked but runs into the green byte. Merging rounds to nearest: a quarter of the way from
    // 0x0000FF to 0xFF0000 leaves red 191.25 -> 0xBF and blue 63.75 -> 0x40. Hue runs over 0 to
    // 255 rather than degrees, so green at 120 degrees is 120 / 360 * 255 = 85 and blue is 170.
    const Case cases[] = {
        {"make_colour_rgb", {256, 0, 0}, 256},          {"make_color_rgb", {1, 2, 3}, 0x030201},
        {"merge_colour", {0, 0xFFFFFF, 0.5}, 0x808080}, {"merge_color", {0x0000FF, 0xFF0000, 0.25}, 0x4000BF},
        {"colour_get_red", {0x123456}, 0x56},           {"color_get_green", {0x123456}, 0x34},
        {"colour_get_blue", {0x123456}, 0x12},          {"colour_get_hue", {0x00FF00}, 85},
        {"colour_get_saturation", {0x808080}, 0},       {"colour_get_value", {0x808080}, 128},
        {"color_get_saturation", {0x0000FF}, 255},      {"make_colour_hsv", {85, 255, 255}, 0x00FF00},
        {"make_color_hsv", {0, 0, 128}, 0x808080},      {"make_colour_hsv", {170, 255, 255}, 0xFF0000},
    };
    for (const Case& c : cases) {
        std::vector<RValue> args;
        for (double a : c.args)
            args.push_back(N(a));
        EXPECT_EQ(Real(c.name, args), c.expected) << c.name;
    }
}

TEST_F(TextBuiltinsTest, FontsOfTheGameDataDrawFromTheirPage) {
    // An 8 x 8 page whose right half is white; the sheet entry is that half, with one glyph "A".
    std::vector<uint8_t> pixels(8 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
            for (int c = 0; c < 4; ++c)
                pixels[static_cast<size_t>((y * 8 + x) * 4 + c)] = 255;
    const int32_t page = Texture_Create(8, 8, pixels.data());
    ASSERT_GE(page, 0);
    GameData data;
    // The entry starts at x 4 and is 4 wide on a page of 8, which gives the u range 4 / 8 = 0.5 to
    // 8 / 8 = 1 expected from font_get_uvs below.
    data.resources.pageEntries.entries.push_back({4, 0, 4, 8, 0, 0, 4, 8, 4, 8, 0});
    FontRecord record;
    record.name = "fnt_test";
    record.entry = 0;
    FontGlyph glyph;
    glyph.character = 'A';
    glyph.width = 4;
    glyph.height = 8;
    // One more than the glyph's width, so that advance and ink can be told apart: "AA" measures 10
    // but leaves an empty column between the letters.
    glyph.shift = 5;
    record.glyphs.push_back(glyph);
    data.resources.fonts.push_back(record);
    data.resources.fonts.push_back(std::nullopt);
    const int32_t pages[] = {page};
    Fonts_LoadFromGameData(data, pages);
    ASSERT_TRUE(Font_Exists(0));
    EXPECT_FALSE(Font_Exists(1)) << "an empty record leaves an empty slot";
    EXPECT_EQ(Font_Get(0)->name, "fnt_test");
    EXPECT_EQ(Numbers(Call("font_get_uvs", {N(0)})), (std::vector<double>{0.5, 0, 1, 1}));

    Draw_SetFont(0);
    // Two advances of 5; a character without a glyph adds nothing.
    EXPECT_EQ(Text_Width("AAB", -1, -1), 10) << "B is not in the font";
    Draw_SetColour(0xFFFFFF);
    Text_Draw(20, 20, "AA", -1, -1);
    const Coverage c = CountCoverage(ReadBack(), Rgba{255, 255, 255, 255}, 20, 20, 29, 28);
    // Two solid glyphs of 4 x 8 pixels, 64 in all, at x 20 to 23 and 25 to 28. Any bleeding from
    // the transparent left half of the page, or a scaled quad, would change the count.
    EXPECT_EQ(c.inside, 2 * 4 * 8);
    EXPECT_EQ(c.outside, 0);
    // The font draws from the page, so the font table is emptied before the page is freed.
    Font_Init();
    Texture_Free(page);
}

TEST_F(TextBuiltinsTest, AFlushedFileFontHoldsNoTextureUntilDrawnAndThenTheSameSheet) {
    const int32_t index = Font_AddFromFile("DejaVuSans.ttf", 14, false, false, 0, 255);
    const CFontTX* font = Font_Get(index);
    ASSERT_NE(font, nullptr);
    // The record is kept across the flush: the same record loses its device handle and gets it
    // back.
    const TextureRecord* texture = Texture_Get(font->ownTexture);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->handle) << "made with the font";
    std::vector<uint8_t> before, after;
    ASSERT_TRUE(Texture_ReadPixels(font->ownTexture, &before));

    Texture_FlushAll();
    EXPECT_FALSE(texture->handle) << "a flushed font holds no device texture";
    // Asking for the pixels is enough to bring the texture back; no draw is needed.
    ASSERT_TRUE(Texture_ReadPixels(font->ownTexture, &after));
    EXPECT_TRUE(texture->handle);
    EXPECT_EQ(after, before) << "rendered again from its file, the same sheet";
}

// A font from a file is rendered when first looked up rather than when made: deleted before
// any look-up it leaves nothing, and looked up it has the sheet its file renders to, once.
TEST_F(TextBuiltinsTest, AFileFontIsRenderedWhenFirstLookedUpWithTheSheetOfItsFile) {
    const int32_t deleted = Font_AddFromFile("DejaVuSans.ttf", 14, false, false, 0, 255);
    const int32_t looked = Font_AddFromFile("DejaVuSans.ttf", 14, false, false, 0, 255);
    // A font counts as existing before it has been rendered.
    EXPECT_TRUE(Font_Exists(deleted));
    EXPECT_TRUE(Font_Delete(deleted));
    EXPECT_EQ(Font_Get(deleted), nullptr);

    const CFontTX* font = Font_Get(looked);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->Glyph('A'), nullptr);
    EXPECT_EQ(Font_Get(looked)->ownTexture, font->ownTexture) << "rendered once";
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(Texture_ReadPixels(font->ownTexture, &pixels));
    std::ifstream in(test::kDejaVuFolder + "DejaVuSans.ttf", std::ios::binary);
    // The iterators don't convert to bytes, so the braces still pick the range constructor and
    // read the whole file.
    const std::vector<uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Size and resolution must equal those the font table renders with, or the sheets would
    // differ: 14 points at 96 dpi is about 18.7 pixels to the em.
    const GlyphSheet sheet = Font_RasterizeFile(file, {.points = 14, .dotsPerInch = 96});
    EXPECT_EQ(pixels, sheet.sheet.pixels);
    EXPECT_EQ(font->Glyphs().size(), sheet.glyphs.size());
    Font_Init();
}

TEST_F(TextBuiltinsTest, TexturePointersAreCheckedBeforeUse) {
    const int32_t font = AddDejaVu("DejaVuSans.ttf", 12);
    RValue texture = Call("font_get_texture", {N(font)});
    ASSERT_EQ(RValue_Kind(&texture), KIND_PTR);
    EXPECT_EQ(Entry_FromPointer(texture.ptr), &Font_Get(font)->entry);
    EXPECT_EQ(Numbers(Call("texture_get_uvs", {texture})), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(Numbers(Call("font_get_uvs", {N(font)})), (std::vector<double>{0, 0, 1, 1}))
        << "a font from a file has no entry of the game data";
    int stranger = 0;
    RValue bogus = RValue_MakeEmpty(KIND_PTR);
    // A valid address that belongs to no texture entry. The queries must answer with the
    // whole-texture defaults instead of reading it as one.
    bogus.ptr = &stranger;
    EXPECT_EQ(Entry_FromPointer(&stranger), nullptr);
    EXPECT_EQ(Numbers(Call("texture_get_uvs", {bogus})), (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(Real("texture_get_width", {bogus}), 1);
    // `texture` still holds the old address after this, so a pointer that was accepted a moment
    // ago must now be refused.
    Font_Delete(font);
    EXPECT_EQ(Entry_FromPointer(texture.ptr), nullptr) << "the entry of a deleted font is gone";
}

TEST_F(TextBuiltinsTest, TextureGlobalScaleWantsAPowerOfTwo) {
    // 3 is positive but no power of two; 0 and -4 are not positive.
    for (double bad : {3.0, 0.0, -4.0})
        EXPECT_THAT(ErrorOf("texture_global_scale", {N(bad)}),
                    ::testing::HasSubstr("texture global scale needs to be a positive power"))
            << bad;
    EXPECT_EQ(ErrorOf("texture_global_scale", {N(4)}), "");
}

TEST_F(TextBuiltinsTest, SpriteTextureQueries) {
    Sprite_FreeAll();
    auto sprite = std::make_unique<CSprite>();
    RgbaImage strip{8, 4, std::vector<uint8_t>(8 * 4 * 4, 255)};
    ASSERT_TRUE(sprite->SetFromStrip(strip, 2, false, true, false, false, 0, 0));
    const int32_t index = Sprite_Add(std::move(sprite));
    // A sprite that claims a frame but has no texture entry, for the default coordinates below.
    auto bare = std::make_unique<CSprite>();
    bare->frameCount = 1;
    const int32_t noEntries = Sprite_Add(std::move(bare));

    RValue frame = Call("sprite_get_texture", {N(index), N(3)});
    ASSERT_EQ(RValue_Kind(&frame), KIND_PTR);
    // The subimage wraps round the frame count: 3 % 2 = 1.
    EXPECT_EQ(frame.ptr, &Sprite_Data(index)->entries[1]) << "subimage 3 of 2 frames is frame 1";
    const std::vector<double> uvs = Numbers(Call("sprite_get_uvs", {N(index), N(0)}));
    ASSERT_EQ(uvs.size(), 8u);
    EXPECT_EQ(uvs[2], 1);
    EXPECT_EQ(uvs[6], 1);
    EXPECT_EQ(Numbers(Call("sprite_get_uvs", {N(noEntries), N(0)})),
              (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    EXPECT_THAT(ErrorOf("sprite_get_texture", {N(99), N(0)}),
                ::testing::HasSubstr("Trying to get texture from non-existing sprite."));
    // Changed in place and left until last, since the texture queries above need an ordinary
    // sprite.
    Sprite_Data(index)->kind = kSpriteKindVector;
    EXPECT_THAT(ErrorOf("sprite_get_uvs", {N(index), N(0)}),
                ::testing::HasSubstr("sprite_get_uvs: not supported for vector sprites"));
    Sprite_FreeAll();
}

TEST_F(TextBuiltinsTest, TilesetTextureQueries) {
    Background_FreeAll();
    // No pixels are given because only the page's size enters the coordinates.
    const int32_t page = Texture_Create(16, 8, nullptr);
    auto tiles = std::make_unique<CBackground>();
    tiles->hasEntry = true;
    // On the 16 x 8 page this spans 4 / 16 = 0.25 to 12 / 16 = 0.75 across and 2 / 8 = 0.25 to 6 /
    // 8 = 0.75 down.
    tiles->entry = {4, 2, 8, 4, 0, 0, 8, 4, 8, 4, static_cast<int16_t>(page)};
    const int32_t index = Background_Add(std::move(tiles));
    const int32_t imageless = Background_Add(std::make_unique<CBackground>());

    RValue texture = Call("tileset_get_texture", {N(index)});
    ASSERT_EQ(RValue_Kind(&texture), KIND_PTR);
    EXPECT_EQ(Entry_FromPointer(texture.ptr), &Background_GetOrNull(index)->entry);
    EXPECT_EQ(Numbers(Call("tileset_get_uvs", {N(index)})),
              (std::vector<double>{0.25, 0.25, 0.75, 0.75, 0, 0, 1, 1}));
    EXPECT_EQ(Numbers(Call("texture_get_uvs", {texture})),
              (std::vector<double>{0.25, 0.25, 0.75, 0.75, 0, 0, 1, 1}));
    EXPECT_EQ(Numbers(Call("tileset_get_uvs", {N(imageless)})),
              (std::vector<double>{0, 0, 1, 1, 0, 0, 1, 1}));
    // Without an image the result is the number -1, not a pointer; Real checks the kind as well.
    EXPECT_EQ(Real("tileset_get_texture", {N(imageless)}), -1);
    EXPECT_THAT(ErrorOf("tileset_get_uvs", {N(7)}),
                ::testing::HasSubstr("Trying to get texture from non-existing background."));
    Background_FreeAll();
    EXPECT_EQ(Entry_FromPointer(texture.ptr), nullptr);
    Texture_Free(page);
}

} // namespace
} // namespace vornak::test
