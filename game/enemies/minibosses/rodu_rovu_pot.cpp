#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// A pot of acid blood in the Rodu Rovu's clearing. It bubbles and hums while in view; each of her
// ground slams throws it up, and where it lands it spills a ring of acid drops, some of which
// hatch meat boys. Off screen it waits, mid-flight if need be.
namespace vornak::game {
namespace {

constexpr int32_t kPotFront = spr::spr_1457;
constexpr int32_t kPotBack = spr::spr_1458;
constexpr double kPotAnimation = 0.25;
constexpr double kGravity = 0.2;
constexpr double kRingDrops = 16;
constexpr double kRingStep = 22.5;
constexpr double kDropsPerMeatBoy = 5;
constexpr double kMostMeatBoys = 9;
constexpr double kDropHeight = 12;

void Queue(GameCode& code, const Value& key, double sprite, const Value& y) {
    code.Script(scr_draw, key, 0, sprite, code.Self(var::image_index), code.Self(var::x), y,
                code.Self(var::image_xscale), 1, 0, kWhite, code.Global(var::alpha_depth_value));
}

// Every fifth drop carries a meat boy while there are few; a drop the limit holds back keeps the
// count, so the next one tries again.
void SpillRing(GameCode& code) {
    const Value speed = code.Self(var::pot_blood_speed);
    double counter = 0;
    for (double angle = 0; angle < kRingDrops * kRingStep; angle += kRingStep) {
        counter += 1;
        double enemy = kNoone;
        if (counter >= kDropsPerMeatBoy &&
            code.Call(builtin::instance_number, obj::obj_enemy_yagamoer_meatboy) <= kMostMeatBoys) {
            counter = 0;
            enemy = obj::obj_enemy_yagamoer_meatboy;
        }
        code.Script(scr_acid_blood_burst_create, code.Self(var::x), code.Self(var::y), 1, speed, speed, 1,
                    320, 0, kDropHeight, angle, enemy);
    }
}

void Land(GameCode& code) {
    code.Line(4);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Script(scr_blood_create, x, y - 88, 6, 90, 3, 90, 1);
    code.Script(scr_audio_sfx_play_current_position, snd::snd_147,
                code.Call(builtin::random_range, 0.95, 1.05), 1);
    SpillRing(code);
    code.Self(var::pot_z) = 0;
    code.Self(var::pot_zspeed) = 0;
    code.Script(scr_player_set_screenshake, 0, 90);
    code.Script(scr_gamepad_set_vibration, 0, 2, 1, 0.75);
}

} // namespace

void obj_enemy_yagamoer_pot_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_pot_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// Not the enemy parent's set-up: the pot is no enemy that the deactivation handler or the hits
// know. It gives the parent's end step and clean-up, which it inherits, what they read.
void obj_enemy_yagamoer_pot_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_pot_Create_0", self, other);
    code.Line(1);
    code.Self(var::my_depth) = DrawQueue_Key(code.Self(var::y), code.Self(var::x));
    code.Self(var::pot_z) = 0;
    code.Self(var::pot_zspeed) = 0;
    code.Self(var::pot_blood_speed) = 0;
    code.Self(var::image_index) = 0;
    code.Self(var::image_speed) = 0;
    code.Line(2);
    code.Self(var::uses_deactivation) = 0;
    code.Self(var::use_paths) = 0;
    code.Self(var::my_path) = -1;
    code.Self(var::patrolling_path) = -1;
    code.Self(var::collide_with_player) = 0;
    code.Self(var::current_xscale) = code.Self(var::image_xscale);
}

void obj_enemy_yagamoer_pot_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_yagamoer_pot_Step_0", self, other);
    code.Line(1);
    if (!code.Script(scr_inview)) return;
    const Value delta = code.Global(var::delta);
    code.Self(var::image_index) += kPotAnimation * delta;
    code.Line(2);
    const Value key = code.Self(var::my_depth), y = code.Self(var::y);
    Queue(code, key, code.Self(var::sprite_index).Get().real(), y - code.Self(var::pot_z));
    Queue(code, key - 1, kPotBack, y);
    Queue(code, key + 1, kPotFront, y);
    code.Line(3);
    if (code.Self(var::pot_z) > 0) {
        code.Self(var::pot_zspeed) += kGravity * delta;
        code.Self(var::pot_z) -= code.Self(var::pot_zspeed);
    } else if (code.Self(var::pot_zspeed) != 0) {
        Land(code);
    }
    code.Line(5);
    if (!code.Call(builtin::audio_is_playing, snd::snd_148))
        code.Script(scr_audio_sfx_play_current_position, snd::snd_148,
                    code.Call(builtin::random_range, 0.9, 1.1), code.Call(builtin::random_range, 0.9, 1.1));
}

} // namespace vornak::game
