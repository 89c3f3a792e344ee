#include "game/enemies/grove_morphosis/lobbed_flight.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The musca morphosis's glob: the lobbed flight, bursting with a splash.
namespace vornak::game {

void obj_enemy_musca_morphosis_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_musca_morphosis_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Its own values first: the parent's set-up that follows leaves them as they are.
void obj_enemy_musca_morphosis_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_musca_morphosis_projectile_Create_0", self, other);
    LobbedFlight_Create(code);
    code.Self(var::current_direction) = 0;
    code.Self(var::current_distance) = 0;
    code.Line(2);
    code.Call(builtin::event_inherited);
}

void obj_enemy_musca_morphosis_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_musca_morphosis_projectile_Step_0", self, other);
    LobbedFlight_Step(code, snd::snd_248);
}

} // namespace vornak::game
