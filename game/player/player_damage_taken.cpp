#include <cstdint>

#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/player/player_combat_feedback.h"
#include "game/player/player_damage_types.h"
#include "game/player/player_stats_reads.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's side of a blow: nothing here touches player_hp. A hit is left pending as damaged
// and damaged_amount for the player's own step; blocks, parries, sanity and stamina act at once.
namespace vornak::game {
namespace {

constexpr double kArmorerCard = 11;
constexpr double kArmorerPerLevel = 0.1;
constexpr double kSaneCard = 17;
constexpr double kSanePerLevel = 0.2;
constexpr int32_t kBlockSound = snd::snd_484;
constexpr int32_t kParrySound = snd::snd_431;
constexpr double kParryEyeFrames = 20;
constexpr double kParryStaminaShare = 0.15;
constexpr double kHitMeleeCooldown = 20;

enum BlockState { kNotBlocking = 0, kPartialBlock = 1, kFullBlock = 2, kParry = 3 };

/// What the attacker brings to the blow, read before the player is visited.
struct Blow {
    Value damage, x, y, id;
    bool blockable, dodgeable;
};

/// 1 + weight × (50 − min(sanity, 50)): the less sanity, the less a blow costs.
Value SanityFactor(const GameCode& code, double weight) {
    return 1 + (kSanityCalm - code.Call(builtin::min, code.Self(var::player_sanity), kSanityCalm)) * weight;
}

/// `amount` eased by the armorer card when it is equipped.
Value Armored(const GameCode& code, const Value& amount) {
    if (!PlayerStats_CardEquipped(code, kArmorerCard)) return amount;
    return amount / (1 + (PlayerStats_CardLevel(code, kArmorerCard) + 1) * kArmorerPerLevel);
}

bool Immune(const GameCode& code, const Blow& blow) {
    return (code.Self(var::dodging) && blow.dodgeable) || code.Self(var::eye_frames) > 0 ||
           Boot_FlagIsTrue(code.Global(var::in_cutscene));
}

/// Blocked only when the player blocks, faces the attacker (one straight above or below counts as
/// faced) and the blow can be blocked.
bool Blocks(const GameCode& code, const Blow& blow) {
    if (code.Self(var::block_state) == kNotBlocking || !blow.blockable) return false;
    return code.Call(builtin::sign, code.Self(var::x) - blow.x) != code.Self(var::image_xscale);
}

void PlayAtPlayer(const GameCode& code, double sound, double pitch) {
    code.Script(scr_audio_sfx_play, sound, code.Self(var::x), code.Self(var::y), pitch, 1);
}

/// A blocked blow by the player's block_state; the script's result.
Value Blocked(GameCode& code, const Blow& blow) {
    const Value blocked = Armored(code, blow.damage / SanityFactor(code, 0.02));
    const Value side = code.Call(builtin::sign, blow.x - code.Self(var::x));
    const Value state = code.Self(var::block_state);
    if (state == kPartialBlock) {
        code.Self(var::damaged) = 1;
        code.Self(var::damaged_amount) = blocked * 0.4;
        code.Self(var::melee_cooldown) = kHitMeleeCooldown;
        code.Self(var::stamina_cooldown) = code.Self(var::stamina_cooldown_time) * 3;
        PlayAtPlayer(code, kBlockSound, 0.9);
        PlayerCombat_Vibrate(code, 5, 2, 0.75);
        return Value(1);
    }
    if (state == kFullBlock) {
        code.Self(var::stamina_cooldown) = code.Self(var::stamina_cooldown_time) * 2;
        PlayAtPlayer(code, kBlockSound, 1);
        code.Script(scr_effect_create, code.Self(var::x) + side * 16, code.Self(var::y) - 16,
                    code.Call(builtin::choose, spr::spr_1627, spr::spr_1629), 0, 10, 0.5, 1,
                    -code.Self(var::image_xscale).Get() * 0.75, 0.75);
        PlayerCombat_Vibrate(code, 5, 2, 0.75);
        return Value(1);
    }
    if (state == kParry) {
        code.Script(scr_effect_create, code.Self(var::x) + side * 32, code.Self(var::y) - 16, spr::spr_1630,
                    0, 100, 0.55, 1, code.Self(var::image_xscale));
        PlayAtPlayer(code, kBlockSound, 1.2);
        PlayAtPlayer(code, kParrySound, 1);
        code.Self(var::player_stamina) += code.Self(var::player_stamina_max) * kParryStaminaShare;
        code.Self(var::eye_frames) = kParryEyeFrames;
        code.Self(var::parry_attack) = 1;
        code.Self(var::parry_enemy) = blow.id;
        code.Self(var::current_zoom) -= 0.05;
        code.Self(var::melee_cooldown) = 0;
        code.Global(var::freeze_frames) = 2;
        code.With(obj::obj_audio_handler, [&] { code.Self(var::fade_current) = 0; });
        PlayerCombat_Vibrate(code, 10, 1, 0.85);
        return Value(-1);
    }
    code.Call(builtin::show_debug_message, "Block error! You should never see this mate");
    return Value(1);
}

void Landed(const GameCode& code, const Blow& blow) {
    code.Self(var::damaged) = 1;
    code.Self(var::damaged_amount) = blow.damage / SanityFactor(code, 0.01);
    code.Self(var::melee_cooldown) = kHitMeleeCooldown;
    code.Self(var::damaged_amount) = Armored(code, code.Self(var::damaged_amount));
    code.Call(builtin::instance_create_layer, code.Self(var::x), code.Self(var::y), "Instances",
              obj::obj_blood_puddle);
}

} // namespace

// scr_player_hurt(damage, [blockable = 1], [dodgeable = 1]), run by the attacker: 0 when the player
// is immune or absent, -1 for a parry, 1 when the blow landed or was blocked.
RValue& scr_player_hurt(CInstance* self, CInstance* other, RValue& result, int32_t argc, RValue** args) {
    GameCode code("wzl_Script_scr_player_hurt", self, other, argc, args);
    code.Line(1);
    const Blow blow{code.Argument(0) * code.Self(var::damage_boost),
                    code.Self(var::x),
                    code.Self(var::y),
                    code.Self(var::id),
                    argc <= 1 || code.Argument(1),
                    argc <= 2 || code.Argument(2)};
    code.Line(2);
    Value outcome(0);
    bool taken = false;
    code.With(obj::obj_player, [&] {
        if (taken || Immune(code, blow)) return;
        taken = true;
        const Value direction =
            code.Call(builtin::point_direction, blow.x, blow.y, code.Self(var::x), code.Self(var::y));
        if (code.Self(var::knock_damage) <= 2) code.Self(var::knock_direction) = direction;
        if (Blocks(code, blow)) {
            outcome = Blocked(code, blow);
            return;
        }
        Landed(code, blow);
        outcome = 1;
    });
    return code.Return(result, outcome);
}

// scr_player_hurt_sanity(amount): takes amount percent of the player's sanity, eased by the sane
// card.
// Differs from the script: a loss beyond what is left empties sanity rather than turning it
// negative, which would push the sanity factors of hits past their range.
RValue& scr_player_hurt_sanity(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                               RValue** args) {
    GameCode code("wzl_Script_scr_player_hurt_sanity", self, other, argc, args);
    code.Line(1);
    const Value amount = code.Argument(0);
    code.With(obj::obj_UI, [&] { code.Self(var::sanity_damage_taken) = 1; });
    code.Line(2);
    code.With(obj::obj_player, [&] {
        if (code.Self(var::eye_frames) > 0) return;
        Value loss = amount;
        if (PlayerStats_CardEquipped(code, kSaneCard)) {
            loss = loss * (1 - code.Self(var::sanity_resistance));
            loss = loss / (1 + (PlayerStats_CardLevel(code, kSaneCard) + 1) * kSanePerLevel);
        }
        code.Self(var::player_sanity) =
            code.Call(builtin::max, 0, code.Self(var::player_sanity) * (100 - loss) * 0.01);
        if (code.Self(var::player_sanity) <= 20) {
            code.Self(var::damaged) = 1;
            code.Self(var::damaged_amount) = loss - code.Self(var::player_sanity);
        }
        if (code.Self(var::sanity_resistance) < 0.5) code.Self(var::damage_taken_sanity) = 1;
        code.Self(var::damaged) = 1;
    });
    return result;
}

// scr_player_drain_stamina(amount), a frame callback of the player's animations.
RValue& scr_player_drain_stamina(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                 RValue** args) {
    GameCode code("wzl_Script_scr_player_drain_stamina", self, other, argc, args);
    code.Line(1);
    code.Self(var::player_stamina) -= code.Argument(0);
    code.Line(2);
    code.Self(var::stamina_cooldown) = code.Self(var::stamina_cooldown_time);
    return result;
}

// scr_player_organ_take_damage(), a frame callback: costs sanity, and once none is left a blow
// scaled by the health left that can be neither blocked nor dodged.
RValue& scr_player_organ_take_damage(CInstance* self, CInstance* other, RValue& result, int32_t argc,
                                     RValue** args) {
    GameCode code("wzl_Script_scr_player_organ_take_damage", self, other, argc, args);
    code.Line(1);
    code.Self(var::player_sanity) -= 5;
    code.Line(2);
    if (code.Self(var::player_sanity) > 0) return result;
    code.Self(var::player_sanity) = 0;
    code.Self(var::damage_boost) = code.Self(var::player_hp) / code.Self(var::player_hp_max);
    code.Line(3);
    code.Script(scr_player_hurt, 10, 0, 0);
    return result;
}

} // namespace vornak::game
