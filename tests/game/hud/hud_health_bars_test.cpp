/*
 * Checks the health bars by reading back the sprites and texts one GUI pass draws: an unnamed
 * enemy has its bar at its own place, a named boss has a larger one centred near the bottom of the
 * screen. SetUp gives the deactivation handler a fresh list, Enemy fills it with fixture
 * instances, and RunGui draws from that list and also moves a boss's health_alpha on. Cells and
 * OfFrame split the draws into empty cells (sub-image 0), filled cells (1) and caps (2). The
 * recorder has to be made before the pass it reads.
 */
#include <gtest/gtest.h>

#include "tests/game/hud/hud_test.h"

namespace vornak::game::testing {
namespace {

// Sprite numbers are doubles here because they are compared with recorded arguments, which
// Numbers() gives as doubles.
constexpr double kCells = 1671;
constexpr double kBossBacking = 1679;

class HudHealthBarsTest : public HudTest {
  protected:
    void SetUp() override {
        HudTest::SetUp();
        MakeSurfaces();
        // The bars are found through this handler, so one is made when the booted room has none,
        // and no second one is added.
        if (InstanceCount(obj::obj_enemy_deactivation_handler) == 0) {
            CallBuiltin("instance_create_layer", 0, 0, "important_instances",
                        obj::obj_enemy_deactivation_handler);
        }
        m_list = CallBuiltin("ds_list_create");
        // A new list in place of the handler's own keeps enemies of the room out of the counts the
        // tests make.
        SetVariable(obj::obj_enemy_deactivation_handler, var::enemy_list_active, m_list);
    }

    /// A fixture enemy in the list of awake enemies, noticed the player, at (x, y).
    int32_t Enemy(double x, double y, double width, double hp, double fullHp,
                  const char* bossName = "") const {
        const int32_t enemy =
            Instance_CreateDepth(obj::obj_debugger, static_cast<float>(x), static_cast<float>(y), 0)->id;
        // health_alpha starts at 1, so a bar has its full size in the first pass; the fade tests
        // lower it afterwards through the returned id.
        const struct {
            int32_t slot;
            Value value;
        } values[] = {{var::boss_name, bossName},
                      {var::seen_player, 1},
                      {var::hp, hp},
                      {var::full_hp, fullHp},
                      {var::health_width, width},
                      {var::health_sprite, spr::spr_1679},
                      {var::health_alpha, 1},
                      {var::elite, 0}};
        for (const auto& [slot, value] : values) {
            SetVariable(enemy, slot, value);
        }
        CallBuiltin("ds_list_add", m_list, enemy);
        return enemy;
    }

    /// The draws of the bar cells: {sub-image, x, y, xscale}.
    static std::vector<std::vector<double>> Cells(const CallRecorder& recorder) {
        std::vector<std::vector<double>> cells;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            const std::vector<double> n = call.Numbers();
            // The arguments run sprite, sub-image, x, y, xscale. The sprite is dropped, so index 0
            // of a cell is its sub-image and index 3 its xscale.
            if (n[0] == kCells) cells.push_back({n[1], n[2], n[3], n[4]});
        }
        return cells;
    }
    static std::vector<std::vector<double>> OfFrame(const std::vector<std::vector<double>>& cells,
                                                    double frame) {
        // Draw order is kept, which lets the tests take the first empty cell as the left end of
        // the bar.
        std::vector<std::vector<double>> picked;
        for (const auto& cell : cells) {
            if (cell[0] == frame) picked.push_back(cell);
        }
        return picked;
    }

