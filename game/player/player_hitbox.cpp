#include "game/player/player_hitbox.h"

#include "game/registry/game_functions.h"
#include "game_content.h"

namespace vornak::game {

// Differs from the script: the width is the collision box's, not the frame's. The attack and
// parry poses' frames are wider than the body to hold the reaching arm and blade, and a box as wide
// as the frame would make the player easier to hit whenever he swings; for every other sprite the
// box is the whole frame and the two widths are one.
void PlayerHitbox_Compute(const GameCode& code) {
    const Value sprite = code.Self(var::sprite_index);
    const Value width = code.Call(builtin::sprite_get_bbox_right, sprite) -
                        code.Call(builtin::sprite_get_bbox_left, sprite) + 1;
    code.Self(var::hitbox, 0) = -(width * 0.5);
    code.Self(var::hitbox, 1) = -code.Call(builtin::sprite_get_yoffset, sprite) * 0.9;
    code.Self(var::hitbox, 2) = width * 0.5;
    code.Self(var::hitbox, 3) = 0;
    code.Self(var::hitbox_sprite) = sprite;
}

} // namespace vornak::game
