#include "game/player/player_combat_feedback.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {

void PlayerCombat_Vibrate(const GameCode& code, const Value& strength, double duration, double fade) {
    if (!code.Call(builtin::instance_exists, obj::obj_gamepad_handler)) return;
    code.Script(scr_gamepad_set_vibration, code.On(obj::obj_gamepad_handler, var::gp_players, 0), strength,
                duration, fade);
}

} // namespace vornak::game
