/*
 * Calls the resource built-ins by name and checks their answers, their console messages and the
 * engine tables they change. A small game is packed in memory, loaded back and spread over the
 * sprite, object, room, script and texture-group tables before each test, then torn down, so tests
 * may change those tables freely. Numeric calls go through CallNumbers, and calls with text or
 * prepared values through CallBuiltin. String values made for a call or returned by one are freed
 * by the test with RValue_Free.
 */
#include "engine/core/builtins/function_table.h"
#include "engine/core/code/compiled_function.h"
#include "engine/core/code/script_table.h"
#include "engine/core/strings/shared_string.h"
#include "engine/data/game_data.h"
#include "engine/gfx/assets/game_resources_load.h"
#include "engine/gfx/assets/resource_builtins.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/textures/texture_groups.h"
#include "engine/world/instances/instance_create.h"
#include "engine/world/objects/object_table.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_table.h"
#include "tests/engine/gfx/builtin_caller.h"
#include "tests/engine/gfx/gfx_test_support.h"
#include "tools/pack/game_description.h"
#include "tools/pack/json_description.h"
#include "tools/pack/texture_atlas.h"

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vornak::test {
namespace {

/// A w x h transparent frame with an opaque rectangle at (x, y), rw x rh.
RgbaImage Frame(uint32_t w, uint32_t h, uint32_t x, uint32_t y, uint32_t rw, uint32_t rh) {
    // The buffer starts as zeros, four bytes to a pixel, and the loops set just the alpha byte, so
    // solid pixels are opaque black. With Frame(6, 5, 2, 1, 3, 2) the first one is (2, 1), at byte
    // (1 * 6 + 2) * 4 + 3 = 35. The rectangle must lie inside the frame, as the loops do not clip
    // it.
    RgbaImage image{w, h, std::vector<uint8_t>(size_t{w} * h * 4, 0)};
    for (uint32_t j = y; j < y + rh; ++j)
        for (uint32_t i = x; i < x + rw; ++i)
            image.pixels[(size_t{j} * w + i) * 4 + 3] = 255;
    return image;
}

/// A packed game: sprites "spr_box" (6 x 5, solid 3 x 2 at (2, 1), origin (2, 1), precise) and
/// "spr_full" (4 x 4, solid); objects "obj_parent" and its child "obj_child"; room "rm_first"
/// (320 x 240); path "pth_line"; a texture group "Default" holding the one page; and, added to
/// the loaded data, the sounds "snd_step" and, twice, "snd_twice".
std::unique_ptr<GameData> PackedResources() {
    // The JSON gives what needs no pixels. Ids are positions in these lists, so "parent": 0 makes
    // obj_parent the parent of obj_child, which is object 1.
    pack::GameDescription g = pack::ReadJsonDescription(
        R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "Resources",
                       "major_version": 2, "room_order": [0]},
            "objects": [{"name": "obj_parent"}, {"name": "obj_child", "parent": 0}],
            "rooms": [{"name": "rm_first", "width": 320, "height": 240}],
            "paths": [{"name": "pth_line", "points": [{"x": 0, "y": 0}, {"x": 40, "y": 0, "speed": 50}]}]})");
    pack::TextureAtlas atlas(g.resources, {64, 2, TextureEncoding::Png});
    // The solid part covers columns 2 to 4 and rows 1 to 2. The bounding-box tests expect exactly
    // these numbers, with right and bottom inclusive.
    const std::vector<RgbaImage> box = {Frame(6, 5, 2, 1, 3, 2)};
    SpriteRecord boxRecord = pack::MakeSprite(g, "spr_box", box, atlas, true);
    boxRecord.originX = 2;
    boxRecord.originY = 1;
    const std::vector<RgbaImage> full = {Frame(4, 4, 0, 0, 4, 4)};
    SpriteRecord fullRecord = pack::MakeSprite(g, "spr_full", full, atlas, false);
    // Finish follows the last MakeSprite and precedes PackGame, so both frames are in the atlas
    // when the game is packed.
    atlas.Finish();
    // This order sets the sprite ids the tests use: spr_box is 0 and spr_full is 1. The group
    // below lists them by these ids.
    g.resources.sprites = {boxRecord, fullRecord};
    g.resources.textureGroups = {TextureGroup{"Default", {0}, {0, 1}, {}, {}, {}}};
    std::unique_ptr<GameData> data;
    const LoadStatus status = GameData_Load(pack::PackGame(g), nullptr, data);
    EXPECT_TRUE(status.ok()) << status.error;
    // EXPECT_TRUE records a failed load but does not leave the function, so the null check is
    // needed; SetUp then stops on the null result.
    if (data != nullptr) {
        const auto named = [](std::string_view name) { return SoundRecord{.name = name, .fileName = {}}; };
        // "snd_twice" sits at 0 and 2, with "snd_step" between them, so a lookup by name shows
        // which duplicate it answers with.
        data->resources.sounds = {named("snd_twice"), named("snd_step"), named("snd_twice")};
    }
    return data;
}

