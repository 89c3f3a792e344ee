/*
 * Runs a hopping enemy as a state machine keyed on current_act, with current_attack saying which
 * of three attacks the attack state plays. Create fills the instance's variables, and the step
 * hands the kToad table to GroveFrame_Step, which reaches the functions here through it.
 * DecideToad picks the next act and sets act and attack together, because ToadAttack takes both
 * picture and effect from current_attack. ToadAttack carries out the action when
 * Morphosis_ActionDue says so and raises animationEnded when the animation is over; a parry
 * changes the act to recoil from inside that action.
 */
#include <array>

#include "game/enemies/framework/enemy_drawing.h"
#include "game/enemies/grove_morphosis/morphosis_steps.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The thorn toad: it squats until it notices the player, then bursts thorns at a player right
// beside or above it, lashes its tongue at a player in front of it, lobs a thorn spike from
// middle distance and otherwise hops towards the player. A parried lash or burst makes it recoil.
// It may rise once as a shadow.
namespace vornak::game {
namespace {

// State numbers double as positions in kToadSprites and kToadSpeeds, so a new state needs a row in
// both as well as one in kToadStates.
constexpr int32_t kToadHop = 1;
constexpr int32_t kToadAttack = 3;
constexpr int32_t kToadDying = 4;
constexpr int32_t kToadRising = 5;

// These index kToadAttacks, whose rows must keep the same order: lash, burst, spike.
constexpr int32_t kTongueLash = 0;
constexpr int32_t kThornBurst = 1;
constexpr int32_t kSpikeShot = 2;

constexpr EnemySetUp kToadSetUp{.hp = 250,
                                .updateDistance = 10,
                                .attackDistance = 140,
                                .goHomeDistance = 96,
                                .viewSize = 70,
                                .giveXp = 350,
                                .moveSpeed = 1};
constexpr std::array<double, 6> kToadSprites{spr::spr_1421, spr::spr_1423, spr::spr_1422,
                                             spr::spr_1425, spr::spr_1420, spr::spr_1420};
constexpr std::array<double, 6> kToadSpeeds{0.3, 0.4, 0.4, 0.4, 0.4, 0.4};
constexpr std::array<MorphosisAttack, 3> kToadAttacks{
    {{spr::spr_1425, 0.3, 4}, {spr::spr_1424, 0.4, 6}, {spr::spr_1428, 0.4, 5}}};

constexpr double kToadTongueSprite = spr::spr_1429;
// Offsets from the toad's origin. The first is multiplied by image_xscale, so a toad facing right
// (-1) has its mouth 13 to the right.
constexpr double kToadMouthAhead = 13, kToadMouthUp = 14;
constexpr double kToadShadowTongueColour = 8388736;
/// The tongue's box is centred this share of its reach out.
constexpr double kToadTongueBoxShare = 0.7;
constexpr double kToadTongueBoxSize = 20;
/// A player more than this far below the toad's origin is out of the thorns.
constexpr double kToadBurstBelow = 16;

void ToadDeathCry(GameCode& code) {
    Morphosis_CryIfDead(code, snd::snd_304);
}

void ToadCountDownSpike(GameCode& code) {
    Morphosis_CountDown(code, var::shoot_spike_cooldown);
}

void ToadFootstep(GameCode& code) {
    if (Morphosis_FootstepDue(code, {1}))
        Morphosis_Sound(code,
                        code.Call(builtin::choose, snd::snd_397, snd::snd_398, snd::snd_399, snd::snd_400));
}

void ToadHop(GameCode& code, EnemyStepLocals& locals) {
    Morphosis_Walk(code, locals, ToadFootstep);
}

// The tongue plays out of the mouth over the lash's frames, turned the way the toad lashes; a
// shadow toad's is tinted except while it flinches from a hit.
void ToadDrawTongue(GameCode& code) {
    const Value frame = code.Self(var::image_index);
    const Value appear = code.Self(var::tongue_appear_image);
    const Value visible = code.Self(var::tongue_visibility_frames);
    // With the values from ToadCreateAttacks this lets through frames from 3 up to, but not
    // including, 8.
    if (!(frame >= appear) || !(frame < appear + visible)) return;
    code.Line(24);
    // The tongue sprite plays from its first image towards its last within those five frames: at
    // frame 5.5 the share is (5.5 - 3) / 5 = 0.5, half of its images.
    const Value share = code.Call(builtin::clamp, (frame - appear) / visible, 0, 1);
    const bool tinted = code.Self(var::shadow_enemy) && code.Self(var::hit_timer) <= 0;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_draw, DrawQueue_Key(y, x) + 2, 0, kToadTongueSprite,
                code.Self(var::tongue_image_number) * share,
                x - kToadMouthAhead * code.Self(var::image_xscale), y - kToadMouthUp, 1, 1,
                code.Self(var::direction) + 180, tinted ? kToadShadowTongueColour : kEnemyWhite,
                code.Self(var::image_alpha));
}

// -1 is the result of a parried hit. The act changes at once, but the rest of this step's attack
// code still finishes before the recoil state gets its first run.
void ToadRecoilIfParried(GameCode& code, const Value& landed) {
    if (landed == -1) code.Self(var::current_act) = Value::Int64(kMorphosisRecoil);
}

void ToadAttackAction(GameCode& code, int32_t attack) {
    code.Line(22);
    const Value damage = code.Self(var::attack_damage);
    switch (attack) {
    case kTongueLash:
        // The box lies along the direction DecideToad stored when the lash began, 60 * 0.7 = 42
        // out. Nothing in the attack aims again, so a player who has moved aside since can escape
        // it.
        ToadRecoilIfParried(code, code.Script(scr_enemy_attack, damage, 1, code.Self(var::direction),
                                              code.Self(var::tongue_reach) * kToadTongueBoxShare,
                                              kToadTongueBoxSize, kToadTongueBoxSize));
        break;
    case kThornBurst:
        // Direction 90 is straight up, so the box is centred 25 above the toad whichever way it
        // faces.
        ToadRecoilIfParried(code, code.Script(scr_enemy_attack, damage, 1, 90, 25, 70, 50));
        break;
    case kSpikeShot:
        Morphosis_Lob(code, obj::obj_enemy_thorn_toad_projectile, var::shoot_spike_cooldown);
        break;
    default:
        break;
    }
}

void ToadAttack(GameCode& code, EnemyStepLocals& locals) {
    const int32_t attack = code.Self(var::current_attack).Get().int32();
    Morphosis_ShowAttack(code, locals, attack);
    if (attack == kTongueLash) ToadDrawTongue(code);
    if (Morphosis_ActionDue(code, attack)) ToadAttackAction(code, attack);
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void ToadDying(GameCode& code, EnemyStepLocals& locals) {
    Morphosis_DyingThenRise(code, locals, kToadRising);
}

// Starts an attack that has a sound. It stores no aim, which the burst can do without because its
// angle is fixed; the lash needs one and is started by hand in DecideToad.
void ToadStartFacing(GameCode& code, int32_t attack, const Value& sound, const Value& px) {
    Morphosis_StartAttack(code, kToadAttack, attack, sound);
    EnemyTemplate_FacePlayer(code, px);
}

// By preference: the thorns for a player beside or above it, the tongue for one in front within
// reach, the spike from middle distance once it is ready, else the hop beside the player.
void DecideToad(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(30);
    // A toad coming out of its attack may be given a rest first; then none of the choices below is
    // weighed.
    if (GroveFrame_RestAfter(code, kToadAttack)) return;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value d = code.Call(builtin::point_distance, x, y, px, py);
    const Value aim = code.Call(builtin::point_direction, x, y, px, py);
    // The toad looks left at a scale of 1, so -1 stands for right, which is 0 degrees.
    const Value facing = code.Self(var::image_xscale) == -1 ? 0 : 180;
    // y grows downwards, so y - py is negative for a player below. One 10 below gives -10 and gets
    // the thorns; one 20 below gives -20 and does not, and being straight below is also 90 degrees
    // off the tongue's line, so the toad hops.
    if (d < code.Self(var::spike_reach) && y - py > -kToadBurstBelow) {
        ToadStartFacing(code, kThornBurst, snd::snd_305, px);
        return;
    }
    // angle_difference returns the shortest signed turn, so the test holds across the 0/360 seam:
    // facing 0, an aim of 330 is 30 off and inside the limit of 60.
    if (d < code.Self(var::tongue_reach) &&
        code.Call(builtin::abs, code.CallUncounted(builtin::angle_difference, facing, aim)) <
            code.Self(var::tongue_max_angle_diff)) {
        // The stored aim steers both the hit box and the drawn tongue, so it has to be set before
        // the attack state runs.
        code.Self(var::current_act) = Value::Int64(kToadAttack);
        code.Self(var::current_attack) = Value::Int64(kTongueLash);
        code.Self(var::direction) = aim;
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    // Both ends count, 90 and 140. Between the tongue's reach of 60 and 90 no attack fits, so the
    // toad hops closer, as it does while the cooldown is still above zero.
    if (code.Self(var::shoot_spike_cooldown) <= 0 && d >= code.Self(var::shoot_spike_min_distance) &&
        d <= code.Self(var::shoot_spike_max_distance)) {
        ToadStartFacing(code, kSpikeShot, snd::snd_306, px);
        return;
    }
    code.Line(31);
    Morphosis_Approach(code, px, py);
}

constexpr std::array<EnemyState, 6> kToadStates{{{kMorphosisStand, GroveFrame_Stand},
                                                 {kToadHop, ToadHop},
                                                 {kMorphosisRecoil, Morphosis_Recoil},
                                                 {kToadAttack, ToadAttack},
                                                 {kToadDying, ToadDying},
                                                 {kToadRising, EnemyTemplate_Resurrect}}};
// The dying and rising numbers repeat those in kToadStates, and ToadDying passes on to the same
// rising state; they have to change together.
constexpr GroveKind kToad{.frame = {.states = kToadStates,
                                    .dyingAct = kToadDying,
                                    .risingAct = kToadRising,
                                    .hit = ToadDeathCry,
                                    .afterAnimation = ToadCountDownSpike,
                                    .decide = DecideToad},
                          .bloodFirst = true};

void ToadCreateAttacks(GameCode& code) {
    Morphosis_CreateAttacks(code, kToadAttacks);
    code.Self(var::attack_width_goal) = 40;
    code.Self(var::attack_height_goal) = 16;
    code.Self(var::attack_damage) = 35;
    code.Self(var::shoot_spike_min_distance) = 90;
    code.Self(var::shoot_spike_max_distance) = 140;
    code.Self(var::shoot_spike_cooldown) = 30;
    code.Self(var::spike_reach) = 40;
    code.Self(var::tongue_reach) = 60;
    // Looked up once here, so that ToadDrawTongue can scale by it without asking again in each
    // step.
    code.Self(var::tongue_image_number) = code.Call(builtin::sprite_get_number, kToadTongueSprite);
    code.Self(var::tongue_appear_image) = 3;
    code.Self(var::tongue_visibility_frames) = 5;
    code.Self(var::tongue_max_angle_diff) = 60;
    // Shares on the same scale as the Boatswain's: 1 is immune and -1 takes double.
    code.Self(var::resistance, 1) = 1;
    code.Self(var::resistance, 2) = 1;
    code.Self(var::resistance, 3) = -1;
    code.Self(var::resistance, 4) = -3;
    code.Self(var::resistance, 5) = -1;
}

} // namespace

void obj_enemy_thorn_toad_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_thorn_toad_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_thorn_toad_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_thorn_toad_Create_0", self, other);
    GroveFrame_Create(code, kToadSetUp, true);
    code.Self(var::wandering_allowed) = 1;
    // Gives the variable a value before DecideToad has chosen an attack.
    code.Self(var::current_attack) = Value::Int64(kTongueLash);
    code.Self(var::previous_walk_frame) = 0;
    EnemyTemplate_CreateStates(code, kToadSprites, kToadSpeeds);
    ToadCreateAttacks(code);
}

void obj_enemy_thorn_toad_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_thorn_toad_Step_0", self, other);
    GroveFrame_Step(code, kToad);
}

} // namespace vornak::game
