#include <array>

#include "game/enemies/minibosses/miniboss.h"
#include "game/enemies/minibosses/zar_uzurad.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Zar Uzurad, the miniboss of the Deprived Village's hall: he stands until he first sees the
// player, speaks his one line of quest 17 and opens the fight with a slam whose splash rings run
// out across the floor; then he alternates two-blow attacks and slams, and dies breaking his
// weapon and dropping his head.
namespace vornak::game {
namespace {

constexpr EnemySetUp kZarSetUp{.hp = 2800,
                               .updateDistance = 10,
                               .attackDistance = 128,
                               .goHomeDistance = 64,
                               .viewSize = 90,
                               .giveXp = 2000,
                               .moveSpeed = 2};
constexpr std::array<double, 5> kZarSprites{spr::spr_1487, spr::spr_1489, spr::spr_1488, spr::spr_1492,
                                            spr::spr_1491};
constexpr std::array<double, 5> kZarSpeeds{0.25, 0.3, 0.4, 0.4, 0.3};
constexpr std::array<EnemyState, 5> kZarStates{{{kZarIdle, EnemyTemplate_Idle},
                                                {kZarApproach, EnemyTemplate_Walk},
                                                {kZarTwoBlows, ZarUzurad_TwoBlows},
                                                {kZarSlam, ZarUzurad_Slam},
                                                {kZarDying, ZarUzurad_Dying}}};
// The walking sounds' 0.85 is their gain and 1.2 their pitch, in the order the sound table takes them.
constexpr std::array<EnemyFrameSound, 6> kZarSounds{{{snd::snd_159, spr::spr_1491, 0},
                                                     {snd::snd_157, spr::spr_1488, 3},
                                                     {snd::snd_158, spr::spr_1488, 14},
                                                     {snd::snd_156, spr::spr_1492, 4},
                                                     {snd::snd_262, spr::spr_1489, 1, 0.85, 1.2},
                                                     {snd::snd_263, spr::spr_1489, 6, 0.85, 1.2}}};

constexpr double kZarDeathSprite = spr::spr_1491;
constexpr double kZarChosenTimer = 10;
constexpr double kZarSlamsPerBlows = 2;
constexpr double kZarQuest = 17;
/// The quest's stage past which his head is no longer needed.
constexpr double kZarHeadNeededUpTo = 1;
constexpr double kZarQuestDone = -1;

/// Where the two-blow attack reaches: across, above and below him, and not right on top of him.
constexpr double kZarBlowsAcross = 100;
constexpr double kZarBlowsAbove = -37;
constexpr double kZarBlowsBelow = 46;
constexpr double kZarBlowsNearest = 20;
constexpr double kZarSlamReach = 100;
constexpr double kZarAlwaysSlam = 10;

// A saved defeat leaves his corpse, and his head beside it while the quest still needs it.
bool ZarStepDefeated(GameCode& code) {
    code.Line(2);
    if (!Miniboss_StepCorpse(code, kZarDeathSprite)) return false;
    const Value stage = code.Script(scr_data_read, "Quest", code.Call(builtin::string, kZarQuest), 0, 2);
    if (!(stage > kZarHeadNeededUpTo) && stage != kZarQuestDone) ZarUzurad_DropHead(code);
    return true;
}

void ZarViewBlock(GameCode& code) {
    code.Line(3);
    if (!EnemyTemplate_InView(code)) return;
    EnemyTemplate_QueueDraw(code);
    EnemyTemplate_Sight(code);
}

// A hit before he has seen the player is dropped whole.
void ZarHurt(GameCode& code) {
    code.Line(5);
    if (!Miniboss_HitCounts(code)) return;
    code.Script(scr_enemy_hurt);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2,
                code.Self(var::damage_direction_received), 4, 20, 1);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), code.Self(var::x),
                code.Self(var::y), code.Call(builtin::random_range, 0.9, 1.1), 0.9);
}

