#include "game/bosses/vulgus/vulgus_calia.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Her camera does not centre on her once the intro is over: it rests on the player, pulled a
// share of the way towards her, so the player sees the grids around them.
namespace vornak::game {
namespace {

/// The share of the way to its aim the camera covers each frame period.
constexpr double kPositionEase = 0.15, kZoomEase = 0.05;

} // namespace

void VulgusCalia_Camera(GameCode& code) {
    if (!code.Self(var::update_camera)) return;
    code.Line(1);
    const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
    code.Self(var::camera_need_x) =
        code.Call(builtin::lerp, px, code.Self(var::x) + code.On(obj::obj_player, var::camera_xoffset),
                  code.Self(var::camera_lerp_x));
    code.Self(var::camera_need_y) =
        code.Call(builtin::lerp, py, code.Self(var::y) + code.On(obj::obj_player, var::camera_yoffset),
                  code.Self(var::camera_lerp_y));
    code.Line(2);
    const Value ease = Value(kPositionEase) * code.Global(var::delta);
    code.Self(var::camerax) =
        code.Call(builtin::lerp, code.Self(var::camerax), code.Self(var::camera_need_x), ease);
    code.Self(var::cameray) =
        code.Call(builtin::lerp, code.Self(var::cameray), code.Self(var::camera_need_y), ease);
    code.Line(3);
    code.Self(var::camerazoom) += (code.Self(var::camera_need_zoom) - code.Self(var::camerazoom)) *
                                  (Value(kZoomEase) * code.Global(var::delta));
    code.Line(4);
    code.Script(scr_camera_set, 0, code.Self(var::camerax), code.Self(var::cameray), 0,
                code.Self(var::camerazoom));
    code.Line(5);
    Boss_PlayersFollowCamera(code, false);
}

} // namespace vornak::game
