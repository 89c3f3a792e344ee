#include <array>
#include <span>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/grove_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The undead madman, a sinner of Calia: the moment it notices the player it raises a ring of
// eight tentacles around them; beside the player it strikes a two-hit combo, the first melee
// choice after each summoning a heavier attack, and a player who breaks away from its melee gets
// another ring. Its shadow is stepped whatever it is, and it never rises again.
namespace vornak::game {
namespace {

constexpr int32_t kMadmanStand = 0;
constexpr int32_t kMadmanApproach = 1;
constexpr int32_t kMadmanCombo = 2;
constexpr int32_t kMadmanDying = 3;
constexpr int32_t kMadmanSummon = 4;
constexpr int32_t kMadmanHeavy = 5;

constexpr EnemySetUp kMadmanSetUp{.hp = 300,
                                  .updateDistance = 20,
                                  .attackDistance = 120,
                                  .goHomeDistance = 100,
                                  .viewSize = 90,
                                  .giveXp = 250,
                                  .moveSpeed = 1.5};
constexpr std::array<double, 6> kMadmanSprites{spr::spr_1350, spr::spr_1351, spr::spr_1347,
                                               spr::spr_1353, spr::spr_1349, spr::spr_1348};
constexpr std::array<double, 6> kMadmanSpeeds{0.25, 0.3, 0.4, 0.3, 0.3, 0.4};

constexpr std::array<GroveBlow, 2> kComboBlows{{{8, 20, 1, 0, 48, 32, 64}, {15, 30, 0, 0, 32, 64, 32}}};
constexpr std::array<GroveBlow, 2> kHeavyBlows{{{11, 20, 0, 0.5, 64, 48, 32}, {13, 35, 0, 0, 48, 64, 24}}};
constexpr double kComboSoundFrame = 7;
constexpr double kComboRearmFrame = 14;
constexpr double kHeavyRearmFrame = 12;
constexpr double kSummonSoundFrame = 2;
constexpr double kRingFrame = 9;
constexpr int kRingTentacles = 8;
constexpr double kRingStep = 45;
constexpr double kRingRadiusMin = 24, kRingRadiusMax = 48;
constexpr double kHeavyShadowX = -14, kHeavyShadowY = -4;
constexpr double kAfterHeavyTimer = 10;
constexpr int32_t kShadowXEntry = 10;
constexpr int32_t kShadowYEntry = 11;

void MadmanSound(GameCode& code, const Value& sound) {
    Enemy_Sound(code, sound, 1);
}

Value MadmanFrame(GameCode& code) {
    return code.Call(builtin::floor, code.Self(var::image_index));
}

void MadmanShadowOffset(GameCode& code, double x, double y) {
    code.Self(var::shadow_array, kShadowXEntry) = x;
    code.Self(var::shadow_array, kShadowYEntry) = y;
}

// Its first action on noticing the player is a summoning, facing them.
void SummonOnSight(GameCode& code) {
    code.Script(scr_enemy_turn_towards_player);
    code.Self(var::current_act) = Value::Int64(kMadmanSummon);
}

// A blow that misses is tried again on every step of its frame; the re-arm frame arms the next.
void MadmanBlows(GameCode& code, std::span<const GroveBlow> blows, double rearmFrame, bool soundOnHit) {
    const Value frame = MadmanFrame(code);
    for (const GroveBlow& blow : blows) {
        if (frame != blow.frame || !code.Self(var::attack)) continue;
        if (!GroveFrame_Blow(code, blow, code.Self(var::attack_dir))) continue;
        code.Self(var::attack) = 0;
        if (soundOnHit) MadmanSound(code, snd::snd_224);
    }
    if (frame == rearmFrame) code.Self(var::attack) = 1;
}

// The stand undoes the shadow offset of the heavy attack.
void MadmanStand(GameCode& code, EnemyStepLocals& locals) {
    code.Line(10);
    if (EnemyTemplate_Show(code, locals)) MadmanShadowOffset(code, 0, 0);
    code.Self(var::shadow_use_ram) = 1;
    EnemyTemplate_CountIdleTimer(code, locals);
}

// Up and forward, fixed on entry from the facing.
void MadmanCombo(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::attack_dir) = code.Self(var::image_xscale) == 1 ? 145 : 35;
        code.Self(var::attack) = 1;
        code.Self(var::attack_sound) = 1;
    }
    if (MadmanFrame(code) == kComboSoundFrame && code.Self(var::attack_sound)) {
        MadmanSound(code, snd::snd_225);
        code.Self(var::attack_sound) = 0;
    }
    MadmanBlows(code, kComboBlows, kComboRearmFrame, true);
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void MadmanDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyFrame_ShowHeld(code, locals)) MadmanSound(code, snd::snd_226);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

