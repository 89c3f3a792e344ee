#include "game/bosses/odius/odius.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Odius's rock rings and summons: frame scripts of his animations, run with him as self. Each
// returns 0.
namespace vornak::game {
namespace {

/// The wind-up of a ring, shown at stage 0; the ring itself comes at stage 1.
constexpr int32_t kWindUpEffects[] = {spr::spr_1622, spr::spr_1621};
/// The health lost scales the rings: one more spike per fifth lost.
constexpr double kLostSteps = 5;
constexpr double kStompDamage = 50, kStompBox = 80;
constexpr double kSummonHealthShare = 0.5, kSummonDamageShare = 0.15;
constexpr double kGhostBurstScale = 1.5;

/// One rock pattern of the spike spawner; the fields it leaves keep the spawner's own values.
struct RockRing {
    double spikeIncrease, radiusIncrease, waves, radius, spikes, waveDelay, angleIncrease, duration;
};
/// By rock_shape: outward from him (0, 2) or closing in from 400 pixels out (1, 3); the spikes of
/// all but shape 1 grow with the health lost.
constexpr RockRing kRockRings[] = {
    {0, 18, 14, 15, 3, 12, 10, 30},
    {-2, -30, 9, 400, 30, 12, 10, 200},
    {0, 30, 5, 15, 6, 12, 10, 150},
    {0, -30, 5, 400, 6, 12, -10, 150},
};
constexpr int32_t kClosingShape = 1, kOutgoingDouble = 2, kIncomingDouble = 3;

void ConfigureRing(GameCode& code, int32_t spawner) {
    const Value shape = code.Self(var::rock_shape);
    const double index = shape.real();
    if (!(index >= 0 && index <= kIncomingDouble && index == static_cast<int32_t>(index))) return;
    const RockRing& ring = kRockRings[static_cast<int32_t>(index)];
    const Value lost = 1 - code.Self(var::hp) / code.Self(var::full_hp);
    const Value more = index == kClosingShape ? Value(0) : code.Call(builtin::floor, lost * kLostSteps);
    code.On(spawner, var::spike_increase) = ring.spikeIncrease;
    code.On(spawner, var::radius_increase) = ring.radiusIncrease;
    code.On(spawner, var::waves) = ring.waves;
    code.On(spawner, var::radius) = ring.radius;
    code.On(spawner, var::spikes) = Value(ring.spikes) + more;
    code.On(spawner, var::wave_delay) = ring.waveDelay;
    code.On(spawner, var::offset_anlge_increase) = ring.angleIncrease;
    code.On(spawner, var::spike_duration) = ring.duration;
    if (index == kOutgoingDouble) code.Self(var::rock_shape) = Value::Int64(kIncomingDouble);
}

/// The first player's pad; the first pad without a gamepad handler.
Value FirstPad(const GameCode& code) {
    if (!code.Call(builtin::instance_exists, obj::obj_gamepad_handler)) return Value(0);
    return code.On(obj::obj_gamepad_handler, var::gp_players, 0);
}

} // namespace

// scr_boss_odius_spawn_rocks([stage = 0]): the wind-up at stage 0; at stage 1 a ring of rock
// spikes by rock_shape and the stomp that raises it
RValue& scr_boss_odius_spawn_rocks(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                   RValue** args) {
    GameCode code("wzl_Script_scr_boss_odius_spawn_rocks", self, other, argc, args);
    code.Line(1);
    const Value stage = code.ArgumentCount() > 0 ? code.Argument(0) : Value(0);
    if (stage == 0)
        for (const int32_t effect : kWindUpEffects)
            Odius_EffectOnSelf(code, effect);
    code.Line(2);
    if (stage != 1) return code.Return(result, 0);
    const int32_t spawner = code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y),
                                      "Instances", obj::obj_spike_spawner)
                                .int32();
    code.On(spawner, var::spike_object) = obj::obj_boss_odius_rock;
    ConfigureRing(code, spawner);
    code.Line(3);
    code.Script(scr_enemy_attack, kStompDamage, 0, 0, 0, kStompBox, kStompBox);
    code.Line(4);
    code.Script(scr_gamepad_set_vibration, FirstPad(code), 1, 20, 0.75);
    code.Line(5);
    code.Script(scr_player_set_screenshake, 120, 0);
    return code.Return(result, 0);
}

// scr_boss_odius_summon(object, dx, dy [, strength = 1 [, shadow = 0]]): an enemy beside him,
// stronger and harder-hitting by the strength, moved out of any wall
RValue& scr_boss_odius_summon(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                              RValue** args) {
    GameCode code("wzl_Script_scr_boss_odius_summon", self, other, argc, args);
    code.Line(1);
    const Value object = code.Argument(0), dx = code.Argument(1), dy = code.Argument(2);
    const Value strength = code.ArgumentCount() > 3 ? code.Argument(3) : Value(1);
    const bool shadow{code.ArgumentCount() > 4 && code.Argument(4)};
    const int32_t summoned = code.Call(builtin::instance_create_layer, code.Self(var::x) + dx,
                                       code.Self(var::y) + dy, "Enemy_instances", object)
                                 .int32();
    code.Line(2);
    // An enemy that sets up no health of its own is left without: there is nothing to scale.
    if (code.Call(builtin::is_real, code.On(summoned, var::full_hp))) {
        code.On(summoned, var::full_hp) =
            code.On(summoned, var::full_hp) * (1 + strength * kSummonHealthShare);
        code.On(summoned, var::hp) = code.On(summoned, var::full_hp);
    }
    code.Line(3);
    code.On(summoned, var::damage_boost) = 1 + strength * kSummonDamageShare;
    code.Line(4);
    code.With(summoned, [&] {
        if (shadow) {
            code.Self(var::shadow_enemy) = 1;
            code.Script(scr_enemy_ghost_die, kGhostBurstScale);
        }
        code.Line(5);
        code.Script(scr_enemy_adjust_location);
    });
    return code.Return(result, 0);
}

} // namespace vornak::game
