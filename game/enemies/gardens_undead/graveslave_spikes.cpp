/*
 * Runs one spike from its rise to its removal and lets it raise the next, so a chain grows spike
 * by spike with no controller. The creator sets direction and spikes_left right after creation;
 * Step reads them later, when the successor is due. Two flags armed in Create, spawn_spike and
 * attack, make the successor and the contact damage happen once each. Draw works in camera
 * coordinates and puts the position back afterwards.
 */
#include "game/enemies/framework/enemy_drawing.h"
#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/framework/spike_steps.h"
#include "game/facade/game_code.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// A ground spike of the graveslave's summon: it rises once, raises the next spike of its chain
// further along its direction, hurts the player once on contact and sinks away. Blows only dent
// it; it stops taking them at no health but finishes its rise regardless.
namespace vornak::game {
namespace {

constexpr double kRise = 0.45;
constexpr double kSuccessorFrame = 5;
constexpr double kSuccessorStep = 38;
constexpr double kContactDamage = 15;
constexpr int32_t kRiseSound = snd::snd_362;

// The rise sound plays for the last spike too, as it comes before the test for successors.
void RaiseSuccessor(GameCode& code) {
    code.Self(var::spawn_spike) = 0;
    code.Script(scr_audio_sfx_play_current_position, kRiseSound, code.Call(builtin::random_range, 0.9, 1.1));
    if (!(code.Self(var::spikes_left) > 0)) return;
    const Value dir = code.Self(var::direction);
    const int32_t next = code.Call(builtin::instance_create_layer,
                                   code.Self(var::x) + code.Call(builtin::lengthdir_x, kSuccessorStep, dir),
                                   code.Self(var::y) + code.Call(builtin::lengthdir_y, kSuccessorStep, dir),
                                   "Enemy_instances", obj::obj_enemy_graveslave_spikes)
                             .int32();
    code.On(next, var::direction) = dir;
    // A chain started with 2 passes on 1 and then 0, and the spike holding 0 raises nothing.
    code.On(next, var::spikes_left) = code.Self(var::spikes_left) - 1;
}

} // namespace

void obj_enemy_graveslave_spikes_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_graveslave_spikes_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_graveslave_spikes_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_graveslave_spikes_Create_0", self, other);
    // Neither spikes_left nor direction has its creator's value yet, so nothing that depends on
    // them belongs in this event.
    Spike_SetUpChained(code);
    code.Self(var::spawn_spike) = 1;
    code.Self(var::attack) = 1;
}

void obj_enemy_graveslave_spikes_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_graveslave_spikes_Step_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_step);
    if (code.Self(var::shadow_inview)) EnemyTemplate_QueueDraw(code);
    code.Line(2);
    if (code.Self(var::damaged)) {
        code.Self(var::damaged) = 0;
        code.Script(scr_enemy_hurt);
        // Only further blows are shut off; the spike can still hurt the player and raise its
        // successor.
        if (code.Self(var::hp) <= 0) code.Self(var::can_be_damaged) = 0;
    }
    code.Line(3);
    code.Self(var::image_index) += kRise * code.Global(var::delta);
    code.Line(4);
    // The test is "at or past" because the index rarely lands on 5: from frame 0 at delta 1,
    // eleven steps give 4.95 and the twelfth 5.4, which raises the successor.
    if (code.Self(var::spawn_spike) && code.Self(var::image_index) >= kSuccessorFrame) RaiseSuccessor(code);
    code.Line(5);
    if (code.Self(var::attack) &&
        code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) {
        code.Self(var::attack) = 0;
        // One contact passes 15 to each of the two scripts.
        code.Script(scr_player_hurt_sanity, kContactDamage);
        code.Script(scr_player_hurt, kContactDamage);
    }
    code.Line(6);
    // Ends on reaching the last frame, not after it: a ten-frame sprite goes at index 9. This
    // stays behind the successor test, so a large frame step that passes both still continues the
    // chain.
    if (code.Call(builtin::floor, code.Self(var::image_index)) >= code.Self(var::image_number) - 1)
        code.Call(builtin::instance_destroy);
}

// Drawn at full strength but with the depth fade, white while a blow's flash lasts.
void obj_enemy_graveslave_spikes_Draw_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_graveslave_spikes_Draw_0", self, other);
    code.Line(1);
    const Value cx = code.Global(var::camera_draw_x), cy = code.Global(var::camera_draw_y);
    // Moves the spike itself into camera space, since the flashing draw is given no position of
    // its own.
    code.Self(var::x) -= cx;
    code.Self(var::y) -= cy;
    code.Line(2);
    if (Enemy_Flashing(code)) {
        Enemy_DrawSelfFlashing(code);
    } else {
        code.Line(3);
        // The angle is fixed at 0, so direction places the next spike but never tilts the picture.
        code.Call(builtin::draw_sprite_ext, code.Self(var::sprite_index), code.Self(var::image_index),
                  code.Self(var::x), code.Self(var::y), 1, 1, 0, kEnemyWhite,
                  code.Global(var::alpha_depth_value));
    }
    code.Line(4);
    // Without this the spike would shift by the camera offset at every draw, and its contact test
    // and its successor's place would shift with it.
    code.Self(var::x) += cx;
    code.Self(var::y) += cy;
}

} // namespace vornak::game
