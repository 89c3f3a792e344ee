#include <cmath>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The end of an enemy: the corpse it leaves, whether a less sane player sees it rise again as a
// ghost, and the purple burst in which a ghost vanishes. None of these destroys the enemy.
namespace vornak::game {
namespace {

constexpr double kGhostSanityLimit = 20;
constexpr double kGhostShare = 0.75;
constexpr double kCertainGhostLimit = 5;
constexpr double kNoHealthBar = -1;

constexpr int32_t kGhostSound = snd::snd_287;
constexpr int32_t kGhostParticle = spr::spr_1649;
constexpr int kRays = 12;
constexpr double kFirstRay = 10;
constexpr double kRayStep = 13.3333333333333;
constexpr double kRingStep = 3;
constexpr double kRingEnd = 6;
constexpr double kRingSpread = 1.75;
constexpr double kCentreRise = 8;
constexpr double kParticleLife = 10000;
constexpr double kParticleScale = 2;
constexpr double kParticleAlpha = 3;
constexpr double kAlphaLoss = 0.05;
constexpr double kScaleLoss = -0.035;

} // namespace

// The corpse: an obj_enemy_body on "Instances" showing the enemy's frame, facing its way; its id
RValue& scr_enemy_create_dead_body(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_enemy_create_dead_body", self, other, argc, args);
    code.Line(1);
    const Value body = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                 "Instances", obj::obj_enemy_body);
    code.Line(2);
    const int32_t corpse = body.int32();
    code.On(corpse, var::sprite_index) = code.Self(var::sprite_index);
    code.On(corpse, var::image_index) = code.Self(var::image_index);
    code.On(corpse, var::image_xscale) = code.Self(var::image_xscale);
    code.Line(3);
    return code.Return(result, body);
}

// 1 when the dying enemy rises as a ghost (its health bar then goes): never from sanity 20 on,
// always below 5, in between when irandom(sanity) < 0.75 * sanity. With no player there is no
// sanity to read, and no ghost.
RValue& scr_enemy_ghost_chance(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_enemy_ghost_chance", self, other, argc, args);
    code.Line(1);
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return code.Return(result, 0);
    const Value sanity = code.On(obj::obj_player, var::player_sanity);
    code.Line(2);
    if (!(sanity < kGhostSanityLimit)) return code.Return(result, 0);
    const Value drawn = code.Call(builtin::irandom, std::trunc(sanity.real()));
    if (!(drawn < sanity * kGhostShare) && !(sanity < kCertainGhostLimit)) return code.Return(result, 0);
    code.Line(3);
    code.Self(var::health_sprite) = kNoHealthBar;
    return code.Return(result, 1);
}

// scr_enemy_ghost_die([scale = 1]): the ghost's sound and 24 purple particles fanning out upwards
// in 12 rays of two rings from 8 px above the enemy
RValue& scr_enemy_ghost_die(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_ghost_die", self, other, argc, args);
    code.Line(1);
    const Value scale = argc > 0 ? code.Argument(0) : Value(1);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Line(2);
    code.Script(scr_audio_sfx_play, kGhostSound, x, y, code.Call(builtin::random_range, 0.9, 1.1), 1);
    code.Line(3);
    Value dir = kFirstRay;
    const Value frames = code.Call(builtin::sprite_get_number, kGhostParticle);
    for (int ray = 0; ray < kRays; ++ray) {
        for (double ring = 0; ring < kRingEnd; ring += kRingStep) {
            code.Line(5);
            const Value reach = scale * (ring * kRingSpread);
            code.Script(scr_effect_create, x + code.Call(builtin::lengthdir_x, reach, dir),
                        y + code.Call(builtin::lengthdir_y, reach, dir) - kCentreRise, kGhostParticle,
                        code.Call(builtin::irandom, frames - 1), kParticleLife, 0, 0, scale * kParticleScale,
                        scale * kParticleScale, code.Call(builtin::random, 360), dir,
                        code.Call(builtin::clamp, ring * 0.25, 0.5, 1.5), -1, 0, 0, kParticleAlpha, kPurple,
                        kAlphaLoss, kScaleLoss, code.Call(builtin::random_range, -0.5, 0.5));
        }
        dir += kRayStep;
    }
    return code.Return(result, 0);
}

} // namespace vornak::game
