#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"

// Scripts that the boot calls and that other parts of the game build. Each does nothing here
// until its own feature replaces it; docs/game-stand-ins.md lists them.
namespace vornak::game {

#define VORNAK_GAME_STAND_IN(name)                                                                           \
    RValue& name(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {           \
        GameCode code("wzl_Script_" #name, self, other, argc, args);                                         \
        return result;                                                                                       \
    }

VORNAK_GAME_STAND_IN(scr_audio_playlist_stop)
VORNAK_GAME_STAND_IN(scr_audio_sfx_play_centered)
VORNAK_GAME_STAND_IN(scr_deactivate_instances)
VORNAK_GAME_STAND_IN(scr_force_activate_instances)
VORNAK_GAME_STAND_IN(scr_gamepad_init)
VORNAK_GAME_STAND_IN(scr_player_inventory_clear)
VORNAK_GAME_STAND_IN(scr_trophy_create)

#undef VORNAK_GAME_STAND_IN

} // namespace vornak::game
