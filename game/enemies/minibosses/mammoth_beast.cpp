/*
 * Runs a large miniboss as a state machine on current_act, with an introduction laid over it by
 * the flags intro and update_camera. MammothIdle starts the introduction through StartIntro;
 * CameraSequence then moves the camera after each state run and turns the act to the roar once
 * camera and idle_timer allow it. Later acts come from two places: MammothIdle picks puke or roar
 * for a player right against the beast, and MammothChooseNext picks swipe, walk or roar when a
 * state raises animationEnded. The MammothBeast_ helpers near the end are the common steps of the
 * states: entering, moving and testing for the end of an animation.
 */
#include <array>

#include "game/boot/boot_handlers.h"
#include "game/enemies/framework/enemy_parent.h"
#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/minibosses/mammoth_beast.h"
#include "game/enemies/minibosses/miniboss.h"
#include "game/registry/game_functions.h"
#include "game/world/cutscene_hold.h"
#include "game_content.h"

// The undead mammoth beast of the Felfields' pasture: it stands until the player comes near, then
// the camera glides onto it, it roars and breaks into its first charge; afterwards it swipes with
// its tusks at a player in reach, pukes at one against it and charges one far away.
namespace vornak::game {
namespace {

constexpr EnemySetUp kMammothSetUp{.hp = 3000,
                                   .updateDistance = 10,
                                   .attackDistance = 260,
                                   .goHomeDistance = 0,
                                   .viewSize = 180,
                                   .giveXp = 5000,
                                   .moveSpeed = 3};
// Indexed by state number, like the speeds below. The sound tables further down name the same
// sprites, so a changed sprite has to be changed there too.
constexpr std::array<double, 8> kMammothSprites{spr::spr_1364, spr::spr_1366, spr::spr_1369, spr::spr_1363,
                                                spr::spr_1365, spr::spr_1368, spr::spr_1367, spr::spr_1370};
constexpr std::array<double, 8> kMammothSpeeds{0.25, 0.4, 0.5, 0.4, 0.25, 0.3, 0.4, 0.4};

// Declared ahead because the table below needs them, while their bodies use the shadow rows that
// follow it.
void MammothIdle(GameCode& code, EnemyStepLocals& locals);
void MammothWalk(GameCode& code, EnemyStepLocals& locals);
void MammothDying(GameCode& code, EnemyStepLocals& locals);
constexpr std::array<EnemyState, 8> kMammothStates{{{kMammothIdle, MammothIdle},
                                                    {kMammothWalk, MammothWalk},
                                                    {kMammothSwipe, MammothBeast_Swipe},
                                                    {kMammothDying, MammothDying},
                                                    {kMammothStagger, MammothBeast_Stagger},
                                                    {kMammothRoar, MammothBeast_Roar},
                                                    {kMammothCharge, MammothBeast_Charge},
                                                    {kMammothPuke, MammothBeast_Puke}}};

/// Each state's shadow offsets, written on entry, and its shadow setting, written every step.
struct MammothShadow {
    double x;
    double y;
    double useRam;
};
// Indexed by state number, so the rows follow the order of kMammothStates. The charge is the one
// row with the last setting on.
constexpr std::array<MammothShadow, 8> kMammothShadows{{{-12, -4, 0},
                                                        {-14, -4, 0},
                                                        {-16, -4, 0},
                                                        {-16, -8, 0},
                                                        {-16, -4, 0},
                                                        {-16, -4, 0},
                                                        {-14, -4, 1},
                                                        {-16, -4, 0}}};
constexpr int32_t kMammothShadowX = 10;
constexpr int32_t kMammothShadowY = 11;

constexpr double kMammothDeathSprite = spr::spr_1363;
constexpr double kMammothPukes = 2;
constexpr double kMammothChosenTimer = 10;
constexpr double kIntroReach = 320;
constexpr double kIntroRoarWait = 60;
constexpr double kCameraShare = 0.15;
constexpr double kCameraRise = 16;
constexpr double kCameraArrived = 16;

/// A sound armed by its flag: it plays on the first step its sprite shows one of its frames and
/// again once a step without it has re-armed it.
struct MammothFrameSound {
    double sprite;
    double frame;
};
// The walk's and the charge's sprites, two footfalls in a cycle.
constexpr std::array<MammothFrameSound, 4> kStepFrames{
    {{spr::spr_1366, 1}, {spr::spr_1366, 4}, {spr::spr_1367, 1}, {spr::spr_1367, 4}}};
// One breath in each cycle of the idle, charge, walk and puke sprites.
constexpr std::array<MammothFrameSound, 4> kBreathFrames{
    {{spr::spr_1364, 0}, {spr::spr_1367, 1}, {spr::spr_1366, 1}, {spr::spr_1370, 0}}};

// The flag drops on the step that plays and goes up again on the next, whether or not the frame
// still shows: a frame held for three steps sounds on the first and the third.
void ArmedSound(GameCode& code, int32_t flag, std::span<const MammothFrameSound> frames, const Value& sound,
                double gain) {
    const Value sprite = code.Self(var::sprite_index);
    // image_index moves by fractions, so it is floored before it is compared with whole frame
    // numbers.
    const Value frame = code.Call(builtin::floor, code.Self(var::image_index));
    const bool shown = std::any_of(frames.begin(), frames.end(), [&](const MammothFrameSound& f) {
        return sprite == f.sprite && frame == f.frame;
    });
    if (code.Self(flag) && shown) {
        code.Self(flag) = 0;
        Enemy_Sound(code, sound, gain);
    } else {
        code.Self(flag) = 1;
    }
}

void FrameSounds(GameCode& code) {
    code.Line(6);
    // The sound is picked before ArmedSound decides whether to play it, so the random generator is
    // drawn on in each step, silent ones included.
    ArmedSound(code, var::step_sound, kStepFrames,
               code.Call(builtin::choose, snd::snd_208, snd::snd_209, snd::snd_210), 1);
    code.Line(7);
    ArmedSound(code, var::breathing_sound, kBreathFrames,
               code.Call(builtin::choose, snd::snd_212, snd::snd_213), 0.6);
}

void MammothViewBlock(GameCode& code) {
    code.Line(8);
    if (!EnemyTemplate_InView(code)) return;
    EnemyTemplate_QueueDraw(code);
    // The answer is not used here: the fight is opened by StartIntro when the player comes near,
    // not by being seen.
    EnemyTemplate_Sight(code);
}

// Until its introduction has ended, a hit is dropped whole.
void MammothHurt(GameCode& code) {
    code.Line(10);
    if (!code.Self(var::damaged)) return;
    // Cleared before the introduction is tested, or a hit taken during it would still be waiting
    // when it ended.
    code.Self(var::damaged) = 0;
    if (code.Self(var::intro)) return;
    code.Script(scr_enemy_hurt);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 2,
                code.Self(var::damage_direction_received), 4, 20, 1);
    Enemy_Sound(code, code.Call(builtin::choose, snd::snd_268, snd::snd_269), 0.9);
    if (code.Self(var::seen_player)) return;
    // A hit from an unseen player counts as noticing him, and the zeroed timer lets the idle or
    // walk give way to a choice sooner.
    code.Self(var::seen_player) = 1;
    code.Self(var::idle_timer) = 0;
}

// The player coming near starts the introduction: the camera point starts on the player and the
// global cutscene hold goes up; without a player it waits.
void StartIntro(GameCode& code) {
    // update_camera doubles as the mark that the introduction has begun, so the timer and the
    // camera point are set up once and not reset in later steps.
    if (!code.Self(var::intro) || code.Self(var::update_camera)) return;
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    if (!(code.Call(builtin::distance_to_point, px, py) < kIntroReach)) return;
    // The roar cannot come before this wait has run out, even if the camera arrives sooner.
    // MammothIdle counts it down.
    code.Self(var::idle_timer) = kIntroRoarWait;
    // Without this the glide would begin at the 0, 0 that Create wrote, and the view would jump
    // there.
    code.Self(var::camerax) = px;
    code.Self(var::cameray) = py;
    code.Self(var::update_camera) = 1;
    Cutscene_HoldBySelf(code);
    Miniboss_StartFight(code);
}

void MammothIdle(GameCode& code, EnemyStepLocals& locals) {
    code.Line(20);
    MammothBeast_Enter(code);
    code.Self(var::idle_timer) -= code.Global(var::delta);
    // Waits for the last image as well as for the timer, so the idle animation is not cut off in
    // mid-cycle.
    if (code.Self(var::idle_timer) <= 0 && MammothBeast_AnimationEnds(code, locals)) {
        code.Self(var::idle_timer) = code.Self(var::update_distance);
        locals.animationEnded = true;
        if (MammothBeast_PlayerClose(code)) {
            // The count starts at kMammothPukes = 2. The first idle to end with the player close
            // takes it to 1 and pukes; the next takes it to 0, puts it back to 2 and roars, so the
            // two alternate.
            code.Self(var::puke_amount) -= 1;
            if (code.Self(var::puke_amount) > 0) {
                code.Self(var::current_act) = Value::Int64(kMammothPuke);
            } else {
                code.Self(var::puke_amount) = kMammothPukes;
                code.Self(var::current_act) = Value::Int64(kMammothRoar);
            }
            // Lowered again, or MammothChooseNext would run later in this step and could overwrite
            // the act just chosen.
            locals.animationEnded = false;
        }
    }
    // Comes last so that the introduction's wait replaces whatever the lines above have put into
    // idle_timer.
    StartIntro(code);
}

void MammothWalk(GameCode& code, EnemyStepLocals& locals) {
    code.Line(21);
    MammothBeast_Enter(code);
    code.Script(scr_enemy_patrol_path);
    MammothBeast_Move(code, code.Self(var::move_speed));
    // Walking ends by the timer and not by its animation, so the beast reconsiders its course
    // while the sprite loops.
    EnemyTemplate_CountIdleTimer(code, locals);
}

// Leaves the step's locals alone: with animationEnded not raised, no new act is chosen over the
// death.
void MammothDying(GameCode& code, EnemyStepLocals&) {
    code.Line(23);
    // The entry test makes the cry sound once, on the first step of dying.
    if (MammothBeast_Enter(code))
        code.Script(scr_audio_sfx_play, snd::snd_211, code.Self(var::x), code.Self(var::y), 1, 1.2);
    if (!EnemyTemplate_AnimationEnded(code)) return;
    // The corpse is an instance of its own, so it is given the dying row's shadow offsets here to
    // lie on the same shadow.
    const int32_t corpse = code.Script(scr_enemy_create_dead_body).int32();
    const MammothShadow& lying = kMammothShadows[kMammothDying];
    code.On(corpse, var::shadow_array, kMammothShadowX) = lying.x;
    code.On(corpse, var::shadow_array, kMammothShadowY) = lying.y;
    // instance_destroy does not stop the event that is running, so the script after it still runs
    // as this beast.
    code.Call(builtin::instance_destroy);
    code.Script(scr_enemy_save_state);
}

// The camera point closes on a point above the beast; once it is there and the introduction's
// wait is over, the beast roars. The player's own camera stays off for as long.
void CameraSequence(GameCode& code) {
    code.Line(13);
    if (!code.Self(var::update_camera)) return;
    // The share of the remaining gap closed in one step, so the glide slows as it nears: at a
    // delta of 1, a gap of 100 shrinks to 85 and then to 72.25.
    const Value share = kCameraShare * code.Global(var::delta);
    code.Self(var::camerax) = code.Call(builtin::lerp, code.Self(var::camerax), code.Self(var::x), share);
    code.Self(var::cameray) =
        code.Call(builtin::lerp, code.Self(var::cameray), code.Self(var::y) - kCameraRise, share);
    const Value cx = code.Self(var::camerax), cy = code.Self(var::cameray);
    // Three conditions: not roaring already, the camera point within 16 of the beast and the wait
    // from StartIntro over. The first keeps the act from being set again while the roar runs.
    if (code.Self(var::current_act) != kMammothRoar &&
        code.Call(builtin::distance_to_point, cx, cy) < kCameraArrived && code.Self(var::idle_timer) <= 0)
        code.Self(var::current_act) = Value::Int64(kMammothRoar);
    code.Script(scr_camera_set, 0, cx, cy);
    // Writing to an object that has no instance is an error, hence the test. The write is repeated
    // in each step of the sequence, so the player's camera cannot pull against this one.
    if (code.Call(builtin::instance_exists, obj::obj_player))
        code.On(obj::obj_player, var::update_camera) = 0;
}

// In reach it swipes, far away it charges, otherwise it walks up beside the player; without a
// player it keeps its state.
void MammothChooseNext(GameCode& code) {
    code.Line(15);
    if (!code.Self(var::seen_player)) return;
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    // Set before the choice so that a walk is reconsidered after this time; the swipe ends by its
    // own means.
    code.Self(var::idle_timer) = kMammothChosenTimer;
    const Value x = code.Self(var::x), y = code.Self(var::y);
    const Value across = code.Call(builtin::abs, px - x), upDown = code.Call(builtin::abs, py - y);
    const Value width = code.Self(var::attack_width), height = code.Self(var::attack_height);
    // The limits set in Create are included: up to 120 across and 64 up or down.
    if (across <= width && upDown <= height) {
        code.Self(var::current_act) = Value::Int64(kMammothSwipe);
        EnemyTemplate_FacePlayer(code, px);
        return;
    }
    // Makes for a point beside the player, on the side where the beast already stands, and a
    // little above: from 700, with the player at 500, 300, the goal is 560, 284.
    const Value tx = px + code.Call(builtin::sign, x - px) * code.Self(var::attack_width_goal);
    code.Self(var::direction) =
        code.Call(builtin::point_direction, x, y, tx, py - code.Self(var::attack_height_goal));
    code.Self(var::current_act) = Value::Int64(kMammothWalk);
    // Overrides the walk at 240 across or 128 up or down, twice either limit. The roar is the way
    // into the charge, and the direction worked out above stays set.
    if (across >= width * 2 || upDown >= height * 2) code.Self(var::current_act) = Value::Int64(kMammothRoar);
}

} // namespace

