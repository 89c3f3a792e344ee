/*
 * Records the low-level draw calls made by the Draw events of enemies, projectiles and the health
 * bar drawer, and compares their arguments with positions worked out by hand. The fixture fixes
 * the camera at (100, 50) and the enemy at (300, 300), so its place on screen is (200, 250). Draw
 * events also change state: they shrink the visual offset, count down the hit flash and the attack
 * box, and fade shadow enemies. How many times a test draws is therefore part of what it checks.
 */
#include <vector>

#include "tests/game/enemies/framework/enemy_registry_test.h"
#include "tests/game/render/render_test.h"

namespace vornak::game::testing {
namespace {

constexpr double kWhite = 16777215;
constexpr double kPurple = 8388736;

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    // Different lengths end the helper here, before the loop could read past the shorter list. The
    // calling test itself goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "argument " << i;
}

class EnemyDrawingTest : public EnemyRegistryTest {
  protected:
    void SetUp() override {
        EnemyRegistryTest::SetUp();
        SetGlobal(var::camera_draw_x, 100);
        SetGlobal(var::camera_draw_y, 50);
        SetGlobal(var::show_mask, 0);
        // Flash timers fall by delta for each draw, so tests that need another pace set their own
        // value.
        SetGlobal(var::delta, 1);
        m_enemy = EnemyAt(300, 300);
    }
    void Draw() { obj_enemy_parent_Draw_0(m_enemy, m_enemy); }
    /// How many of the recorded draws ran with the white fog on.
    static int WhiteDraws(const CallRecorder& recorder, const char* draw) {
        // Fog is a state that stays until changed, so the calls are replayed in order and the last
        // fog setting applies to each draw. The recorder must therefore record gpu_set_fog as
        // well. Fog of another colour, such as the purple rim's, doesn't count.
        int count = 0;
        bool white = false;
        for (const RecordedCall& call : recorder.Calls()) {
            if (call.name == "gpu_set_fog") white = call.Numbers()[0] != 0 && call.Numbers()[1] == kWhite;
            if (call.name == draw && white) ++count;
        }
        return count;
    }

    CInstance* m_enemy = nullptr;
};

TEST_F(EnemyDrawingTest, TheVisualOffsetEasesOutAndIsDrawnAgainstThePosition) {
    // A shadow enemy is drawn with draw_sprite_part_ext, whose arguments contain the screen
    // position to be checked.
    SetVariable(IdOf(m_enemy), var::shadow_enemy, 1);
    SetVariable(IdOf(m_enemy), var::visual_offset_x, 10);
    CallRecorder recorder({"draw_sprite_part_ext"});
    // Each draw multiplies the offset by 0.9 before using it, so the first draw already shows 9
    // instead of 10.
    for (const double offset : {9.0, 8.1, 7.29}) {
        recorder.Clear();
        Draw();
        EXPECT_NEAR(GetVariable(m_enemy, var::visual_offset_x).real(), offset, 1e-9);
        // The last part is the enemy itself, after its rim. For offset 9 its left edge is 300 -
        // 100 - 9 - 32 = 159, with 32 for the sprite's origin.
        const std::vector<double> last = recorder.CallsOf("draw_sprite_part_ext").back().Numbers();
        EXPECT_NEAR(last[6], 300 - 100 - offset - 32, 1e-4) << "drawn in single precision";
    }
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::x).real(), 300) << "the position comes back";
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::y).real(), 300);
}

TEST_F(EnemyDrawingTest, AnOffsetOfOnePixelOrLessIsNeitherDrawnNorChanged) {
    // The offset (0.6, 0.8) is exactly one pixel long, since 0.36 + 0.64 = 1, and so sits on the
    // limit.
    SetVariable(IdOf(m_enemy), var::visual_offset_x, 0.6);
    SetVariable(IdOf(m_enemy), var::visual_offset_y, 0.8);
    Draw();
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::visual_offset_x).real(), 0.6);
    SetVariable(IdOf(m_enemy), var::visual_offset_x, 10);
    // So high a speed would carry the offset past zero to the other side, so it has to stop at 0.
    SetVariable(IdOf(m_enemy), var::visual_offset_normalize_speed, 2);
    Draw();
    EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::visual_offset_x).real(), 0) << "a factor below 0 clears it";
}

TEST_F(EnemyDrawingTest, TheHitFlashLastsDrawsCountedByDelta) {
    // The flash shows while the timer is above 0. At delta 1.75 it goes 3, 1.25, -0.5: two white
    // draws, and the remainder below 0 is kept. At delta 1 it goes 3, 2, 1, 0: three.
    const struct {
        double delta;
        int draws;
        double left;
        bool shadow;
    } table[] = {{1, 3, 0, false}, {1.75, 2, -0.5, false}, {1, 3, 0, true}};
    for (const auto& row : table) {
        SetGlobal(var::delta, row.delta);
        SetVariable(IdOf(m_enemy), var::shadow_enemy, row.shadow ? 1 : 0);
        SetVariable(IdOf(m_enemy), var::hit_timer, 3);
        CallRecorder recorder({"gpu_set_fog", "draw_self", "draw_sprite_part_ext"});
        // Five draws are more than any row's flash needs, so the extra ones show that it ends and
        // that the timer stops falling.
        for (int i = 0; i < 5; ++i)
            Draw();
        EXPECT_EQ(WhiteDraws(recorder, row.shadow ? "draw_sprite_part_ext" : "draw_self"), row.draws)
            << row.delta;
        EXPECT_DOUBLE_EQ(GetVariable(m_enemy, var::hit_timer).real(), row.left);
    }
}

