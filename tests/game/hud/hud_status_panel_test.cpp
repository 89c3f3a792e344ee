/*
 * Pins the status panel to exact pixels: health, stamina and sanity bars, the emblem, the
 * equipment cross, and the surfaces a display draws on. Tests set values on the display, start a
 * recorder, run one draw, and compare the positions and cut sizes that Draws extracts for one
 * sprite and sub-image. Draws come back in call order, so tests can index tiles, with health's
 * before stamina's.
 */
#include <gtest/gtest.h>

#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kBarTiles = spr::spr_bar_tiles;
constexpr double kSanityTiles = spr::spr_1673;

class HudStatusPanelTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeSurfaces();
    }

    /// The draws of `sprite` with sub-image `frame` by the panel, as {x, y} or, for parts,
    /// {x, y, width, height}.
    static std::vector<std::vector<double>> Draws(const CallRecorder& recorder, double sprite, double frame) {
        // The entry's length tells the two kinds apart: 2 numbers for a whole tile, 4 for a cut
        // one. draw_sprite_part lists its source left, top, width and height before x and y, hence
        // 6 and 7 ahead of 4 and 5. Calls of draw_sprite_ext match neither name and are dropped.
        std::vector<std::vector<double>> draws;
        for (const RecordedCall& call : recorder.Calls()) {
            const std::vector<double> n = call.Numbers();
            if (n[0] != sprite || n[1] != frame) continue;
            if (call.name == "draw_sprite") draws.push_back({n[2], n[3]});
            if (call.name == "draw_sprite_part") draws.push_back({n[6], n[7], n[4], n[5]});
        }
        return draws;
    }
    CallRecorder Record() const {
        // Has to be called before RunDraw, since a recorder holds just the calls made after it was
        // created.
        return CallRecorder({"draw_sprite", "draw_sprite_part", "draw_sprite_ext"});
    }
};

TEST_F(HudStatusPanelTest, FullHealthDrawsTwelveWholeTilesAndOneCutToEightUnderTheCap) {
    const CallRecorder recorder = Record();
    RunDraw();
    const auto backs = Draws(recorder, kBarTiles, 0);
    ASSERT_EQ(backs.size(), 26u) << "13 tiles for health, 13 for stamina";
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(backs[i], (std::vector<double>{118.0 + 16 * i, 27})) << "tile " << i;
    }
    // The bar is 2 pixels a point: 100 points make 200, which is 12 tiles of 16 and 8 left over,
    // starting at 118 + 192 = 310. The caps below sit at y 27 for health and y 51 for stamina.
    EXPECT_EQ(backs[12], (std::vector<double>{310, 27, 8, 16}));
    EXPECT_EQ(Draws(recorder, kBarTiles, 2), (std::vector<std::vector<double>>{{310, 27}, {310, 51}}));
}

TEST_F(HudStatusPanelTest, AMaximumOf101MovesTheCapToX312) {
    SetHud(var::player_hp_max, 101);
    const CallRecorder recorder = Record();
    RunDraw();
    // 101 points make 202 pixels, so the cut tile widens to 202 - 192 = 10 and the cap moves by
    // the same 2 pixels to stay flush with the bar's end.
    EXPECT_EQ(Draws(recorder, kBarTiles, 0)[12], (std::vector<double>{310, 27, 10, 16}));
    EXPECT_EQ(Draws(recorder, kBarTiles, 2)[0], (std::vector<double>{312, 27}));
}

TEST_F(HudStatusPanelTest, TheHealthFillSpansTheRecentDamageUntilItDrains) {
    SetHud(var::player_hp, 70);
    // With 30 recent damage the fill covers 70 + 30 = 100 points and ends like a full bar. With
    // none it covers 140 pixels: 8 whole tiles, then 12 pixels at 118 + 128 = 246.
    const struct { double damage, lastFillX, lastFillWidth; } cases[] = {{30, 310, 8}, {0, 246, 12}};
    for (const auto& c : cases) {
        SetHud(var::player_damage_taken, c.damage);
        const CallRecorder recorder = Record();
        RunDraw();
        const auto fills = Draws(recorder, kBarTiles, 1);
        ASSERT_EQ(fills.size(), 13u);
        // Both cases draw 13 fill tiles, so the count cannot tell them apart; the first cut tile
        // shows where the fill ends.
        const auto cut =
            std::find_if(fills.begin(), fills.end(), [](const auto& d) { return d.size() == 4; });
        ASSERT_NE(cut, fills.end());
        EXPECT_EQ((*cut)[0], c.lastFillX) << "damage " << c.damage;
        EXPECT_EQ((*cut)[2], c.lastFillWidth) << "damage " << c.damage;
    }
}

