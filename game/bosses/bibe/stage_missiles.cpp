/*
 * Tells whether self has left the room, queues its sprite for drawing, and moves its frame on
 * while testing it against the sprite's frame count.
 */
#include "game/bosses/bibe/stage_missiles.h"

#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"

namespace vornak::game {

bool StageMissile_Outside(const GameCode& code) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    // A position exactly on an edge still counts as inside.
    return x < 0 || y < 0 || x > code.Self(var::room_width) || y > code.Self(var::room_height);
}

void StageMissile_DrawWhite(const GameCode& code, const Value& key) {
    code.Script(scr_draw, key, 0, code.Self(var::sprite_index), code.Self(var::image_index),
                code.Self(var::x), code.Self(var::y), code.Self(var::image_xscale),
                code.Self(var::image_yscale), code.Self(var::image_angle), kWhite, 1);
}

namespace {

/// The frame moved on by animation_speed, less the sprite's frame count.
Value AdvanceBeyondCount(const GameCode& code) {
    // Asking moves the frame, so a second call within one step would play the animation twice as
    // fast.
    code.Self(var::image_index) += code.Self(var::animation_speed) * code.Global(var::delta);
    return code.Self(var::image_index) - code.Call(builtin::sprite_get_number, code.Self(var::sprite_index));
}

} // namespace

bool StageMissile_PlayedOut(const GameCode& code) {
    return AdvanceBeyondCount(code) > 0;
}

bool StageMissile_PlayedOutOrLanded(const GameCode& code) {
    // From frame 0 at 0.75 a step and a delta of 1, eight steps give 6 - 6 = 0 for a 6-frame
    // sprite, which passes here but not with > 0.
    return AdvanceBeyondCount(code) >= 0;
}

} // namespace vornak::game
