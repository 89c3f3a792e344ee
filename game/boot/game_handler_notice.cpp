#include "game/boot/player_notice.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The game handler's Draw GUI End: the player's notice over the play and the loading screen,
// where no menu is open to show it.
namespace vornak::game {

// Differs from the script: the game handler draws nothing. A save fails during play (at a
// shrine, a boss, a level's load) where no menu shows notices: without this the failure would
// wait unseen for the next menu, and the player who quits from the level could lose the session
// told nothing (a failure reported as success).
void obj_game_handler_Draw_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_game_handler_Draw_75", self, other);
    code.Line(1);
    const Value room = code.Self(var::room);
    if (room != room::rm_level && room != room::rm_transition) return;
    // An open menu shows the notice over its own pictures.
    if (code.On(obj::obj_pause_menu, var::visible)) return;
    PlayerNotice_Draw(code);
}

} // namespace vornak::game