/// scr_sum: the sum of its arguments, and `self` kept for the test to see.
CInstance* g_sumSelf = nullptr;
// Stands in for a script's compiled body. It reads each argument as a real without checking its
// kind, writes the sum into the caller's result slot and returns that same slot.
RValue& Sum(CInstance* self, CInstance*, RValue& result, int32_t argc, RValue** args) {
    g_sumSelf = self;
    double sum = 0;
    for (int32_t i = 0; i < argc; ++i)
        sum += args[i]->real;
    result = RValue_MakeReal(sum);
    return result;
}
constexpr CompiledFunction kSum{"wzl_Script_scr_sum", Sum, nullptr};

class ResourceBuiltinsTest : public GfxTest {
  protected:
    void SetUp() override {
        GfxTest::SetUp();
        // The data is checked before anything dereferences it; a failed assertion here leaves
        // SetUp at once.
        m_data = PackedResources();
        ASSERT_NE(m_data, nullptr);
        // Uploading comes first because it yields the engine's texture ids, which both the sprites
        // and the resource tables below are given.
        const std::vector<int32_t> pages = TexturePages_Upload(*m_data);
        Sprites_LoadFromGameData(*m_data, pages);
        ASSERT_TRUE(Object_LoadAll(m_data->objects, false));
        Room_LoadAll(m_data->rooms);
        // Script 1 is an empty slot, so tests can ask about an id that is in range but has no
        // script.
        Script_Load({{true, "scr_hello", -1}, {false, {}, -1}, {true, "scr_sum", 0}});
        // Gives script 2 a native entry point, so script_execute can run Sum without any script
        // code in the packed game.
        Script_Get(2)->SetCompiledEntry(&kSum);
        GameResources_Load(*m_data, pages);
        // Starts from an empty function table, so the registration below does not meet names left
        // from earlier.
        Function_FreeTable();
        Builtins_RegisterResources();
    }
    // Timelines are freed although SetUp loads none, because a test adds them while running. The
    // base fixture goes down last, after the tables that use its graphics device.
    void TearDown() override {
        Function_FreeTable();
        GameResources_Free();
        Script_Free();
        Room_FreeAll();
        TimeLine_FreeAll();
        Object_FreeAll();
        Sprite_FreeAll();
        GfxTest::TearDown();
    }

    // Held for the whole test and released with the fixture, after TearDown has emptied the tables
    // loaded from it. The prefetch test also reads its page decode counts.
    std::unique_ptr<GameData> m_data;
};

using Answer = std::variant<double, std::string>;

// Copies string text out, so the caller may free the value straight after. Any other kind is read
// as a real, which suits the built-ins tested here.
Answer Read(const RValue& value) {
    if (RValue_Kind(&value) == KIND_STRING) return std::string(value.str->text);
    return value.real;
}

// The value starts as undefined so that RValue_SetString works on an initialized one. The caller
// owns the string and must free it.
RValue Text(const char* text) {
    RValue value = RValue_MakeEmpty(KIND_UNDEFINED);
    RValue_SetString(&value, text);
    return value;
}

