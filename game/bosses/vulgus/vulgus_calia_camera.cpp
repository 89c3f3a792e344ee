#include "game/bosses/vulgus/vulgus_calia.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Her camera does not centre on her once the intro is over: it rests on the player, pulled a
// share of the way towards her, so the player sees the grids around them.
namespace vornak::game {

void VulgusCalia_Camera(GameCode& code) {
    if (!code.Self(var::update_camera)) return;
    code.Line(1);
    Boss_AimBetweenPlayerAndSelf(code);
    code.Line(2);
    Boss_CameraEase(code);
}

} // namespace vornak::game