// Called by a state at its start; the result tells whether this is its first step. current_act
// must be a valid state number, because it indexes the shadow table unchecked.
bool MammothBeast_Enter(GameCode& code) {
    const int32_t act = code.Self(var::current_act).Get().int32();
    const MammothShadow& shadow = kMammothShadows[static_cast<size_t>(act)];
    // The script answers false when it has had to change the sprite, so a false answer means the
    // state has just been entered.
    const bool entered = !code.Script(scr_change_sprite, code.Self(var::sprite, act));
    if (entered) {
        code.Self(var::shadow_array, kMammothShadowX) = shadow.x;
        code.Self(var::shadow_array, kMammothShadowY) = shadow.y;
    }
    code.Self(var::shadow_use_ram) = shadow.useRam;
    return entered;
}

// Looks one advance ahead, rounded, so it answers before the animation can wrap. With 8 images, a
// speed of 0.25 and a delta of 1, frame 7.2 gives 7.45, rounds to 7 and is not the end; 7.3 gives
// 7.55, rounds to 8 and is.
bool MammothBeast_AnimationEnds(GameCode& code, const EnemyStepLocals& locals) {
    return code.Call(builtin::round,
                     code.Self(var::image_index) + locals.frameSpeed * code.Global(var::delta)) >=
           code.Self(var::image_number);
}

