/*
 * Drives the enemy as a table of numbered states, with a second number, current_attack, telling
 * the four attacks apart. DecideMusca chooses that number and enters the one attack state;
 * MuscaAttack shows the matching sprite and, on the action frame, hands over to MuscaAttackAction.
 * A blow's result can send the enemy into the recoil, while the spit and the release restart
 * secondary_cooldown, which DecideMusca waits on before the next ranged attack. The Create event
 * has to fill the attack rows and distances before the first step, because the decision and the
 * blows read them from the instance.
 */
#include <array>

#include "game/boot/boot_handlers.h"
#include "game/enemies/grove_morphosis/morphosis_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The musca morphosis: beside the player it strikes a two-blow combo whose second blow lands even
// through the invulnerability the first one gave; from middle distance it alternates between
// releasing a maggot and spitting a lobbed glob, the two sharing one cooldown. A parried blow
// makes it recoil. It may rise once as a shadow.
namespace vornak::game {
namespace {

// Stand (0) and recoil (2) are shared numbers from the steps header, so these take the ones left
// between 0 and 5; reusing 0 or 2 would give two rows of kMuscaStates the same act.
constexpr int32_t kMuscaMove = 1;
constexpr int32_t kMuscaAttack = 3;
constexpr int32_t kMuscaDying = 4;
constexpr int32_t kMuscaRising = 5;

// Each value is a position in kMuscaAttacks, so the two must change together: kRelease, 3, picks
// the fourth row, whose action falls on frame 4.
constexpr int32_t kFirstBlow = 0;
constexpr int32_t kSecondBlow = 1;
constexpr int32_t kSpit = 2;
constexpr int32_t kRelease = 3;

constexpr EnemySetUp kMuscaSetUp{.hp = 400,
                                 .updateDistance = 10,
                                 .attackDistance = 140,
                                 .goHomeDistance = 96,
                                 .viewSize = 70,
                                 .giveXp = 800,
                                 .moveSpeed = 1.75};
constexpr std::array<double, 6> kMuscaSprites{spr::spr_1431, spr::spr_1433, spr::spr_1432,
                                              spr::spr_1435, spr::spr_1430, spr::spr_1430};
constexpr std::array<double, 6> kMuscaSpeeds{0.3, 0.3, 0.4, 0.4, 0.4, 0.4};

// Both blows name the same sprite and speed, so the combo plays as one animation with actions on
// frames 9 and 17. The second frame has to stay later than the first, or it would already be past
// when the first blow arms it.
constexpr std::array<MorphosisAttack, 4> kMuscaAttacks{
    {{spr::spr_1435, 0.4, 9}, {spr::spr_1435, 0.4, 17}, {spr::spr_1436, 0.4, 10}, {spr::spr_1434, 0.4, 4}}};

constexpr double kMuscaStartCooldown = 30;
constexpr double kMuscaReleaseAhead = 42, kMuscaReleaseDown = 25;

void MuscaDeathCry(GameCode& code) {
    Morphosis_CryIfDead(code, snd::snd_301);
}

// The timer stops at 0, so the cooldown test in DecideMusca stays true until a spit or a release
// restarts it.
void MuscaCountDownCooldown(GameCode& code) {
    Morphosis_CountDown(code, var::secondary_cooldown);
}

// The walk stays on one whole frame for several steps; the frame remembered by
// Morphosis_FootstepDue keeps that to one sound for frame 1 and one for frame 7.
void MuscaFootstep(GameCode& code) {
    if (Morphosis_FootstepDue(code, {1, 7}))
        Morphosis_Sound(code, code.Call(builtin::choose, snd::snd_297, snd::snd_298, snd::snd_299));
}

void MuscaMove(GameCode& code, EnemyStepLocals& locals) {
    Morphosis_Walk(code, locals, MuscaFootstep);
}

// Strikes with the shared damage and hitbox and returns the script's result, which the callers
// read as -1 for a parry and 0 for a miss.
Value MuscaMeleeBlow(GameCode& code) {
    // Angles run counter-clockwise from 0 at the right, so 170 points left and 10 points right,
    // both 10 degrees above level. An image_xscale of 1 is the left-facing pose.
    code.Self(var::attack_dir) = code.Self(var::image_xscale) == 1 ? 170 : 10;
    return code.Script(scr_enemy_attack, code.Self(var::attack_damage), 1, code.Self(var::attack_dir),
                       code.Self(var::attack_range), code.Self(var::attack_width_hitbox),
                       code.Self(var::attack_height_hitbox));
}

// Unless parried, the first blow arms the second for a later frame of the same animation.
void MuscaFirstBlow(GameCode& code) {
    if (MuscaMeleeBlow(code) == -1) {
        code.Self(var::current_act) = Value::Int64(kMorphosisRecoil);
        return;
    }
    // A miss arms the second blow just as a hit does. MuscaAttack read its attack number before
    // this call, so the change counts from the next step.
    code.Self(var::current_attack) = Value::Int64(kSecondBlow);
    // The action fires once per attack and the state does not begin anew between the blows, so it
    // is re-armed by hand; otherwise frame 17 would pass without a strike.
    code.Self(var::attack) = 1;
}

// The invulnerability the first blow gave does not shield the player from the second; a miss
// gives it back.
void MuscaSecondBlow(GameCode& code) {
    const Value kept = code.On(obj::obj_player, var::eye_frames);
    // The old value has to be read before this line clears it. With 20 left from the first blow, a
    // miss puts 20 back, while a hit or a parry keeps whatever the strike left.
    code.On(obj::obj_player, var::eye_frames) = 0;
    const Value landed = MuscaMeleeBlow(code);
    if (landed == -1) code.Self(var::current_act) = Value::Int64(kMorphosisRecoil);
    if (landed == 0) code.On(obj::obj_player, var::eye_frames) = kept;
}

// The maggot leaves facing the musca's way, crawling along the heading the attack began with.
void MuscaRelease(GameCode& code) {
    // Minus, because facing left is image_xscale 1: from x 300 the maggot appears at 258 when
    // facing left and at 342 when facing right.
    const Value x = code.Self(var::x) - kMuscaReleaseAhead * code.Self(var::image_xscale);
    const Value y = code.Self(var::y) + kMuscaReleaseDown;
    const int32_t maggot =
        code.Call(builtin::instance_create_layer, x, y, "Instances", obj::obj_enemy_maggot).int32();
    code.On(maggot, var::image_xscale) = code.Self(var::image_xscale);
    code.On(maggot, var::direction) = code.Self(var::direction);
    Morphosis_RestartCooldown(code, var::secondary_cooldown);
    // Runs with the maggot as self, whereas the cooldown restarted just above belongs to the
    // musca.
    code.With(maggot, [&] { code.Script(scr_enemy_adjust_location); });
}

void MuscaAttackAction(GameCode& code, int32_t attack) {
    code.Line(22);
    switch (attack) {
    case kFirstBlow:
        MuscaFirstBlow(code);
        break;
    case kSecondBlow:
        MuscaSecondBlow(code);
        break;
    case kSpit:
        Morphosis_Lob(code, obj::obj_enemy_musca_morphosis_projectile, var::secondary_cooldown);
        break;
    case kRelease:
        MuscaRelease(code);
        break;
    default:
        break;
    }
}

// On entry it aims and turns to the player.
void MuscaAttack(GameCode& code, EnemyStepLocals& locals) {
    // Read once, so the sprite, the action frame and the action of this step agree even when the
    // first blow changes current_attack on the way.
    const int32_t attack = code.Self(var::current_attack).Get().int32();
    if (Morphosis_ShowAttack(code, locals, attack)) {
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                      code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y));
        code.Script(scr_enemy_turn_towards_player);
    }
    if (Morphosis_ActionDue(code, attack)) MuscaAttackAction(code, attack);
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void MuscaDying(GameCode& code, EnemyStepLocals& locals) {
    Morphosis_DyingThenRise(code, locals, kMuscaRising);
}

// The combo beside the player; else from middle distance, once the cooldown is out, a maggot and a
// spit by turns; else the goal beside the player.
void DecideMusca(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(30);
    if (GroveFrame_RestAfter(code, kMuscaAttack)) return;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value d = code.Call(builtin::point_distance, x, y, px, py);
    // The player must be within 50 px across and 30 px down or up, yet at least 25 px away. At 40
    // across and 20 down the distance is about 44.7 and the combo starts; at 20 and 10 it is about
    // 22.4, too close, and the approach runs instead.
    if (d >= code.Self(var::minimum_attack_distance) &&
        code.Call(builtin::abs, px - x) - code.Self(var::attack_width) <= 0 &&
        code.Call(builtin::abs, py - y) - code.Self(var::attack_height) <= 0) {
        Morphosis_StartAttack(code, kMuscaAttack, kFirstBlow, snd::snd_300);
        return;
    }
    // The corner of the combo's area is about 58 px away, short of the 70 px where this range
    // begins, so the two tests never compete for the same position.
    if (code.Self(var::secondary_cooldown) <= 0 && d >= code.Self(var::secondary_min_distance) &&
        d <= code.Self(var::secondary_max_distance)) {
        // The counter starts at 0, so the first ranged attack is the maggot, the next the spit. It
        // moves on when the attack starts, but the cooldown restarts only at the action, so an
        // attack broken off before that has used its turn and not its cooldown.
        if (code.Self(var::secondary_attack_counter) % 2 == 0)
            Morphosis_StartAttack(code, kMuscaAttack, kRelease, snd::snd_302);
        else
            Morphosis_StartAttack(code, kMuscaAttack, kSpit, snd::snd_296);
        code.Self(var::secondary_attack_counter) += 1;
        return;
    }
    code.Line(31);
    Morphosis_Approach(code, px, py);
}

// The four attacks share the single kMuscaAttack row; a new attack needs a kMuscaAttacks row and a
// case in MuscaAttackAction, not a new state.
constexpr std::array<EnemyState, 6> kMuscaStates{{{kMorphosisStand, GroveFrame_Stand},
                                                  {kMuscaMove, MuscaMove},
                                                  {kMorphosisRecoil, Morphosis_Recoil},
                                                  {kMuscaAttack, MuscaAttack},
                                                  {kMuscaDying, MuscaDying},
                                                  {kMuscaRising, EnemyTemplate_Resurrect}}};
constexpr GroveKind kMusca{.frame = {.states = kMuscaStates,
                                     .dyingAct = kMuscaDying,
                                     .risingAct = kMuscaRising,
                                     .hit = MuscaDeathCry,
                                     .afterAnimation = MuscaCountDownCooldown,
                                     .decide = DecideMusca},
                           .bloodFirst = true};

void MuscaCreateAttacks(GameCode& code) {
    Morphosis_CreateAttacks(code, kMuscaAttacks);
    code.Self(var::attack_width) = 50;
    code.Self(var::attack_height) = 30;
    code.Self(var::attack_range) = 70;
    code.Self(var::attack_width_hitbox) = 105;
    code.Self(var::attack_height_hitbox) = 48;
    // The goals come to 40 and 15, inside the 50 by 30 that the combo accepts. They are derived
    // from the two values above and so have to be set after them.
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * 0.8;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * 0.5;
    code.Self(var::minimum_attack_distance) = 25;
    code.Self(var::attack_damage) = 40;
    code.Self(var::secondary_min_distance) = 70;
    code.Self(var::secondary_max_distance) = 160;
    code.Self(var::secondary_cooldown) = kMuscaStartCooldown;
    code.Self(var::secondary_attack_counter) = 0;
    code.Self(var::resistance, 3) = -1;
    code.Self(var::resistance, 2) = 1;
}

} // namespace

void obj_enemy_musca_morphosis_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_musca_morphosis_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_musca_morphosis_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_musca_morphosis_Create_0", self, other);
    GroveFrame_Create(code, kMuscaSetUp, true);
    code.Self(var::wandering_allowed) = 1;
    code.Self(var::current_attack) = Value::Int64(kFirstBlow);
    code.Self(var::previous_walk_frame) = 0;
    EnemyTemplate_CreateStates(code, kMuscaSprites, kMuscaSpeeds);
    MuscaCreateAttacks(code);
}

// Without a player, or behind the loading screen, it stands frozen and undrawn.
void obj_enemy_musca_morphosis_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_musca_morphosis_Step_0", self, other);
    code.Line(1);
    // The existence test comes first and also protects the code below, which reads the player's
    // position and eye_frames directly.
    if (!code.Call(builtin::instance_exists, obj::obj_player) ||
        Boot_FlagIsTrue(code.Global(var::in_loading_screen)))
        return;
    GroveFrame_Step(code, kMusca);
}

} // namespace vornak::game
