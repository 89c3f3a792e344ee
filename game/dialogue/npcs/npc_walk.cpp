/*
 * Steps a figure toward the player through scr_moveto, then derives its facing from the distance
 * actually covered.
 */
#include "game/dialogue/npcs/npc_walk.h"

#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {

void Npc_WalkAtPlayer(GameCode& code, double step) {
    if (!WorldObject_PlayerExists(code)) return;
    code.Script(scr_moveto, Value(step) * code.Global(var::delta),
                code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                          code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y)));
    // Moving right from x 100 to 102 gives -1, moving left gives 1.
    const Value s = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
    if (s != 0) code.Self(var::image_xscale) = s;
}

} // namespace vornak::game
