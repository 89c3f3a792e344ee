#include "game/bosses/vulgus/vulgus_calia.h"
#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Vulgus Calia's two attacks: calling a wave, whose minions she hands to the metal grids
// nearest to where she wants each of them, and her strike at a close player's mind.
namespace vornak::game {
namespace {

/// Greater than any distance within a level: a grid at any distance is nearer.
constexpr double kFarAway = 1000000;
/// The grids of one wave open this many steps apart, in entry order.
constexpr double kOpeningGap = 15;
constexpr int32_t kGhostOpening = spr::spr_1595;
constexpr int32_t kMinionOpening = spr::spr_1594;
constexpr int32_t kMadnessSprite = spr::spr_1656;
constexpr double kMadnessLife = 999, kMadnessSpeed = 0.5, kMadnessScale = 2;
constexpr double kMadnessReach = 90;
constexpr double kMadnessSanity = 10;

/// The free grid nearest to (px, py), the first in instance order of equally near ones; every
/// grid visited, free or busy, has its gas rolled again.
Value NearestFreeGrid(GameCode& code, const Value& px, const Value& py) {
    Value best = kNoone;
    Value bestDistance = kFarAway;
    code.With(obj::obj_metal_grid, [&] {
        code.Self(var::gas) = code.Call(builtin::choose, 1, 0, 0, 0);
        if (code.Self(var::wave_spawn) != -1) return;
        const Value distance =
            code.Call(builtin::point_distance, px, py, code.Self(var::x), code.Self(var::y));
        if (distance < bestDistance) {
            best = code.Self(var::id);
            bestDistance = distance;
        }
    });
    return best;
}

} // namespace

// scr_wave_spawn_create(object, dx, dy [, shadow [, level]]): [dx, dy, object, shadow, level]
RValue& scr_wave_spawn_create(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_wave_spawn_create", self, other, argc, args);
    code.Line(1);
    Value entry = code.Call(builtin::array_create, 0);
    entry.set(kEntryDx, code.Argument(1));
    entry.set(kEntryDy, code.Argument(2));
    entry.set(kEntryObject, code.Argument(0));
    entry.set(kEntryShadow, code.ArgumentCount() > 3 ? code.Argument(3) : Value(0));
    entry.set(kEntryLevel, code.ArgumentCount() > 4 ? code.Argument(4) : Value(0));
    return code.Return(result, entry);
}

// scr_boss_vulgus_calia_spawn_minions(): hands the current wave out greedily in entry order; an
// entry without a free grid is lost. The last wave is called again and again.
RValue& scr_boss_vulgus_calia_spawn_minions(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                            RValue** args) {
    GameCode code("wzl_Script_scr_boss_vulgus_calia_spawn_minions", self, other, argc, args);
    code.Line(1);
    const Value waves = code.Self(var::waves);
    const Value number = code.Self(var::current_wave_number);
    const Value wave = Element(waves, code.Call(builtin::floor, number).int32());
    code.Line(2);
    code.Call(builtin::ds_list_clear, code.Self(var::minion_list));
    code.Line(3);
    const int32_t length = code.Call(builtin::array_length_1d, wave).int32();
    for (int32_t i = 1; i < length; ++i) {
        const Value entry = Element(wave, i);
        const Value px = code.Self(var::x) + Element(entry, kEntryDx);
        const Value py = code.Self(var::y) + Element(entry, kEntryDy);
        const Value grid = NearestFreeGrid(code, px, py);
        if (grid == kNoone) continue;
        const int32_t chosen = grid.int32();
        code.On(chosen, var::wave_spawn) = entry;
        code.On(chosen, var::spawn_delay) = Value(i) * kOpeningGap;
        code.On(chosen, var::sprite_index) =
            Element(entry, kEntryObject) == obj::obj_enemy_ghost_of_terror ? kGhostOpening : kMinionOpening;
    }
    code.Line(4);
    code.Self(var::current_wave_number) =
        code.Call(builtin::min, number + 1, code.Call(builtin::array_length_1d, waves) - 1);
    return result;
}

// scr_boss_vulgus_calia_sanity_attack(): the burst of madness, and within its reach the player's
// sanity struck even through the protection a recent strike left.
RValue& scr_boss_vulgus_calia_sanity_attack(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                            RValue** args) {
    GameCode code("wzl_Script_scr_boss_vulgus_calia_sanity_attack", self, other, argc, args);
    code.Line(1);
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), kMadnessSprite, 0, kMadnessLife,
                kMadnessSpeed, 1, kMadnessScale, kMadnessScale);
    code.Line(2);
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return result;
    const Value reach = code.Call(builtin::distance_to_point, code.On(obj::obj_player, var::x),
                                  code.On(obj::obj_player, var::y));
    if (!(reach < kMadnessReach)) return result;
    code.On(obj::obj_player, var::eye_frames) = 0;
    code.Script(scr_player_hurt_sanity, kMadnessSanity);
    return result;
}

} // namespace vornak::game