TEST_F(ResourceBuiltinsTest, QueriesAnswerFromTheLoadedTables) {
    struct Case {
        const char* builtin;
        std::vector<RValue> args;
        Answer expected;
    };
    // Ids overlap between kinds: "obj_child", "spr_full" and "snd_step" are all 1, and
    // asset_get_type tells them apart. The duplicated sound answers 2, its last position, and
    // "Spr_full" answers -1 because case counts. Missing ids give -1 for sprites but "<undefined>"
    // for an object's name.
    Case cases[] = {
        {"sprite_get_width", {RValue_MakeReal(0)}, 6.0},
        {"sprite_get_height", {RValue_MakeReal(0)}, 5.0},
        {"sprite_get_xoffset", {RValue_MakeReal(0)}, 2.0},
        {"sprite_get_yoffset", {RValue_MakeReal(0)}, 1.0},
        {"sprite_get_bbox_left", {RValue_MakeReal(0)}, 2.0},
        {"sprite_get_bbox_top", {RValue_MakeReal(0)}, 1.0},
        {"sprite_get_bbox_right", {RValue_MakeReal(0)}, 4.0},
        {"sprite_get_bbox_bottom", {RValue_MakeReal(0)}, 2.0},
        {"sprite_get_bbox_mode", {RValue_MakeReal(0)}, 0.0},
        {"sprite_get_width", {RValue_MakeReal(1)}, 4.0},
        {"sprite_get_width", {RValue_MakeReal(7)}, -1.0},
        {"sprite_get_bbox_left", {RValue_MakeReal(-1)}, -1.0},
        {"object_get_name", {RValue_MakeReal(1)}, std::string("obj_child")},
        {"object_get_name", {RValue_MakeReal(9)}, std::string("<undefined>")},
        {"object_get_parent", {RValue_MakeReal(1)}, 0.0},
        {"object_get_parent", {RValue_MakeReal(0)}, -1.0},
        {"object_exists", {RValue_MakeReal(1)}, 1.0},
        {"object_is_ancestor", {RValue_MakeReal(1), RValue_MakeReal(0)}, 1.0},
        {"object_is_ancestor", {RValue_MakeReal(0), RValue_MakeReal(1)}, 0.0},
        {"room_get_name", {RValue_MakeReal(0)}, std::string("rm_first")},
        {"room_exists", {RValue_MakeReal(1)}, 0.0},
        {"script_get_name", {RValue_MakeReal(0)}, std::string("scr_hello")},
        {"script_exists", {RValue_MakeReal(1)}, 0.0},
        {"asset_get_index", {Text("obj_child")}, 1.0},
        {"asset_get_index", {Text("spr_full")}, 1.0},
        {"asset_get_index", {Text("snd_step")}, 1.0},
        {"asset_get_index", {Text("snd_twice")}, 2.0},
        {"asset_get_index", {Text("rm_first")}, 0.0},
        {"asset_get_index", {Text("pth_line")}, 0.0},
        {"asset_get_index", {Text("scr_hello")}, 0.0},
        {"asset_get_index", {Text("Spr_full")}, -1.0},
        {"asset_get_index", {Text("")}, -1.0},
        {"asset_get_type", {Text("obj_child")}, 0.0},
        {"asset_get_type", {Text("spr_box")}, 1.0},
        {"asset_get_type", {Text("snd_step")}, 2.0},
        {"asset_get_type", {Text("rm_first")}, 3.0},
        {"asset_get_type", {Text("pth_line")}, 5.0},
        {"asset_get_type", {Text("scr_hello")}, 6.0},
        {"asset_get_type", {Text("nothing")}, -1.0},
    };
    for (const Case& c : cases) {
        RValue result = CallBuiltin(c.builtin, c.args);
        EXPECT_EQ(Read(result), c.expected) << c.builtin;
        RValue_Free(&result);
    }
    // The string arguments were made by Text and belong to the table, so they are freed once all
    // calls are done. The EXPECT checks above do not return early, so this is reached even after a
    // mismatch.
    for (Case& c : cases)
        for (RValue& arg : c.args)
            RValue_Free(&arg);
}

