#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/png_codec.h"
#include "tests/engine/app/packed_fixture.h"
#include "tests/engine/app/run_vornak.h"

// End to end: a packed room is run offscreen and its screenshot read at chosen pixels.
namespace vornak {
namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

class DrawFrameTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        WriteSquare("red.png", 255, 0, 0);
        WriteSquare("green.png", 0, 255, 0);
    }

    /// An opaque 8 x 8 square.
    void WriteSquare(const std::string& name, uint8_t red, uint8_t green, uint8_t blue) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 64; ++i)
            pixels.insert(pixels.end(), {red, green, blue, 255});
        ASSERT_TRUE(files.WritePng(name, pixels, 8, 8));
    }

    /// A 96 x 64 window on a 192 x 64 room through view 0, which shows the room from x = 32: a
    /// red block at (92, 40), a green one in front of it at (96, 44), an invisible red one at
    /// (112, 54) and the demo's counter, which writes its title in the GUI at (8, 8). With layers
    /// the front block is on a layer nearer than the others' and a blue background layer covers
    /// a black room; without, the front block's object is nearer and the room is blue.
    std::string Game(bool layers) const {
        const std::string objects = R"(, {"name": "obj_block", "sprite": 0},
            {"name": "obj_front", "sprite": 1, "depth": -10}, {"name": "obj_hidden", "sprite": 0, "visible": false})";
        std::string json =
            R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "drawn",
            "window_width": 96, "window_height": 64, "room_order": [0])" +
            std::string(layers ? R"(, "major_version": 2)" : "") + "}" + PackedFixture::DemoCode(objects) +
            R"(, "sprites": [{"name": "spr_red", "frames": ["red.png"]},
                                            {"name": "spr_green", "frames": ["green.png"]}],
            "rooms": [{"name": "room_drawn", "width": 192, "height": 64, "speed": 1000, "views_enabled": true,
                "views": [{"visible": true, "view_x": 32, "view_y": 0, "view_width": 96, "view_height": 64,
                           "port_x": 0, "port_y": 0, "port_width": 96, "port_height": 64}],
                "instances": [{"x": 92, "y": 40, "object": 2, "id": 100001}, {"x": 96, "y": 44, "object": 3, "id": 100002},
                              {"x": 112, "y": 54, "object": 4, "id": 100003}, {"x": 0, "y": 0, "object": 1, "id": 100004}])";
        if (layers) {
            json += R"(, "colour": 0, "format_level": 2, "layers": [
                {"name": "Front", "id": 1, "kind": "instances", "depth": -10, "instances": [100002]},
                {"name": "Instances", "id": 2, "kind": "instances", "depth": 0, "instances": [100001, 100003, 100004]},
                {"name": "Back", "id": 3, "kind": "background", "depth": 100,
                 "background": {"visible": true, "sprite": -1, "colour": 4294901760}}]}]})";
        } else {
            json += R"(, "colour": 16711680}]})";
        }
        return files.Pack(layers ? "drawn_layers" : "drawn_depths", json);
    }

    PackedFixture files;
};

