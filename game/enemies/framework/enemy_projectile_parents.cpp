#include "game/enemies/framework/enemy_drawing.h"
#include "game/enemies/framework/enemy_parent.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The enemy side that the player can hit besides the enemies themselves: the projectiles and
// spikes enemies throw carry an enemy's hit bookkeeping and flash when struck. The hit parent
// is only the class the player's ranged attacks search.
namespace vornak::game {
// event_inherited()
void obj_enemy_hit_parent_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_hit_parent_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_hit_parent_Alarm_11(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_hit_parent_Alarm_11", self, other);
}

// event_inherited()
void obj_enemy_projectile_parent_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_projectile_parent_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The ground shadow, a still frame and an enemy's hit values; no hp (each projectile sets its own).
void obj_enemy_projectile_parent_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_projectile_parent_Create_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_create);
    code.Self(var::image_speed) = 0;
    code.Line(2);
    code.Self(var::hit_timer) = 0;
    code.Self(var::elite) = 0;
    code.Self(var::boss_name) = "";
    code.Self(var::damage_boost) = 1;
    code.Self(var::own_mask) = 0;
    code.Self(var::damaged) = 0;
    code.Self(var::damage_dir) = 0;
    code.Self(var::can_be_damaged) = 1;
    code.Line(3);
    for (const int32_t zero : {var::damage_amount, var::damage_received, var::damage_direction_received,
                               var::damage_block, var::knockback_damage, var::knockback_direction,
                               var::going_home, var::seen_player, var::damage_resistance})
        code.Self(zero) = 0;
    code.Self(var::resistance) = Enemy_SixValues(0);
}

// Drawn from the draw queue onto the scene surface: at its room place minus the camera corner.
void obj_enemy_projectile_parent_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_projectile_parent_Draw_0", self, other);
    code.Line(1);
    const Value ox = code.Global(var::camera_draw_x), oy = code.Global(var::camera_draw_y);
    code.Line(2);
    code.Self(var::x) -= ox;
    code.Self(var::y) -= oy;
    code.Line(3);
    Enemy_DrawSelfFlashing(code);
    code.Line(4);
    code.Self(var::x) += ox;
    code.Self(var::y) += oy;
}

} // namespace vornak::game
