#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/run_vornak.h"

// End to end: a packed room run offscreen with "-profiledump" lists in its dump the engine
// sections and the compiled code its frames pass through.
namespace vornak {
namespace {

class ProfiledRunTest : public ::testing::Test {
  protected:
    /// The demo's room plus two boxes of a precise sprite, overlapping by one pixel, whose object
    /// has a collision event with itself (the walker's step handler) and no draw event.
    std::string Game() const {
        const std::string box = R"(, {"name": "obj_box", "sprite": 0,
            "events": [[], [], [], [], [{"subtype": 2, "code": 2}]]})";
        const std::string json =
            R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "profiled",
            "window_width": 64, "window_height": 48, "room_order": [0]})" +
            PackedFixture::DemoCode(box) +
            R"(, "sprites": [{"name": "spr_box", "frames": ["box.png"], "precise": true}],
            "rooms": [{"name": "room_profiled", "width": 64, "height": 48, "speed": 1000,
                "instances": [{"x": 8, "y": 8, "object": 2, "id": 100001}, {"x": 10, "y": 9, "object": 2, "id": 100002},
                              {"x": 0, "y": 0, "object": 1, "id": 100003}]}]})";
        return files.Pack("profiled", json);
    }

    /// The dump of a three-frame profiled run of the game with `options` added; empty on failure.
    std::string ProfiledRun(const std::string& options) {
        EXPECT_TRUE(files.WriteBoxPng("box.png"));
        const std::string game = Game();
        EXPECT_FALSE(game.empty());
        const std::string dump = files.Path("profile.txt");
        const RunResult run =
            RunVornak("-game '" + game + "' --frames 3 -profiledump '" + dump + "' 0" + options);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::ifstream in(dump);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    /// Whether the dump has a line for the section or code `name`.
    static bool Lists(const std::string& text, const std::string& name) {
        return text.find("\n" + name + " ") != std::string::npos;
    }

    PackedFixture files;
};

TEST_F(ProfiledRunTest, DumpListsTheSectionsAndCompiledCodeOfTheFrames) {
    const std::string text = ProfiledRun("");
    ASSERT_FALSE(text.empty());
    for (const char* line :
         {"[ProcessMessages]", "[HandleCollision]", "[Collision_Instance]", "[Compute_BoundingBox]",
          "[PreciseCollision]", "[DrawRoom]", "[DrawTheRoom]", "[SpriteDrawSimple]", "[SpriteDraw]",
          "[GraphicsFlush]", "wzl_Object_obj_demo_walker_Step_0", "wzl_Object_obj_demo_counter_Step_0",
          "wzl_Object_obj_demo_counter_Draw_64"})
        EXPECT_TRUE(Lists(text, line)) << line << "\n" << text;
    EXPECT_FALSE(Lists(text, "[RoundTrip]")) << "no frame read its pixels back\n" << text;
}

// --screenshot reads the last frame back from the device within that frame.
TEST_F(ProfiledRunTest, ReadingPixelsBackIsListedAsARoundTrip) {
    const std::string text = ProfiledRun(" --screenshot '" + files.Path("last.png") + "'");
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(Lists(text, "[RoundTrip]")) << text;
}

} // namespace
} // namespace vornak