TEST_F(EnemyDrawingTest, AShadowEnemyShowsItsRisenRowsWithAPurpleRim) {
    SetVariable(IdOf(m_enemy), var::shadow_enemy, 1);
    // A scale of 0.5 shows 32 of the 64 rows.
    SetVariable(IdOf(m_enemy), var::shadow_enemy_scale, 0.5);
    SetVariable(IdOf(m_enemy), var::image_alpha, 1);
    // draw_sprite_part_ext takes no angle, so the turn must leave the places below unchanged.
    SetVariable(IdOf(m_enemy), var::image_angle, 45);
    CallRecorder recorder({"draw_sprite_part_ext", "gpu_set_fog"});
    Draw();
    const std::vector<RecordedCall> parts = recorder.CallsOf("draw_sprite_part_ext");
    ASSERT_EQ(parts.size(), 4u);
    // 64 px high with its origin at 32: the top 32 rows end on the frame's bottom line.
    const double x = 300 - 100 - 32, y = 300 - 50 + 0;
    // Three copies, one pixel to the left, above and to the right, make the rim; the enemy is
    // drawn over them at its own place.
    const double places[4][2] = {{x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y}};
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::vector<double> n = parts[i].Numbers();
        EXPECT_DOUBLE_EQ(n[4], 64);
        EXPECT_DOUBLE_EQ(n[5], 32);
        EXPECT_DOUBLE_EQ(n[6], places[i][0]) << i;
        EXPECT_DOUBLE_EQ(n[7], places[i][1]) << i;
        EXPECT_DOUBLE_EQ(n[10], kPurple);
        // One draw has lowered the alpha from 1 to 0.99.
        EXPECT_NEAR(n[11], 0.99, 1e-9);
    }
    const std::vector<RecordedCall> fog = recorder.CallsOf("gpu_set_fog");
    ASSERT_EQ(fog.size(), 2u);
    EXPECT_DOUBLE_EQ(fog[0].Numbers()[1], kPurple);
    // The fog has to be off again at the end, or whatever is drawn next would be purple too.
    EXPECT_DOUBLE_EQ(fog[1].Numbers()[0], 0);
}

TEST_F(EnemyDrawingTest, TheMaskOverlayIsMirroredWithTheFacing) {
    // The box reaches a different distance on each side of the origin at 32, because a symmetrical
    // one would look the same mirrored.
    CallBuiltin("sprite_set_bbox", kBoxSprite, 32 - 3, 32 - 5, 32 + 9, 32 + 7);
    SetGlobal(var::show_mask, 1);
    SetVariable(IdOf(m_enemy), var::image_xscale, -1);
    SetVariable(IdOf(m_enemy), var::x, 301);
    // Element 0 is a countdown that a draw with the overlay lowers, here from 30 to 29. Elements 1
    // to 4 are the corners (30, 1) and (70, 1) in room coordinates.
    const double box[] = {30, 30, 1, 70, 1, 90};
    for (int32_t i = 0; i < 6; ++i)
        SetVariable(IdOf(m_enemy), var::attack_mask, box[i], i);
    CallRecorder recorder({"draw_rectangle", "draw_arrow"});
    Draw();
    const std::vector<RecordedCall> boxes = recorder.CallsOf("draw_rectangle");
    ASSERT_EQ(boxes.size(), 2u);
    // Snapped to 300, 300; the mask's left reach lies right of it and its right reach left.
    const Value reach = RunAs(m_enemy, scr_return_mask, kBoxSprite);
    ExpectNear(boxes[0].Numbers(), {300 + reach.at(0).real() - 100, 300 - reach.at(1).real() - 50,
                                    300 - reach.at(2).real() - 100, 300 + reach.at(3).real() - 50, 0});
    EXPECT_LT(reach.at(0).real(), reach.at(2).real());
    // The attack box is not mirrored, just moved by the camera: 30 - 100 = -70, 70 - 100 = -30 and
    // 1 - 50 = -49.
    EXPECT_EQ(boxes[1].Numbers(), (std::vector<double>{-70, -49, -30, -49, 1}));
    const std::vector<double> arrow = recorder.CallsOf("draw_arrow").at(0).Numbers();
    EXPECT_DOUBLE_EQ(arrow[0], 200);
    EXPECT_NEAR(arrow[3], 250 - 32, 1e-9);
    EXPECT_DOUBLE_EQ(GetVariable(IdOf(m_enemy), var::attack_mask, 0).real(), 29);
}

