#include "game/bosses/cornelius/cornelius.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The moment Cornelius tears himself loose: the music moves on and the pieces of his chains burst
// from their points of his break-free image.
namespace vornak::game {
namespace {

constexpr int32_t kBreakFreeSprite = spr::spr_1552;
constexpr int32_t kDebrisSprite = spr::spr_1553;
/// Every piece lands on one ground line just below his feet.
constexpr double kGroundBelow = 5;

struct ImagePoint {
    double px, py;
};

/// The pixels of the break-free image the pieces burst from; (51, 120) sends out two.
constexpr ImagePoint kPieces[] = {
    {51, 120}, {41, 116}, {33, 109}, {51, 120}, {29, 102}, {26, 94},  {20, 85},  {14, 75},  {12, 66},
    {10, 54},  {163, 97}, {171, 92}, {176, 84}, {178, 75}, {180, 65}, {179, 61}, {179, 54}, {198, 98},
    {210, 96}, {218, 91}, {223, 85}, {228, 79}, {234, 71}, {240, 61}, {242, 51},
};

} // namespace

// scr_boss_cornelius_break_free(): the next music track, then 25 pieces of debris; the points
// follow his position only, never his facing
RValue& scr_boss_cornelius_break_free(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                      RValue** args) {
    GameCode code("wzl_Script_scr_boss_cornelius_break_free", self, other, argc, args);
    code.Line(1);
    code.Script(scr_audio_playlist_track_next, 1, 0.75);
    code.Line(2);
    const Value ox = code.Call(builtin::sprite_get_xoffset, kBreakFreeSprite);
    const Value oy = code.Call(builtin::sprite_get_yoffset, kBreakFreeSprite);
    code.Line(3);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    for (const ImagePoint& at : kPieces) {
        const Value direction = code.Call(builtin::random, 360);
        const Value speed = code.Call(builtin::random, 2);
        const Value zSpeed = code.Call(builtin::random, 9);
        const Value spin = code.Call(builtin::random_range, 20, 50);
        const Value bounce = code.Call(builtin::random_range, 0.3, 0.6);
        code.Script(scr_debris_create, x + (Value(at.px) - ox), y + kGroundBelow, oy - Value(at.py),
                    kDebrisSprite, direction, speed, zSpeed, spin, bounce);
    }
    code.Line(4);
    return code.Return(result, 0);
}

} // namespace vornak::game