TEST_F(HudStatusPanelTest, TheSanityBarEndsOnceWithItsCapAtY208) {
    const CallRecorder recorder = Record();
    RunDraw();
    // Comparing the whole list also catches a second cap. The cap shares its place with the cut
    // seventh tile instead of following it.
    EXPECT_EQ(Draws(recorder, kSanityTiles, 3), (std::vector<std::vector<double>>{{37, 208}}));
    const auto backs = Draws(recorder, kSanityTiles, 0);
    ASSERT_EQ(backs.size(), 7u) << "six whole tiles and the part of the seventh";
    EXPECT_EQ(backs[6], (std::vector<double>{37, 208, 16, 4}));
}

TEST_F(HudStatusPanelTest, TheEmblemShowsOneFramePerTenPointsUpToNine) {
    // The frame is the sanity over 10, rounded down and held at 9: 45 gives 4 and 9.9 gives 0,
    // while 150 would be 15 without the limit.
    const struct { double sanity, frame; } cases[] = {{99.5, 9}, {150, 9}, {9.9, 0}, {45, 4}};
    for (const auto& c : cases) {
        SetHud(var::player_sanity, c.sanity);
        const CallRecorder recorder = Record();
        RunDraw();
        EXPECT_EQ(Draws(recorder, 1672, c.frame), (std::vector<std::vector<double>>{{76, 58}})) << c.sanity;
    }
}

TEST_F(HudStatusPanelTest, TheCrossFollowsTheInputAndOnlyFilledSlotsDrawAnIcon) {
    // Properties 15 and 16 supply the icon's sprite and sub-image, which return below as the draw
    // of 1683 with frame 5.
    Equip(10, Weapon({{15, Value(1683)}, {16, Value(5)}}));
    const struct { double input, frame; } cases[] = {{0, 3}, {1, 0}};
    for (const auto& c : cases) {
        SetGlobal(var::input_type, c.input);
        const CallRecorder recorder = Record();
        RunDraw();
        // The cross shows frame 3 for input type 0 and frame 0 for type 1. The filled slot's icon
        // lies 48 pixels above its centre, at 450 - 48 = 402.
        EXPECT_EQ(Draws(recorder, 1676, c.frame), (std::vector<std::vector<double>>{{104, 450}}));
        EXPECT_EQ(Draws(recorder, 1677, 0), (std::vector<std::vector<double>>{{104, 498}}));
        EXPECT_EQ(Draws(recorder, 1683, 5), (std::vector<std::vector<double>>{{104, 402}}));
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite")) {
            const std::vector<double> n = call.Numbers();
            // The side slots lie 48 pixels left and right of the centre at x 104, so at 56 and
            // 152. They are checked by place, whatever the sprite.
            EXPECT_FALSE(n[3] == 450 && (n[2] == 56 || n[2] == 152)) << "an empty slot draws no icon";
        }
    }
}

// The request answers 0; the pool's draw-begin pass, which comes before the frame's draws, gives
// a new display surfaces of its own.
TEST_F(HudStatusPanelTest, ANewDisplayHasItsOwnSurfacesFromTheNextDrawPass) {
    const int32_t fresh =
        CallBuiltin("instance_create_layer", 0, 0, "important_instances", obj::obj_UI).int32();
    for (const int32_t slot : {var::new_ui, var::healthbar_surf})
        EXPECT_EQ(GetVariable(fresh, slot).real(), 0) << "the request's answer";
    // The surfaces have to be read again after this step, as the values from before it are still
    // 0.
    Step();
    const Value panel = GetVariable(fresh, var::new_ui), bars = GetVariable(fresh, var::healthbar_surf);
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("surface_exists", panel)));
    EXPECT_TRUE(static_cast<bool>(CallBuiltin("surface_exists", bars)));
    // Two surfaces sharing one id would overwrite each other, so the new display's pair must
    // differ from each other as well as from the first display's.
    EXPECT_NE(panel, bars);
    for (const Value& surface : {panel, bars}) {
        EXPECT_NE(surface, Hud(var::new_ui)) << "not the first display's";
        EXPECT_NE(surface, Hud(var::healthbar_surf)) << "not the first display's";
    }
}

} // namespace
} // namespace vornak::game::testing