Rgb At(const RgbaImage& image, uint32_t x, uint32_t y) {
    const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

/// The screenshot of the packed game `game` after `frames` frames.
RgbaImage Screenshot(const std::string& game, int frames) {
    RgbaImage image;
    EXPECT_FALSE(game.empty());
    const std::string shot = game + ".png";
    const RunResult run =
        RunVornak("-game '" + game + "' --frames " + std::to_string(frames) + " --screenshot '" + shot + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream file(shot, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(Png_Decode(bytes, image), "") << run.output;
    return image;
}

struct PixelCase {
    uint32_t x, y;
    Rgb colour;
    const char* why;
};

void ExpectPixels(const RgbaImage& image, std::initializer_list<PixelCase> cases) {
    for (const PixelCase& c : cases)
        EXPECT_EQ(At(image, c.x, c.y), c.colour) << c.why << " at (" << c.x << ", " << c.y << ")";
}

TEST_P(DrawFrameTest, ScreenshotShowsTheRoomThroughItsViewInDrawingOrderWithTheGuiOnTop) {
    const RgbaImage image = Screenshot(Game(GetParam()), 2);
    ASSERT_EQ(image.width, 96u);
    ASSERT_EQ(image.height, 64u);
    ExpectPixels(image, {
                            {62, 42, kRed, "the block, 32 pixels left of its room position by the view"},
                            {70, 50, kGreen, "the front block"},
                            {66, 46, kGreen, "the front block drawn over the block"},
                            {94, 42, kBlue, "nothing at the block's room position"},
                            {84, 58, kBlue, "the invisible block is not drawn"},
                            {2, 60, kBlue, "the background"},
                        });

    int light = 0;
    for (uint32_t y = 8; y < 22; ++y)
        for (uint32_t x = 8; x < 60; ++x) {
            const Rgb c = At(image, x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) ++light;
        }
    EXPECT_GT(light, 20) << "the counter's white title in the GUI";
    size_t seeThrough = 0;
    for (size_t alpha = 3; alpha < image.pixels.size(); alpha += 4)
        seeThrough += image.pixels[alpha] != 255 ? 1 : 0;
    EXPECT_EQ(seeThrough, 0u)
        << "the picture is opaque as the window shows it, the title's blended edges too";
}

/// A 64 x 32 version-2 room without views: a black room with a background layer of the red
/// square at (4, 4) moving 8 pixels right and 2 down each step.
TEST_F(DrawFrameTest, AnimatedLayerMovesByItsSpeedEveryStep) {
    const std::string json =
        R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "moved",
        "window_width": 64, "window_height": 32, "room_order": [0], "major_version": 2},
        "sprites": [{"name": "spr_red", "frames": ["red.png"]}],
        "rooms": [{"name": "room_moved", "width": 64, "height": 32, "speed": 1000, "colour": 0, "format_level": 2,
            "layers": [{"name": "Back", "id": 1, "kind": "background", "depth": 100, "x": 4, "y": 4,
                        "speed_x": 8, "speed_y": 2, "background": {"visible": true, "sprite": 0, "colour": 4294967295}}]}]})";
    const RgbaImage image = Screenshot(files.Pack("moved", json), 3);
    ASSERT_EQ(image.width, 64u);
    // Each frame's step moves the layer before it is drawn: three steps, (28, 10) to (35, 17).
    EXPECT_EQ(At(image, 28, 10), kRed);
    EXPECT_EQ(At(image, 35, 17), kRed);
    EXPECT_EQ(At(image, 27, 10), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(image, 5, 5), (Rgb{0, 0, 0})) << "nothing left at the start";
}

/// A 64 x 32 room without layers or views: background slot 0 tiles the red image over it, a
/// blue instance (depth 0) at (36, 4), a green tile behind it at (32, 0) (depth 10) and one in
/// front at (36, 10) (depth -10), and slot 1, a foreground, the green image at (40, 8).
TEST_F(DrawFrameTest, LegacyRoomDrawsBackgroundsTilesByDepthWithInstancesAndForegroundsLast) {
    WriteSquare("blue.png", 0, 0, 255);
    const std::string json =
        R"({"header": {"bytecode_version": 17, "config_name": "Default", "project_name": "legacy",
        "window_width": 64, "window_height": 32, "room_order": [0]},
        "sprites": [{"name": "spr_blue", "frames": ["blue.png"]}],
        "backgrounds": [{"name": "bg_red", "image": "red.png"}, {"name": "bg_green", "image": "green.png"}],
        "objects": [{"name": "obj_blue", "sprite": 0}],
        "rooms": [{"name": "room_legacy", "width": 64, "height": 32, "speed": 1000, "colour": 0,
            "backgrounds": [{"visible": true, "background": 0},
                            {"visible": true, "foreground": true, "background": 1, "x": 40, "y": 8,
                             "tile_x": false, "tile_y": false}],
            "instances": [{"x": 36, "y": 4, "object": 0, "id": 100001}],
            "tiles": [{"x": 36, "y": 10, "background": 1, "width": 8, "height": 8, "depth": -10, "id": 10000001},
                      {"x": 32, "y": 0, "background": 1, "width": 8, "height": 8, "depth": 10, "id": 10000002}]}]})";
    const RgbaImage image = Screenshot(files.Pack("legacy", json), 1);
    ASSERT_EQ(image.width, 64u);
    ExpectPixels(image, {
                            {2, 2, kRed, "the tiled background"},
                            {60, 28, kRed, "the tiled background far from its origin"},
                            {33, 1, kGreen, "the deeper tile over the background"},
                            {37, 5, kBlue, "the instance over the deeper tile"},
                            {38, 11, kGreen, "the nearer tile over the instance"},
                            {42, 9, kGreen, "the foreground over the instance"},
                            {46, 20, kRed, "the foreground is not tiled"},
                        });
}

INSTANTIATE_TEST_SUITE_P(LayersAndDepths, DrawFrameTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Layers" : "Depths";
                         });

} // namespace
} // namespace vornak
