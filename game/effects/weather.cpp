#include "game/effects/hand_animation.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Rain and snow: one handler instance keeps every drop of its weather in four arrays, in room
// pixels, and draws them as lines and dots from the draw queue, relative to the view's corner.
// The rain moves its drops where it draws them, so it must be drawn once a frame (its object is
// invisible to the engine's own pass); a rain drop that lands may leave a splash.
namespace vornak::game {
namespace {

/// What the two weathers differ in when they begin.
struct Weather {
    double drops;
    double firstLifeLow, firstLifeHigh;
    double directionLow, directionHigh;
};
constexpr Weather kRain{30, 8, 16, 240, 250};
constexpr Weather kSnow{150, 10, 30, 300, 350};

constexpr double kRainSpeed = 24;
constexpr double kSnowSpeed = 16;
constexpr double kStreakLength = 8;
/// A splash comes up this far ahead of the drop that landed.
constexpr double kSplashAhead = 6;
/// Snow comes back this far around the view, so that flakes drift in over its edges.
constexpr double kSnowMargin = 86;
constexpr double kSnowLifeAgain = 10;
/// The snow's trail is the distance a flake covers in a quarter of a step.
constexpr double kTrailShare = 4;

/// View 0's rectangle, read once an event.
struct ViewRect {
    Value x, y, width, height;
};

ViewRect View0(const GameCode& code) {
    const Value camera = code.Call(builtin::view_get_camera, 0);
    return {code.Call(builtin::camera_get_view_x, camera), code.Call(builtin::camera_get_view_y, camera),
            code.Call(builtin::camera_get_view_width, camera),
            code.Call(builtin::camera_get_view_height, camera)};
}

/// Puts drop `i` at a whole-numbered point of the view grown by `margin` on every side.
void PlaceDrop(const GameCode& code, int32_t i, const ViewRect& view, double margin) {
    code.Self(var::rain_x, i) =
        code.Call(builtin::irandom_range, view.x - margin, view.x + view.width + Value(margin));
    code.Self(var::rain_y, i) =
        code.Call(builtin::irandom_range, view.y - margin, view.y + view.height + Value(margin));
}

Value NewDirection(const GameCode& code, const Weather& weather) {
    return code.Call(builtin::random_range, weather.directionLow, weather.directionHigh);
}

void CreateWeather(GameCode& code, const Weather& weather) {
    code.Line(1);
    code.Self(var::rain_amount) = weather.drops;
    code.Line(2);
    const ViewRect view = View0(code);
    const Value drops = code.Self(var::rain_amount);
    for (int32_t i = 0; Value(i) < drops; ++i) {
        PlaceDrop(code, i, view, 0);
        code.Self(var::rain_dir, i) = NewDirection(code, weather);
        code.Self(var::rain_life, i) =
            code.Call(builtin::irandom_range, weather.firstLifeLow, weather.firstLifeHigh);
    }
}

/// Moves drop `i` by `distance` along its direction.
void MoveDrop(const GameCode& code, int32_t i, const Value& distance) {
    const Value direction = code.Self(var::rain_dir, i);
    code.Self(var::rain_x, i) += code.Call(builtin::lengthdir_x, distance, direction);
    code.Self(var::rain_y, i) += code.Call(builtin::lengthdir_y, distance, direction);
}

/// A landed rain drop: one time in three a splash, then the drop falls anew somewhere in the view.
void LandRainDrop(const GameCode& code, int32_t i, const ViewRect& view) {
    if (code.Call(builtin::irandom, 2) == 1) {
        const Value direction = code.Self(var::rain_dir, i);
        code.Call(builtin::instance_create_layer,
                  code.Self(var::rain_x, i) + code.Call(builtin::lengthdir_x, kSplashAhead, direction),
                  code.Self(var::rain_y, i) + code.Call(builtin::lengthdir_y, kSplashAhead, direction),
                  "Instances", obj::obj_rain_splash);
    }
    PlaceDrop(code, i, view, 0);
    code.Self(var::rain_dir, i) = NewDirection(code, kRain);
    code.Self(var::rain_life, i) = code.Call(builtin::irandom_range, 4, 8);
}

} // namespace

void obj_rain_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_rain_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_rain_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_rain_handler_Create_0", self, other);
    CreateWeather(code, kRain);
}

