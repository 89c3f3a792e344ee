/*
 * Draws the player's block of the inventory through scr_inventory_draw_player_info and checks the
 * text and sprite calls it makes, captured by a CallRecorder. The fixture sets a 1920 x 1080
 * layout and a port of the same size, so the scale is 1 until a test calls Port. MakePlayer
 * supplies the values to show, and Draw asks for the block in a fixed area. A recorder must exist
 * before the drawing it is meant to capture.
 */
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/items/items_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

constexpr const char* kNoPlayer =
    "FATAL: scr_inventory_draw_player_info() -> Trying to refer to player while it doesn't exist";

class PlayerInfoPanelTest : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        HoldBoot();
        SetGlobal(var::pause, Value::Bool(false));
        SetGlobal(var::game_width, 1920);
        SetGlobal(var::game_height, 1080);
        Port(1920, 1080);
    }

    static void Port(double width, double height) {
        CallBuiltin("view_set_wport", 0, width);
        CallBuiltin("view_set_hport", 0, height);
    }

    /// The worked example: level 3 with 120.6 of 400 experience, 87.2 of 100 health, 59.5 of 60
    /// stamina and sanity 42.1.
    static void MakePlayer() {
        const int32_t player =
            CallBuiltin("instance_create_layer", 0, 0, "Instances", obj::obj_player).int32();
        // Level and experience are stored on the level-up handler, health, stamina and sanity on
        // the player, so the panel gathers its lines from two objects.
        SetVariable(obj::obj_levelup_handler, var::player_level, 3);
        SetVariable(obj::obj_levelup_handler, var::player_xp, 120.6);
        SetVariable(obj::obj_levelup_handler, var::player_next_level, 400);
        SetVariable(player, var::player_hp, 87.2);
        SetVariable(player, var::player_hp_max, 100);
        SetVariable(player, var::player_stamina, 59.5);
        SetVariable(player, var::player_stamina_max, 60);
        SetVariable(player, var::player_sanity, 42.1);
    }

    // The corner is (200, 100) and the area 600 wide and 900 high, in layout units, which the
    // drawer scales to the port.
    static void Draw() { Script(scr_inventory_draw_player_info, 200, 100, 600, 900); }

    /// x, y, x scale and y scale of the first text the drawer hands to the engine: the block's
    /// own corner, since the text starts with an icon code.
    static std::array<double, 4> FirstText(const CallRecorder& recorder) {
        // Argument 2 is the text, so the scales follow at 3 and 4. Reading at(0) needs at least
        // one recorded text.
        const RecordedCall call = recorder.CallsOf("draw_text_transformed").at(0);
        return {call.args[0].real(), call.args[1].real(), call.args[3].real(), call.args[4].real()};
    }

    /// The texts drawn, leaving out the drawer's empty and blank pieces.
    static std::vector<std::string> Texts(const CallRecorder& recorder) {
        std::vector<std::string> texts;
        for (const RecordedCall& call : recorder.CallsOf("draw_text_transformed")) {
            const std::string text = call.args[2].text();
            // The search finds nothing both in an empty string and in one made of spaces, so one
            // condition drops both.
            if (text.find_first_not_of(' ') != std::string::npos) texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(PlayerInfoPanelTest, TheBlockShowsTheWorkedExampleLineByLineWithItsIcons) {
    MakePlayer();
    CallRecorder recorder({"draw_text_transformed", "draw_sprite_ext"});
    Draw();
    // Health 87.2, stamina 59.5 and sanity 42.1 are rounded up to 88, 60 and 43, while the
    // experience of 120.6 is cut to 120.
    EXPECT_EQ(Texts(recorder), (std::vector<std::string>{"3", "120/400", "88/100", "60/60", "43/100"}));
    std::vector<double> icons;
    for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
        EXPECT_EQ(call.args[0], GetGlobal(var::icon_sprite));
        icons.push_back(call.args[1].real());
    }
    // One icon per line, in line order, each a frame of the same sprite.
    EXPECT_EQ(icons, (std::vector<double>{32, 33, 34, 35, 36}));
    EXPECT_EQ(FirstText(recorder), (std::array<double, 4>{200, 100, 1, 1}));
}

TEST_F(PlayerInfoPanelTest, AHalfSizePortHalvesThePositionAndTheScales) {
    MakePlayer();
    // 960 / 1920 and 540 / 1080 are both 0.5, which moves the corner from (200, 100) to (100, 50).
    Port(960, 540);
    CallRecorder recorder({"draw_text_transformed", "draw_sprite_ext"});
    Draw();
    const std::vector<double> icon = recorder.CallsOf("draw_sprite_ext").at(0).Numbers();
    const double iconWidth = CallBuiltin("sprite_get_width", GetGlobal(var::icon_sprite)).real() * 0.5;
    EXPECT_EQ(FirstText(recorder), (std::array<double, 4>{100, 50, 0.5, 0.5}));
    // iconWidth is already the halved width; the second 0.5 takes half of that. An icon drawn 20
    // wide would be placed at x 110, ten right of the block's left edge.
    EXPECT_EQ(icon[2], 100 + iconWidth * 0.5);
    EXPECT_EQ(icon[4], 0.5);
    EXPECT_EQ(icon[5], 0.5);
    EXPECT_EQ(Texts(recorder).size(), 5U) << "the halved area still holds the whole block";
}

/// A port smaller than the layout's 1920 x 1080.
struct SmallerPort {
    // Doubles keep the division by 1080 below from being an integer one, which would make every
    // scale 0.
    double width, height;
};

// GoogleTest finds this function by argument lookup and uses it to print the parameter in its
// messages.
void PrintTo(const SmallerPort& port, std::ostream* out) {
    *out << port.width << " x " << port.height;
}

class PlayerInfoPanelPortTest : public PlayerInfoPanelTest,
                                public ::testing::WithParamInterface<SmallerPort> {};

// An area two lines high: 1920 x 1080 cuts the block after its second line, and a smaller port,
// which draws it smaller, cuts it there too, its lines within the area it shrinks to.
TEST_P(PlayerInfoPanelPortTest, TheAreaShrinksWithThePortSoTheBlockEndsAtTheSameLine) {
    MakePlayer();
    constexpr double kTop = 100, kHeight = 120;
    // Each run has its own recorder, so the calls made for one port size never mix with those of
    // the other.
    const auto drawn = [&] {
        CallRecorder recorder({"draw_text_transformed"});
        Script(scr_inventory_draw_player_info, 200, kTop, 600, kHeight);
        return std::pair{Texts(recorder), recorder.CallsOf("draw_text_transformed")};
    };
    const std::vector<std::string> full = drawn().first;
    // If the area did not cut the block at full size, equal texts at both sizes would say nothing
    // about the area shrinking.
    ASSERT_EQ(full, (std::vector<std::string>{"3", "120/400"})) << "the area ends the block early";
    Port(GetParam().width, GetParam().height);
    const auto [texts, calls] = drawn();
    EXPECT_EQ(texts, full);
    // The bottom edge of 220 becomes 110 on the 540 high port and about 73.3 on the 360 high one.
    // The loop checks the blank pieces too, since calls is not filtered.
    const double scale = GetParam().height / 1080;
    for (const RecordedCall& call : calls)
        EXPECT_LT(call.args[1].real(), (kTop + kHeight) * scale) << call.args[2].text();
}

INSTANTIATE_TEST_SUITE_P(Ports, PlayerInfoPanelPortTest,
                         ::testing::Values(SmallerPort{960, 540}, SmallerPort{640, 360}),
                         [](const ::testing::TestParamInfo<SmallerPort>& info) {
                             // Test names allow only letters, digits and underscores, and a double
                             // would be written with a decimal point, so the sizes are cast to
                             // give names such as 960x540.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

TEST_F(PlayerInfoPanelTest, FractionsRoundUpExceptTheExperienceAndSanityAlwaysEndsInAHundred) {
    MakePlayer();
    // A health of 0.2 shows as 1, experience of 99.9 stays at 99, and a sanity of 150 is not
    // capped at the hundred it is shown against.
    SetVariable(obj::obj_player, var::player_hp, 0.2);
    SetVariable(obj::obj_player, var::player_sanity, 150);
    SetVariable(obj::obj_levelup_handler, var::player_xp, 99.9);
    CallRecorder recorder({"draw_text_transformed"});
    Draw();
    EXPECT_EQ(Texts(recorder), (std::vector<std::string>{"3", "99/400", "1/100", "60/60", "150/100"}));
}

TEST_F(PlayerInfoPanelTest, NothingIsDrawnWhilePausedWithoutAPlayerOrWithoutALayoutSize) {
    // One recorder spans all three attempts, so the single check at the end covers them all. The
    // paused attempt has to come first, because the message stays logged once the second one has
    // caused it.
    CallRecorder recorder({"draw_text_transformed", "draw_sprite_ext"});
    SetGlobal(var::pause, Value::Bool(true));
    Draw();
    EXPECT_FALSE(Logged(kNoPlayer)) << "a paused game does not look for the player";
    SetGlobal(var::pause, Value::Bool(false));
    Draw();
    EXPECT_TRUE(Logged(kNoPlayer));
    MakePlayer();
    // A player exists by now, so the missing layout width alone has to stop the drawing; no scale
    // can be worked out from a width of 0.
    SetGlobal(var::game_width, 0);
    Draw();
    EXPECT_TRUE(recorder.Calls().empty());
}

} // namespace
} // namespace vornak::game::testing
