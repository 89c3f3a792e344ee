/*
 * Forwards a sound to scr_audio_sfx_play, placed at the calling instance's x and y.
 */
#include "game/enemies/framework/enemy_sound.h"

#include "game/registry/game_functions.h"

namespace vornak::game {

void Enemy_Sound(GameCode& code, const Value& sound, double gain) {
    // Each call draws a new random pitch, so repeats vary.
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.9, 1.1), gain);
}

} // namespace vornak::game