void obj_rain_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_rain_handler_Step_0", self, other);
    code.Line(1);
    // Over whatever the queue holds above row 999.
    if (!code.Global(var::pause)) code.Script(scr_draw, 999, 1);
}

// Each drop is drawn where it was before it moves; a drop that has landed is drawn once more and
// first drawn at its new place in the next frame. Its life counts drawn frames, whatever delta.
void obj_rain_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_rain_handler_Draw_0", self, other);
    code.Line(1);
    const ViewRect view = View0(code);
    code.Line(2);
    const Value travel = kRainSpeed * code.Global(var::delta);
    const Value drops = code.Self(var::rain_amount);
    for (int32_t i = 0; Value(i) < drops; ++i) {
        const Value x = code.Self(var::rain_x, i) - view.x, y = code.Self(var::rain_y, i) - view.y;
        const Value direction = code.Self(var::rain_dir, i);
        code.Call(builtin::draw_line_width_color, x, y,
                  x + code.Call(builtin::lengthdir_x, kStreakLength, direction),
                  y + code.Call(builtin::lengthdir_y, kStreakLength, direction), 0.75, kWhite, kSilver);
        if (code.Self(var::rain_life, i) > 0) {
            MoveDrop(code, i, travel);
            code.Self(var::rain_life, i) -= 1;
        } else {
            LandRainDrop(code, i, view);
        }
    }
}

void obj_snow_handler_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_snow_handler_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_snow_handler_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_snow_handler_Create_0", self, other);
    CreateWeather(code, kSnow);
}

// A flake ages by delta, so it covers the same ground at any frame rate; it comes back with the
// direction it had.
void obj_snow_handler_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_snow_handler_Step_0", self, other);
    code.Line(1);
    if (code.Global(var::pause)) return;
    code.Line(2);
    // After everything queued at a place inside the room.
    code.Script(scr_draw, code.Self(var::room_width) + code.Self(var::room_height), 1);
    code.Line(3);
    const ViewRect view = View0(code);
    const Value delta = code.Global(var::delta);
    const Value travel = kSnowSpeed * delta;
    const Value drops = code.Self(var::rain_amount);
    for (int32_t i = 0; Value(i) < drops; ++i) {
        if (code.Self(var::rain_life, i) <= 0) {
            PlaceDrop(code, i, view, kSnowMargin);
            code.Self(var::rain_life, i) = kSnowLifeAgain;
        } else {
            MoveDrop(code, i, travel);
            code.Self(var::rain_life, i) -= delta;
        }
    }
}

// A flake is a dot with a short trail back against its way.
void obj_snow_handler_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_snow_handler_Draw_0", self, other);
    code.Line(1);
    const ViewRect view = View0(code);
    code.Line(2);
    const Value trail = kTrailShare * code.Global(var::delta);
    const Value drops = code.Self(var::rain_amount);
    for (int32_t i = 0; Value(i) < drops; ++i) {
        const Value x = code.Self(var::rain_x, i) - view.x, y = code.Self(var::rain_y, i) - view.y;
        const Value direction = code.Self(var::rain_dir, i);
        code.Call(builtin::draw_line_color, x, y, x - code.Call(builtin::lengthdir_x, trail, direction),
                  y - code.Call(builtin::lengthdir_y, trail, direction), kWhite, kSilver);
        code.Call(builtin::draw_circle_color, x, y, 1, kSilver, kWhite, Value::Bool(false));
    }
}

void obj_rain_splash_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_rain_splash_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The splash plays by hand: the engine's own frame advance would run it several times faster.
void obj_rain_splash_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_rain_splash_Create_0", self, other);
    code.Line(1);
    code.Self(var::sprite_index) = code.Call(builtin::choose, spr::spr_1642, spr::spr_1643);
    code.Self(var::image_speed) = 0;
}

// It ends on its last frame without showing it.
void obj_rain_splash_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_rain_splash_Step_0", self, other);
    code.Line(1);
    if (HandAnimation_BeforeLastFrame(code)) {
        code.Script(scr_draw, code.Self(var::y));
        HandAnimation_Advance(code, 0.25);
    } else {
        code.Call(builtin::instance_destroy);
    }
}

} // namespace vornak::game
