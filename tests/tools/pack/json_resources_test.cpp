/*
 * Takes asset files and a JSON description through the whole path to a loaded game. A test joins
 * the shared header with its own sections into one JSON object, and ReadJsonDescription turns that
 * into a description, finding files in the fixture's folder. Where the description is accepted,
 * the result of PackGame goes straight to GameData_Load, so the checks look at records that were
 * read back. The refusal checks stop at the description and compare the start of the PackError
 * text. The fixture writes its files anew before each test, so tests share no state on disk.
 */
#include "engine/data/game_data.h"
#include "tools/pack/json_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace vornak::pack {
namespace {

namespace fs = std::filesystem;

// The font tests copy this system file and skip themselves where it is absent.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Makes a 6 x 5 image whose one-pixel rim stays fully transparent. Inside the rim x runs from 1 to
// 4 and y from 1 to 3, and a channel's value depends on the seed, the channel and the place: with
// seed 10 the alpha at (1, 1) is 10 + 120 + 1 + 1 = 132. Trimming should therefore leave a 4 x 3
// centre. Seeds must stay small, since a sum above 255 would wrap in the cast.
RgbaImage Frame(uint8_t seed) {
    RgbaImage image{6, 5, std::vector<uint8_t>(6 * 5 * 4, 0)};
    for (uint32_t y = 1; y < 4; ++y)
        for (uint32_t x = 1; x < 5; ++x)
            for (int c = 0; c < 4; ++c)
                image.pixels[(y * 6 + x) * 4 + c] = static_cast<uint8_t>(seed + 40 * c + x + y);
    return image;
}

/// A folder of asset files for one test, removed afterwards.
class Assets : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name together keep test processes running side by side out
        // of each other's folders.
        dir = fs::temp_directory_path() / ("pack_assets_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Seeds 0 and 10 give the two frames different pixels, so a swapped frame shows up in a
        // pixel comparison.
        for (uint8_t i = 0; i < 2; ++i) {
            std::vector<uint8_t> png;
            ASSERT_EQ(Png_Encode(Frame(static_cast<uint8_t>(10 * i)), png), "");
            // PNG data contains zero bytes, so the string is built from an iterator range, which
            // keeps its full length.
            Write("walk_" + std::to_string(i) + ".png", std::string(png.begin(), png.end()));
        }
        Write("tint.vsh", "#version 330 core\nvoid main() {}\n");
        Write("tint.fsh", "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
        Write("jump.ogg", "OggS jump");
        Write("theme.ogg", "OggS theme");
    }
    void TearDown() override { fs::remove_all(dir); }
    // Binary mode keeps line ends as given on platforms that would translate them. The stream is a
    // temporary, so it is flushed and closed when the statement ends and the file can be read
    // straight after.
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    fs::path dir;
};

// Members shared by the descriptions, without the enclosing braces: a test puts a brace in front,
// then adds a comma, its own sections and the closing brace.
constexpr std::string_view kHeader = R"("header": {"bytecode_version": 17, "config_name": "Default",
    "project_name": "Assets", "major_version": 2}, "options": {"bits": 4})";

// A stated box is kept whatever the frames' transparent edges, so collisions follow the box the
// description gives rather than the art.
TEST_F(Assets, AStatedBoundingBoxIsStoredAsGiven) {
    const std::string json = "{" + std::string(kHeader) + R"(,
      "sprites": [{"name": "spr_walk", "frames": ["walk_0.png", "walk_1.png"], "bbox": [0, 1, 5, 4]},
                  {"name": "spr_trimmed", "frames": ["walk_0.png"]}]})";
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(PackGame(ReadJsonDescription(json, dir.string())), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    const SpriteRecord& stated = *data->resources.sprites.at(0);
    // The order is left, top, right, bottom. The opaque pixels alone would give 1, 1, 4, 3, so
    // three of the four sides tell a stated box from a computed one.
    EXPECT_EQ((std::array{stated.bboxLeft, stated.bboxTop, stated.bboxRight, stated.bboxBottom}),
              (std::array{0, 1, 5, 4}));
    const SpriteRecord& trimmed = *data->resources.sprites.at(1);
    EXPECT_EQ(trimmed.bboxLeft, 1) << "without a stated box, the non-transparent pixels give it";
}

