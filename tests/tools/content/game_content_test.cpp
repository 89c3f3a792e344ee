#include "engine/glyphs/font_rasterizer.h"
#include "game_content.h"
#include "tests/tools/content/packed_manifest.h"
#include "tools/content/constants_header.h"
#include "tools/content/placeholder_image.h"
#include "tools/pack/file_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace vornak::content {
namespace {

std::string ReadFile(const std::string& path) {
    std::string text, error;
    EXPECT_TRUE(pack::ReadTextFile(path, text, error)) << error;
    return text;
}

/// The game's data as the build packed it, and the manifest it came from.
class GameContent : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_manifest = new Manifest(Manifest_Read(CONTENT_FOLDER));
        const std::string bytes = ReadFile(std::string(GAME_FOLDER) + "/data.win");
        s_data = LoadGameData({bytes.begin(), bytes.end()}).release();
    }
    static void TearDownTestSuite() {
        delete s_manifest;
        delete s_data;
    }
    static const Manifest* s_manifest;
    static const GameData* s_data;
};

const Manifest* GameContent::s_manifest = nullptr;
const GameData* GameContent::s_data = nullptr;

TEST_F(GameContent, PackedFileReadsBackAsTheManifest) {
    ASSERT_NE(s_data, nullptr);
    ExpectDataMatchesManifest(*s_data, *s_manifest);
}

TEST_F(GameContent, ObjectsWithoutAStatedIndexFollowTheLastStatedOneAlphabetically) {
    // Slots 2, 26 and 27 hold the tests' fixture objects.
    const std::vector<int32_t> freeSlots = {28, 43, 44, 71, 73, 76, 95, 102, 122, 130, 132, 133, 142, 231};
    std::vector<int32_t> empty;
    for (int32_t i = 0; i < static_cast<int32_t>(s_data->objects.size()); ++i)
        if (!s_data->objects[static_cast<size_t>(i)]) empty.push_back(i);
    EXPECT_EQ(empty, freeSlots);
    EXPECT_EQ(s_manifest->objects.size(), 297u);
    std::vector<std::string> late;
    for (const Object& o : s_manifest->objects)
        if (o.index > 258) late.push_back(o.name);
    EXPECT_EQ(late.size(), 52u);
    EXPECT_TRUE(std::is_sorted(late.begin(), late.end()));
    EXPECT_EQ(s_data->objects[258]->name, "obj_SplashScreen");
    EXPECT_EQ(s_data->objects[4]->name, "obj_data_handler");
}

TEST_F(GameContent, BootRoomsHoldTheirOneObjectAndNoPersistentHandler) {
    const auto objectIn = [&](size_t room) {
        const auto& instances = s_data->rooms[room]->instances;
        return instances.size() == 1
                   ? std::string(s_data->objects[static_cast<size_t>(instances[0].objectIndex)]->name)
                   : std::to_string(instances.size()) + " instances";
    };
    EXPECT_EQ(objectIn(0), "obj_init");
    EXPECT_EQ(objectIn(1), "obj_SplashScreen");
    EXPECT_EQ(objectIn(3), "obj_level_loader");
    EXPECT_TRUE(s_data->rooms[2]->instances.empty());
    EXPECT_FALSE(s_data->objects[32]->visible) << "obj_pause_menu starts hidden";
}

TEST_F(GameContent, NamedAssetsAreFoundByName) {
    const auto hasSprite = [&](const std::string& name) {
        return std::any_of(s_data->resources.sprites.begin(), s_data->resources.sprites.end(),
                           [&](const auto& s) { return s && s->name == name; });
    };
    const auto hasSound = [&](const std::string& name) {
        return std::any_of(s_data->resources.sounds.begin(), s_data->resources.sounds.end(),
                           [&](const auto& s) { return s && s->name == name; });
    };
    for (const char* level :
         {"Shore", "FishingVillage", "LornArena", "DeprivedVillage", "TristanasGarden", "SuicideForest",
          "Reformatory", "Dazaziv", "Theatre", "Felfields", "Necropolis", "Cathedral"}) {
        EXPECT_TRUE(hasSprite("spr_" + std::string(level) + "_loading")) << level;
        EXPECT_TRUE(hasSound("snd_ambiance_" + std::string(level))) << level;
    }
}

TEST_F(GameContent, ConstantsHeaderOfTheBuildEqualsTheManifest) {
    EXPECT_EQ(ReadFile(CONSTANTS_HEADER), ConstantsHeader_Text(*s_manifest));
    // And game code compiles against it.
    static_assert(game::obj::obj_SplashScreen == 258 && game::obj::obj_data_handler == 4);
    static_assert(game::room::rm_init == 0 && game::font::font_hud_numbers == 2 &&
                  game::spr::spr_1817 == 1817);
    EXPECT_EQ(s_data->objects[game::obj::obj_init]->name, "obj_init");
    EXPECT_EQ(s_data->resources.sounds[game::snd::snd_ambiance_Shore]->name, "snd_ambiance_Shore");
}

