/*
 * Runs an enemy as a set of numbered states, where each state function hands over by writing
 * current_act. The step event passes the kCannibal row to the shared frame, which calls the state
 * functions and DecideCannibal. The decision starts a knife attack or a walk; the knife leads on
 * to the bag or to the stagger, and both of those lead back to standing. The attack and sound
 * flags are armed when a state is entered and cleared once used, while shank_hit_counter carries
 * over from one state to another.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/grove_frame.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The cannibal, a servant of Moer: it walks up beside the player, stabs with its knife and runs on
// into a heavy swing of its bag unless the stab is parried or it is hit meanwhile; a parry of
// either staggers it. It may rise once from its corpse as a shadow.
namespace vornak::game {
namespace {

constexpr int32_t kCannibalStand = 0;
constexpr int32_t kCannibalWalk = 1;
constexpr int32_t kCannibalKnife = 2;
constexpr int32_t kCannibalBag = 3;
constexpr int32_t kCannibalDying = 4;
constexpr int32_t kCannibalRising = 5;
constexpr int32_t kCannibalStaggered = 6;

constexpr EnemySetUp kCannibalSetUp{.hp = 110,
                                    .updateDistance = 5,
                                    .attackDistance = 240,
                                    .goHomeDistance = 60,
                                    .viewSize = 120,
                                    .giveXp = 250,
                                    .moveSpeed = 2.4};
// Sprites and speeds stand in the order of the state numbers above, so a new state needs an entry
// in both. Dying and rising share one sprite.
constexpr std::array<double, 7> kCannibalSprites{spr::spr_1307, spr::spr_1310, spr::spr_1311, spr::spr_1308,
                                                 spr::spr_1305, spr::spr_1305, spr::spr_1309};
constexpr std::array<double, 7> kCannibalSpeeds{0.25, 0.4, 0.5, 0.5, 0.3, 0.25, 0.15};
// The counter goes down on steps that find the knife animation ended, not once for each stab: 2
// becomes 1, then 0, and the bag starts.
constexpr double kStabsBeforeBag = 2;
constexpr double kKnifeSoundFrame = 5;
constexpr double kBagSoundFrame = 7;
constexpr double kDeathCryFrame = 1;
constexpr double kBagOverheadFrame = 8;
constexpr double kBagLowFrame = 9;
constexpr EnemyStrike kStab{15, 160, 32, 28, 16};
constexpr double kAfterBagTimer = 15;
constexpr double kAfterStaggerTimer = 30;

void CannibalSound(GameCode& code, const Value& sound, double gain) {
    Enemy_Sound(code, sound, gain);
}

// Only the knife can be broken off by a hit; during the bag swing a hit leaves the state alone.
// The counter keeps its value here, whereas a parry sets it to 0.
void StaggersInTheKnife(GameCode& code) {
    if (code.Self(var::current_act) == kCannibalKnife)
        code.Self(var::current_act) = Value::Int64(kCannibalStaggered);
}

// The stab is tested once; the bag follows on the second step that finds the knife at its end.
void CannibalKnife(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::knife_swing_sound) = 1;
        code.Self(var::attack) = 1;
    }
    // The animation advances by fractions, so the frame is tested with >= and the flag keeps the
    // sound to one play for each swing.
    if (code.Self(var::knife_swing_sound) && code.Self(var::image_index) >= kKnifeSoundFrame) {
        code.Self(var::knife_swing_sound) = 0;
        CannibalSound(code, code.Call(builtin::choose, snd::snd_205, snd::snd_206), 1);
    }
    if (EnemyFrame_StrikeDue(code, code.Self(var::attack_image).Get().real())) {
        const Value landed = EnemyFrame_Strike(code, kStab);
        // A result of -1 is a parry and 1 a stab that landed; any other result changes nothing
        // here.
        if (landed == -1) {
            code.Self(var::shank_hit_counter) = 0;
            code.Self(var::current_act) = Value::Int64(kCannibalStaggered);
        }
        if (landed == 1) CannibalSound(code, snd::snd_204, 1);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::shank_hit_counter) -= 1;
    // The counter can drop below zero, hence <= and not ==. After a bag it stands at 0, and if the
    // next knife comes without a walk in between, it falls to -1 and the bag follows on the first
    // ended step.
    if (code.Self(var::shank_hit_counter) <= 0) {
        code.Self(var::current_act) = Value::Int64(kCannibalBag);
        code.Self(var::image_index) = 0;
        code.Self(var::knife_swing_sound) = 1;
    }
}

// The bag is tested on every step of its two swing frames until it reaches the player once.
Value SwingBag(GameCode& code) {
    // An image_xscale of 1 means facing left, which is direction 180; otherwise the base direction
    // is 0, to the right.
    code.Self(var::attack_heavy_dir) = code.Self(var::image_xscale) == 1 ? 180 : 0;
    const Value heavyDir = code.Self(var::attack_heavy_dir);
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    const Value damage = code.Self(var::attack_heavy_damage);
    // This value matches neither result that CannibalBag tests for, so frames outside the swing
    // count as no contact.
    Value landed = -2;
    // Tilts the blow 27 degrees upwards on either side: facing left, 180 - 90 * 0.3 = 153; facing
    // right, 0 + 90 * 0.3 = 27.
    if (frame == kBagOverheadFrame)
        landed = code.Script(scr_enemy_attack, damage, 1,
                             heavyDir - code.CallUncounted(builtin::angle_difference, heavyDir, 90) * 0.3, 44,
                             24, 48);
    // Tilts the blow slightly downwards: facing left, 180 + 100 * 0.1 = 190; facing right, 0 - 80
    // * 0.1 = -8, which is the same as 352.
    if (frame == kBagLowFrame)
        landed = code.Script(scr_enemy_attack, damage, 1,
                             heavyDir - code.CallUncounted(builtin::angle_difference, heavyDir, 280) * 0.1,
                             16, 48, 16);
    return landed;
}

void CannibalBag(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::bag_swing_sound) = 1;
        code.Self(var::attack) = 1;
    }
    if (code.Self(var::bag_swing_sound) && code.Self(var::image_index) >= kBagSoundFrame) {
        code.Self(var::bag_swing_sound) = 0;
        CannibalSound(code, snd::snd_202, 0.8);
    }
    if (code.Self(var::attack)) {
        const Value landed = SwingBag(code);
        if (landed == -1) code.Self(var::current_act) = Value::Int64(kCannibalStaggered);
        if (landed == 1) {
            CannibalSound(code, snd::snd_207, 1);
            // Without this the bag could land again on the remaining steps of frames 8 and 9,
            // since SwingBag is called for as long as the flag is set.
            code.Self(var::attack) = 0;
        }
    }
    EnemyFrame_AfterAnimation(code, kCannibalStand, kAfterBagTimer);
}

// The death cry sounds once in the cannibal's life, not again at a shadow's death.
void CannibalDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    EnemyFrame_ShowHeld(code, locals);
    // Unlike the swing flags, death_sound is armed in the Create event and not on entering the
    // state, which is what keeps the cry from repeating.
    if (code.Self(var::death_sound) && code.Self(var::image_index) >= kDeathCryFrame) {
        code.Self(var::death_sound) = 0;
        CannibalSound(code, snd::snd_203, 0.8);
    }
    if (EnemyTemplate_AnimationEnded(code)) EnemyFrame_RiseOrEnd(code, kCannibalRising);
}

void CannibalStaggered(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    EnemyFrame_ShowHeld(code, locals);
    EnemyFrame_AfterAnimation(code, kCannibalStand, kAfterStaggerTimer);
}

// It stabs only a player in reach that it faces; else it heads for the goal beside the player.
void DecideCannibal(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(30);
    if (GroveFrame_RestAfter(code, kCannibalKnife)) return;
    // The side is 1 when the cannibal stands to the right of the player, and an image_xscale of 1
    // faces left, so equal values mean that it faces the player. At exactly the same x the side is
    // 0, which matches neither facing, and no stab starts.
    const Value side = code.Call(builtin::sign, code.Self(var::x) - px);
    if (EnemyFrame_InReach(code, px, py, code.Self(var::attack_width), code.Self(var::attack_height)) &&
        code.Self(var::image_xscale) == side) {
        code.Self(var::current_act) = Value::Int64(kCannibalKnife);
        return;
    }
    code.Line(31);
    // Choosing to walk restores the full count, so the next knife again needs two ended steps
    // before the bag.
    code.Self(var::shank_hit_counter) = kStabsBeforeBag;
    // With the player at x 260 and the cannibal at 300, the goal is 260 + 40 = 300, and 8 above
    // the player.
    EnemyTemplate_Approach(code, px + side * code.Self(var::attack_width_goal),
                           py - code.Self(var::attack_height_goal));
}

constexpr std::array<EnemyState, 7> kCannibalStates{{{kCannibalStand, EnemyFrame_Stand},
                                                     {kCannibalWalk, GroveFrame_WalkPatrolFirst},
                                                     {kCannibalKnife, CannibalKnife},
                                                     {kCannibalBag, CannibalBag},
                                                     {kCannibalDying, CannibalDying},
                                                     {kCannibalRising, EnemyTemplate_Resurrect},
                                                     {kCannibalStaggered, CannibalStaggered}}};
constexpr GroveKind kCannibal{.frame = {.states = kCannibalStates,
                                        .dyingAct = kCannibalDying,
                                        .risingAct = kCannibalRising,
                                        .hit = StaggersInTheKnife,
                                        .decide = DecideCannibal}};

} // namespace

void obj_enemy_cannibal_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_cannibal_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_cannibal_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_cannibal_Create_0", self, other);
    GroveFrame_Create(code, kCannibalSetUp, true);
    code.Self(var::shank_hit_counter) = kStabsBeforeBag;
    EnemyTemplate_CreateStates(code, kCannibalSprites, kCannibalSpeeds);
    code.Line(8);
    code.Self(var::attack_width) = 50;
    code.Self(var::attack_height) = 16;
    // The goals come to 40 and 8, inside the reach of 50 and 16, so a cannibal that arrives at its
    // goal has the player within range.
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * 0.8;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * 0.5;
    code.Self(var::attack_damage) = kStab.damage;
    // The stab is tested on frame 6, one frame after the knife sound starts.
    code.Self(var::attack_image) = 6;
    code.Self(var::attack_heavy_damage) = 35;
    code.Self(var::death_sound) = 1;
    code.Self(var::knife_swing_sound) = 1;
    code.Self(var::bag_swing_sound) = 1;
}

void obj_enemy_cannibal_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_cannibal_Step_0", self, other);
    GroveFrame_Step(code, kCannibal);
}

} // namespace vornak::game