// Sends several kinds of resource through one pack and load, because they meet in shared tables:
// sprite frames and the background both point into the page entries, and sounds point into the
// audio data.
TEST_F(Assets, SpritesShadersAndSoundsFromFiles) {
    const std::string json = "{" + std::string(kHeader) + R"(,
      "textures": {"page_size": 64, "border": 1},
      "sprites": [{"name": "spr_walk", "frames": ["walk_0.png", "walk_1.png"], "origin": [3, 4], "precise": true,
                   "playback_speed": 8}],
      "backgrounds": [{"name": "ts_walk", "image": "walk_1.png", "tile_width": 2, "tile_height": 2,
                       "frames_per_tile": 1, "tile_count": 2, "tile_ids": [0, 1]}],
      "shaders": [{"name": "sh_tint", "vertex": "tint.vsh", "fragment": "tint.fsh", "attributes": ["in_Position"]}],
      "audio_groups": ["audiogroup_default", "music"],
      "sounds": [{"name": "snd_jump", "file": "jump.ogg", "storage": "decode", "gain": 0.5},
                 {"name": "mus_theme", "file": "theme.ogg", "group": 1},
                 {"name": "mus_far", "file": "far/away.ogg", "storage": "streamed"}]
    })";
    // Kept in a variable because the audio group is packed from the same description further down.
    const GameDescription d = ReadJsonDescription(json, dir.string());
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(PackGame(d), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    const GameResources& r = data->resources;

    const SpriteRecord& walk = *r.sprites.at(0);
    EXPECT_EQ(walk.width, 6);
    EXPECT_EQ(walk.originY, 4);
    EXPECT_EQ(walk.playbackSpeed, 8.0f);
    // Left 1 is the first opaque column and bottom 3 the last opaque row, so the far edges of the
    // box are inclusive.
    EXPECT_EQ(walk.bboxLeft, 1);
    EXPECT_EQ(walk.bboxBottom, 3);
    ASSERT_EQ(walk.frames.size(), 2u);
    ASSERT_EQ(walk.masks.size(), 2u);
    for (size_t f = 0; f < 2; ++f) {
        // A frame is an index into the page entries. The entry names the page and tells where the
        // cropped part lies on it (x, y) and where it came from in the frame (cropX, cropY). Pixel
        // (1, 0) of the crop is thus compared between (x + 1, y) on the page and (cropX + 1,
        // cropY) in the source.
        const TexturePageEntry& e = r.pageEntries.entries.at(walk.frames[f]);
        RgbaImage page;
        ASSERT_TRUE(TexturePage_Decode(r.texturePages.at(e.texture), page));
        const RgbaImage want = Frame(static_cast<uint8_t>(10 * f));
        for (int y = 0; y < e.cropHeight; ++y)
            for (int x = 0; x < e.cropWidth; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(page.pixels[(size_t(e.y + y) * page.width + size_t(e.x + x)) * 4 + c],
                              want.pixels[(size_t(e.cropY + y) * 6 + size_t(e.cropX + x)) * 4 + c]);
    }
    const BackgroundRecord& tiles = *r.backgrounds.at(0);
    EXPECT_EQ(tiles.tileIds, (std::vector<int32_t>{0, 1}));
    // Trimmed like a sprite frame, this image would be 4 wide instead of 6.
    EXPECT_EQ(r.pageEntries.entries.at(tiles.entry).width, 6) << "a background keeps its whole image";

    EXPECT_EQ(r.shaders.at(0)->FragmentSource(),
              "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n");
    ASSERT_EQ(r.sounds.size(), 3u);
    EXPECT_TRUE(r.sounds[0]->DecodeAtLoad());
    EXPECT_EQ(std::string(r.audioData.at(r.sounds[0]->dataIndex).begin(),
                          r.audioData.at(r.sounds[0]->dataIndex).end()),
              "OggS jump");
    // The bytes of a sound in group 1 belong to that group's file: the description holds one entry
    // for it there, and the group is packed and read separately below.
    EXPECT_EQ(r.sounds[1]->group, 1);
    ASSERT_EQ(d.audioGroupFiles.at(1).size(), 1u);
    // The record keeps the bare file name without its folder. The fixture never writes
    // far/away.ogg, so this also shows that a streamed sound's file need not exist when the game
    // is packed.
    EXPECT_EQ(r.sounds[2]->fileName, "away.ogg");
    EXPECT_TRUE(r.sounds[2]->Streamed());

    // Reading a group needs the loaded sound records, so it comes after the game load. Data is
    // counted from 0 within the group: mus_theme is sound 1 of the game but entry 0 here.
    AudioGroupFile group;
    const LoadStatus groupStatus = AudioGroup_Read(PackAudioGroup(d, 1), 1, r.sounds, group);
    ASSERT_TRUE(groupStatus.ok()) << groupStatus.error;
    EXPECT_EQ(std::string(group.data.at(0).begin(), group.data.at(0).end()), "OggS theme");
}

TEST_F(Assets, FontFromATrueTypeFile) {
    if (!fs::exists(kFont)) GTEST_SKIP() << kFont << " (fonts-dejavu-core) is not installed";
    fs::copy_file(kFont, dir / "sans.ttf");
    const std::string json = "{" + std::string(kHeader) + R"(,
      "fonts": [{"name": "fnt_main", "file": "sans.ttf", "size": 14, "first": 32, "last": 126, "bold": true}]})";
    const GameDescription d = ReadJsonDescription(json, dir.string());
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(PackGame(d), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    const FontRecord& font = *data->resources.fonts.at(0);
    EXPECT_EQ(font.size, 14.0f);
    EXPECT_TRUE(font.bold);
    // Both ends of the character range count: 126 - 32 + 1 = 95.
    EXPECT_EQ(font.glyphs.size(), 95u);
    EXPECT_GE(font.LineHeight(), 14);
    // Glyph positions are relative to the font's sheet, and the sheet itself lies somewhere on a
    // texture page, so both offsets are added to reach a pixel.
    const TexturePageEntry& sheet = data->resources.pageEntries.entries.at(font.entry);
    RgbaImage page;
    ASSERT_TRUE(TexturePage_Decode(data->resources.texturePages.at(sheet.texture), page));
    const auto a = std::find_if(font.glyphs.begin(), font.glyphs.end(),
                                [](const FontGlyph& g) { return g.character == 'A'; });
    ASSERT_NE(a, font.glyphs.end());
    EXPECT_GT(a->shift, 5);
    // Counts pixels whose alpha, the fourth byte, is above 128. This shows that the glyph was
    // really drawn and not just given a rectangle.
    int covered = 0;
    for (int y = 0; y < a->height; ++y)
        for (int x = 0; x < a->width; ++x)
            covered +=
                page.pixels[(size_t(sheet.y + a->y + y) * page.width + size_t(sheet.x + a->x + x)) * 4 + 3] >
                128;
    EXPECT_GT(covered, 10) << "the glyph A is drawn on the sheet";
    // A space has nothing to draw but must still move the text on, so its shift is checked and not
    // its pixels.
    const auto space = std::find_if(font.glyphs.begin(), font.glyphs.end(),
                                    [](const FontGlyph& g) { return g.character == ' '; });
    ASSERT_NE(space, font.glyphs.end());
    EXPECT_GT(space->shift, 0);
}

