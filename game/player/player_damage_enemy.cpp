#include <cstdint>

#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/player/player_damage_types.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Every way the player hurts something ends here: the target is only marked and its pending
// damage raised; the target's own step applies the hit. The feedback (impact, popup, a sound and
// particles per damage type) is made at once so it lines up with the blow.
namespace vornak::game {
namespace {

constexpr double kImpactLife = 10;
constexpr double kImpactSpeed = 0.5;
constexpr double kPopupThreshold = 0.5;
constexpr double kPopupRise = 10;
constexpr double kSanityWeight = 0.01 * 2;

/// The sanity multiplier of every hit of one call: 1 from sanity 50 up, 2 at sanity 0.
Value SanityMultiplier(const GameCode& code) {
    const Value sanity = PlayerDamage_PlayerValue(code, var::player_sanity, kSanityCalm);
    return 1 + (kSanityCalm - code.Call(builtin::min, sanity, kSanityCalm)) * kSanityWeight;
}

/// How many times a particle body runs for a budget: a uniform draw up to its whole part.
Value Repeats(const GameCode& code, const Value& budget) {
    return code.Call(builtin::irandom, code.Call(builtin::floor, budget));
}

/// The per-type sound at the target, its gain capped by the type.
void TypeSound(const GameCode& code, double sound, const Value& k, double gainCap) {
    const Value gain = code.Call(builtin::clamp, k * 0.5, 0.3, gainCap);
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.95, 1.05),
                gain * code.Call(builtin::random_range, 0.9, 1));
}

Value ParticleX(const GameCode& code) {
    return code.Self(var::x) + code.Call(builtin::random_range, -16, 16);
}
Value ParticleY(const GameCode& code) {
    return code.Self(var::y) - code.Call(builtin::random, 16);
}
Value Mirror(const GameCode& code, const Value& scale) {
    return scale * code.Call(builtin::choose, -1, 1);
}

void Bleed(const GameCode& code, const Value& k, const Value& multiplier, const Value& total) {
    const Value budget = code.Call(builtin::ceil, k * multiplier * 2);
    TypeSound(code, snd::snd_428, k, 0.75);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::irandom, budget + 1), code.Self(var::damage_dir),
                code.Call(builtin::random_range, 2, code.Call(builtin::sqrt, total * 0.2)), 35, 1);
}

void Cold(const GameCode& code, const Value& k, const Value& multiplier) {
    const Value budget = code.Call(builtin::ceil, k * multiplier) * 1.5;
    TypeSound(code, snd::snd_429, k, 1);
    for (Value n = Repeats(code, budget); n > 0; n -= 1)
        code.Script(scr_effect_create, ParticleX(code), ParticleY(code), spr::spr_1632, 0, 999, 0.5, 1, 1, 1,
                    code.Call(builtin::random, 360), 90, code.Call(builtin::random, 1), kNoone, 0, 0,
                    code.Call(builtin::random_range, 0.5, 1), kWhite);
}

void Fire(const GameCode& code, const Value& k, const Value& multiplier) {
    const Value budget = code.Call(builtin::ceil, k * multiplier * 1.5);
    TypeSound(code, snd::snd_424, k, 0.75);
    const Value scale = code.Call(builtin::random_range, 0.75, 1.25) * code.Call(builtin::clamp, k, 0.3, 1);
    const Value speedLimit = budget * 0.3, animationSpeed = code.Call(builtin::random_range, 1, 2);
    const Value frames = code.Call(builtin::sprite_get_number, spr::spr_1635);
    for (Value n = Repeats(code, budget); n > 0; n -= 1)
        code.Script(scr_effect_create, ParticleX(code), ParticleY(code), spr::spr_1635,
                    code.Call(builtin::irandom, frames), code.Call(builtin::irandom_range, 60, 120),
                    animationSpeed, 0, Mirror(code, scale), scale, code.Call(builtin::random_range, -20, 20),
                    code.Call(builtin::random, 360), code.Call(builtin::random, speedLimit), kNoone, 0, 0, 1,
                    kWhite, 0.08);
}

void Poison(const GameCode& code, const Value& k, const Value& multiplier) {
    const Value budget = code.Call(builtin::ceil, k * multiplier * 3);
    TypeSound(code, snd::snd_426, k, 0.75);
    const Value scale = code.Call(builtin::random_range, 0.5, 1.25);
    for (Value n = Repeats(code, budget); n > 0; n -= 1)
        code.Script(scr_effect_create, ParticleX(code), ParticleY(code), spr::spr_1633, 0,
                    code.Call(builtin::irandom_range, 60, 120), code.Call(builtin::random_range, 0.1, 0.6), 1,
                    Mirror(code, scale), scale, code.Call(builtin::random, 360), 90,
                    code.Call(builtin::random_range, 0.5, 1), kNoone, 0, 0,
                    code.Call(builtin::random_range, 0.4, 0.9), kWhite);
}

void Electricity(const GameCode& code, const Value& k, const Value& multiplier) {
    const Value budget = code.Call(builtin::ceil, k * multiplier) * 2;
    TypeSound(code, snd::snd_423, k, 0.75);
    const Value scale = code.Call(builtin::random_range, 0.5, 0.7);
    const Value frames = code.Call(builtin::sprite_get_number, spr::spr_1634);
    for (Value n = Repeats(code, budget); n > 0; n -= 1)
        code.Script(scr_effect_create, ParticleX(code), ParticleY(code), spr::spr_1634,
                    code.Call(builtin::irandom, frames), code.Call(builtin::random_range, 3, 7), 0, 0, scale,
                    scale, code.Call(builtin::random, 360), code.Call(builtin::random, 360),
                    code.Call(builtin::random, 5), kNoone, 0, 0, code.Call(builtin::random_range, 0.6, 0.8),
                    kWhite, 0, 0, code.Call(builtin::random_range, 666, 1222));
}