TEST_F(ResourceBuiltinsTest, BoundingBoxModesRecomputeTheSpritesBox) {
    struct Case {
        double mode;
        double left, top, right, bottom, modeAfter;
    };
    // In order: full image, back to the masks' box, manual keeps it, an unknown mode is ignored.
    const Case cases[] = {{1, 0, 0, 5, 4, 1}, {0, 2, 1, 4, 2, 0}, {2, 2, 1, 4, 2, 2}, {7, 2, 1, 4, 2, 2}};
    // The cases share sprite 0, and each starts from the box and mode the one before left. Mode 1
    // spans the 6 x 5 image, giving 5 and 4 as the inclusive right and bottom. Mode 7 leaves both
    // the box and mode 2 as they were, so reordering the cases changes what they prove.
    for (const Case& c : cases) {
        CallNumbers("sprite_set_bbox_mode", {0, c.mode});
        const CSprite* sprite = Sprite_Data(0);
        EXPECT_EQ(sprite->bbox, (BoundingBox{static_cast<int32_t>(c.left), static_cast<int32_t>(c.top),
                                             static_cast<int32_t>(c.right), static_cast<int32_t>(c.bottom)}))
            << "mode " << c.mode;
        EXPECT_EQ(sprite->bboxMode, c.modeAfter) << "mode " << c.mode;
    }
    // The sprite is still in mode 2, manual, from the loop above, and the four numbers are stored
    // as given.
    CallNumbers("sprite_set_bbox", {0, 1, 0, 3, 4});
    EXPECT_EQ(Sprite_Data(0)->bbox, (BoundingBox{1, 0, 3, 4}));
    CallNumbers("sprite_set_bbox", {5, 1, 0, 3, 4}); // no such sprite: nothing happens
    CallNumbers("sprite_set_bbox_mode", {5, 1});
}

TEST_F(ResourceBuiltinsTest, RoomSettersChangeTheStoredRoom) {
    CallNumbers("room_set_width", {0, 500});
    CallNumbers("room_set_height", {0, 260});
    CallNumbers("room_set_view_enabled", {0, 1});
    CallNumbers("room_set_width", {4, 10}); // no such room: nothing happens
    // The setters' return values are not looked at; the stored room shows whether the calls
    // worked.
    const CRoom* room = Room_Get(0);
    EXPECT_EQ(room->width, 500);
    EXPECT_EQ(room->height, 260);
    EXPECT_TRUE(room->enableViews);
}

TEST_F(ResourceBuiltinsTest, PrefetchAndFlushReportWhatTheyCannotFind) {
    struct Case {
        const char* builtin;
        RValue arg;
        double result;
        std::string console;
    };
    // The functions differ in how they report a miss: sprite_prefetch prints a message but still
    // returns 0, while the other three return -1. The sprite functions take an id and the texture
    // ones a group name.
    Case cases[] = {
        {"sprite_prefetch", RValue_MakeReal(0), 0, ""},
        {"sprite_prefetch", RValue_MakeReal(-1), 0, "sprite_prefetch: Sprite id -1 not found\n"},
        {"texture_prefetch", Text("Default"), 0, ""},
        {"texture_flush", Text("Default"), 0, ""},
        {"texture_flush", Text("Missing"), -1, "texture_flush(): Texture group Missing not found\n"},
        {"texture_prefetch", Text("Missing"), -1, "texture_prefetch(): Texture group Missing not found\n"},
        {"sprite_flush", RValue_MakeReal(1), 0, ""},
        {"sprite_flush", RValue_MakeReal(4), -1, "sprite_flush: Sprite id 4 not found\n"},
    };
    for (Case& c : cases) {
        // GetCapturedStdout also ends the capture, so it starts anew for each case and holds the
        // output of one call.
        testing::internal::CaptureStdout();
        RValue result = CallBuiltin(c.builtin, {c.arg});
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.console) << c.builtin;
        EXPECT_EQ(result.real, c.result) << c.builtin;
        RValue_Free(&c.arg);
    }
}