TEST_F(Assets, KerningPastLatin1IsKeptAndAFontTooLargeForOneSheetIsRefused) {
    if (!fs::exists(kFont)) GTEST_SKIP() << kFont << " (fonts-dejavu-core) is not installed";
    fs::copy_file(kFont, dir / "sans.ttf");
    // The range ends at 383, which takes in U+0178 (376) and so goes past 255, where Latin-1 ends.
    const std::string latin = "{" + std::string(kHeader) + R"(,
      "fonts": [{"name": "fnt_latin", "file": "sans.ttf", "size": 16, "first": 32, "last": 383}]})";
    std::unique_ptr<GameData> data;
    const LoadStatus status =
        GameData_Load(PackGame(ReadJsonDescription(latin, dir.string())), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    const FontGlyph* fullStop = nullptr;
    for (const FontGlyph& g : data->resources.fonts.at(0)->glyphs)
        if (g.character == '.') fullStop = &g;
    ASSERT_NE(fullStop, nullptr);
    // The second glyph of a pair holds the kerning and names the character before it, so the entry
    // for 0x178 is looked up in the full stop's list.
    EXPECT_NE(std::find(fullStop->kerning.begin(), fullStop->kerning.end(), FontGlyph::Kerning{0x178, -2}),
              fullStop->kerning.end())
        << "a full stop after Y with diaeresis (U+0178) moves closer";

    const std::string huge = "{" + std::string(kHeader) + R"(,
      "fonts": [{"name": "fnt_huge", "file": "sans.ttf", "size": 512}]})";
    try {
        ReadJsonDescription(huge, dir.string());
        // Reached when nothing was thrown; without this line a missing refusal would pass
        // unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const PackError& e) {
        // A search from position 0 backwards can match at the very start and nowhere else, so this
        // is a prefix test.
        EXPECT_EQ(std::string(e.what()).rfind("description.fonts[0].file: ", 0), 0u) << e.what();
        EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("do not fit one glyph sheet")) << e.what();
    }
}