    // Handle of the list that the handler's enemy_list_active names. Enemy can add to it and still
    // be const, since the handle itself doesn't change.
    Value m_list;
};

TEST_F(HudHealthBarsTest, A256PixelBarFilledTo76Point8HasFourFullCellsAndOneAtPoint8) {
    // Room x 100 is drawn at screen x 400, and 64 units of width make 256 pixels, so the bar runs
    // from 272 to 528 in 16 cells of 16 pixels.
    Enemy(100, 100, 64, 30, 100);
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    const auto cells = Cells(recorder);
    const auto empty = OfFrame(cells, 0);
    ASSERT_EQ(empty.size(), 16u);
    EXPECT_EQ(empty[0][1], 400 - 128);
    EXPECT_EQ(empty[15][1], 400 - 128 + 15 * 16);
    const auto filled = OfFrame(cells, 1);
    ASSERT_EQ(filled.size(), 5u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(filled[i][3], 1) << i;
    // 30 of 100 health fills 76.8 pixels: four cells take 64 of them, and the 12.8 left scale the
    // fifth to 12.8 / 16 = 0.8.
    EXPECT_NEAR(filled[4][3], 0.8, 1e-9);
    // Each cap is placed 8 pixels inside its end, at 272 + 8 and 528 - 8; the left one is the same
    // image mirrored by an xscale of -1.
    EXPECT_EQ(OfFrame(cells, 2),
              (std::vector<std::vector<double>>{{2, 280, empty[0][2], -1}, {2, 520, empty[0][2], 1}}));
}

TEST_F(HudHealthBarsTest, ABarOfNoWidthCrossesItsCaps) {
    // Both ends now lie at 400, so the same 8 pixels inwards carry each cap past the other, to 408
    // and 392.
    Enemy(100, 100, 0, 30, 100);
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    const auto cells = Cells(recorder);
    EXPECT_TRUE(OfFrame(cells, 0).empty());
    const auto caps = OfFrame(cells, 2);
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_EQ(caps[0][1], 408) << "the mirrored left cap right of the centre";
    EXPECT_EQ(caps[1][1], 392);
}

TEST_F(HudHealthBarsTest, NoFullHealthDrawsTheBarEmpty) {
    // A full_hp of 0 gives no ratio to fill by: the 16 empty cells are still drawn, and the 30 hp
    // fill none of them.
    Enemy(100, 100, 64, 30, 0);
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    EXPECT_EQ(OfFrame(Cells(recorder), 0).size(), 16u);
    EXPECT_TRUE(OfFrame(Cells(recorder), 1).empty());
}

TEST_F(HudHealthBarsTest, WithoutTheDeactivationHandlerNoBarIsDrawn) {
    Enemy(100, 100, 64, 30, 100);
    // The enemy stays in the list, but the variable that led the pass to that list goes with the
    // handler.
    CallBuiltin("instance_destroy", obj::obj_enemy_deactivation_handler);
    const CallRecorder recorder({"draw_sprite_ext"});
    RunGui();
    EXPECT_TRUE(Cells(recorder).empty());
}

TEST_F(HudHealthBarsTest, ABossFadesInByATenthOfDeltaAndHalvesAwayOnceDead) {
    const int32_t boss = Enemy(0, 0, 128, 10, 10, "Warden");
    SetVariable(boss, var::health_alpha, 0);
    // Each pass adds 0.1 * 1.75 = 0.175; the sixth would reach 1.05 and is held at 1.
    SetGlobal(var::delta, 1.75);
    std::vector<double> rising;
    for (int i = 0; i < 6; ++i) {
        RunGui();
        rising.push_back(GetVariable(boss, var::health_alpha).real());
    }
    const std::vector<double> expectedRise{0.175, 0.35, 0.525, 0.7, 0.875, 1};
    for (size_t i = 0; i < expectedRise.size(); ++i)
        EXPECT_NEAR(rising[i], expectedRise[i], 1e-9) << i;
    SetGlobal(var::delta, 1);
    SetVariable(boss, var::hp, 0);
    std::vector<double> falling;
    for (int i = 0; i < 4; ++i) {
        RunGui();
        falling.push_back(GetVariable(boss, var::health_alpha).real());
    }
    // Halves are exact in binary, so they are compared without a tolerance. A fourth halving would
    // give 0.0625, but the pass ends the fade at 0 instead.
    EXPECT_EQ(falling, (std::vector<double>{0.5, 0.25, 0.125, 0}));
}

TEST_F(HudHealthBarsTest, TheBossBarSpansTheScreenCentreWithItsNameAbove) {
    Enemy(0, 0, 64, 5, 10, "Warden");
    const CallRecorder recorder({"draw_sprite_ext", "draw_text"});
    RunGui();
    const auto cells = Cells(recorder);
    const auto empty = OfFrame(cells, 0);
    ASSERT_EQ(empty.size(), 16u) << "64 units at 4 pixels, twice: 512 pixels in 32-pixel cells";
    EXPECT_EQ(empty[0][1], 960 - 256);
    EXPECT_EQ(empty[0][2], 984);
    // 5 of 10 health fills 256 of the 512 pixels, which is eight 32-pixel cells.
    EXPECT_EQ(OfFrame(cells, 1).size(), 8u);
    const auto names = recorder.CallsOf("draw_text");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1].args[2].text(), "Warden");
}