/// The sound and particles of every type the hit carries and the target does not fully resist,
/// bleed first.
void TypeFeedback(const GameCode& code, const Value& damage, const Value& multiplier, const Value& total) {
    const Value resistance = code.Self(var::resistance);
    for (const int32_t type : {kDamageBleed, kDamageCold, kDamageFire, kDamagePoison, kDamageElectricity}) {
        const Value r = PlayerDamage_Entry(code, resistance, type);
        if (!(PlayerDamage_Entry(code, damage, type) > 0 && r < 1)) continue;
        const Value k = 1 - r;
        switch (type) {
        case kDamageBleed:
            Bleed(code, k, multiplier, total);
            break;
        case kDamageCold:
            Cold(code, k, multiplier);
            break;
        case kDamageFire:
            Fire(code, k, multiplier);
            break;
        case kDamagePoison:
            Poison(code, k, multiplier);
            break;
        default:
            Electricity(code, k, multiplier);
            break;
        }
    }
}

/// Marks one damageable target hit and makes its feedback; false when it takes nothing now.
bool HitTarget(const GameCode& code, const Value& damage, const Value& multiplier, const Value& sanity,
               const Value& direction, const Value& block, bool ranged) {
    if (!code.Self(var::can_be_damaged) || code.Self(var::damaged)) return false;
    code.Self(var::damaged) = Value::Bool(true);
    code.Self(var::damage_type) = Value::Int64(ranged ? 1 : 0);
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y),
                code.Call(builtin::choose, spr::spr_1627, spr::spr_1629), 0, kImpactLife, kImpactSpeed, 1,
                PlayerDamage_PlayerValue(code, var::image_xscale, 1));
    const Value total =
        code.Script(scr_character_get_total_damage, damage, code.Self(var::resistance)) * sanity;
    code.Self(var::damage_received) += total * multiplier * (1 - code.Self(var::damage_resistance));
    if (code.Self(var::damage_received) > kPopupThreshold &&
        PlayerDamage_PlayerValue(code, var::show_damage_values, 0)) {
        const Value popup = code.Call(builtin::instance_create_layer, code.Self(var::x),
                                      code.Self(var::y) - kPopupRise, "Instances", obj::obj_floating_text);
        code.On(popup.int32(), var::text) =
            code.Script(scr_character_get_total_damage_text, damage, code.Self(var::resistance));
    }
    code.Self(var::damage_direction_received) = direction;
    code.Self(var::damage_block) = block;
    TypeFeedback(code, damage, multiplier, total);
    return true;
}

} // namespace

// scr_player_damage_enemy(damage, multiplier, targets, direction, block, [ranged]): the number of
// listed targets that took the hit; an id listed more than once is handled once.
RValue& scr_player_damage_enemy(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                RValue** args) {
    GameCode code("wzl_Script_scr_player_damage_enemy", self, other, argc, args);
    code.Line(1);
    const Value damage = code.Argument(0), multiplier = code.Argument(1), targets = code.Argument(2);
    const Value direction = code.Argument(3), block = code.Argument(4);
    const bool ranged = argc > 5 && code.Argument(5);
    const Value handled = code.Call(builtin::ds_list_create);
    const Value sanity = SanityMultiplier(code);
    int32_t count = 0;
    code.Line(2);
    for (int32_t u = 0; Value(u) < code.Call(builtin::ds_list_size, targets); ++u) {
        const Value target = code.Call(builtin::ds_list_find_value, targets, u);
        if (code.Call(builtin::ds_list_find_index, handled, target) != -1) continue;
        code.Call(builtin::ds_list_add, handled, target);
        code.With(target.int32(), [&] {
            if (HitTarget(code, damage, multiplier, sanity, direction, block, ranged)) ++count;
        });
    }
    code.Line(3);
    code.Call(builtin::ds_list_destroy, handled);
    return code.Return(result, count);
}

// scr_character_get_total_damage(damage, resistance): the resisted sum of the direct types; a
// fully resisted type adds nothing and bleed never counts.
RValue& scr_character_get_total_damage(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                       RValue** args) {
    GameCode code("wzl_Script_scr_character_get_total_damage", self, other, argc, args);
    code.Line(1);
    const Value damage = code.Argument(0), resistance = code.Argument(1);
    Value total(0);
    for (int32_t t = 0; t < kDirectDamageTypes; ++t) {
        const Value r = PlayerDamage_Entry(code, resistance, t);
        if (r < 1) total += PlayerDamage_Entry(code, damage, t) * (1 - r);
    }
    return code.Return(result, total);
}

// scr_character_get_total_damage_text(damage, resistance): one "#icon<23 + type><amount>" line per
// direct type that lands, the amount rounded up.
RValue& scr_character_get_total_damage_text(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                            RValue** args) {
    GameCode code("wzl_Script_scr_character_get_total_damage_text", self, other, argc, args);
    code.Line(1);
    const Value damage = code.Argument(0), resistance = code.Argument(1);
    Value text("");
    for (int32_t t = 0; t < kDirectDamageTypes; ++t) {
        const Value r = PlayerDamage_Entry(code, resistance, t), amount = PlayerDamage_Entry(code, damage, t);
        if (!(r < 1 && amount > 0)) continue;
        text += "#icon" + code.Call(builtin::string, 23 + t) +
                code.Call(builtin::string, code.Call(builtin::ceil, amount * (1 - r))) + "\n";
    }
    return code.Return(result, text);
}

} // namespace vornak::game