// The long-lived handlers and the splash screen run their parent's pre-create event first.
TEST_F(GameContent, HandlersListTheirPreCreateEvent) {
    for (const int32_t object :
         {game::obj::obj_camera, game::obj::obj_gamepad_handler, game::obj::obj_draw_handler,
          game::obj::obj_surface_handler, game::obj::obj_resolution_handler, game::obj::obj_shadow_handler,
          game::obj::obj_material_handler, game::obj::obj_enemy_mask_handler, game::obj::obj_SplashScreen}) {
        const auto found = std::find_if(s_manifest->objects.begin(), s_manifest->objects.end(),
                                        [&](const Object& o) { return o.index == object; });
        ASSERT_NE(found, s_manifest->objects.end()) << object;
        ASSERT_FALSE(found->events.empty()) << found->name;
        EXPECT_EQ(found->events.front().event, "PreCreate_0") << found->name;
    }
}

struct DrawnSprite {
    int32_t index;
    const char* name;
    size_t subImagesDrawn; ///< the highest sub-image the game draws, plus one
};

// Each fixed sprite the game draws has its own entry, with every sub-image the drawing names.
TEST_F(GameContent, FixedSpritesAreDistinctAndHoldTheSubImagesDrawn) {
    const std::vector<DrawnSprite> drawn = {
        {game::spr::spr_loading_prompt_backdrop, "spr_loading_prompt_backdrop", 2},
        {game::spr::spr_Reformatory_prop, "spr_Reformatory_prop", 1},
        {game::spr::spr_Felfields_water, "spr_Felfields_water", 1},
        {game::spr::spr_1763, "spr_1763", 3}, // the player's arm
    };
    for (const DrawnSprite& sprite : drawn) {
        SCOPED_TRACE(sprite.name);
        const auto& packed = s_data->resources.sprites[static_cast<size_t>(sprite.index)];
        ASSERT_TRUE(packed);
        EXPECT_EQ(packed->name, sprite.name);
        EXPECT_GE(packed->frames.size(), sprite.subImagesDrawn);
    }
}

/// The pixels that differ, comparing colour only where a pixel is not fully transparent.
size_t DifferentPixels(const RgbaImage& a, const RgbaImage& b) {
    if (a.width != b.width || a.height != b.height) return SIZE_MAX;
    size_t differ = 0;
    for (size_t p = 0; p < a.pixels.size(); p += 4) {
        const bool clear = a.pixels[p + 3] == 0 && b.pixels[p + 3] == 0;
        differ += !clear && !std::equal(&a.pixels[p], &a.pixels[p + 4], &b.pixels[p]) ? 1 : 0;
    }
    return differ;
}

struct RoleCase {
    int32_t sprite;
    SpriteRole role;
    SpriteFamily family;
    SpritePose pose;
    int32_t frame;
};

// The sprites a Shore screenshot shows say what they are, and the packed frames are their art.
TEST_F(GameContent, SpritesOfShoreHaveTheirRolesAndThePackedFramesAreTheirArt) {
    const RoleCase cases[] = {
        {game::spr::spr_1105, SpriteRole::Figure, SpriteFamily::Player, SpritePose::Auto, 3}, // walking
        {game::spr::spr_1134, SpriteRole::Figure, SpriteFamily::Player, SpritePose::Death, 5},
        {game::spr::spr_1106, SpriteRole::Figure, SpriteFamily::Player, SpritePose::Roll, 3},   // the roll
        {game::spr::spr_1290, SpriteRole::Figure, SpriteFamily::Grove, SpritePose::Stand, 0},   // sword guard
        {game::spr::spr_1286, SpriteRole::Figure, SpriteFamily::Grove, SpritePose::Attack, 2},  // its swing
        {game::spr::spr_1500, SpriteRole::Figure, SpriteFamily::Gardens, SpritePose::Stand, 0}, // graveslave
        {game::spr::spr_1735, SpriteRole::Interactable, SpriteFamily::Player, SpritePose::Auto, 4}, // shrine
        {game::spr::spr_bar_tiles, SpriteRole::Panel, SpriteFamily::Player, SpritePose::Auto, 0}, // HUD bars
        {game::spr::spr_Shore_loading, SpriteRole::Loading, SpriteFamily::Player, SpritePose::Auto, 0},
        {game::spr::spr_1157, SpriteRole::Figure, SpriteFamily::Player, SpritePose::Attack, 4},  // a blow
        {game::spr::spr_1140, SpriteRole::Trail, SpriteFamily::Player, SpritePose::Auto, 0},     // its trail
        {game::spr::spr_1892, SpriteRole::Picture, SpriteFamily::Player, SpritePose::Attack, 0}, // a page
        {game::spr::spr_1908, SpriteRole::Picture, SpriteFamily::Solya, SpritePose::Stand, 0},   // the lore
    };
    for (const RoleCase& c : cases) {
        const Sprite& sprite = s_manifest->sprites[static_cast<size_t>(c.sprite)];
        SCOPED_TRACE(sprite.name);
        EXPECT_EQ(sprite.role, c.role);
        EXPECT_EQ(sprite.family, c.family);
        EXPECT_EQ(sprite.pose, c.pose);
        EXPECT_EQ(DifferentPixels(PackedFrame(*s_data, c.sprite, c.frame),
                                  PlaceholderFrame(sprite, c.frame, false)),
                  0u);
    }
    EXPECT_EQ(s_manifest->sprites[game::spr::spr_1735].glyph, SpriteGlyph::Cross);
}

