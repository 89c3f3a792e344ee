/*
 * Runs an enemy as a set of numbered acts: the step entry hands GroveFrame_Step a constant table
 * that names a function for each act and hooks for a hit and a decision. The current act is kept
 * in current_act, and hooks and acts move on by writing another number there. Inside an act the
 * sprite's image_index is the clock for sounds, blows and the burst. The combo and the burst share
 * the flags attack and attack_sound, which hold an event to one occurrence though a frame can last
 * several steps, so both acts arm them on entry.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/grove_frame.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The masked beast, the grove gazer: it takes a place beside the player and strikes a five-blow
// claw combo; a player it cannot reach straight, or one who slips out of reach mid-combo, gets a
// sanity burst instead. A hit during the burst makes it flinch, and it may rise once as a shadow.
namespace vornak::game {
namespace {

// These numbers are the keys of kMaskedStates and also the positions in kMaskedSprites and
// kMaskedSpeeds, so a new or moved act has to be changed in all three together.
constexpr int32_t kMaskedStand = 0;
constexpr int32_t kMaskedApproach = 1;
constexpr int32_t kMaskedCombo = 2;
constexpr int32_t kMaskedBurst = 3;
constexpr int32_t kMaskedDying = 4;
constexpr int32_t kMaskedRising = 5;
constexpr int32_t kMaskedFlinch = 6;

constexpr EnemySetUp kMaskedSetUp{.hp = 300,
                                  .updateDistance = 10,
                                  .attackDistance = 320,
                                  .goHomeDistance = 64,
                                  .viewSize = 180,
                                  .giveXp = 800,
                                  .moveSpeed = 3.6};
// Acts 4 and 5 both take spr_1342, so dying and rising show the same sprite.
constexpr std::array<double, 7> kMaskedSprites{spr::spr_1343, spr::spr_1345, spr::spr_1341, spr::spr_1344,
                                               spr::spr_1342, spr::spr_1342, spr::spr_1346};
constexpr std::array<double, 7> kMaskedSpeeds{0.25, 0.38, 0.4, 0.4, 0.3, 0.3, 0.2};

// The blows fall on frames 7 and 8, then on 24, 25 and 26. A landing clears attack, so a hit on 7
// skips 8, and the re-arm on 23 allows one more among the last three: a combo lands two blows at
// most.
constexpr std::array<GroveBlow, 5> kMaskedBlows{{{7, 30, 1, 0.25, 80, 48, 64},
                                                 {8, 30, 1, 0.1, 70, 32, 32},
                                                 {24, 20, 0, 0.75, 110, 48, 52},
                                                 {25, 20, 0, 0.25, 110, 64, 110},
                                                 {26, 20, 0, 0, 96, 120, 24}}};
// From here to kRearmFrame the combo's frames stand in time order: sound on 3, sound re-armed on
// 7, player checked on 14, second sound on 16, blows re-armed on 23. A re-arm has to stay ahead of
// the sound or blow it serves.
constexpr double kFirstSoundFrame = 3;
constexpr double kSecondHalfFrame = 7;
constexpr double kWindowFrame = 14;
constexpr double kSecondSoundFrame = 16;
constexpr double kRearmFrame = 23;
constexpr double kBurstSoundAfter = 3;
constexpr double kBurstFrame = 7;
constexpr double kBurstHalfSize = 240;
constexpr double kBurstSanity = 20;
constexpr double kMaskedCryFrame = 2;
constexpr double kAfterFlinchTimer = 20;

void FlinchInTheBurst(GameCode& code) {
    // A hit in another act leaves that act running. The burst is fired by MaskedBurst from frame 7
    // on, so leaving the act before then means it does not go off.
    if (code.Self(var::current_act) == kMaskedBurst)
        code.Self(var::current_act) = Value::Int64(kMaskedFlinch);
}

void FacePlayerIfAny(GameCode& code) {
    Value px, py;
    if (EnemyTemplate_PlayerAt(code, px, py)) EnemyTemplate_FacePlayer(code, px);
}

// Whether the player stands within the outer box but outside the inner one, across and up-down
// alike: nearly level with the beast or nearly straight above it, it cannot strike.
bool InRing(GameCode& code, const Value& px, const Value& py, double outerAcrossShare,
            double innerAcrossShare, double outerUpDownShare, double innerUpDownShare) {
    // Both axes have to pass. With the created reach of 96 by 32, the decision's shares 1, 0.15, 1
    // and 0.1 give 14.4 to 96 across and 3.2 to 32 up-down, so a player 50 across but 2 down is
    // refused.
    const Value dx = code.Call(builtin::abs, px - code.Self(var::x));
    const Value dy = code.Call(builtin::abs, py - code.Self(var::y));
    const Value width = code.Self(var::attack_width), height = code.Self(var::attack_height);
    return dx <= width * outerAcrossShare && dy <= height * outerUpDownShare &&
           dx >= width * innerAcrossShare && dy >= height * innerUpDownShare;
}

// One footstep on each of the walk's frames 1 and 6.
void MaskedFootstep(GameCode& code) {
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    if (frame != 1 && frame != 6) {
        // The frames between the footfalls re-arm the flag, so several steps spent on frame 1
        // sound once and frame 6 can sound again.
        code.Self(var::stepping_sound) = 1;
        return;
    }
    if (!code.Self(var::stepping_sound)) return;
    code.Self(var::stepping_sound) = 0;
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_199, snd::snd_200, snd::snd_201), 0.6);
}

void MaskedApproach(GameCode& code, EnemyStepLocals& locals) {
    EnemyFrame_WalkOn(code, locals, MaskedFootstep);
    EnemyTemplate_CountIdleTimer(code, locals);
}

void ClawBlow(GameCode& code, const GroveBlow& blow) {
    // Direction 0 points right and 180 left, so a scale of 1 is facing left. The scale is read at
    // the moment of the blow, which lets the turn on frame 14 redirect the second half of the
    // combo.
    const Value base = code.Self(var::image_xscale) == 1 ? 180 : 0;
    // A miss leaves attack set, so the blow is tried again on the next step of its frame and the
    // later blows stay open.
    if (GroveFrame_Blow(code, blow, base)) code.Self(var::attack) = 0;
}

// A landed blow cancels the blows after it until the second half re-arms them.
void ClawFrame(GameCode& code, const Value& frame) {
    for (const GroveBlow& blow : kMaskedBlows)
        if (frame == blow.frame && code.Self(var::attack)) ClawBlow(code, blow);
    // The sound on frame 3 has spent the flag; without this the one on frame 16 would stay silent.
    if (frame == kSecondHalfFrame) code.Self(var::attack_sound) = 1;
    if (frame == kRearmFrame) code.Self(var::attack) = 1;
}

void ClawSound(GameCode& code, const Value& frame, double soundFrame, const Value& sound) {
    if (frame != soundFrame || !code.Self(var::attack_sound)) return;
    Enemy_Sound(code, sound, 0.8);
    code.Self(var::attack_sound) = 0;
}

// Mid-combo it turns to the player again; one out of the combo's window gets the burst instead.
void ComboWindow(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    EnemyTemplate_FacePlayer(code, px);
    // With the created reach the window is 24 to 144 across and 3.2 to 64 up-down. A player who
    // has come closer than 24 is therefore out of it too, as is one almost level with the beast.
    if (!InRing(code, px, py, 1.5, 0.25, 2, 0.1)) code.Self(var::current_act) = Value::Int64(kMaskedBurst);
}

void MaskedCombo(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    // The flags are armed on the entry step alone; arming them on every step would let a landed
    // blow strike again.
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::attack_sound) = 1;
        code.Self(var::attack) = 1;
        FacePlayerIfAny(code);
    }
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    ClawSound(code, frame, kFirstSoundFrame, snd::snd_195);
    ClawFrame(code, frame);
    if (frame == kWindowFrame) ComboWindow(code);
    ClawSound(code, frame, kSecondSoundFrame, snd::snd_198);
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

// The burst fires once per entry; a burst decided while its sprite still shows fires nothing.
void MaskedBurst(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    if (EnemyFrame_ShowHeld(code, locals)) {
        code.Self(var::attack) = 1;
        code.Self(var::attack_sound) = 1;
    }
    // The unrounded index is compared with thresholds, so a step that jumps past frame 7 still
    // fires the burst, and the cleared flags stop a repeat on the steps after it.
    if (code.Self(var::image_index) > kBurstSoundAfter && code.Self(var::attack_sound)) {
        Enemy_Sound(code, snd::snd_197, 0.9);
        code.Self(var::attack_sound) = 0;
    }
    if (code.Self(var::image_index) >= kBurstFrame && code.Self(var::attack)) {
        code.Self(var::attack) = 0;
        const Value x = code.Self(var::x), y = code.Self(var::y);
        code.Script(scr_effect_create, x - code.Self(var::image_xscale) * 48, y - 64, spr::spr_1657, 0, 999,
                    0.5, 1);
        code.Script(scr_effect_create, x, y, spr::spr_1656, 0, 999, 0.5, 1);
        // The box reaches 240 from the beast's origin on every side, 480 by 480 in all. It looks
        // for the player alone, so walls play no part in the test.
        if (code.Call(builtin::collision_rectangle, x - kBurstHalfSize, y - kBurstHalfSize,
                      x + kBurstHalfSize, y + kBurstHalfSize, obj::obj_player, 0, 1) != kNoone)
            code.Script(scr_player_hurt_sanity, kBurstSanity);
    }
    if (EnemyTemplate_AnimationEnded(code)) locals.animationEnded = true;
}

void MaskedDying(GameCode& code, EnemyStepLocals& locals) {
    code.Line(22);
    EnemyFrame_ShowHeld(code, locals);
    if (code.Self(var::death_sound) &&
        code.Call(builtin::floor, code.Self(var::image_index)) == kMaskedCryFrame) {
        code.Self(var::death_sound) = 0;
        code.Script(scr_audio_sfx_play, snd::snd_196, code.Self(var::x), code.Self(var::y), 1, 1);
    }
    // The end is not reported through locals, as it is in the combo and the burst: what follows a
    // death is rising or ending, not a new decision.
    if (EnemyTemplate_AnimationEnded(code)) EnemyFrame_RiseOrEnd(code, kMaskedRising);
}

void MaskedFlinch(GameCode& code, EnemyStepLocals& locals) {
    code.Line(23);
    EnemyFrame_ShowHeld(code, locals);
    // The flinch leads to the stand with a timer of 20, not back into the interrupted burst.
    EnemyFrame_AfterAnimation(code, kMaskedStand, kAfterFlinchTimer);
}

// In its ring of reach it strikes; else it heads for the goal beside the player, and a player
// behind a wall, with no path held yet, gets a burst while the path is planned.
void DecideMasked(GameCode& code) {
    const EnemyPoint player = EnemyTemplate_Player(code);
    const Value &px = player.x, &py = player.y;
    code.Line(30);
    // This comes before the reach test, since a player still in the ring would otherwise draw the
    // next combo without a rest.
    if (GroveFrame_RestAfter(code, kMaskedCombo)) return;
    if (InRing(code, px, py, 1, 0.15, 1, 0.1)) {
        code.Self(var::current_act) = Value::Int64(kMaskedCombo);
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    GroveFrame_HeadBeside(code, px, py);
    if (!GroveFrame_WallBetween(code, px, py)) {
        code.Script(scr_enemy_path_end);
        return;
    }
    // The path is read before it is planned: a blocked decision that finds -1 bursts, while one
    // that already holds a path just plans again towards the player's present grid cell.
    if (code.Self(var::my_path) == -1) code.Self(var::current_act) = Value::Int64(kMaskedBurst);
    code.Script(scr_enemy_path_init, code.On(obj::obj_player, var::grid_pos_x),
                code.On(obj::obj_player, var::grid_pos_y));
}

constexpr std::array<EnemyState, 7> kMaskedStates{{{kMaskedStand, GroveFrame_Stand},
                                                   {kMaskedApproach, MaskedApproach},
                                                   {kMaskedCombo, MaskedCombo},
                                                   {kMaskedBurst, MaskedBurst},
                                                   {kMaskedDying, MaskedDying},
                                                   {kMaskedRising, EnemyTemplate_Resurrect},
                                                   {kMaskedFlinch, MaskedFlinch}}};
constexpr GroveKind kMaskedBeast{.frame = {.states = kMaskedStates,
                                           .dyingAct = kMaskedDying,
                                           .risingAct = kMaskedRising,
                                           .hit = FlinchInTheBurst,
                                           .decide = DecideMasked},
                                 .bloodFirst = true};

} // namespace

void obj_enemy_maskedbeast_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maskedbeast_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_maskedbeast_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maskedbeast_Create_0", self, other);
    GroveFrame_Create(code, kMaskedSetUp, true);
    code.Self(var::wandering_allowed) = 1;
    EnemyTemplate_CreateStates(code, kMaskedSprites, kMaskedSpeeds);
    code.Line(8);
    code.Self(var::attack_width) = 96;
    code.Self(var::attack_height) = 32;
    // The goal offsets 80 and 8 lie inside the striking ring of 14.4 to 96 by 3.2 to 32, so a
    // beast standing at them can strike. An up-down goal of 3 would leave it too level with the
    // player to start the combo.
    code.Self(var::attack_width_goal) = 80;
    code.Self(var::attack_height_goal) = 8;
    code.Self(var::stepping_sound) = 1;
    code.Self(var::attack_sound) = 1;
    code.Self(var::death_sound) = 1;
}

void obj_enemy_maskedbeast_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_maskedbeast_Step_0", self, other);
    GroveFrame_Step(code, kMaskedBeast);
}

} // namespace vornak::game
