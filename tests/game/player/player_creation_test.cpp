/*
 * Checks the state a player has right after creation, mostly before any step has run. Creation
 * reads the current level and the saved blessing cards, so tests that depend on them write them
 * before calling MakePlayer. The intro also writes back to the saved data, which makes a second
 * player in the same test behave differently from the first. The remaining tests compare tables,
 * the hitbox and the arm arrays with fixed values.
 */
#include <utility>

#include "tests/game/player/player_object_test.h"

namespace vornak::game::testing {
namespace {

using PlayerCreationTest = PlayerObjectTest;

TEST_F(PlayerCreationTest, StartsFromTheCreationValues) {
    // The position is deliberately not a default, because aim_x and aim_y in the table below must
    // start at the player's own coordinates.
    const int32_t player = MakePlayer(100, 200);
    const std::pair<int32_t, double> values[] = {
        {var::is_player, 1},
        {var::inventory_window, -1},
        {var::no_damage, 1},
        {var::current_act, 0},
        {var::previous_act, 0},
        {var::new_action_ready, 1},
        {var::player_sanity, 50},
        {var::health_potions, 2},
        {var::gas_tanks, 12},
        {var::stamina_cooldown, 22},
        {var::make_noise, 30},
        {var::use_item, -1},
        {var::acceleration, 0},
        {var::acceleration_limit, 1},
        {var::vertical_dir_update, 3},
        {var::roll_frames, 3},
        {var::roll_start, 2},
        {var::dodge_end_frame, 6},
        {var::combo_timer, 3},
        {var::current_animation, -1},
        {var::melee_counter_advantage, 7},
        {var::ranged_length, 320},
        {var::weapon_color, 16777215},
        {var::arm_length, 9},
        {var::arm_calibration, -45},
        {var::right_pos_y, -22},
        {var::left_pos_x, 6},
        {var::aim_x, 100},
        {var::aim_y, 200},
        {var::current_zoom, 1},
        {var::update_camera, 1},
        {var::maximum_screenshake, 2},
        {var::attack_input_buffer_size, 10},
        {var::mouse_attack_dir, -1},
        {var::show_damage_values, 0},
        {var::melee_speed, 1},
    };
    // The slot number is printed on failure, since the loop would otherwise not tell which of the
    // variables was wrong.
    for (const auto& [slot, expected] : values)
        EXPECT_DOUBLE_EQ(GetVariable(player, slot).real(), expected) << slot;
    EXPECT_EQ(GetVariable(player, var::image_speed).real(), 0);
    // Until a parry happens the enemy reference points at the player itself, so the expected value
    // is the new id and cannot stand in the table.
    EXPECT_EQ(GetVariable(player, var::parry_enemy).real(), player);
    EXPECT_EQ(GetVariable(player, var::parry_animation).real(), 7001);
}

TEST_F(PlayerCreationTest, FillsTheActTablesAndTheNeutralWeaponPose) {
    const int32_t player = MakePlayer();
    // The index is the act number, so the order of the entries matters: act 3, the roll, has
    // priority 5, and acts 10 to 12 have 10. A new act needs its entry at its own index.
    const double priority[] = {0, 0, 0, 5, 4, 4, 3, 3, 0, 4, 10, 10, 10, 5, 0, 6, 10, 10, 0, 4};
    for (int32_t act = 0; act < 20; ++act)
        EXPECT_EQ(GetVariable(player, var::action_priority).at(act).real(), priority[act]) << act;
    const std::pair<int32_t, double> speeds[] = {{0, 0.15}, {1, 0.32},  {3, 0.4},  {4, 0},    {8, 0.25},
                                                 {11, 0},   {12, 0.25}, {13, 0.5}, {19, 0.15}};
    for (const auto& [act, speed] : speeds)
        EXPECT_DOUBLE_EQ(GetVariable(player, var::anim_speed).at(act).real(), speed) << act;
    // Only some acts are checked here. Entry 3 is the 7.5 that a starting roll takes as its move
    // speed.
    const std::pair<int32_t, double> walking[] = {{0, 0}, {1, 2.2}, {2, 2.7}, {3, 7.5}, {8, 1.4}};
    for (const auto& [act, speed] : walking)
        EXPECT_DOUBLE_EQ(GetVariable(player, var::walk_speed).at(act).real(), speed) << act;
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(GetVariable(player, var::weapon_animation).at(i).real(), i == 5 || i == 6 ? 1 : 0) << i;
    EXPECT_EQ(GetVariable(player, var::quse_slot).at(2).real(), 1);
    EXPECT_EQ(GetVariable(player, var::quse_slot).at(3).real(), -1);
}

TEST_F(PlayerCreationTest, TheHitboxSpansTheCreationSpriteUpToNinetyPercentOfItsOrigin) {
    const int32_t player = MakePlayer();
    // The order is left, top, right, bottom, relative to the origin. With the top at ninety
    // percent of the origin's height, -45 stands for an origin 50 px down the sprite.
    const double box[] = {-20, -45, 20, 0};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(GetVariable(player, var::hitbox).at(i).real(), box[i]) << i;
    EXPECT_EQ(GetVariable(player, var::hitbox_sprite).real(), GetVariable(player, var::sprite_index).real());
}

TEST_F(PlayerCreationTest, TheArmsShareOneChainUntilOneIsWritten) {
    const int32_t player = MakePlayer();
    const int32_t hand = ElementIndex(1, 0);
    EXPECT_EQ(GetVariable(player, var::arm_data).at(hand).real(),
              GetVariable(player, var::arm_data2).at(hand).real());
    // Both variables start with equal contents, and writing one element must give arm_data2 its
    // own copy. If the arrays stayed shared, the 99 would show up in arm_data as well and bend
    // both arms.
    SetVariable(player, var::arm_data2, 99, hand);
    EXPECT_EQ(GetVariable(player, var::arm_data2).at(hand).real(), 99);
    EXPECT_NE(GetVariable(player, var::arm_data).at(hand).real(), 99);
}

TEST_F(PlayerCreationTest, ANewProfileInShoreSeesTheIntroOnce) {
    // The level has to be set before MakePlayer, because creation decides there and then whether
    // the intro plays.
    SetVariable(obj::obj_game_handler, var::current_level, "Shore");
    const int32_t first = MakePlayer();
    EXPECT_EQ(GetVariable(first, var::current_act).real(), 17);
    EXPECT_EQ(GetVariable(first, var::new_action_ready).real(), 0);
    EXPECT_EQ(GetVariable(first, var::intro_timer).real(), 90);
    EXPECT_DOUBLE_EQ(GetVariable(first, var::intro_zoom).real(), 0.7);
    // The saved flag is what limits the intro to one showing: creation sets it to 1 here, and the
    // second player below finds it and starts in act 0 without a window.
    EXPECT_EQ(Script(scr_data_read, "intro", "player", 0, 2).real(), 1);
    ASSERT_EQ(InstanceCount(obj::obj_inventory_window), 1);
    const int32_t window = GetVariable(first, var::inventory_window).int32();
    EXPECT_EQ(GetVariable(window, var::x).real(), 336);
    EXPECT_EQ(GetVariable(window, var::y).real(), 0);

    const int32_t again = MakePlayer();
    EXPECT_EQ(GetVariable(again, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(again, var::inventory_window).real(), -1);
}

TEST_F(PlayerCreationTest, NoIntroOutsideShore) {
    SetVariable(obj::obj_game_handler, var::current_level, "FishingVillage");
    const int32_t player = MakePlayer();
    EXPECT_EQ(GetVariable(player, var::current_act).real(), 0);
    EXPECT_EQ(GetVariable(player, var::inventory_window).real(), -1);
    // The flag stays at 0, so skipping the intro in another level does not use it up for a later
    // start in Shore.
    EXPECT_EQ(Script(scr_data_read, "intro", "player", 0, 2).real(), 0);
}

// Creation gives 0.14 a card level and the stats rebuild 0.15: health starts at creation's
// maximum, below the rebuilt one.
TEST_F(PlayerCreationTest, TheStoutnessAndFitnessCardsRaiseTheMaxima) {
    struct Case {
        double level, health, healthMax;
    };
    // The factor counts from level 0 as one: level 0 gives 100 * 1.14 = 114 against 115, and level
    // 2 gives 100 * (1 + 3 * 0.14) = 142 against 100 * (1 + 3 * 0.15) = 145.
    for (const Case& c : {Case{0, 114, 115}, Case{2, 142, 145}}) {
        for (const char* card : {"stoutness", "fitness"}) {
            Script(scr_data_write, "blessing", std::string(card) + "slot", 0, 2);
            // Both cards are saved before the player exists, since creation computes the starting
            // health and stamina from them.
            Script(scr_data_write, "blessing", std::string(card) + "lvl", c.level, 2);
        }
        const int32_t player = MakePlayer();
        EXPECT_NEAR(GetVariable(player, var::player_hp).real(), c.health, 1e-9) << c.level;
        EXPECT_NEAR(GetVariable(player, var::player_hp_max).real(), c.healthMax, 1e-9) << c.level;
        // Stamina follows the same arithmetic through the fitness card, so one expected value
        // serves for both.
        EXPECT_NEAR(GetVariable(player, var::player_stamina).real(), c.health, 1e-9) << c.level;
    }
}

TEST_F(PlayerCreationTest, WithoutCardsTheMaximaAreAHundred) {
    const int32_t player = MakePlayer();
    // These are the bases that the card factors multiply.
    EXPECT_EQ(GetVariable(player, var::player_hp).real(), 100);
    EXPECT_EQ(GetVariable(player, var::player_stamina_max).real(), 100);
}

} // namespace
} // namespace vornak::game::testing
