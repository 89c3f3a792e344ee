/*
 * Builds the boss in one create event whose order matters: the inherited event and scr_enemy_init
 * first, then encounter values, idle animation, attack tables and death dialog, then
 * scr_enemy_load_state, and last his breath and sound. The step event hands self to a
 * CorneliusStep made anew each time, so what lasts between steps lives in instance variables. The
 * attacks and hooks read those same variables, and they find his hand through the weapon pose
 * stored among them.
 */
#include "game/bosses/cornelius/cornelius.h"
#include "game/bosses/cornelius/cornelius_step.h"
#include "game/facade/array_element.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Cornelius, the chained boss of the Reformatory: the object and what his encounter, his state
// machine, his attacks and his hooks share. He waits chained until the player sees him, then
// fights from his animations: each action is one play of an entry of enemy_animations.
namespace vornak::game {
namespace {

constexpr double kCorneliusHp = 4500;
constexpr double kCorneliusXp = 3000;
constexpr double kStartDirection = 180;
constexpr double kTargetAhead = 20;
constexpr double kShadowOffsetX = -11, kShadowOffsetY = -4;
// Slots 10 and 11 of shadow_array take the x and y offsets, so the two must stay neighbours.
constexpr int32_t kShadowOffsetSlot = 10;
constexpr double kWalkSpeed = 2;
constexpr double kIdleRepeats = 4;
constexpr double kComboDistance = 90;
constexpr double kBloodSprayDistance = 110;
constexpr double kComboDamage[] = {20, 25, 30};
constexpr double kLeapSpeed[] = {5, 6, 7};
constexpr double kFirstVomitCap = 1;
constexpr int32_t kDeathDialogTree = 1;
constexpr int32_t kPoseX = 1, kPoseY = 2;

void CreateEncounter(GameCode& code) {
    code.Line(3);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Self(var::give_xp) = kCorneliusXp;
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "Bosses", "cornelius_name");
    code.Self(var::damage_taken_ratio) = 0;
    code.Self(var::direction) = kStartDirection;
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::shadow_array, kShadowOffsetSlot) = kShadowOffsetX;
    code.Self(var::shadow_array, kShadowOffsetSlot + 1) = kShadowOffsetY;
    // Agrees with the starting direction of 180, which is left: created at x = 400, he has his
    // target point at 380 on the same height.
    code.Self(var::target_x) = x - kTargetAhead;
    code.Self(var::target_y) = y;
    code.Self(var::target) = kNoone;
    code.Self(var::active) = 0;
    code.Self(var::current_act) = Value::Int64(kCorneliusIntro);
    code.Self(var::walk_speed) = kWalkSpeed;
    code.Self(var::flying) = 0;
    code.Self(var::distance_to_target) = 0;
    code.Self(var::direction_to_target) = 0;
    code.Self(var::stagger) = 0;
    // He starts inactive and closed to damage, so both flags have to be changed before he can be
    // fought.
    code.Self(var::can_be_damaged) = 0;
    Boss_CameraCreate(code, x, y);
    code.Self(var::intro_timer) = kIdleRepeats;
    code.Self(var::animation_speed) = 1;
    // Neutral values for the moment; the create event starts the idle entry through Boss_Animate
    // right after this function.
    code.Self(var::current_animation) = 0;
    code.Self(var::animation_progress) = 0;
}

void CreateAttacks(GameCode& code) {
    code.Line(5);
    code.Self(var::weapon_animation, 0) = 0;
    code.Self(var::weapon_animation, kPoseX) = code.Self(var::x);
    code.Self(var::weapon_animation, kPoseY) = code.Self(var::y);
    code.Self(var::combo_distance) = kComboDistance;
    code.Self(var::blood_spray_distance) = kBloodSprayDistance;
    // The attack scripts index these arrays with their hit argument, 0 to 2: hit 0 does 20 damage
    // and leaps at 5, hit 2 does 30 and leaps at 7. A fourth blow needs both constant tables and
    // this bound extended.
    for (int32_t hit = 0; hit < 3; ++hit) {
        code.Self(var::combo_damage, hit) = kComboDamage[hit];
        code.Self(var::combo_blockable, hit) = 1;
        code.Self(var::leap_speed, hit) = kLeapSpeed[hit];
    }
    // The vomit script takes the smaller of the animation's loop count and this cap, so a count of
    // 5 becomes 1.
    code.Self(var::max_vomit_times) = kFirstVomitCap;
}

} // namespace

CorneliusHand Cornelius_Hand(const GameCode& code, int32_t boss) {
    // With the boss at (300, 200), a pose of (40, -30) and scales of -1 and 1, the hand is at
    // (260, 170): mirroring flips the x offset and leaves the height.
    return {code.On(boss, var::x) +
                code.On(boss, var::weapon_animation, kPoseX) * code.On(boss, var::image_xscale),
            code.On(boss, var::y) +
                code.On(boss, var::weapon_animation, kPoseY) * code.On(boss, var::image_yscale)};
}

void Cornelius_ShowTitle(GameCode& code, const char* section, const char* key) {
    // Tested first because quest_texts is read from that very instance.
    if (!code.Call(builtin::instance_exists, obj::obj_UI)) return;
    code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::quest_texts),
              code.Script(scr_localization_get_text, section, key));
}

bool Cornelius_SoundPlays(const GameCode& code, const Value& handle) {
    // Must come before Element, since a handle may be a plain -1, which has no first entry to
    // read.
    if (!code.Call(builtin::is_array, handle)) return false;
    return bool{code.Call(builtin::audio_is_playing, Element(handle, 0))};
}

void obj_boss_cornelius_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_cornelius_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_cornelius_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_cornelius_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, kCorneliusHp, 0, 0, 0, 0);
    CreateEncounter(code);
    code.Line(4);
    Boss_Animate(code, kCorneliusAnimIdle);
    CreateAttacks(code);
    code.Line(6);
    Boss_CreateDeathDialog(code, kDeathDialogTree);
    code.Line(7);
    // Runs after the values above are set, so whatever it changes among them is not overwritten;
    // the breath and sound values below start afresh at each creation.
    code.Script(scr_enemy_load_state);
    code.Line(8);
    code.Self(var::breath_phase) = 0;
    code.Self(var::hold_breath) = 0;
    code.Line(9);
    code.Self(var::audio) = code.Script(scr_audio_sfx_play_current_position, snd::snd_103);
    code.Line(10);
    // By the convention of Cornelius_SoundPlays, -1 is a handle with no sound playing.
    code.Self(var::blood_loop) = -1;
}

void obj_boss_cornelius_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_cornelius_Step_0", self, other);
    CorneliusStep step(code);
    step.Run();
}

} // namespace vornak::game
