/*
 * Runs the enemy setup, sprite, facing and aiming scripts on a single enemy and reads back the
 * instance variables they leave. A script is called through RunAs with the enemy as self, so
 * results come back either as its return value or through GetVariable. The facing tests share one
 * convention: image_xscale 1 looks left and -1 looks right. Several tests call a script repeatedly
 * on the same enemy, so what one call leaves is the starting point of the next.
 */
#include "tests/game/enemies/enemy_test.h"

namespace vornak::game::testing {
namespace {

using EnemySetupTest = EnemyTest;

// The width is 24 plus 104 * hp / 500, capped at 128: 250 hp gives 24 + 52 = 76, and 900 hp stays
// at 128. The cap is for the bar alone, full_hp keeps the whole 900.
TEST_F(EnemySetupTest, TheHealthBarGrowsWithHealthUpToItsWidestAt500) {
    const struct { double hp, width; } cases[] = {{0, 24}, {250, 76}, {500, 128}, {900, 128}};
    CInstance* enemy = EnemyAt(100, 100);
    for (const auto& c : cases) {
        RunAs(enemy, scr_enemy_init, c.hp, 10, 140, 60, 120);
        EXPECT_DOUBLE_EQ(GetVariable(enemy, var::health_width).real(), c.width) << c.hp;
        EXPECT_DOUBLE_EQ(GetVariable(enemy, var::full_hp).real(), c.hp);
    }
    // The same enemy is set up anew in each round, so these are the values of the last case.
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::hp).real(), 900);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::update_distance).real(), 10);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::original_update_distance).real(), 10);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::attack_distance).real(), 140);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::go_home_distance).real(), 60);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::view_size).real(), 120);
}

// The return value tells the two paths apart: 0 means the sprite was switched and the animation
// restarted at frame 0, 1 means it was already shown and image_index was left alone.
TEST_F(EnemySetupTest, ChangingToTheShownSpriteKeepsItsAnimationRunning) {
    CInstance* enemy = EnemyAt(100, 100);
    SetVariable(IdOf(enemy), var::image_index, 3);
    EXPECT_EQ(RunAs(enemy, scr_change_sprite, kCornerSprite).real(), 0);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::sprite_index).real(), kCornerSprite);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_index).real(), 0);
    SetVariable(IdOf(enemy), var::image_index, 2);
    EXPECT_EQ(RunAs(enemy, scr_change_sprite, kCornerSprite).real(), 1);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_index).real(), 2);
}

// Both borders belong to the left half, hence the probes at 89.9 and 270.1 just outside it.
TEST_F(EnemySetupTest, NinetyAndTwoHundredSeventyDegreesFaceLeft) {
    const struct {
        double direction, xscale;
    } cases[] = {{89.9, -1}, {90, 1}, {180, 1}, {270, 1}, {270.1, -1}, {0, -1}};
    CInstance* enemy = EnemyAt(100, 100);
    for (const auto& c : cases) {
        SetVariable(IdOf(enemy), var::direction, c.direction);
        RunAs(enemy, scr_enemy_direction_xscale);
        EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), c.xscale) << c.direction;
    }
}

TEST_F(EnemySetupTest, TurningTowardsThePlayerKeepsTheFacingWhenItStandsStraightAboveOrWhenThereIsNone) {
    CInstance* enemy = EnemyAt(100, 100);
    SetVariable(IdOf(enemy), var::image_xscale, -1);
    RunAs(enemy, scr_enemy_turn_towards_player);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), -1) << "no player";
    CInstance* player = PlayerAt(40, 100);
    RunAs(enemy, scr_enemy_turn_towards_player);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), 1) << "player to the left";
    // The player's x equals the enemy's, so neither side wins and the 1 from the previous call
    // must survive.
    Place(player, 100, 300);
    RunAs(enemy, scr_enemy_turn_towards_player);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), 1) << "player straight below";
    Place(player, 300, 100);
    RunAs(enemy, scr_enemy_turn_towards_player);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), -1) << "player to the right";
}

TEST_F(EnemySetupTest, AimingPointsTheDirectionAtTheTargetAndFacesIt) {
    CInstance* enemy = EnemyAt(100, 100);
    SetVariable(IdOf(enemy), var::direction, 45);
    RunAs(enemy, scr_enemy_aim, obj::obj_player);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::direction).real(), 45) << "no target: unchanged";
    PlayerAt(100, 200);
    RunAs(enemy, scr_enemy_aim, obj::obj_player);
    // y grows downwards, so a player 100 px below lies at 270 degrees, which still counts as left.
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::direction).real(), 270);
    EXPECT_DOUBLE_EQ(GetVariable(enemy, var::image_xscale).real(), 1);
}

} // namespace
} // namespace vornak::game::testing
