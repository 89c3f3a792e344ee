/*
 * Runs the weapon drawing script on a prepared player and compares the arguments of its recorded
 * sprite call with worked numbers, then checks the ground material lookup at the grid's edges.
 * Each case sets the facing before drawing, so the cases share one player.
 */
#include "tests/game/player/combat_test.h"

namespace vornak::game::testing {
namespace {

class WeaponDrawTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        SetVariable(IdOf(m_player), var::weapon_sprite, kCornerSprite);
        SetVariable(IdOf(m_player), var::weapon_angle, 30);
        SetVariable(IdOf(m_player), var::weapon_color, 255);
        // Entries 1 and 2 offset the weapon from the drawing point, 4 is its frame, and 5 and 6
        // are its scales.
        SetVariable(IdOf(m_player), var::weapon_animation, Vector({1, 6, -4, 0, 2, 1.5, 0.5, 0, 0}));
    }
    // Returns the first recorded call's arguments, or an empty vector when nothing was drawn.
    std::vector<double> Drawn(double xscale) const {
        SetVariable(IdOf(m_player), var::image_xscale, xscale);
        CallRecorder recorder{"draw_sprite_ext"};
        RunAs(m_player, scr_draw_player_weapon, 100, 50);
        const auto calls = recorder.CallsOf("draw_sprite_ext");
        return calls.empty() ? std::vector<double>{} : calls.front().Numbers();
    }
};

TEST_F(WeaponDrawTest, TheWeaponIsMirroredForALeftFacingPlayer) {
    const struct {
        double xscale;
        // Facing left, x is 100 - 6 = 94 and the angle 180 - 30 = 150.
        std::vector<double> call;
    } cases[] = {
        {1, {kCornerSprite, 2, 106, 46, 1.5, 0.5, 30, 255, 1}},
        {-1, {kCornerSprite, 2, 94, 46, 1.5, -0.5, 150, 255, 1}},
        {0, {kCornerSprite, 2, 100, 46, 1.5, 0, 30, 255, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Drawn(c.xscale), c.call) << c.xscale;
}

TEST_F(WeaponDrawTest, NoWeaponSpriteDrawsNothing) {
    SetVariable(IdOf(m_player), var::weapon_sprite, -1);
    EXPECT_TRUE(Drawn(1).empty());
}

TEST_F(WeaponDrawTest, TheMaterialIsReadFromTheCellUnderThePointAndIsNoneOffTheGrid) {
    const Value grid = GetGlobal(var::material_grid);
    CallBuiltin("ds_grid_set", grid, 1, 0, 7);
    // A nonzero corner cell tells truncation from a miss: with cells 4 wide, -3 truncates to
    // column 0, -4 gives -1.
    CallBuiltin("ds_grid_set", grid, 0, 0, 3);
    const struct {
        double x, y, material;
    } cases[] = {{7.9, 3.99, 7}, {-3, 0, 3}, {-4, 0, 0}, {0, -4, 0}, {1e6, 0, 0}, {0, 1e6, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Script(scr_material_get, c.x, c.y).real(), c.material) << c.x << ", " << c.y;
}

} // namespace
} // namespace vornak::game::testing