// The ring stands around where the player stood, its two radii drawn apart for x and y; nothing
// tests the places, so a tentacle may stand in a wall. Without a player no ring is raised.
void RaiseRing(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    for (int i = 0; i < kRingTentacles; ++i) {
        const Value across = code.Call(builtin::irandom_range, kRingRadiusMin, kRingRadiusMax);
        const Value upDown = code.Call(builtin::irandom_range, kRingRadiusMin, kRingRadiusMax);
        const double angle = i * kRingStep;
        code.Call(builtin::instance_create_layer, px + code.Call(builtin::lengthdir_x, across, angle),
                  py + code.Call(builtin::lengthdir_y, upDown, angle), "enemy_instances",
                  obj::obj_enemy_undead_madmen_tentacle);
    }
}

void MadmanSummon(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::attack) = 1;
        code.Self(var::attack_sound) = 1;
    }
    if (code.Self(var::attack_sound) && MadmanFrame(code) == kSummonSoundFrame) {
        code.Self(var::attack_sound) = 0;
        MadmanSound(code, snd::snd_228);
    }
    if (code.Self(var::attack) && MadmanFrame(code) == kRingFrame) {
        code.Self(var::attack) = 0;
        RaiseRing(code);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    locals.animationEnded = true;
    code.Self(var::heavy_attack) = 1;
}

// Straight forward, its shadow leaning with the blow; it stands after it and decides from there.
void MadmanHeavy(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    if (EnemyFrame_ShowHeld(code, locals)) {
        MadmanSound(code, snd::snd_227);
        MadmanShadowOffset(code, kHeavyShadowX, kHeavyShadowY);
        code.Self(var::attack_dir) = code.Self(var::image_xscale) == 1 ? 180 : 0;
        code.Self(var::attack) = 1;
    }
    MadmanBlows(code, kHeavyBlows, kHeavyRearmFrame, false);
    EnemyFrame_AfterAnimation(code, kMadmanStand, kAfterHeavyTimer);
}

// After a combo it stands; in reach it strikes (heavily once after a summoning); a player who
// broke away from its melee gets a ring; else it walks to the goal beside the player.
void DecideMadman(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(30);
    if (GroveFrame_RestAfter(code, kMadmanCombo)) return;
    const Value width = code.Self(var::attack_width), height = code.Self(var::attack_height);
    if (EnemyFrame_InReach(code, px, py, width, height)) {
        code.Self(var::runaway_attack) = 1;
        code.Self(var::current_act) = Value::Int64(kMadmanCombo);
        if (code.Self(var::heavy_attack)) {
            code.Self(var::current_act) = Value::Int64(kMadmanHeavy);
            code.Self(var::heavy_attack) = 0;
        }
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    code.Line(31);
    const bool brokeAway = code.Call(builtin::abs, px - code.Self(var::x)) >= width * 2 ||
                           code.Call(builtin::abs, py - code.Self(var::y)) > height * 2;
    if (code.Self(var::runaway_attack) && brokeAway) {
        code.Self(var::current_act) = Value::Int64(kMadmanSummon);
        code.Self(var::runaway_attack) = 0;
        return;
    }
    const Value side = code.Call(builtin::sign, code.Self(var::x) - px);
    EnemyTemplate_Approach(code, px + side * code.Self(var::attack_width_goal),
                           py - code.Self(var::attack_height_goal));
}

constexpr std::array<EnemyState, 6> kMadmanStates{{{kMadmanStand, MadmanStand},
                                                   {kMadmanApproach, GroveFrame_Walk},
                                                   {kMadmanCombo, MadmanCombo},
                                                   {kMadmanDying, MadmanDying},
                                                   {kMadmanSummon, MadmanSummon},
                                                   {kMadmanHeavy, MadmanHeavy}}};
constexpr GroveKind kMadman{.frame = {.states = kMadmanStates,
                                      .dyingAct = kMadmanDying,
                                      .shadowAlways = true,
                                      .noticed = SummonOnSight,
                                      .decide = DecideMadman},
                            .bloodFirst = true};

} // namespace

void obj_enemy_undead_madmen_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_undead_madmen_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_undead_madmen_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_undead_madmen_Create_0", self, other);
    GroveFrame_Create(code, kMadmanSetUp, true);
    code.Self(var::wandering_allowed) = 1;
    code.Self(var::attack_sound) = 1;
    code.Self(var::runaway_attack) = 0;
    code.Self(var::heavy_attack) = 0;
    EnemyTemplate_CreateStates(code, kMadmanSprites, kMadmanSpeeds);
    code.Line(8);
    code.Self(var::attack_width) = 70;
    code.Self(var::attack_height) = 16;
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * 0.8;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * 0.5;
}

void obj_enemy_undead_madmen_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_undead_madmen_Step_0", self, other);
    GroveFrame_Step(code, kMadman);
}

} // namespace vornak::game