bool MammothBeast_PlayerClose(GameCode& code) {
    Value px, py;
    if (!EnemyTemplate_PlayerAt(code, px, py)) return false;
    // Much tighter than the swipe's reach: 120 * 0.4 = 48 across and 64 * 0.6 = 38.4 up or down.
    return code.Call(builtin::abs, px - code.Self(var::x)) <= code.Self(var::attack_width) * 0.4 &&
           code.Call(builtin::abs, py - code.Self(var::y)) <= code.Self(var::attack_height) * 0.6;
}

// Takes the speed as an argument so that a state can move at a pace of its own. When the wall
// script answers false, the beast neither moves nor turns in this step.
void MammothBeast_Move(GameCode& code, const Value& speed) {
    if (!code.Script(scr_enemy_glide_wall)) return;
    code.Script(scr_moveto, speed * code.Global(var::delta), code.Self(var::direction));
    // The sprite looks left at a scale of 1, so the old x minus the new one gives the facing: 100
    // to 103 yields -1, to the right. A purely vertical move yields 0 and keeps the old facing.
    const Value side = code.Call(builtin::sign, code.Self(var::xprevious) - code.Self(var::x));
    if (side != 0) code.Self(var::image_xscale) = side;
}

void obj_enemy_mammothbeast_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_mammothbeast_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_mammothbeast_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_mammothbeast_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kMammothSetUp);
    code.Line(3);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::wandering_allowed) = 0;
    code.Self(var::give_xp) = kMammothSetUp.giveXp;
    // Up from the start: while it is up, hits are dropped and StartIntro may fire.
    code.Self(var::intro) = 1;
    code.Self(var::update_camera) = 0;
    code.Self(var::camerax) = 0;
    code.Self(var::cameray) = 0;
    code.Self(var::puke_amount) = kMammothPukes;
    code.Self(var::update_direction) = 0;
    code.Self(var::spawn_tits) = 0;
    code.Line(4);
    Miniboss_Name(code, "undead_mammoth_beast");
    code.Line(5);
    code.Self(var::step_sound) = 1;
    code.Self(var::breathing_sound) = 1;
    code.Self(var::puke_sound) = 1;
    EnemyTemplate_CreateCopies(code, kMammothSetUp);
    code.Self(var::bull_speed) = 6;
    EnemyTemplate_CreateStates(code, kMammothSprites, kMammothSpeeds);
    code.Line(9);
    code.Self(var::attack_width) = 120;
    code.Self(var::attack_height) = 64;
    code.Self(var::attack_width_hitbox) = 100;
    code.Self(var::attack_height_hitbox) = 32;
    // Where the beast walks to, derived from its reach: 60 beside the player and 16 above, well
    // inside the swipe's 120 and 64, so arriving there brings a swipe.
    code.Self(var::attack_width_goal) = code.Self(var::attack_width) * 0.5;
    code.Self(var::attack_height_goal) = code.Self(var::attack_height) * 0.25;
    code.Self(var::attack_damage) = 10;
    code.Self(var::attack_image) = 10;
    code.Line(10);
    Miniboss_LoadDefeat(code);
}