// Two blows when the player stands in their reach, a slam at one close by while slams remain (or
// at one right on top of him), otherwise a walk to his side of the player.
void ZarChooseAttack(GameCode& code, const Value& px, const Value& py) {
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value d = code.Call(builtin::point_distance, x, y, px, py);
    const Value dx = px - x, dy = py - y;
    if (code.Call(builtin::abs, dx) < kZarBlowsAcross && dy >= kZarBlowsAbove && dy <= kZarBlowsBelow &&
        d > kZarBlowsNearest) {
        code.Self(var::swipe_attacks) = kZarSlamsPerBlows;
        code.Self(var::current_act) = Value::Int64(kZarTwoBlows);
        EnemyTemplate_FacePlayer(code, px);
    } else if ((d < kZarSlamReach && code.Self(var::swipe_attacks) > 0) || d <= kZarAlwaysSlam) {
        code.Self(var::current_act) = Value::Int64(kZarSlam);
        EnemyTemplate_FacePlayer(code, px);
    } else {
        EnemyTemplate_Approach(code,
                               px + code.Call(builtin::sign, x - px) * code.Self(var::attack_width_goal),
                               py - code.Self(var::attack_height_goal));
    }
}

// An attack is always followed by idling; without a player he keeps his state.
void ZarChooseNext(GameCode& code) {
    code.Line(8);
    if (!code.Self(var::seen_player)) {
        code.Script(scr_enemy_stroll);
        return;
    }
    code.Self(var::idle_timer) = kZarChosenTimer;
    const Value act = code.Self(var::current_act);
    if (act == kZarTwoBlows || act == kZarSlam) {
        code.Self(var::current_act) = Value::Int64(kZarIdle);
        return;
    }
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py)) ZarChooseAttack(code, px, py);
}

} // namespace

void obj_enemy_fatconrad_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fatconrad_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_fatconrad_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fatconrad_Create_0", self, other);
    EnemyTemplate_CreateStart(code, kZarSetUp);
    code.Self(var::wandering_allowed) = 0;
    code.Line(7);
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "BATCH2", "fatconrad_boss_name");
    code.Line(8);
    code.Self(var::attack_state) = 0;
    code.Self(var::break_weapon) = 1;
    code.Self(var::drop_head) = 0;
    code.Self(var::talked) = 0;
    code.Self(var::my_dialogue) = -1;
    code.Self(var::swipe_attacks) = kZarSlamsPerBlows;
    // His state pairs place the shadow from the sprite's own origin.
    code.Self(var::shadow_off_x) = 0;
    code.Self(var::shadow_off_y) = 0;
    EnemyTemplate_CreateStates(code, kZarSprites, kZarSpeeds);
    code.Line(9);
    code.Self(var::attack_width) = 70;
    code.Self(var::attack_height) = 16;
    code.Self(var::attack_range) = 50;
    code.Self(var::attack_width_hitbox) = 100;
    code.Self(var::attack_height_hitbox) = 32;
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * 0.8;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * 0.5;
    code.Self(var::attack_damage) = 10;
    code.Self(var::attack_image) = 10;
    Miniboss_LoadDefeat(code);
    EnemyTemplate_CreateSounds(code, kZarSounds);
}

void obj_enemy_fatconrad_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_fatconrad_Step_0", self, other);
    code.Line(1);
    EnemyTemplate_ShadowUpkeep(code);
    if (ZarStepDefeated(code)) return;
    ZarViewBlock(code);
    code.Line(4);
    if (code.Self(var::hp) <= 0) EnemyTemplate_StartDying(code, kZarDying);
    ZarHurt(code);
    code.Line(6);
    EnemyStepLocals locals;
    EnemyTemplate_RunState(code, kZarStates, locals);
    code.Line(7);
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    if (locals.animationEnded) ZarChooseNext(code);
    ZarUzurad_Conversation(code);
    code.Line(10);
    code.Script(scr_enemy_sounds_step);
}

} // namespace vornak::game
