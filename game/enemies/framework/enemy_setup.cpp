#include "game/enemies/framework/enemy_parent.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What every enemy type does first and keeps doing: its set-up numbers, its sprite per state and
// which way it faces. Enemy sprites face left at image_xscale 1 and right at -1.
namespace vornak::game {
// scr_enemy_init(hp, update_distance, attack_distance, go_home_distance, view_size)
RValue& scr_enemy_init(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_init", self, other, argc, args);
    code.Line(1);
    code.Self(var::hp) = code.Argument(0);
    code.Self(var::full_hp) = code.Self(var::hp);
    code.Line(2);
    code.Self(var::update_distance) = code.Argument(1);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
    code.Line(3);
    code.Self(var::attack_distance) = code.Argument(2);
    code.Line(4);
    code.Self(var::go_home_distance) = code.Argument(3);
    code.Line(5);
    code.Self(var::view_size) = code.Argument(4);
    code.Line(6);
    code.Self(var::health_width) = Enemy_HealthWidth(code);
    return result;
}

// scr_change_sprite(sprite): 0 when it switched to the sprite (its animation starts over), 1 when
// the enemy already showed it
RValue& scr_change_sprite(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_change_sprite", self, other, argc, args);
    code.Line(1);
    const Value sprite = code.Argument(0);
    if (code.Self(var::sprite_index) != sprite) {
        code.Line(2);
        code.Self(var::sprite_index) = sprite;
        code.Self(var::image_index) = 0;
        return code.Return(result, 0);
    }
    code.Line(4);
    return code.Return(result, 1);
}

// Moving to the right (direction below 90 or above 270) faces right; 90 to 270 faces left.
RValue& scr_enemy_direction_xscale(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_enemy_direction_xscale", self, other, argc, args);
    code.Line(1);
    const Value direction = code.Self(var::direction);
    const bool right = direction < 90 || direction > 270;
    code.Line(2);
    code.Self(var::image_xscale) = right ? kEnemyFacingRight : kEnemyFacingLeft;
    return result;
}

// Faces the player; a player straight above or below leaves the facing as it was.
RValue& scr_enemy_turn_towards_player(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                      RValue** args) {
    GameCode code("wzl_Script_scr_enemy_turn_towards_player", self, other, argc, args);
    code.Line(1);
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return result;
    code.Line(2);
    const Value side = code.Call(builtin::sign, code.Self(var::x) - code.On(obj::obj_player, var::x));
    code.Line(3);
    if (side != 0) code.Self(var::image_xscale) = side;
    return result;
}

// scr_enemy_aim(target): points direction at the target and faces it
RValue& scr_enemy_aim(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_aim", self, other, argc, args);
    code.Line(1);
    const Value target = code.Argument(0);
    if (!code.Call(builtin::instance_exists, target)) return result;
    code.Line(2);
    const int32_t aimed = target.int32();
    code.Self(var::direction) = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                                          code.On(aimed, var::x), code.On(aimed, var::y));
    code.Line(3);
    code.Script(scr_enemy_direction_xscale);
    return result;
}

} // namespace vornak::game