TEST_F(ResourceBuiltinsTest, ScriptExecuteCallsTheScriptWithTheArgumentsAfterItsIndex) {
    // The first value is the script's index, 2 for scr_sum, and is not part of the sum. The short
    // call adds 3 + 4 = 7; the long one adds twenty ones for 27.
    std::vector<RValue> args = {RValue_MakeReal(2), RValue_MakeReal(3), RValue_MakeReal(4)};
    for (int i = 0; i < 20; ++i)
        args.push_back(RValue_MakeReal(1)); // more arguments than fit without allocating
    // A made-up address that must not be dereferenced. Sum merely stores it, which is enough to
    // compare it afterwards.
    auto* self = reinterpret_cast<CInstance*>(0x40);
    const std::vector<RValue> three(args.begin(), args.begin() + 3);
    EXPECT_EQ(CallBuiltinAs(self, nullptr, "script_execute", three).Release().real, 7);
    EXPECT_EQ(g_sumSelf, self);
    EXPECT_EQ(CallBuiltin("script_execute", args).real, 27);
    EXPECT_EQ(args[1].real, 3) << "the caller keeps its arguments";
}

TEST_F(ResourceBuiltinsTest, ObjectsRoomsAndTimelinesAreMadeAndChangedWhileTheGameRuns) {
    // The packed game has objects 0 and 1, so the new one gets id 2. That id also shows up in its
    // generated name, "__newobject2".
    const double made = CallNumbers("object_add", {}).real;
    EXPECT_EQ(made, 2);
    // Makes the chain 2, 1, 0, so object 0 becomes an indirect ancestor of the new object.
    CallNumbers("object_set_parent", {made, 1});
    CallNumbers("object_set_sprite", {made, 1});
    // Accepting this would close the loop 0, 2, 1, 0. The table below checks that object 0 still
    // has no parent.
    CallNumbers("object_set_parent", {0, made}); // its own ancestor: refused
    const double room = CallNumbers("room_add", {}).real;
    const double copy = CallNumbers("room_duplicate", {0}).real;
    // Taken before the placement, so the checks compare against the current counter and do not
    // depend on which ids were used earlier.
    const int32_t lastId = Instance_LastId();
    const double placed = CallNumbers("room_instance_add", {room, 10, 20, made}).real;
    const double timeline = CallNumbers("timeline_add", {}).real;
    // The moments are added out of order, 30, 5, 60, and then 60 is cleared. That leaves two, with
    // 30 as the largest, which is neither the last one added nor the highest there ever was.
    CallNumbers("timeline_moment_add_script", {timeline, 30, 0});
    CallNumbers("timeline_moment_add_script", {timeline, 5, 0});
    CallNumbers("timeline_moment_add_script", {timeline, 60, 0});
    CallNumbers("timeline_moment_clear", {timeline, 60});
    const double gone = CallNumbers("timeline_add", {}).real;
    CallNumbers("timeline_delete", {gone});

    EXPECT_EQ(placed, lastId + 1);
    EXPECT_EQ(Instance_LastId(), lastId + 1) << "the next instance takes the id after it";
    // An assertion rather than an expectation, because front() on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(Room_Get(static_cast<int32_t>(room))->storedInstances->size(), 1u);
    const RoomInstance& entry = Room_Get(static_cast<int32_t>(room))->storedInstances->front();
    EXPECT_EQ(entry, (RoomInstance{10, 20, 2, lastId + 1}));
    EXPECT_TRUE(Room_Get(0)->storedInstances->empty()) << "the other rooms keep their entries";
    struct Case {
        const char* builtin;
        std::vector<double> args;
        Answer expected;
    };
    // Order matters: the two room_instance_add calls are refused before room_assign copies the
    // room. Had the first one stored an entry, the copy would hold two instead of the one checked
    // after the loop.
    const Case cases[] = {
        {"object_get_name", {made}, std::string("__newobject2")},
        {"object_get_parent", {made}, 1.0},
        {"object_is_ancestor", {made, 0}, 1.0},
        {"object_get_parent", {0}, -1.0},
        {"object_get_sprite", {made}, 1.0},
        {"object_get_mask", {made}, -1.0},
        {"object_get_sprite", {9}, -1.0},
        {"room_get_name", {room}, std::string("__newroom1")},
        {"room_exists", {copy}, 1.0},
        {"room_instance_add", {room, 0, 0, 9}, -1.0},
        {"room_instance_add", {9, 0, 0, made}, -1.0},
        {"room_assign", {copy, room}, 1.0},
        {"room_assign", {9, room}, 0.0},
        {"timeline_get_name", {timeline}, std::string("__newtimeline0")},
        {"timeline_size", {timeline}, 2.0},
        {"timeline_max_moment", {timeline}, 30.0},
        {"timeline_exists", {gone}, 0.0},
        {"timeline_size", {gone}, -1.0},
        {"timeline_max_moment", {gone}, -1.0},
    };
    for (const Case& c : cases) {
        RValue result = CallNumbers(c.builtin, c.args);
        EXPECT_EQ(Read(result), c.expected) << c.builtin;
        RValue_Free(&result);
    }
    // The copy was duplicated from room 0, which has no stored instances, so its single entry can
    // only come from room_assign.
    EXPECT_EQ(Room_Get(static_cast<int32_t>(copy))->storedInstances->size(), 1u) << "assigned";
    CallNumbers("timeline_clear", {timeline});
    EXPECT_EQ(CallNumbers("timeline_size", {timeline}).real, 0);
    CallNumbers("object_delete", {made});
    EXPECT_EQ(CallNumbers("object_exists", {made}).real, 0);
}

