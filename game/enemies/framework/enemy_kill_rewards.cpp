#include "game/enemies/framework/enemy_parent.h"
#include "game/facade/game_code.h"
#include "game/player/blessing_cards.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// What a killed enemy leaves the player: experience, its bestiary entry, elite trophy progress,
// its link, and health, sanity and stamina drained into the player. An enemy removed alive only
// gives back what it held.
namespace vornak::game {
namespace {

constexpr double kShadowEnemyBonus = 0.5;
constexpr double kSanityMidpoint = 50;
constexpr double kSanityWeight = 0.005;
constexpr double kLearnedPerLevel = 0.1;
constexpr double kEliteTrophy = 3;
constexpr double kEliteProgress = 2;
constexpr double kFullDrainHealth = 100;
constexpr double kDrainExponent = 0.7;
constexpr double kHealthFloor = -5;
constexpr double kSanityFloor = -5;
constexpr double kStaminaFloor = -10;
constexpr int32_t kHealSound = snd::snd_425;
constexpr double kHealGain = 0.17;
constexpr int32_t kSanitySound = snd::snd_427;
constexpr double kSanityGain = 0.13;

/// A value of the player, 0 when there is no player to read it from.
Value PlayerValue(GameCode& code, bool player, int32_t slot, int32_t index = kNoArrayIndex) {
    return player ? code.On(obj::obj_player, slot, index).Get() : Value(0);
}

/// The drained amount for one of the player's on-kill arrays: drain times the factor for this
/// kind of kill, rounded, no lower than `floor`.
Value Drained(GameCode& code, bool player, const Value& drain, int32_t factors, double floor) {
    const int32_t kind = code.Self(var::damage_type).Get().int32();
    return code.Call(builtin::max, floor,
                     code.Call(builtin::round, drain * PlayerValue(code, player, factors, kind)));
}

void PlayDrainSound(GameCode& code, double sound, double gain) {
    code.Script(scr_audio_sfx_play_current_position, sound, code.Call(builtin::random_range, 0.95, 1.05),
                gain);
}

void Drain(GameCode& code, bool player) {
    code.Line(20);
    Value drain = code.Self(var::full_hp);
    if (drain > kFullDrainHealth)
        drain = kFullDrainHealth + code.Call(builtin::power, drain - kFullDrainHealth, kDrainExponent);
    code.Self(var::drain_value) = drain;
    code.Line(21);
    const Value health = Drained(code, player, drain, var::health_on_kill, kHealthFloor);
    if (health > 0) {
        PlayDrainSound(code, kHealSound, kHealGain);
        if (player) code.On(obj::obj_player, var::health_taken) += health;
    } else if (player) {
        code.On(obj::obj_player, var::player_hp) += health;
    }
    code.Line(22);
    const Value sanity = Drained(code, player, drain, var::sanity_on_kill, kSanityFloor);
    if (player) {
        // Differs from the script: a loss stops at 0, as the player's own sanity hits do.
        const Value after = code.On(obj::obj_player, var::player_sanity) + sanity;
        code.On(obj::obj_player, var::player_sanity) = after < 0 ? Value(0) : after;
    }
    if (sanity > 0) PlayDrainSound(code, kSanitySound, kSanityGain);
    code.Line(23);
    const Value stamina = Drained(code, player, drain, var::stamina_on_kill, kStaminaFloor);
    if (player) code.On(obj::obj_player, var::player_stamina) += stamina;
}

void GrantRewards(GameCode& code) {
    const bool player = static_cast<bool>(code.Call(builtin::instance_exists, obj::obj_player));
    code.Line(2);
    if (code.Self(var::shadow_enemy)) code.Self(var::xp_boost) += kShadowEnemyBonus;
    code.Self(var::xp_boost) +=
        (PlayerValue(code, player, var::player_sanity) - kSanityMidpoint) * kSanityWeight;
    code.Line(3);
    const Value object = code.Self(var::object_index);
    // Both temple guards open the spear guard's page.
    code.Script(scr_bestiary_unlock, object == obj::obj_enemy_trguard_sword
                                         ? Value("obj_enemy_trguard_spear")
                                         : code.Call(builtin::object_get_name, object));
    code.Line(4);
    if (code.Script(scr_blessing_get_equipped, kCardLearned)) {
        code.Self(var::xp_boost) +=
            (code.Script(scr_blessing_get_level, kCardLearned) + 1) * kLearnedPerLevel;
    }
    code.Line(5);
    if (code.Call(builtin::instance_exists, obj::obj_levelup_handler)) {
        code.On(obj::obj_levelup_handler, var::player_xp) +=
            code.Self(var::give_xp) * code.Self(var::xp_boost);
    }
    code.Line(6);
    if (code.Self(var::elite)) code.Script(scr_trophy_unlock, kEliteTrophy, kEliteProgress);
    code.Line(7);
    const Value link = code.Self(var::linked_with);
    if (link != -1) code.Script(scr_link_activate, link, code.Self(var::x), code.Self(var::y));
    code.Line(8);
    if (code.Self(var::give_xp) > 0) Drain(code, player);
}

} // namespace

// The kill rewards when hp is gone, then the release of the enemy's path, shadow and registration.
void obj_enemy_parent_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_parent_Destroy_0", self, other);
    code.Line(1);
    if (Enemy_HasHealth(code) && !(code.Self(var::hp) > 0)) GrantRewards(code);
    code.Line(9);
    Enemy_Release(code);
}

} // namespace vornak::game
