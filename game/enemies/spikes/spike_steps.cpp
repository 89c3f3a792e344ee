/*
 * Runs the opening of a spike's step and its contact test; what a landed hit then changes is left
 * to the caller.
 */
#include "game/enemies/spikes/spike_steps.h"

#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

namespace vornak::game {

void Spike_ShadowDrawAndHurt(GameCode& code) {
    code.Line(1);
    code.Script(scr_shadow_step);
    code.Line(2);
    code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
    code.Line(3);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Script(scr_enemy_hurt);
    }
}

// The tests short-circuit, so scr_player_hurt runs only for an armed spike that touches the
// player.
bool Spike_HurtsOnContact(GameCode& code, bool armed, double damage) {
    return code.Self(var::can_hurt) && armed &&
           code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player) &&
           code.Script(scr_player_hurt, damage) > 0.5;
}

} // namespace vornak::game