// With a border of 4, even the trimmed 4 x 3 parts need 4 + 3 + 4 + 3 + 4 = 18 pixels one below
// the other and 20 side by side, so the two sprites must land on different pages of 16.
TEST_F(Assets, TextureGroupsListThePagesTheirSpritesAndFontsLieOn) {
    // Pages of 16 pixels hold one 6 x 5 frame each (the frames differ, so none is shared).
    const std::string json = "{" + std::string(kHeader) + R"(,
      "textures": {"page_size": 16, "border": 4},
      "sprites": [{"name": "a", "frames": ["walk_0.png"]}, {"name": "b", "frames": ["walk_1.png"]}],
      "texture_groups": [{"name": "Default", "sprites": [0]}, {"name": "Other", "sprites": [1]},
                         {"name": "Empty"}]})";
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(PackGame(ReadJsonDescription(json, dir.string())), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    const auto& groups = data->resources.textureGroups;
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].name, "Default");
    EXPECT_EQ(groups[0].sprites, std::vector<uint32_t>{0});
    EXPECT_EQ(groups[1].sprites, std::vector<uint32_t>{1});
    // Follows a sprite's first frame through its page entry to a page number, so the expected
    // lists don't depend on the order in which pages are made.
    const auto pageOf = [&](size_t sprite) {
        return static_cast<uint32_t>(
            data->resources.pageEntries
                .entries[static_cast<size_t>(data->resources.sprites[sprite]->frames[0])]
                .texture);
    };
    EXPECT_EQ(groups[0].textures, std::vector<uint32_t>{pageOf(0)});
    EXPECT_EQ(groups[1].textures, std::vector<uint32_t>{pageOf(1)});
    EXPECT_NE(pageOf(0), pageOf(1));
    // A group without members is still stored and keeps its place in the list.
    EXPECT_TRUE(groups[2].textures.empty() && groups[2].sprites.empty());
}

// The nulls stand before other records, so dropping them would shift indices: sprite a must stay
// at 1 and sound t at 2.
TEST_F(Assets, NullSpritesAndSoundsAreEmptySlots) {
    const std::string json = "{" + std::string(kHeader) + R"(,
      "sprites": [null, {"name": "a", "frames": ["walk_0.png"]}],
      "sounds": [{"name": "s", "file": "jump.ogg"}, null, {"name": "t", "file": "theme.ogg"}]})";
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(PackGame(ReadJsonDescription(json, dir.string())), nullptr, data);
    ASSERT_TRUE(status.ok()) << status.error;
    const auto& r = data->resources;
    ASSERT_EQ(r.sprites.size(), 2u);
    EXPECT_FALSE(r.sprites[0].has_value());
    EXPECT_EQ(r.sprites[1]->name, "a");
    ASSERT_EQ(r.sounds.size(), 3u);
    EXPECT_FALSE(r.sounds[1].has_value());
    EXPECT_EQ(r.sounds[2]->name, "t");
}

TEST_F(Assets, FaultsNameTheirPlace) {
    Write("broken.png", "not a png");
    // The place is compared as a prefix, so the wording after it may change unless a case spells
    // it out. In the texture group case, index 1 is one past the single sprite.
    const struct {
        const char* section;
        const char* where;
    } cases[] = {
        {R"("sprites": [{"name": "a", "frames": ["walk_0.png", "missing.png"]}])",
         "description.sprites[0].frames[1]"},
        {R"("sprites": [{"name": "a", "frames": ["broken.png"]}])",
         "description.sprites[0].frames[0]: not a PNG"},
        {R"("sounds": [{"name": "a", "file": "jump.ogg", "storage": "tape"}])",
         "description.sounds[0].storage"},
        {R"("sounds": [{"name": "a", "file": "jump.ogg", "group": 1}])", "description.sounds[0].group"},
        {R"("fonts": [{"name": "f", "file": "jump.ogg", "size": 12}])", "description.fonts[0].file"},
        {R"("textures": {"format": "jpeg"})", "description.textures.format"},
        {R"("sprites": [{"name": "a", "frames": ["walk_0.png"]}], "texture_groups": [{"name": "g", "sprites": [1]}])",
         "description.texture_groups[0].sprites[0]: no sprite has this index"},
        {R"("texture_groups": [{"name": "g", "fonts": [0]}])", "description.texture_groups[0].fonts[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        const std::string json = "{" + std::string(kHeader) + "," + c.section + "}";
        try {
            ReadJsonDescription(json, dir.string());
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const PackError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.where, 0), 0u) << e.what();
        }
    }
}

} // namespace
} // namespace vornak::pack
