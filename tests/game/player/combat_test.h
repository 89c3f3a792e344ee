#pragma once

#include <initializer_list>

#include "tests/game/enemies/enemy_test.h"

/// What the player's combat tests share: an open level, a plain player instance with the combat
/// variables its scripts read, and damageable fixture enemies (children of the enemy parent).
namespace vornak::game::testing {

class CombatTest : public EnemyTest {
  protected:
    void SetUp() override {
        EnemyTest::SetUp();
        SetGlobal(var::freeze_frames, 0);
        SetGlobal(var::in_cutscene, 0);
        m_player = PlayerAt(300, 300);
        const int32_t id = IdOf(m_player);
        for (const int32_t zero :
             {var::parry_attack, var::dodging, var::knock_damage, var::knock_direction, var::melee_cooldown,
              var::stamina_cooldown, var::current_zoom, var::camera_angle, var::current_direction,
              var::damage_taken_sanity, var::sanity_resistance, var::grid_pos_x, var::grid_pos_y})
            SetVariable(id, zero, 0);
        SetVariable(id, var::show_damage_values, 1);
        SetVariable(id, var::image_xscale, 1);
        SetVariable(id, var::weapon_range, 1);
        SetVariable(id, var::current_act, 4);
        SetVariable(id, var::player_hp, 100);
        SetVariable(id, var::player_hp_max, 100);
        SetVariable(id, var::player_stamina, 100);
        SetVariable(id, var::player_stamina_max, 100);
        SetVariable(id, var::stamina_drain, 8);
        SetVariable(id, var::stamina_drain_heavy, 16);
        SetVariable(id, var::stamina_cooldown_time, 15);
        SetVariable(id, var::damage_boost, 1);
        SetVariable(id, var::melee_damage, Vector({15, 0, 0, 0, 0, 0}));
        SetVariable(id, var::hit_list, CallBuiltin("ds_list_create"));
        SetVariable(id, var::hit_asset_list, CallBuiltin("ds_list_create"));
    }

    /// A damage or resistance vector.
    static Value Vector(std::initializer_list<double> entries) {
        Value vector = CallBuiltin("array_create", static_cast<double>(entries.size()), 0);
        int32_t i = 0;
        for (const double entry : entries)
            vector.set(i++, Value(entry));
        return vector;
    }

    /// A fixture enemy at (x, y), its box `reach` px to each side, that accepts hits, resists
    /// nothing and has nothing pending.
    static CInstance* TargetAt(double x, double y, int32_t reach = 7) {
        CInstance* target = EnemyAt(x, y, reach);
        const int32_t id = IdOf(target);
        SetVariable(id, var::can_be_damaged, 1);
        SetVariable(id, var::damage_resistance, 0);
        SetVariable(id, var::resistance, Vector({0, 0, 0, 0, 0, 0}));
        SetVariable(id, var::damage_block, 0);
        SetVariable(id, var::damage_type, 0);
        return target;
    }

    /// A fresh ds_list holding the given instances.
    static Value ListOf(std::initializer_list<CInstance*> instances) {
        const Value list = CallBuiltin("ds_list_create");
        for (CInstance* instance : instances)
            CallBuiltin("ds_list_add", list, IdOf(instance));
        return list;
    }

    CInstance* m_player = nullptr;
};

} // namespace vornak::game::testing
