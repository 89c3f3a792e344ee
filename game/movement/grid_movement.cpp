#include <array>
#include <optional>

#include "game/facade/game_code.h"
#include "game/movement/free_pixel.h"
#include "game/registry/game_functions.h"

// Moving the caller over the collision grids, each try checked by scr_place_free: the everyday
// move with wall sliding and stepping aside, a plain move along `direction`, and the distance
// out of an overlap.
namespace vornak::game {
namespace {

constexpr double kProbeStep = 4;
constexpr int kSearchPasses = 8;
constexpr double kNoDirection = -1;

/// One side of the sideways search of scr_moveto.
struct SearchSide {
    Value stepX, stepY; ///< 4 px along the side's direction
    Value probeX, probeY;
    Value asideX, asideY; ///< the first probe: where a step aside lands
    bool open = true;
};

SearchSide SideAlong(const GameCode& code, const Value& direction, const Value& len) {
    SearchSide side;
    side.stepX = code.Call(builtin::lengthdir_x, kProbeStep, direction);
    side.stepY = code.Call(builtin::lengthdir_y, kProbeStep, direction);
    side.probeX = code.Self(var::x) + code.Call(builtin::lengthdir_x, len * 0.75, direction);
    side.probeY = code.Self(var::y) + code.Call(builtin::lengthdir_y, len * 0.75, direction);
    side.asideX = side.probeX;
    side.asideY = side.probeY;
    return side;
}

/// The axis a blocked diagonal move slides along, from the direction snapped to 45 degrees;
/// -1 when it slides along none. A blocked vertical part overrides a blocked horizontal one.
Value SlideDirection(const Value& snapped, bool freeX, bool freeY) {
    auto is = [&](double a, double b) { return snapped == Value(a) || snapped == Value(b); };
    Value slide = kNoDirection;
    if (!freeX) {
        if (is(45, 135)) slide = 90;
        if (is(225, 315)) slide = 270;
    }
    if (!freeY) {
        if (is(135, 225)) slide = 180;
        if (is(45, 315)) slide = 0;
    }
    return slide;
}

/// Moves the caller onto a whole pixel next to (x, y) that `isFree` passes, when (x, y) itself
/// fails; true when it moved.
template <typename IsFree>
bool SettleOntoAFreePixel(const GameCode& code, const IsFree& isFree, Value& x, Value& y) {
    if (isFree(x, y)) return false;
    const std::optional<std::array<Value, 2>> place = FreePixelBeside(code, isFree, x, y);
    if (!place) return false;
    x = (*place)[0];
    y = (*place)[1];
    code.Self(var::x) = x;
    code.Self(var::y) = y;
    return true;
}

} // namespace

// scr_moveto(len, dir, [check_blue], [check_asset]): 1 moved (or slid along an axis), 2 stepped
// aside toward a gap beside the wall, 0 stayed. At most 43 free-place tests: the move, up to five
// to settle onto a whole pixel and the move again from it, two axis probes, 32 in the sideways
// search and two for the slide.
RValue& scr_moveto(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_moveto", self, other, argc, args);
    code.Line(1);
    const Value len = code.Argument(0), dir = code.Argument(1);
    const Value checkBlue = argc > 2 ? code.Argument(2) : Value(1);
    const Value checkAsset = argc > 3 ? code.Argument(3) : Value(1);
    auto isFree = [&](const Value& px, const Value& py) {
        return static_cast<bool>(code.Script(scr_place_free, px, py, checkBlue, checkAsset));
    };
    Value working = dir;
    code.Line(2);
    Value x = code.Self(var::x), y = code.Self(var::y);
    const Value dx = code.Call(builtin::lengthdir_x, len, dir),
                dy = code.Call(builtin::lengthdir_y, len, dir);
    Value nx = x + dx, ny = y + dy;
    code.Line(3);
    bool straight = isFree(nx, ny);
    // Differs from the script: a mover standing where its own test fails, a fraction of a pixel
    // from a place that passes (put there, not walked: from a wall's half pixel on, the column the
    // test reads past the box is the wall's), settles onto that whole pixel and moves from it.
    // The script tests every try from where the mover stands, each fails, and it runs on the spot
    // for good, beside a wall it does not touch.
    if (!straight && SettleOntoAFreePixel(code, isFree, x, y)) {
        nx = x + dx;
        ny = y + dy;
        straight = isFree(nx, ny);
    }
    if (straight) {
        code.Self(var::x) = nx;
        code.Self(var::y) = ny;
        return code.Return(result, 1);
    }
    code.Line(4);
    const bool freeX = isFree(nx, y);
    const bool freeY = isFree(x, ny);
    code.Line(5);
    if (freeX && !freeY) working = dir <= 180 ? 90 : 270;
    if (!freeX) working = dir >= 90 && dir <= 270 ? 180 : 0;
    code.Line(6);
    int found = -1;
    std::array<SearchSide, 2> sides;
    const Value covered = code.Call(builtin::abs, x - code.Self(var::xprevious)) +
                          code.Call(builtin::abs, y - code.Self(var::yprevious));
    if (covered < len) {
        const Value forwardX = code.Call(builtin::lengthdir_x, kProbeStep, working);
        const Value forwardY = code.Call(builtin::lengthdir_y, kProbeStep, working);
        Value right = working - 90;
        if (right < 0) right += 360;
        Value left = working + 90;
        if (left > 360) left -= 360;
        sides = {SideAlong(code, right, len), SideAlong(code, left, len)};
        for (int pass = 0; pass < kSearchPasses && found < 0; ++pass) {
            if (!sides[0].open && !sides[1].open) break;
            for (int s = 0; s < 2 && found < 0; ++s) {
                SearchSide& side = sides[static_cast<size_t>(s)];
                if (!side.open) continue;
                side.open = isFree(side.probeX, side.probeY);
                if (side.open && isFree(side.probeX + forwardX, side.probeY + forwardY)) {
                    found = s;
                } else {
                    side.probeX += side.stepX;
                    side.probeY += side.stepY;
                }
            }
        }
    }
    code.Line(7);
    const Value slide = SlideDirection(code.Call(builtin::round, dir / 45) * 45, freeX, freeY);
    code.Line(8);
    if (slide != kNoDirection) {
        const Value sx = x + code.Call(builtin::lengthdir_x, len, slide);
        const Value sy = y + code.Call(builtin::lengthdir_y, len, slide);
        if (isFree(sx, y)) code.Self(var::x) = sx;
        if (isFree(code.Self(var::x), sy)) code.Self(var::y) = sy;
        return code.Return(result, 1);
    }
    code.Line(9);
    if (found >= 0) {
        code.Self(var::x) = sides[static_cast<size_t>(found)].asideX;
        code.Self(var::y) = sides[static_cast<size_t>(found)].asideY;
        return code.Return(result, 2);
    }
    code.Line(10);
    return code.Return(result, 0);
}

// scr_move_simple(spd, unused, [ignore_blue = 0]): spd * delta along `direction`, each axis
// tested on its own
RValue& scr_move_simple(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_move_simple", self, other, argc, args);
    code.Line(1);
    const Value speed = code.Argument(0);
    code.Argument(1); // read, so a call without it fails as the script's does, but not used
    const Value checkBlue = Value::Bool(!(argc > 2 && code.Argument(2)));
    const Value length = speed * code.Global(var::delta);
    const Value direction = code.Self(var::direction);
    const Value nx = code.Self(var::x) + code.Call(builtin::lengthdir_x, length, direction);
    const Value ny = code.Self(var::y) + code.Call(builtin::lengthdir_y, length, direction);
    code.Line(2);
    if (code.Script(scr_place_free, nx, code.Self(var::y), checkBlue)) code.Self(var::x) = nx;
    code.Line(3);
    if (code.Script(scr_place_free, code.Self(var::x), ny, checkBlue)) code.Self(var::y) = ny;
    code.Line(4);
    return code.Return(result, 0);
}

// scr_distance_to_no_collision(dx, dy, obj, max_dist, step): the first multiple of step along
// (dx, dy) where the caller meets no obj and stands free in all three grids; max_dist rounded
// up to a multiple of step when there is none.
// Differs from the script: a step of 0 or less answers max_dist at once; it would never get there.
RValue& scr_distance_to_no_collision(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_distance_to_no_collision", self, other, argc, args);
    code.Line(1);
    const Value dx = code.Argument(0), dy = code.Argument(1), target = code.Argument(2);
    const Value maxDistance = code.Argument(3), step = code.Argument(4);
    if (step <= 0) return code.Return(result, maxDistance);
    Value d = 0;
    code.Line(2);
    while (d < maxDistance) {
        const Value px = code.Self(var::x) + dx * d;
        const Value py = code.Self(var::y) + dy * d;
        if (!code.Call(builtin::place_meeting, px, py, target) && code.Script(scr_place_free, px, py)) {
            return code.Return(result, d);
        }
        d += step;
    }
    code.Line(3);
    return code.Return(result, d);
}

} // namespace vornak::game
