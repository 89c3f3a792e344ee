#include <array>

#include "game/enemies/framework/enemy_template.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The carcass king: a heavy undead on the shared template frame that lurches at the player,
// moving only on some frames of its gait. Beside it and level with it the player takes an acid
// strike that leaves a pool, then a three-beat swipe that sprays acid; nearby, the swipe alone.
namespace vornak::game {
namespace {

constexpr int32_t kCarcassSwipe = 2;
constexpr int32_t kCarcassDying = 3;
constexpr int32_t kCarcassAcidStrike = 4;

constexpr EnemySetUp kCarcassSetUp{.hp = 400,
                                   .updateDistance = 30,
                                   .attackDistance = 120,
                                   .goHomeDistance = 96,
                                   .viewSize = 90,
                                   .giveXp = 0,     // not set: it keeps the parent's experience
                                   .moveSpeed = 0}; // not set: its gait has a pace of its own
constexpr std::array<double, 5> kCarcassSprites{spr::spr_1379, spr::spr_1378, spr::spr_1380, spr::spr_1376,
                                                spr::spr_1377};
constexpr std::array<double, 5> kCarcassSpeeds{0.2, 0.31, 0.3, 0.3, 0.4};
constexpr std::array<EnemyFrameSound, 5> kCarcassSounds{{{snd::snd_262, spr::spr_1378, 1},
                                                         {snd::snd_263, spr::spr_1378, 9},
                                                         {snd::snd_326, spr::spr_1376, 0},
                                                         {snd::snd_330, spr::spr_1377, 7, 1.3},
                                                         {snd::snd_325, spr::spr_1380, 5, 1.1}}};
constexpr double kStrikeWidth = 58, kStrikeHeight = 28;
constexpr double kStrikeNearest = 16;
constexpr double kApproachShare = 0.8;
constexpr double kApproachAbove = 8;
constexpr double kSwipeWidth = 96, kSwipeHeight = 128;
constexpr double kGaitSpeed = 2.2;
constexpr double kDecisionFrame = 16;
constexpr double kAfterSwipeIdle = 30;

/// A hit box of the swipe: the frame it swings on, its direction facing left and facing right,
/// how far out its centre lies and its size.
struct CarcassBox {
    double frame, facingLeft, facingRight, distance, width, height;
};
constexpr double kSwipeDamage = 30;
constexpr std::array<CarcassBox, 4> kSwipeBoxes{{{9, 130, 50, 44, 86, 140},
                                                 {10, 120, 60, 74, 88, 144},
                                                 {10, 10, 170, 48, 48, 86},
                                                 {11, 90, 90, 82, 162, 118}}};
/// The box after whose test the acid spray comes: the first of the frame it is thrown on.
constexpr size_t kSprayBox = 1;
constexpr CarcassBox kAcidStrikeBox{14, 170, 10, 55, 32, 32};
constexpr double kAcidStrikeDamage = 70;
constexpr double kPoolBelow = 16;

Value Frame(GameCode& code) {
    return code.Call(builtin::floor, code.Self(var::image_index));
}

/// The box's direction for the way the carcass king faces, kept in attack_dir.
Value Aim(GameCode& code, const CarcassBox& box) {
    code.Self(var::attack_dir) = code.Self(var::image_xscale) == 1 ? box.facingLeft : box.facingRight;
    return code.Self(var::attack_dir);
}

void Idle(GameCode& code, EnemyStepLocals& locals) {
    code.Line(11);
    EnemyTemplate_Enter(code, locals, -12, -2);
    EnemyTemplate_CountIdleTimer(code, locals);
}

// The gait carries it on frame 0, 4 to 9 and from 12 on; between, it stands, and the stuck count
// that the path follower lowers for a step without movement is given back. The walk decides
// again half a frame before the gait's last.
void Walk(GameCode& code, EnemyStepLocals& locals) {
    code.Line(12);
    EnemyTemplate_Enter(code, locals, -8, 0);
    code.Script(scr_enemy_patrol_path);
    if (code.Self(var::my_path) != -1 && code.Script(scr_path_step_begin)) code.Script(scr_enemy_path_end);
    const Value frame = code.Self(var::image_index);
    if (Frame(code) == 0 || (frame >= 4 && frame <= 9) || frame >= 12)
        EnemyTemplate_GlideOn(code, kGaitSpeed);
    else
        code.Self(var::stuck_timer) += 1;
    if (code.Self(var::my_path) != -1) {
        code.Script(scr_path_step_end);
        code.Self(var::idle_timer) = kEnemyPathHoldTimer;
    }
    if (code.Call(builtin::floor, frame - 0.5) == kDecisionFrame) {
        code.Self(var::idle_timer) = code.Self(var::update_distance);
        locals.animationEnded = true;
    }
}

// Each box swings while its frame shows until one meets the player; the spray is thrown once, on
// the first step of its frame that still may hit.
void Swipe(GameCode& code, EnemyStepLocals& locals) {
    code.Line(13);
    if (EnemyTemplate_Enter(code, locals, -29, -8)) {
        code.Self(var::attack) = 1;
        code.Self(var::acid_blood) = 1;
    }
    const Value frame = Frame(code);
    for (size_t i = 0; i < kSwipeBoxes.size(); ++i) {
        const CarcassBox& box = kSwipeBoxes[i];
        if (frame != box.frame || !code.Self(var::attack)) continue;
        if (code.Script(scr_enemy_attack, kSwipeDamage, 1, Aim(code, box), box.distance, box.width,
                        box.height) != 0)
            code.Self(var::attack) = 0;
        if (i != kSprayBox || !code.Self(var::acid_blood)) continue;
        code.Self(var::acid_blood) = 0;
        code.Script(scr_acid_blood_burst_create, code.Self(var::x), code.Self(var::y), 8, 3, 9, 0.5, 600, 10,
                    50);
    }
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Self(var::current_act) = Value::Int64(kActIdle);
    code.Self(var::idle_timer) = kAfterSwipeIdle;
}

// The strike cannot be blocked; its pool is left where it struck, hit or miss, and the swipe
// follows whether the player stayed or not.
void AcidStrike(GameCode& code, EnemyStepLocals& locals) {
    code.Line(14);
    if (EnemyTemplate_Enter(code, locals, -15, -2)) {
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
        code.Self(var::attack) = 1;
    }
    if (code.Self(var::attack) && Frame(code) == kAcidStrikeBox.frame) {
        code.Self(var::attack) = 0;
        const Value dir = Aim(code, kAcidStrikeBox);
        const double reach = kAcidStrikeBox.distance;
        code.Script(scr_enemy_attack, kAcidStrikeDamage, 0, dir, reach, kAcidStrikeBox.width,
                    kAcidStrikeBox.height);
        code.Script(scr_acid_blood_pool_create,
                    code.Self(var::x) + code.Call(builtin::lengthdir_x, reach, dir),
                    code.Self(var::y) + code.Call(builtin::lengthdir_y, reach, dir) + kPoolBelow, 1, 600, 10);
    }
    if (EnemyTemplate_AnimationEnded(code)) code.Self(var::current_act) = Value::Int64(kCarcassSwipe);
}

// The corpse keeps the shadow as the living body left it.
void Dying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(15);
    EnemyTemplate_Show(code, locals);
    code.Self(var::shadow_use_ram) = 0;
    if (!EnemyTemplate_AnimationEnded(code)) return;
    code.Script(scr_enemy_create_dead_body);
    code.Call(builtin::instance_destroy);
}

// Strike a player beside it and level with it (but not one nearly on top of it), swipe at one
// near, walk at one farther: to the player's near side, a little above.
void DecideCarcassKing(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(20);
    const Value x = code.Self(var::x);
    const Value dx = code.Call(builtin::abs, px - x), dy = code.Call(builtin::abs, py - code.Self(var::y));
    if (dx <= code.Self(var::attack_width) && dy <= code.Self(var::attack_height) && dx >= kStrikeNearest) {
        code.Self(var::current_act) = Value::Int64(kCarcassAcidStrike);
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    code.Line(21);
    if (dx < kSwipeWidth && dy < kSwipeHeight) {
        code.Self(var::current_act) = Value::Int64(kCarcassSwipe);
        return;
    }
    code.Line(22);
    const Value side = code.Call(builtin::sign, x - px);
    EnemyTemplate_Approach(code, px + side * code.Self(var::attack_width_goal), py - kApproachAbove);
}

constexpr std::array<EnemyState, 5> kCarcassStates{{{kActIdle, Idle},
                                                    {kActWalk, Walk},
                                                    {kCarcassSwipe, Swipe},
                                                    {kCarcassDying, Dying},
                                                    {kCarcassAcidStrike, AcidStrike}}};
// A raised carcass king keeps stepping its shadow like any other.
constexpr EnemyKind kCarcassKing{.frame = {.states = kCarcassStates,
                                           .dyingAct = kCarcassDying,
                                           .shadowAlways = true,
                                           .decide = DecideCarcassKing},
                                 .bloodCount = 6,
                                 .bloodSpeed = 6,
                                 .bloodSpread = 40};

} // namespace

void obj_enemy_carcassking_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_carcassking_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// It keeps the parent's experience.
void obj_enemy_carcassking_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_carcassking_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kCarcassSetUp);
    EnemyTemplate_CreatePathAndFlags(code);
    EnemyTemplate_CreateStartValues(code);
    code.Line(6);
    code.Self(var::current_act) = Value::Int64(kActIdle);
    code.Self(var::acid_blood) = 1;
    EnemyTemplate_CreateStates(code, kCarcassSprites, kCarcassSpeeds);
    code.Line(8);
    code.Self(var::attack_width) = kStrikeWidth;
    code.Self(var::attack_height) = kStrikeHeight;
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * kApproachShare;
    code.Self(var::resistance, 5) = 1;
    code.Self(var::resistance, 2) = -1;
    // Its states place the shadow by their own offsets alone: no resting offset of its own.
    code.Self(var::shadow_off_x) = 0;
    code.Self(var::shadow_off_y) = 0;
    EnemyTemplate_CreateSounds(code, kCarcassSounds);
}

void obj_enemy_carcassking_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_carcassking_Step_0", self, other);
    EnemyTemplate_Step(code, kCarcassKing);
}

} // namespace vornak::game
