#pragma once

#include <cstdint>
#include <string>

#include "tests/game/blessings/blessing_tables.h"
#include "tests/game/movement/movement_test.h"

/// What the enemy tests share: a booted game in an open level with its grids, enemies of a
/// fixture type (a child of the enemy parent without events of its own) with the parent's start values, and a
/// plain player instance carrying the variables the enemy scripts read.
namespace vornak::game::testing {

/// The fixture type: a game-data object only the tests use, a child of the enemy parent without
/// events of its own, so the framework's tests hold whichever enemies are built.
constexpr int32_t kFixtureEnemy = obj::obj_enemy_fixture;

class EnemyTest : public MovementTest {
  protected:
    void SetUp() override {
        MovementTest::SetUp();
        MakeBlessingCards();
        EnterRoom(1024, 1024);
        SetGlobal(var::delta, 0.5);
    }

    /// An enemy at (x, y) whose sprite and mask is the box sprite with the given reach (a manual
    /// box), holding the enemy parent's start values.
    static CInstance* EnemyAt(double x, double y, int32_t reach = 7) {
        CallBuiltin("sprite_set_bbox", kBoxSprite, kBoxOrigin - reach, kBoxOrigin - reach, kBoxOrigin + reach,
                    kBoxOrigin + reach);
        CInstance* enemy =
            Instance_CreateDepth(kFixtureEnemy, static_cast<float>(x), static_cast<float>(y), 0);
        const int32_t id = IdOf(enemy);
        SetVariable(id, var::sprite_index, kBoxSprite);
        SetVariable(id, var::mask_index, kBoxSprite);
        for (const int32_t zero : {var::player_exists,
                                   var::seen_player,
                                   var::heard_player,
                                   var::heard_player_x,
                                   var::heard_player_y,
                                   var::heard_noise_volume,
                                   var::alarmed_others,
                                   var::use_paths,
                                   var::going_home,
                                   var::elite,
                                   var::damaged,
                                   var::damage_received,
                                   var::damage_direction_received,
                                   var::damage_dir,
                                   var::damage_amount,
                                   var::hit_timer,
                                   var::knockback_damage,
                                   var::knockback_direction,
                                   var::last_player_pos_x,
                                   var::last_player_pos_y,
                                   var::visual_offset_x,
                                   var::visual_offset_y,
                                   var::idle_timer,
                                   var::current_act,
                                   var::is_player})
            SetVariable(id, zero, 0);
        for (const int32_t none : {var::my_path, var::patrolling_path})
            SetVariable(id, none, -1);
        for (const int32_t one : {var::collide_with_player, var::wandering_allowed, var::damage_boost})
            SetVariable(id, one, 1);
        SetVariable(id, var::view_timer, 45);
        SetVariable(id, var::original_view_timer, 45);
        SetVariable(id, var::update_distance, 30);
        SetVariable(id, var::original_update_distance, 30);
        SetVariable(id, var::attack_distance, 100);
        SetVariable(id, var::view_size, 90);
        SetVariable(id, var::boss_name, "");
        SetVariable(id, var::home_x, x);
        SetVariable(id, var::home_y, y);
        SetVariable(id, var::shadow_inview, 1);
        return enemy;
    }

    /// The player at (x, y), not sneaking, with a 20 x 40 px hitbox around its position.
    static CInstance* PlayerAt(double x, double y) {
        CInstance* player =
            Instance_CreateDepth(obj::obj_player, static_cast<float>(x), static_cast<float>(y), 0);
        const int32_t id = IdOf(player);
        SetVariable(id, var::sneaking, 0);
        SetVariable(id, var::eye_frames, 0);
        SetVariable(id, var::block_state, 0);
        SetVariable(id, var::damaged, 0);
        SetVariable(id, var::damaged_amount, 0);
        SetVariable(id, var::player_sanity, 100);
        for (const int32_t zero : {var::dodging, var::knock_damage, var::current_zoom})
            SetVariable(id, zero, 0);
        SetVariable(id, var::player_stamina, 100);
        SetVariable(id, var::player_stamina_max, 100);
        SetVariable(id, var::stamina_cooldown_time, 15);
        const double hitbox[] = {-10, -20, 10, 20};
        for (int32_t i = 0; i < 4; ++i)
            SetVariable(id, var::hitbox, hitbox[i], i);
        return player;
    }

    /// The player at (x, y) as PlayerAt makes it, its sprite and mask the 64 px box sprite.
    static CInstance* BoxedPlayerAt(double x, double y) {
        CInstance* player = PlayerAt(x, y);
        SetVariable(IdOf(player), var::sprite_index, kBoxSprite);
        SetVariable(IdOf(player), var::mask_index, kBoxSprite);
        return player;
    }

    /// Equips blessing card `key` ("assassin", "shadow", "quorath") at `level` in the profile.
    static void Equip(const char* key, double level) {
        Script(scr_data_write, "blessing", std::string(key) + "slot", 0, 2);
        Script(scr_data_write, "blessing", std::string(key) + "lvl", level, 2);
    }
};

} // namespace vornak::game::testing
