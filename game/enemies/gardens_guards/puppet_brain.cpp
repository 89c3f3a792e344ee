/*
 * Runs the puppet brain's events from creation to destruction. Create sets the alive act with its
 * sprites and sounds; each step outside the loading screen then registers any links still waiting,
 * answers damage, plays the idle sound, and animates and draws the resulting act. A killing blow
 * only switches the act to dying: the step destroys the instance once that animation reaches its
 * last frame, and Destroy passes the saved links on. current_act ties this together, as it selects
 * the sprite, the animation speed and the end condition.
 */
#include "game/boot/boot_handlers.h"
#include "game/enemies/gardens_guards/puppet.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The brain that keeps the puppets it is linked to alive: on its first step it registers with
// each of them, and its death counts each of them down. It never moves and never attacks.
//
// A list handed to the link holder with three arguments becomes the holder's (it works the list
// off and frees it), so the brain copies its links before it registers; its death then sends the
// copy, once, and the enemy parent's destroy event finds no links left to send a second time.
namespace vornak::game {
namespace {

// Both acts double as indexes into the sprite and animation_speed arrays, so a new act needs an
// entry in each.
constexpr int32_t kPuppetBrainAlive = 0;
constexpr int32_t kPuppetBrainDying = 1;
constexpr double kPuppetBrainAnimationFactor = 2;
constexpr double kPuppetBrainDrawLift = 16;
// The marker is negative because 0 is a valid ds_list id; both linked_with and new_links are
// compared with it.
constexpr double kPuppetBrainNoLinks = -1;

// linked_with is read in the first step that gets past the loading screen, so links set after
// Create still count. Without links, new_links keeps its -1 and Destroy sends nothing.
void PuppetBrainRegister(GameCode& code) {
    code.Line(3);
    if (code.Self(var::initialized)) return;
    code.Self(var::initialized) = 1;
    const Value links = code.Self(var::linked_with);
    if (links == kPuppetBrainNoLinks) return;
    code.Self(var::new_links) = code.Call(builtin::ds_list_create);
    code.Call(builtin::ds_list_copy, code.Self(var::new_links), links);
    code.Script(scr_link_activate, links, 0, 0);
}

void PuppetBrainHitReaction(GameCode& code) {
    code.Line(4);
    if (!code.Self(var::damaged)) return;
    Puppet_Sound(code, Puppet_AnyOf(code, var::audio_hurt), 0.85, 0.9);
    Puppet_Bleed(code);
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    // The act check lets death start only once: a further hit on a dying brain must not replay the
    // death sound.
    if (!(code.Self(var::hp) <= 0) || code.Self(var::current_act) == kPuppetBrainDying) return;
    code.Self(var::current_act) = Value::Int64(kPuppetBrainDying);
    Puppet_Sound(code, Puppet_AnyOf(code, var::audio_death), 1.0, 1.1);
    code.Self(var::can_be_damaged) = 0;
}

void PuppetBrainIdleSound(GameCode& code) {
    code.Line(5);
    code.Self(var::idle_sound_timer) -= code.Global(var::delta);
    // The test is strict: at delta 1 the starting 15 reaches 0 on the fifteenth step and the sound
    // plays on the sixteenth.
    if (!(code.Self(var::idle_sound_timer) < 0)) return;
    code.Script(scr_audio_sfx_play, Puppet_AnyOf(code, var::audio_idle), code.Self(var::x), code.Self(var::y),
                code.Call(builtin::random_range, 0.8, 1.2), code.Call(builtin::random_range, 0.5, 0.7));
    code.Self(var::idle_sound_timer) = code.Call(builtin::irandom_range, 15, 30);
}

} // namespace

void obj_enemy_puppet_brain_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_brain_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_puppet_brain_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_brain_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Script(scr_enemy_init, 40, 30, 30, 100, 70);
    code.Line(3);
    code.Self(var::give_xp) = 10;
    code.Self(var::new_links) = kPuppetBrainNoLinks;
    code.Self(var::original_hp) = code.Self(var::hp);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
    code.Self(var::idle_timer) = code.Self(var::update_distance);
    code.Line(4);
    code.Self(var::sprite, kPuppetBrainAlive) = spr::spr_1398;
    code.Self(var::sprite, kPuppetBrainDying) = spr::spr_1397;
    code.Self(var::animation_speed, kPuppetBrainAlive) = 0.1;
    code.Self(var::animation_speed, kPuppetBrainDying) = 0.4;
    code.Self(var::current_act) = Value::Int64(kPuppetBrainAlive);
    code.Self(var::direction) = code.Call(builtin::irandom, 360);
    code.Self(var::actual_direction) = code.Self(var::direction);
    code.Self(var::actual_speed) = 0;
    code.Self(var::initialized) = 0;
    code.Line(5);
    code.Self(var::audio_hurt) = code.Script(scr_array_create, snd::snd_268, snd::snd_269, snd::snd_270);
    code.Self(var::audio_death) = code.Script(scr_array_create, snd::snd_323);
    code.Self(var::audio_idle) = code.Script(scr_array_create, snd::snd_237, snd::snd_238, snd::snd_239);
    code.Self(var::idle_sound_timer) = 15;
}

void obj_enemy_puppet_brain_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_brain_Step_0", self, other);
    code.Line(1);
    if (Boot_FlagIsTrue(code.Global(var::in_loading_screen))) return;
    code.Line(2);
    if (!code.Self(var::shadow_enemy)) code.Script(scr_shadow_step);
    PuppetBrainRegister(code);
    PuppetBrainHitReaction(code);
    PuppetBrainIdleSound(code);
    code.Line(6);
    // Read after the hit reaction, so a brain killed in this step already takes the dying sprite
    // and speed.
    const int32_t act = code.Self(var::current_act).Get().int32();
    code.Script(scr_change_sprite, code.Self(var::sprite, act));
    // At delta 1 the alive act advances 0.1 * 2 = 0.2 frames a step, the dying act 0.4 * 2 = 0.8.
    code.Self(var::image_index) +=
        code.Self(var::animation_speed, act) * code.Global(var::delta) * kPuppetBrainAnimationFactor;
    code.Line(7);
    if (act == kPuppetBrainDying && code.Self(var::image_index) >= code.Self(var::image_number) - 1) {
        code.Call(builtin::instance_destroy);
        return;
    }
    code.Line(8);
    // Only drawing depends on being in view; registration, damage and sounds above run off screen
    // too.
    if (code.Script(scr_inview)) code.Script(scr_draw, code.Self(var::y) + kPuppetBrainDrawLift, 1);
}

void obj_enemy_puppet_brain_Destroy_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_puppet_brain_Destroy_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    const Value links = code.Self(var::new_links);
    // Registration passed 0, 0 with the list; the death passes the brain's position.
    if (links != kPuppetBrainNoLinks)
        code.Script(scr_link_activate, links, code.Self(var::x), code.Self(var::y));
}

} // namespace vornak::game
