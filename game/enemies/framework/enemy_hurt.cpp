#include <optional>

#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The enemy's side of a hit: the attacker left the damage pending; the enemy's own step turns it
// into lost health with the blessing bonuses, the hit flash, the knock-back and a slash.
namespace vornak::game {
namespace {

constexpr double kSneakAttack = 1.2;
constexpr double kAssassinCard = 23;
constexpr double kAssassinPerLevel = 0.2;
constexpr double kQuorathCard = 19;
constexpr double kQuorathPerLevel = 0.1;
constexpr double kHitFlashSteps = 3;
constexpr double kKnockbackPerDamage = 5;
constexpr double kKnockbackDamageCap = 2;
constexpr int32_t kSlashSprite = spr::spr_1651;
constexpr int32_t kOtherSlashSprite = spr::spr_1652;
constexpr double kSlashLife = 20;

/// 1 + (level + 1) * perLevel for an equipped card, else nothing.
std::optional<Value> CardFactor(const GameCode& code, double card, double perLevel) {
    if (!code.Script(scr_blessing_get_equipped, card)) return std::nullopt;
    return 1 + (code.Script(scr_blessing_get_level, card) + 1) * perLevel;
}

/// The slash over an enemy whose parent object is the enemy parent itself, mirrored the way the
/// player faces.
void Slash(const GameCode& code) {
    if (code.Call(builtin::object_get_parent, code.Self(var::object_index)) != obj::obj_enemy_parent) return;
    if (!code.Call(builtin::instance_exists, obj::obj_player)) return;
    const Value y =
        code.Self(var::y) - code.Call(builtin::sprite_get_yoffset, code.Self(var::sprite_index)) * 0.25;
    code.Script(scr_effect_create, code.Self(var::x), y,
                code.Call(builtin::choose, kSlashSprite, kOtherSlashSprite), 0, kSlashLife,
                code.Call(builtin::random_range, 0.2, 0.4), 1, code.On(obj::obj_player, var::image_xscale));
}

} // namespace

// Applies the pending damage_received: sneak attack and assassin card on an unaware enemy, the
// quorath card on bosses and elites, then health, hit flash, knock-back and the slash
RValue& scr_enemy_hurt(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_enemy_hurt", self, other, argc, args);
    code.Line(1);
    if (!code.Self(var::seen_player)) {
        code.Self(var::damage_received) = code.Self(var::damage_received) * kSneakAttack;
        if (const auto assassin = CardFactor(code, kAssassinCard, kAssassinPerLevel))
            code.Self(var::damage_received) = code.Self(var::damage_received) * *assassin;
    }
    code.Line(2);
    if (code.Self(var::boss_name) != "" || code.Self(var::elite)) {
        if (const auto quorath = CardFactor(code, kQuorathCard, kQuorathPerLevel)) {
            code.Self(var::damage_received) = code.Self(var::damage_received) * *quorath;
            code.Call(builtin::show_debug_message, "Damage boost! " + code.Call(builtin::string, *quorath));
        }
    }
    const Value damage = code.Self(var::damage_received);
    code.Line(3);
    code.Self(var::hp) -= damage;
    code.Line(4);
    code.Self(var::damage_amount) += damage;
    code.Line(5);
    code.Self(var::hit_timer) = kHitFlashSteps;
    code.Line(6);
    code.Self(var::damage_dir) = code.Self(var::damage_direction_received);
    code.Line(7);
    code.Self(var::knockback_damage) =
        code.Call(builtin::min, kKnockbackDamageCap, damage) * kKnockbackPerDamage;
    code.Line(8);
    code.Self(var::knockback_direction) = code.Self(var::damage_direction_received);
    code.Line(9);
    if (code.Call(builtin::instance_exists, obj::obj_debugger) &&
        Boot_FlagIsTrue(code.On(obj::obj_debugger, var::godmode)))
        code.Self(var::hp) = 0;
    code.Line(10);
    code.Self(var::damage_received) = 0;
    code.Line(11);
    Slash(code);
    return result;
}

} // namespace vornak::game