TEST_F(EnemyDrawingTest, WithoutTheMaskSwitchTheAttackBoxIsNotCounted) {
    SetVariable(IdOf(m_enemy), var::attack_mask, 30, 0);
    Draw();
    // SetUp left show_mask at 0, so the countdown stays at 30 where the test above saw it fall to
    // 29.
    EXPECT_DOUBLE_EQ(GetVariable(IdOf(m_enemy), var::attack_mask, 0).real(), 30);
}

TEST_F(EnemyDrawingTest, AProjectileFlashesAndKeepsItsPlace) {
    SetGlobal(var::delta, 1.75);
    CInstance* shot = Instance_CreateDepth(obj::obj_enemy_projectile_parent, 400, 400, 0);
    SetVariable(IdOf(shot), var::sprite_index, kBoxSprite);
    SetVariable(IdOf(shot), var::hit_timer, 3);
    CallRecorder recorder({"gpu_set_fog", "draw_self"});
    // The timer goes 3, 1.25, -0.5, so the third draw is a plain one: three draws, two of them
    // white.
    for (int i = 0; i < 3; ++i)
        obj_enemy_projectile_parent_Draw_0(shot, shot);
    EXPECT_EQ(WhiteDraws(recorder, "draw_self"), 2);
    EXPECT_EQ(recorder.CallsOf("draw_self").size(), 3u);
    EXPECT_DOUBLE_EQ(GetVariable(shot, var::hit_timer).real(), -0.5);
    EXPECT_DOUBLE_EQ(GetVariable(shot, var::x).real(), 400);
    EXPECT_DOUBLE_EQ(GetVariable(shot, var::can_be_damaged).real(), 1);
}

// Adds a drawer and a hurt enemy that has seen the player, the state in which a bar appears.
class EnemyHealthBarTest : public EnemyDrawingTest {
  protected:
    void SetUp() override {
        EnemyDrawingTest::SetUp();
        SetVariable(IdOf(m_enemy), var::hp, 50);
        Step();
        // Set again after the step, so that the expected screen positions hold whatever the step
        // did to the camera.
        SetGlobal(var::camera_draw_x, 100);
        SetGlobal(var::camera_draw_y, 50);
        SetVariable(IdOf(m_enemy), var::full_hp, 100);
        // The strip is centred on screen x 200 and so runs from 200 - 22.4 = 177.6 to 222.4.
        SetVariable(IdOf(m_enemy), var::health_width, 44.8);
        SetVariable(IdOf(m_enemy), var::seen_player, 1);
        SetVariable(IdOf(m_enemy), var::health_sprite, kBoxSprite);
        // The game makes no drawer (the heads-up display draws the enemies' bars); the test places one.
        m_drawer = Instance_CreateLayerByName(obj::obj_enemy_health_drawer, 0, 0, "important_instances");
    }
    std::vector<std::vector<double>> Bars() const {
        CallRecorder recorder({"draw_rectangle", "draw_set_alpha", "draw_set_colour"});
        obj_enemy_health_drawer_Draw_0(m_drawer, m_drawer);
        std::vector<std::vector<double>> bars;
        for (const RecordedCall& call : recorder.CallsOf("draw_rectangle"))
            bars.push_back(call.Numbers());
        // back() needs at least one recorded call, so the drawer has to reset alpha and colour
        // even when it draws no bar.
        EXPECT_EQ(recorder.CallsOf("draw_set_alpha").back().Numbers()[0], 1);
        EXPECT_EQ(recorder.CallsOf("draw_set_colour").back().Numbers()[0], kWhite);
        return bars;
    }

    CInstance* m_drawer = nullptr;
};

TEST_F(EnemyHealthBarTest, ABlackStripWithARedFillForTheHealthLeft) {
    // Centre 200, the sprite's top at 300 - (50 + 32) = 218.
    const struct { double hp, full, fill; } table[] = {{50, 100, 22}, {150, 100, 67}, {0.0001, 100, 0}};
    for (const auto& row : table) {
        SetVariable(IdOf(m_enemy), var::hp, row.hp);
        SetVariable(IdOf(m_enemy), var::full_hp, row.full);
        const std::vector<std::vector<double>> bars = Bars();
        ASSERT_EQ(bars.size(), 2u) << row.hp;
        ExpectNear(bars[0], {177.6, 202, 222.4, 200, 0});
        ExpectNear(bars[1], {177.6, 202, 177.6 + row.fill, 200, 0});
    }
}

TEST_F(EnemyHealthBarTest, NoFillWithoutFullHealthAndNoBarForEnemiesThatSawNothing) {
    SetVariable(IdOf(m_enemy), var::full_hp, 0);
    // A full health of 0 has no share to work out, so the black strip is left alone.
    EXPECT_EQ(Bars().size(), 1u);
    SetVariable(IdOf(m_enemy), var::seen_player, 0);
    EXPECT_TRUE(Bars().empty());
}

TEST_F(EnemyHealthBarTest, WithoutADeactivationHandlerNothingIsDrawn) {
    // The enemy still exists and has seen the player, so the missing handler alone must keep the
    // bars away.
    CallBuiltin("instance_destroy", Handler());
    EXPECT_TRUE(Bars().empty());
}

} // namespace
} // namespace vornak::game::testing
