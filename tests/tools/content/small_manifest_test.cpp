/*
 * Checks a small manifest on its way into packed game data, against numbers and names written out
 * by hand. Two tests build a PackedManifest from the manifest file and the shared kRegistered
 * list, then look at the packed data beside the manifest it came from. The other two read the
 * manifest alone and pass it to Code_Bind or ConstantsHeader_Text. Slot numbers tie them together:
 * an empty slot still takes up its number, so parents, texture groups, scripts and header
 * constants must all count it.
 */
#include "tests/tools/content/packed_manifest.h"
#include "tools/content/constants_header.h"
#include "tools/content/placeholder_image.h"

#include <gtest/gtest.h>

#include <array>

namespace vornak::content {
namespace {

// The order matters: scripts without a pinned number take the free ones in this order. scr_pinned
// stands between scr_x and scr_y on purpose, to show that its place here does not decide its
// number.
const std::vector<std::string> kRegistered = {"wzl_Object_obj_b_Step_0", "wzl_Script_scr_x",
                                              "wzl_Script_scr_pinned", "wzl_Object_obj_b_Other_10",
                                              "wzl_Script_scr_y"};

TEST(SmallManifest, PackedFileReadsBackAsTheManifest) {
    const PackedManifest packed(SMALL_MANIFEST, kRegistered);
    // Stops the test here when packing gave no data, since everything below dereferences it.
    ASSERT_TRUE(packed.data);
    ExpectDataMatchesManifest(*packed.data, packed.manifest);

    // The manifest as written, not only as read: object slot 1 is empty, obj_c inherits from
    // obj_b, the sprite and sound slots no one names are empty and the named loop follows the
    // slots, before the named effect.
    const GameData& data = *packed.data;
    EXPECT_FALSE(data.objects[1].has_value());
    // The parent is a slot number, so obj_b is 2 even though slot 1 before it is empty.
    EXPECT_EQ(data.objects[3]->parentIndex, 2);
    EXPECT_EQ(data.objects[3]->depth, -5);
    EXPECT_FALSE(data.resources.sprites[0].has_value());
    EXPECT_FALSE(data.resources.sounds[1].has_value());
    EXPECT_EQ(data.resources.sprites[1]->FrameCount(), 2);
    EXPECT_EQ(data.resources.sprites[3]->name, "spr_thing");
    const auto& thing = *data.resources.sprites[3];
    EXPECT_EQ((std::array{thing.bboxLeft, thing.bboxTop, thing.bboxRight, thing.bboxBottom}),
              (std::array{2, 1, 17, 8}))
        << "the narrowed collision box";
    EXPECT_EQ(data.resources.sounds[3]->name, "snd_loop");
    EXPECT_EQ(data.resources.sounds[4]->name, "snd_step");
    EXPECT_EQ(data.rooms[0]->instances[0].objectIndex, 0);
    // The groups list sprites by slot number too: 1 and 3 are the two filled slots, one in each
    // group.
    EXPECT_EQ(data.resources.textureGroups[0].sprites, (std::vector<uint32_t>{1}));
    EXPECT_EQ(data.resources.textureGroups[1].sprites, (std::vector<uint32_t>{3}));
    const Sprite& figure = packed.manifest.sprites[1];
    EXPECT_EQ(figure.role, SpriteRole::Figure);
    EXPECT_EQ(figure.family, SpriteFamily::Grove);
    EXPECT_EQ(figure.pose, SpritePose::Attack);
    EXPECT_EQ(packed.manifest.sprites[3].role, SpriteRole::Prop);
    EXPECT_EQ(PackedFrame(data, 1, 1).pixels, PlaceholderFrame(figure, 1, false).pixels);
    // The precise figure collides by the drawn pixels of each frame; the other sprite by its box.
    EXPECT_TRUE(figure.precise);
    const auto& precise = *data.resources.sprites[1];
    EXPECT_EQ(precise.collisionKind, 1);
    // Has to hold before masks[1] is read: without a mask for each frame there need not be a
    // second one.
    ASSERT_TRUE(precise.OneMaskPerFrame());
    const RgbaImage drawn = PlaceholderFrame(figure, 1, false);
    // A mask has one entry per pixel while the image has four bytes, the fourth being alpha: pixel
    // 2 is tested by byte 11. Any alpha above 0 must give 1, however faint.
    for (size_t p = 0; p < precise.masks[1].size(); ++p)
        ASSERT_EQ(precise.masks[1][p], drawn.pixels[p * 4 + 3] != 0 ? 1 : 0) << "pixel " << p;
    EXPECT_EQ(data.resources.sprites[3]->collisionKind, 0);
    EXPECT_FALSE(data.resources.sprites[3]->OneMaskPerFrame());
    EXPECT_EQ(packed.manifest.sounds[4].role, SoundRole::Step);
    EXPECT_EQ(packed.manifest.sounds[2].role, SoundRole::Ui);
    EXPECT_EQ(packed.manifest.sounds[3].role, SoundRole::Unset);
}

TEST(SmallManifest, PinnedScriptsKeepTheirNumbersAndTheOthersFillTheFreeOnesInRegistryOrder) {
    const PackedManifest packed(SMALL_MANIFEST, kRegistered);
    const auto& scripts = packed.data->scripts;
    // The highest pinned number, 3, sets the size. scr_x takes 0, scr_y has to pass over the
    // reserved 1 and takes 2.
    ASSERT_EQ(scripts.size(), 4u);
    EXPECT_EQ(scripts[0]->name, "scr_x");
    EXPECT_FALSE(scripts[1].has_value()) << "number 1 is kept for scr_later, which is not written yet";
    EXPECT_EQ(scripts[2]->name, "scr_y");
    EXPECT_EQ(scripts[3]->name, "scr_pinned");
    for (const auto& s : scripts) {
        if (!s) continue;
        // A negative codeId turns into a huge index through the cast, so at() throws for it as for
        // one past the end.
        EXPECT_EQ(packed.data->code.at(static_cast<size_t>(s->codeId)).name,
                  "wzl_Script_" + std::string(s->name));
    }
}

TEST(SmallManifest, ScriptsTheDemoBindsStayOutOfTheGame) {
    const Manifest manifest = Manifest_Read(SMALL_MANIFEST);
    const std::vector<std::string> demo = {"wzl_Script_scr_x", "wzl_Object_obj_demo_Step_0"};
    // The demo's event has to be registered as well, otherwise its absence from the layout would
    // prove nothing.
    std::vector<std::string> registered = kRegistered;
    registered.push_back("wzl_Object_obj_demo_Step_0");
    const CodeLayout layout = Code_Bind(manifest, registered, demo);
    for (const auto& slot : layout.scripts) {
        if (!slot) continue;
        EXPECT_NE(slot->name, "scr_x");
    }
    EXPECT_EQ(std::count(layout.code.begin(), layout.code.end(), "wzl_Object_obj_demo_Step_0"), 0);
}

TEST(SmallManifest, ConstantsHeaderNamesEveryEntryWithItsIndex) {
    const Manifest manifest = Manifest_Read(SMALL_MANIFEST);
    const std::string header = ConstantsHeader_Text(manifest);
    // Pieces that hold a namespace's opening or closing line also prove that no entry comes before
    // or after those listed. The script constants follow the manifest's order, not their numbers,
    // and scr_later gets one although no code is registered for it.
    for (const char* line :
         {"namespace obj {\ninline constexpr int32_t obj_a = 0;\ninline constexpr int32_t obj_b = 2;\n",
          "inline constexpr int32_t obj_c = 3;\n} // namespace obj",
          "namespace spr {\ninline constexpr int32_t spr_1 = 1;\ninline constexpr int32_t spr_thing = 3;\n",
          "namespace snd {\ninline constexpr int32_t snd_0 = 0;\ninline constexpr int32_t snd_2 = 2;\n",
          "inline constexpr int32_t spr_thing = 3;\n} // namespace spr",
          "inline constexpr int32_t snd_loop = 3;\ninline constexpr int32_t snd_step = 4;\n} // namespace "
          "snd",
          "namespace room {\ninline constexpr int32_t rm_first = 0;\ninline constexpr int32_t "
          "rm_second = 1;\n} // namespace room",
          "namespace font {\ninline constexpr int32_t font_small = 0;\n} // namespace font",
          "namespace script {\ninline constexpr int32_t scr_pinned = 3;\ninline constexpr int32_t scr_later "
          "= "
          "1;\n} // namespace script"})
        EXPECT_THAT(header, ::testing::HasSubstr(line)) << line << "\nin\n" << header;
}

} // namespace
} // namespace vornak::content