/// A level prefetches its pictures as it loads, and the next level's load flushes them all: a
/// flushed page keeps no texture until it is needed again, and then decodes again.
TEST_F(ResourceBuiltinsTest, PrefetchMakesThePageTexturesNowAndFlushFreesThemTillTheyAreNeeded) {
    const int32_t texture = TextureGroup_FindByName("Default")->textures.at(0);
    // A reference, not a copy, so later checks see the decode counter as it moves.
    const TexturePage& page = m_data->resources.texturePages.at(0);
    // Looks the texture up afresh at each call, since flushing and loading change its handle.
    const auto resident = [&] { return static_cast<bool>(Texture_Get(texture)->handle); };
    ASSERT_FALSE(resident()) << "nothing drew from the page yet";
    CallNumbers("sprite_prefetch", {1});
    EXPECT_TRUE(resident());
    EXPECT_EQ(page.decodes, 1u);
    std::vector<uint8_t> first;
    // The texture is resident here, so this read adds no decode: the count goes from 1 to 2 at the
    // next prefetch.
    ASSERT_TRUE(Texture_ReadPixels(texture, &first));
    // Guards the comparison at the end, which two blank pictures would also pass.
    ASSERT_NE(std::count(first.begin(), first.end(), uint8_t{255}), 0) << "the sprites' solid parts";
    CallBuiltin("draw_texture_flush", {});
    EXPECT_FALSE(resident());
    RValue group = Text("Default");
    CallBuiltin("texture_prefetch", {group});
    EXPECT_TRUE(resident());
    EXPECT_EQ(page.decodes, 2u);
    CallBuiltin("texture_flush", {group});
    EXPECT_FALSE(resident());
    RValue_Free(&group);
    std::vector<uint8_t> pixels;
    // Reading the pixels of a flushed texture brings it back, which is the third decode.
    ASSERT_TRUE(Texture_ReadPixels(texture, &pixels)) << "needed again";
    EXPECT_EQ(page.decodes, 3u);
    EXPECT_EQ(pixels, first) << "decoded again to the same pixels";
    // Both sprites share the one page, so flushing sprite 0 also drops the texture that was
    // prefetched through sprite 1.
    CallNumbers("sprite_flush", {0});
    EXPECT_FALSE(resident()) << "the sprite's page is let go";
}

TEST_F(ResourceBuiltinsTest, TextureGroupsNameTheEngineTexturesOfTheirPages) {
    const CTextureGroup* group = TextureGroup_FindByName("Default");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->textures.size(), 1u);
    // Compares pointers: the lookup by texture must return the same group object as the lookup by
    // name.
    EXPECT_EQ(TextureGroup_FindByTexture(group->textures[0]), group);
    EXPECT_EQ(TextureGroup_FindByTexture(-1), nullptr);
    EXPECT_EQ(TextureGroup_FindByName("default"), nullptr);
    EXPECT_EQ(group->sprites, (std::vector<uint32_t>{0, 1}));
}

} // namespace
} // namespace vornak::test