/// The pixels of column x that hold any of the art.
size_t DrawnInColumn(const RgbaImage& image, uint32_t x) {
    size_t drawn = 0;
    for (uint32_t y = 0; y < image.height; ++y)
        drawn += image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] != 0 ? 1 : 0;
    return drawn;
}

// The player's attack and parry poses keep the walking pose's collision box about the origin, and
// their frames are wide enough for the reaching arm: neither side column of any of their frames
// holds any of the art but the round end of a front hand that the frame places against that side,
// where the game draws the weapon.
TEST_F(GameContent, ThePlayersAttackPosesHoldTheWholeReachAndTheWalkingBox) {
    // The arm's half thickness, its dark edge included.
    constexpr int32_t kHandRadius = 4;
    const auto boxAboutOrigin = [](const Sprite& s) {
        return std::array{s.maskLeft - s.originX, s.maskTop - s.originY, s.maskRight - s.originX,
                          s.maskBottom - s.originY};
    };
    const Sprite& walking = s_manifest->sprites[game::spr::spr_1105];
    int32_t frames = 0;
    for (const Sprite& pose : s_manifest->sprites) {
        if (pose.empty || pose.role != SpriteRole::Figure || pose.family != SpriteFamily::Player ||
            pose.pose != SpritePose::Attack)
            continue;
        SCOPED_TRACE(pose.name);
        EXPECT_EQ(boxAboutOrigin(pose), boxAboutOrigin(walking));
        for (int32_t f = 0; f < pose.frames; ++f) {
            const RgbaImage image = PackedFrame(*s_data, pose.index, f);
            const int32_t hand = pose.hands.empty() ? pose.originX : pose.hands[static_cast<size_t>(f)][0];
            EXPECT_TRUE(hand < kHandRadius || DrawnInColumn(image, 0) == 0) << "frame " << f;
            EXPECT_TRUE(hand >= pose.width - kHandRadius || DrawnInColumn(image, image.width - 1) == 0)
                << "frame " << f;
        }
        frames += pose.frames;
    }
    EXPECT_EQ(frames, 296) << "the frames of 1137 and 1145 to 1180";
}

// The strip of the pad's button glyphs is also the crossbow's icon: it has the cells of the other
// firearms' icons, and the interact prompt's frame (the text's "[Y]" becomes frame 3) names its
// button rather than showing a glyph that could be any.
TEST_F(GameContent, TheButtonGlyphsFitTheCrossbowsCellsAndNameTheirButtons) {
    const Sprite& glyphs = s_manifest->sprites[game::spr::spr_1816];
    const Sprite& rifle = s_manifest->sprites[game::spr::spr_1803];
    EXPECT_EQ(glyphs.width, rifle.width);
    EXPECT_EQ(glyphs.height, rifle.height);
    EXPECT_NE(std::find(glyphs.labels.begin(), glyphs.labels.end(), std::pair<int32_t, std::string>{3, "Y"}),
              glyphs.labels.end());
}

// The mouse's crosshair is drawn at the port's scale, three times its pixels in a 1920 x 1080
// window: there it is the size of a pointer, 32 to 48 pixels.
TEST_F(GameContent, TheCrosshairIsThePointersSize) {
    const Sprite& crosshair = s_manifest->sprites[game::spr::spr_1687];
    for (const int32_t side : {crosshair.width, crosshair.height}) {
        EXPECT_GE(side * 3, 32);
        EXPECT_LE(side * 3, 48);
    }
}

struct RuntimeFontCase {
    const char* file;
    uint32_t character;
};

class RuntimeFont : public ::testing::TestWithParam<RuntimeFontCase> {};

TEST_P(RuntimeFont, FileBesideTheGameHasTheGlyphsOfItsLanguage) {
    const std::string file = ReadFile(std::string(GAME_FOLDER) + "/" + GetParam().file);
    const uint32_t c = GetParam().character;
    const GlyphSheet sheet =
        Font_RasterizeFile({reinterpret_cast<const uint8_t*>(file.data()), file.size()},
                           {.points = 24, .first = c, .last = c, .sheetWidth = 256, .kerningBelow = 0});
    ASSERT_TRUE(sheet.error.empty()) << sheet.error;
    ASSERT_EQ(sheet.glyphs.size(), 1u) << "no glyph for U+" << std::hex << c;
    EXPECT_GT(sheet.glyphs[0].width, 0);
}

INSTANTIATE_TEST_SUITE_P(Substitutes, RuntimeFont,
                         ::testing::Values(RuntimeFontCase{"Caudex.ttf", 'Q'},
                                           RuntimeFontCase{"Spectral-Medium.ttf", 0x0416}, // Cyrillic Zhe
                                           RuntimeFontCase{"Antmaru.ttf", 0x30AB},         // katakana Ka
                                           RuntimeFontCase{"XiaoWei.ttf", 0x6C34}));       // hanzi for water

} // namespace
} // namespace vornak::content
