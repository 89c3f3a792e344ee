#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The level's entry markers. The default one moves the level loader, which later makes the
// player where it stands, and then removes itself; a warp target's marker is read by its warp.
namespace vornak::game {

void obj_player_spawn_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spawn_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_player_spawn_default_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spawn_default_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_player_spawn_default_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spawn_default_Create_0", self, other);
    code.Line(1);
    if (Boot_FlagIsTrue(code.Global(var::in_loading_screen))) {
        const Value x = code.Self(var::x);
        const Value y = code.Self(var::y);
        code.With(obj::obj_level_loader, [&] {
            code.Self(var::x) = x;
            code.Self(var::y) = y;
        });
    }
    code.Line(2);
    code.Self(var::alarm, 0) = 1;
}

void obj_player_spawn_default_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_spawn_default_Alarm_0", self, other);
    code.Line(1);
    code.Call(builtin::instance_destroy);
}

} // namespace vornak::game