void obj_enemy_mammothbeast_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_mammothbeast_Step_0", self, other);
    code.Line(1);
    // Nothing runs during loading, so the introduction's timers and camera cannot start unseen.
    if (Boot_FlagIsTrue(code.Global(var::in_loading_screen))) return;
    code.Line(2);
    if (Miniboss_StepDefeated(code, kMammothDeathSprite)) return;
    code.Line(3);
    code.Script(scr_shadow_step);
    code.Line(4);
    EnemyStepLocals locals;
    // Read before the state runs because MammothBeast_AnimationEnds depends on it. If the act
    // changes later in this step, the frame still advances at the old act's speed.
    locals.frameSpeed = code.Self(var::anim_speed, code.Self(var::current_act).Get().int32());
    code.Line(5);
    // A countdown that may end slightly below zero, so it has to be tested as not above zero and
    // not as equal to it.
    if (code.Self(var::update_direction) > 0) code.Self(var::update_direction) -= code.Global(var::delta);
    FrameSounds(code);
    MammothViewBlock(code);
    code.Line(9);
    // Ahead of the state run, so a death takes over from whatever act the last step chose.
    if (code.Self(var::hp) <= 0) EnemyTemplate_StartDying(code, kMammothDying);
    MammothHurt(code);
    code.Line(12);
    EnemyTemplate_RunState(code, kMammothStates, locals);
    CameraSequence(code);
    code.Line(14);
    code.Self(var::image_index) += locals.frameSpeed * code.Global(var::delta);
    // Comes after the state and the camera, so an act picked here gets its first run in the next
    // step.
    if (locals.animationEnded) MammothChooseNext(code);
}

} // namespace vornak::game
