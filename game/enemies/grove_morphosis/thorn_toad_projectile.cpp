#include "game/enemies/grove_morphosis/lobbed_flight.h"
#include "game/registry/game_functions.h"

// The thorn toad's spike: the lobbed flight, shattering without a sound of its own.
namespace vornak::game {

void obj_enemy_thorn_toad_projectile_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_thorn_toad_projectile_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Its own values first: the parent's set-up that follows leaves them as they are.
void obj_enemy_thorn_toad_projectile_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_thorn_toad_projectile_Create_0", self, other);
    LobbedFlight_Create(code);
    code.Line(2);
    code.Call(builtin::event_inherited);
}

void obj_enemy_thorn_toad_projectile_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_thorn_toad_projectile_Step_0", self, other);
    LobbedFlight_Step(code, kLobSilentBurst);
}

} // namespace vornak::game
