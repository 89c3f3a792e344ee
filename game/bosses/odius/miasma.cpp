#include "game/facade/script_constants.h"
#include "game/interactables/spikes.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The miasma Odius summons: it rises, drifts to the point on his ring that he gives it, sheds a
// trail once per idle cycle and drains the sanity of the player touching it, in every step and
// every phase. Killed, it plays its death and vanishes: no corpse, no loot, no experience.
namespace vornak::game {
namespace {

constexpr double kMiasmaHp = 50, kMiasmaUpdateDistance = 30, kMiasmaView = 180;
constexpr double kAcceleration = 0.3;
constexpr double kBloodScaleMin = 0.3, kBloodScaleMax = 0.4;
constexpr double kNoLoot = -1;
constexpr double kFramesPerStep = 0.4;
constexpr int32_t kIdleSprite = spr::spr_1439, kMiasmaDeathSprite = spr::spr_1440,
                  kSpawnSprite = spr::spr_1441;
constexpr int32_t kMiasmaSpawnEffect = spr::spr_1442, kTrailEffect = spr::spr_1443,
                  kMiasmaDeathEffect = spr::spr_1444;
constexpr double kBurstLife = 100, kTrailLife = 500;
constexpr double kSanityDrain = 20;
/// The share of the way to its point on the ring it drifts each frame period.
constexpr double kDrift = 0.02;

void Burst(GameCode& code, int32_t effect) {
    code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), effect, 0, kBurstLife,
                kFramesPerStep, 1);
}

void CreateVariables(GameCode& code) {
    code.Script(scr_enemy_init, kMiasmaHp, kMiasmaUpdateDistance, 0, 0, kMiasmaView);
    code.Self(var::give_xp) = 0;
    code.Self(var::step_sound) = 0;
    code.Self(var::original_hp) = code.Self(var::hp);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
    code.Self(var::move_speed) = 0;
    code.Self(var::walk_speed) = 0;
    code.Self(var::acceleration) = kAcceleration;
    code.Self(var::sprite_idle) = kIdleSprite;
    code.Self(var::sprite_death) = kMiasmaDeathSprite;
    code.Self(var::sprite_spawn) = kSpawnSprite;
    code.Self(var::uses_deactivation) = 0;
    code.Self(var::shadow_use_ram) = 0;
    code.Self(var::blood_amount) = 0;
    code.Self(var::blood_scale_min) = kBloodScaleMin;
    code.Self(var::blood_scale_max) = kBloodScaleMax;
    code.Self(var::loot_table) = kNoLoot;
    code.Self(var::seen_player) = 1;
    code.Self(var::animation_speed) = kFramesPerStep;
    code.Self(var::target_x) = code.Self(var::x);
    code.Self(var::target_y) = code.Self(var::y);
}

void Draw(GameCode& code) {
    const bool ghost{code.Self(var::shadow_enemy)};
    if (!ghost) code.Script(scr_shadow_step);
    if (code.Self(var::shadow_inview) || (ghost && code.Script(scr_inview) > 0.5))
        code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
}

void StartDying(GameCode& code) {
    if (!(code.Self(var::hp) <= 0) || code.Self(var::sprite_index) == code.Self(var::sprite_death)) return;
    code.Self(var::hp) = 0;
    code.Self(var::can_be_damaged) = 0;
    code.Self(var::sprite_index) = code.Self(var::sprite_death);
    Burst(code, kMiasmaDeathEffect);
}

void TakeHit(GameCode& code) {
    if (!code.Self(var::damaged)) return;
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    if (!code.Self(var::seen_player)) code.Self(var::seen_player) = 1;
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), code.Self(var::x),
                code.Self(var::y), code.Call(builtin::random_range, 0.95, 1.05), 0.9);
}

void Drift(GameCode& code) {
    code.Self(var::move_speed) = 0;
    if (code.Self(var::sprite_index) != code.Self(var::sprite_idle)) return;
    const Value share = kDrift * code.Global(var::delta);
    const Value tx = code.Self(var::target_x), ty = code.Self(var::target_y);
    code.Self(var::x) = code.Call(builtin::lerp, code.Self(var::x), tx, share);
    code.Self(var::y) = code.Call(builtin::lerp, code.Self(var::y), ty, share);
    const Value facing = code.Call(builtin::sign, code.Self(var::x) - tx);
    if (facing != 0) code.Self(var::image_xscale) = facing;
}

// Its death ends it; its spawn turns into its idle, whose every completed cycle, the first one
// included, sheds a trail. The end is an index past the frame count by more than the runtime's
// tolerance: one that lands on it is wrapped round to the first frame before the next step and
// plays another cycle. At a frame time that adds up to the frame count exactly (delta 1 in the
// harness) that happens about ten cycles in a row before the rounding of the frame index carries
// it past; the game's own frame times, measured in microseconds, do not add up so.
void Animate(GameCode& code) {
    code.Self(var::image_index) += code.Self(var::animation_speed) * code.Global(var::delta);
    if (!(code.Self(var::image_index) > code.Self(var::image_number))) return;
    if (code.Self(var::sprite_index) == code.Self(var::sprite_death)) {
        code.Call(builtin::instance_destroy);
        return;
    }
    if (code.Self(var::sprite_index) == code.Self(var::sprite_spawn))
        code.Self(var::sprite_index) = code.Self(var::sprite_idle);
    if (code.Self(var::sprite_index) == code.Self(var::sprite_idle))
        code.Script(scr_effect_create, code.Self(var::x), code.Self(var::y), kTrailEffect, 0, kTrailLife,
                    code.Self(var::animation_speed), 1, code.Self(var::image_xscale),
                    code.Self(var::image_yscale), 0, 0, 0, code.Self(var::id));
}

} // namespace

void obj_enemy_miasma_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_miasma_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_miasma_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_miasma_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    CreateVariables(code);
    code.Line(3);
    Burst(code, kMiasmaSpawnEffect);
    code.Line(4);
    if (code.Call(builtin::instance_exists, obj::obj_player)) {
        const Value px = code.On(obj::obj_player, var::x), py = code.On(obj::obj_player, var::y);
        code.Self(var::direction) =
            code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
        const Value facing = code.Call(builtin::sign, code.Self(var::x) - px);
        if (facing != 0) code.Self(var::image_xscale) = facing;
    }
    code.Line(5);
    Spikes_KeepActive(code);
}

void obj_enemy_miasma_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_miasma_Step_0", self, other);
    code.Line(1);
    Draw(code);
    code.Line(2);
    StartDying(code);
    code.Line(3);
    TakeHit(code);
    code.Line(4);
    if (code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player))
        code.Script(scr_player_hurt_sanity, kSanityDrain);
    code.Line(5);
    Drift(code);
    code.Line(6);
    Animate(code);
}

void obj_enemy_miasma_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_miasma_CleanUp_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    Spikes_LetGo(code);
}

} // namespace vornak::game