/// The left and right edge of the boss bar's backing, and of its caps' art, as drawn.
struct BossBarSpan {
    double backingLeft, backingRight, capsLeft, capsRight;
};

// The backing spans the bar and its caps with a boss cell (32 pixels) to spare on each side, for
// a short bar and a long one (a long one is 1024 pixels here, far wider than the backing's image),
// and keeps that proportion as the bar grows from its centre while it fades in.
TEST_F(HudHealthBarsTest, TheBossBackingSpansTheBarAndItsCapsWithACellToSpareAsItFades) {
    const int32_t boss = Enemy(0, 0, 64, 5, 10, "Warden");
    const double imageWidth = CallBuiltin("sprite_get_width", kBossBacking).real();
    const double origin = CallBuiltin("sprite_get_xoffset", kBossBacking).real();
    const auto drawn = [&](double width, double alpha) {
        SetVariable(boss, var::health_width, width);
        // The pass raises the alpha by 0.1 before it draws, so it starts one step lower: 0.4 is
        // drawn as 0.5. The check after RunGui confirms the step.
        SetVariable(boss, var::health_alpha, alpha - 0.1);
        const CallRecorder recorder({"draw_sprite_ext"});
        RunGui();
        EXPECT_NEAR(GetVariable(boss, var::health_alpha).real(), alpha, 1e-9);
        BossBarSpan span{};
        std::vector<double> caps;
        for (const RecordedCall& call : recorder.CallsOf("draw_sprite_ext")) {
            const std::vector<double> n = call.Numbers();
            if (n[0] == kBossBacking && n[1] == 0) {
                EXPECT_NEAR(n[5], alpha, 1e-9) << "the backing's height is the fade's";
                // The recorded x is where the sprite's origin lands, so each edge is the scaled
                // distance from the origin to that side of the image.
                span.backingLeft = n[2] - origin * n[4];
                span.backingRight = n[2] + (imageWidth - origin) * n[4];
            }
            // A cap reaches 16 unscaled pixels outwards from its x; the mirrored left cap has a
            // negative xscale, so the same sum gives its left edge.
            if (n[0] == kCells && n[1] == 2) caps.push_back(n[2] + 16 * n[4]);
        }
        EXPECT_EQ(caps.size(), 4u) << "the caps are drawn before and after the cells";
        // The lambda returns a value, which rules out gtest's ASSERT macros; EXPECT carries on
        // after a failure, so the size is tested again before indexing.
        if (caps.size() >= 2) {
            span.capsLeft = caps[0];
            span.capsRight = caps[1];
        }
        return span;
    };
    for (const double width : {64.0, 128.0}) {
        SCOPED_TRACE(width);
        const BossBarSpan full = drawn(width, 1);
        EXPECT_NEAR(full.capsLeft - full.backingLeft, 32, 1e-9);
        EXPECT_NEAR(full.backingRight - full.capsRight, 32, 1e-9);
        const BossBarSpan half = drawn(width, 0.5);
        EXPECT_NEAR(half.backingRight - half.backingLeft, (full.backingRight - full.backingLeft) / 2, 1e-9);
        // The edges add up to twice the centre, so 1920 shows that the shrunken backing is still
        // centred on 960.
        EXPECT_NEAR(half.backingLeft + half.backingRight, 2 * 960, 1e-9);
    }
}

// The name's silver line stands at y 942 and its black shadow two pixels lower, centred on the
// bar, whatever the height of the HUD font's line: the bar's art, not the layout, leaves it the room.
TEST_F(HudHealthBarsTest, TheBossNameAndItsShadowStandAt942And944WhateverTheFont) {
    Enemy(0, 0, 64, 5, 10, "Warden");
    const Value hudFont = GetGlobal(var::font_hud);
    // Two fonts other than the HUD's own must give the same coordinates, so a position worked out
    // from the line height would show up here.
    for (const int32_t font : {font::font_credits_names, font::font_inventory_small}) {
        SCOPED_TRACE(font);
        SetGlobal(var::font_hud, font);
        const CallRecorder recorder({"draw_text"});
        RunGui();
        const auto names = recorder.CallsOf("draw_text");
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].args[0].real(), 960);
        EXPECT_EQ(names[0].args[1].real(), 944) << "the shadow";
        EXPECT_EQ(names[1].args[0].real(), 960);
        EXPECT_EQ(names[1].args[1].real(), 942) << "the silver line";
    }
    SetGlobal(var::font_hud, hudFont);
}

} // namespace
} // namespace vornak::game::testing
