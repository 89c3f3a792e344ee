#include "engine/io/files/load_save.h"
#include "tests/engine/gfx/text_fixture.h"

#include <cstring>

namespace vornak::test {
namespace {

using TextMetricsTest = TextTest;

// DejaVu Sans at 12 points and 96 dpi is 16 pixels to the em (2048 units): advances are the
// design advances rounded (M 1767 -> 14, i 569 -> 4, space 651 -> 5, H 1540 -> 12, e 1260 -> 10,
// l 569 -> 4, o 1253 -> 10, A and V 1401 -> 11) and a line is 19 pixels.
TEST_F(TextMetricsTest, WidthsAndHeightsOfAKnownFont) {
    Draw_SetFont(AddDejaVu("DejaVuSans.ttf", 12));
    struct Case {
        const char* text;
        int32_t separation, wrap;
        float width, height;
    };
    const Case cases[] = {
        {"M", -1, -1, 14, 19},
        {"i", -1, -1, 4, 19},
        {" ", -1, -1, 5, 19},
        {"Hello", -1, -1, 40, 19},
        {"AV", -1, -1, 21, 19}, // the kerning pair takes one pixel off
        {"", -1, -1, 0, 0},
        {"i\nHello", -1, -1, 40, 38},          // the widest line
        {"a\r\nb\rc\n", -1, -1, 10, 76},       // every break style, a trailing empty line
        {"i\ni", 25, -1, 4, 50},               // separation is the distance between lines
        {"Hello Hello Hello", -1, 90, 85, 38}, // wrapped before the word passing 90
        {"HelloHello", -1, 10, 80, 19},        // a word wider than the wrap stays whole
        {"Hello Hello", -1, 0, 40, 38},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text_Width(c.text, c.separation, c.wrap), c.width) << c.text;
        EXPECT_EQ(Text_Height(c.text, c.separation, c.wrap), c.height) << c.text;
    }
}

TEST_F(TextMetricsTest, TheFileFontKeepsEveryCharacterOfItsMapWithOneLineHighCells) {
    const CFontTX* font = Font_Get(AddDejaVu("DejaVuSans.ttf", 12));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->LineHeight(), 19);
    EXPECT_NE(font->Glyph(0x416), nullptr) << "Cyrillic, far past the last character 255";
    EXPECT_EQ(font->Glyph(0xE000), nullptr) << "not in the font's map";
    for (const FontGlyph& g : font->Glyphs()) {
        ASSERT_EQ(g.height, 19);
        ASSERT_LE(g.x + g.width, font->entry.width);
        ASSERT_LE(g.y + g.height, font->entry.height);
    }
    EXPECT_GE(font->ownTexture, 0);
    EXPECT_EQ(font->name, "__newfont0");
    EXPECT_EQ(font->first, 0);
    EXPECT_EQ(font->last, 255);
}

TEST_F(TextMetricsTest, BiggerSizesScaleTheMetrics) {
    Draw_SetFont(AddDejaVu("DejaVuSans.ttf", 24)); // 32 pixels to the em: a line of 2384 units is 37
    EXPECT_EQ(Text_Width("M", -1, -1), 28);
    EXPECT_EQ(Text_Height("M", -1, -1), 37);
    Draw_SetFont(AddDejaVu("DejaVuSansMono.ttf", 12));
    EXPECT_EQ(Text_Width("iiii", -1, -1), Text_Width("MMMM", -1, -1)) << "a monospaced font";
}

TEST_F(TextMetricsTest, UnusableFontFilesGiveFontsWithoutGlyphs) {
    // The save area is searched first: this broken copy hides the real file of the game folder.
    const char junk[] = "not a font at all";
    ASSERT_TRUE(
        LoadSave_WriteFile("DejaVuSans.ttf", reinterpret_cast<const uint8_t*>(junk), std::strlen(junk)));
    const int32_t broken = AddDejaVu("DejaVuSans.ttf", 12);
    const int32_t missing = AddDejaVu("NoSuchFont.ttf", 12);
    const int32_t huge = AddDejaVu("DejaVuSansMono.ttf", 100000);
    const int32_t empty = AddDejaVu("DejaVuSansMono.ttf", 0);
    const int32_t overLargest = AddDejaVu("DejaVuSansMono.ttf", 257); // 343 pixels to the em
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(empty, 3) << "each call still gives the next index";
    const std::string log = DebugLog();
    EXPECT_THAT(log, ::testing::HasSubstr("FreeType :: unable to find font file NoSuchFont.ttf\n"));
    EXPECT_THAT(log,
                ::testing::HasSubstr(
                    "FreeType :: font file DejaVuSans.ttf not rendered: not a font file FreeType can read"));
    const std::string sizeRefused =
        "DejaVuSansMono.ttf not rendered: font size must be above 0 and at most 256 points";
    size_t refusals = 0;
    for (size_t at = log.find(sizeRefused); at != std::string::npos; at = log.find(sizeRefused, at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 3u) << log;
    for (int32_t index : {broken, missing, huge, empty, overLargest}) {
        ASSERT_TRUE(Font_Exists(index));
        EXPECT_TRUE(Font_Get(index)->Glyphs().empty()) << index;
        Draw_SetFont(index);
        EXPECT_EQ(Text_Width("Hello", -1, -1), 0);
        BatchRecorder recorder;
        Text_Draw(10, 10, "Hello", -1, -1);
        EXPECT_TRUE(recorder.Batches().empty()) << "nothing to draw with";
    }
}

} // namespace
} // namespace vornak::test
