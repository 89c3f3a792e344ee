/*
 * Two rows of constants drive one shared Create and one shared Step, and the event functions at
 * the end only choose the row. Create shuts out the finishing hit and sets up the camera glide and
 * the dialogue countdown. Each Step then moves the camera, queues the drawing, tests for the hit,
 * advances the animation and runs the dialogue, in that order. The parts talk only through the
 * instance's own variables, the global in_cutscene and the player's update_camera. Converse opens
 * the way for the hit, StartDeath shuts it again, and Animate ends the instance.
 */
#include "game/dialogue/dialog_trees.h"
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game/render/camera_record.h"
#include "game/render/draw_queue.h"
#include "game/world/cutscene_hold.h"
#include "game_content.h"

// The last scene of a fight: a defeated figure falls or stands, speaks its dying lines with the
// camera closing in, and is then finished off with one hit that shows the victory title and
// leaves its corpse. There is no state number: the sprite showing, the dialogue flags and
// damage_resistance carry the flow. Putrus's dying Rezideze and Vulgus Calia's rat king differ
// only in the row of constants below.
namespace vornak::game {
namespace {

constexpr int32_t kNoSprite = -1;

// Both rows below are filled by position, so a field added or moved here must be added or moved at
// the same place in each of them.
struct DyingEncounter {
    const char* createName;
    const char* stepName;
    int32_t fallSprite; ///< kNoSprite: it starts in its idle pose
    int32_t idleSprite;
    int32_t deathSprite;
    double startSpeed;
    double idleSpeed;
    double deathSpeed;
    double fallSoundFrame; ///< below 0: no fall sound
    bool cameraOnSelf;     ///< else 85 % of the way from the camera towards it
    // Share of the remaining distance covered per unit of delta; zoomRate works the same way on
    // the zoom.
    double cameraRate;
    double zoomRate;
    // When true, Step also refuses the hit for as long as in_cutscene is set, on top of the
    // damage_resistance test.
    bool hitWaitsForCutscene;
    bool nextTrackAtEnd;
    double tree;
};

constexpr DyingEncounter kRezideze{"wzl_Object_obj_boss_putrus_rezideze_Create_0",
                                   "wzl_Object_obj_boss_putrus_rezideze_Step_0",
                                   spr::spr_1583,
                                   spr::spr_1582,
                                   spr::spr_1584,
                                   0.25,
                                   0.1,
                                   0.25,
                                   7,
                                   true,
                                   0.15,
                                   0.05,
                                   true,
                                   false,
                                   2};
// With no fall, nothing ever switches this figure to idleSpeed, so startSpeed is the speed its
// idle pose really plays at.
constexpr DyingEncounter kRatKing{"wzl_Object_obj_boss_rat_king_Create_0",
                                  "wzl_Object_obj_boss_rat_king_Step_0",
                                  kNoSprite,
                                  spr::spr_1591,
                                  spr::spr_1592,
                                  0.15,
                                  0.15,
                                  0.2,
                                  -1,
                                  false,
                                  0.08,
                                  0.035,
                                  false,
                                  true,
                                  3};

// Counted down by delta and only in the idle pose: with a delta of 1, the dialogue opens on the
// 60th such step.
constexpr double kDialogDelay = 60;
constexpr double kWantedZoom = 0.5;
constexpr double kCameraShare = 0.85;

// The inherited event runs first, so that the values set here win over whatever the parent's
// Create assigns to the same variables.
void Create(CInstance* self, CInstance* other, const DyingEncounter& encounter) {
    using namespace camera_record;
    GameCode code(encounter.createName, self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    code.Self(var::animation_speed) = encounter.startSpeed;
    code.Self(var::dialog_created) = 0;
    code.Self(var::dialog_delay) = kDialogDelay;
    code.Self(var::dialog) = kNoone;
    // Keeps StartDeath out of reach until Converse sets it to 0 at the end of the dialogue.
    code.Self(var::damage_resistance) = 1;
    code.Self(var::give_xp) = 3000;
    code.Self(var::attack_distance) = 0;
    code.Self(var::hp) = 1;
    // The engine's own frame advance is switched off because Animate moves image_index by hand,
    // scaled by delta; with both running, the frames would advance twice.
    code.Self(var::image_speed) = 0;
    Cutscene_HoldBySelf(code);
    code.Self(var::camera_need_zoom) = kWantedZoom;
    code.Self(var::camerazoom) = 1;
    // The glide starts from the position in the camera record, so the first eased step moves on
    // from there instead of jumping.
    code.Self(var::camerax) = Cell(code, 0, kTargetX);
    code.Self(var::cameray) = Cell(code, 0, kTargetY);
    code.Self(var::update_camera) = 1;
    // Exists only for a figure with a fall sound; Animate tests fallSoundFrame before it reads
    // this flag.
    if (encounter.fallSoundFrame >= 0) code.Self(var::fall_sound_played) = 0;
}

// Runs only while the figure's update_camera is set. It picks a goal, eases position and zoom
// towards it, and passes the result to scr_camera_set.
void FollowWithCamera(const GameCode& code, const DyingEncounter& encounter) {
    const Value delta = code.Global(var::delta);
    if (encounter.cameraOnSelf) {
        code.Self(var::camera_need_x) = code.Self(var::x);
        code.Self(var::camera_need_y) = code.Self(var::y);
    } else {
        // The goal is worked out afresh from the moving camera, so it does not stop the camera at
        // 85 %, it only slows the approach. With the camera at 0, the figure at 100 and a delta of
        // 1, the goal is 85 and a rate of 0.08 moves the camera to 6.8; the next step starts from
        // there.
        code.Self(var::camera_need_x) =
            code.Call(builtin::lerp, code.Self(var::camerax), code.Self(var::x), kCameraShare);
        code.Self(var::camera_need_y) =
            code.Call(builtin::lerp, code.Self(var::cameray), code.Self(var::y), kCameraShare);
    }
    code.Self(var::camerax) = code.Call(builtin::lerp, code.Self(var::camerax), code.Self(var::camera_need_x),
                                        delta * encounter.cameraRate);
    code.Self(var::cameray) = code.Call(builtin::lerp, code.Self(var::cameray), code.Self(var::camera_need_y),
                                        delta * encounter.cameraRate);
    code.Self(var::camerazoom) +=
        (code.Self(var::camera_need_zoom) - code.Self(var::camerazoom)) * (delta * encounter.zoomRate);
    code.Script(scr_camera_set, 0, code.Self(var::camerax), code.Self(var::cameray), 0,
                code.Self(var::camerazoom));
    // Repeated on each followed step, so the player's own camera stays off until Converse gives it
    // back.
    code.On(obj::obj_player, var::update_camera) = 0;
}

// A figure without shadow_enemy is queued on shadow_inview alone; one with it skips the shadow
// step and also qualifies when scr_inview reports it in view.
void QueueDraw(const GameCode& code) {
    if (!code.Self(var::shadow_enemy)) code.Script(scr_shadow_step);
    if (code.Self(var::shadow_inview) || (code.Self(var::shadow_enemy) && code.Script(scr_inview) > 0.5))
        code.Script(scr_draw, DrawQueue_Key(code.Self(var::y), code.Self(var::x)), 1);
}

/// The counted hit: the death from the frame the idle pose had reached, and the victory title.
void StartDeath(GameCode& code, const DyingEncounter& encounter) {
    code.Self(var::damaged) = 0;
    code.Script(scr_enemy_hurt);
    code.Script(scr_audio_sfx_play, code.Call(builtin::choose, snd::snd_268, snd::snd_269), code.Self(var::x),
                code.Self(var::y), code.Call(builtin::random_range, 0.95, 1.05), 0.9);
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 4, code.Self(var::damage_dir), 4, 24,
                1);
    code.Self(var::sprite_index) = encounter.deathSprite;
    // Closes the test in Step again, so the death starts once. Converse leaves it closed because
    // the death sprite is already showing.
    code.Self(var::damage_resistance) = 1;
    code.Self(var::animation_speed) = encounter.deathSpeed;
    code.Script(scr_audio_sfx_play_centered, snd::snd_117, 1, 1);
    code.Call(builtin::ds_list_add, code.On(obj::obj_UI, var::quest_texts),
              code.Script(scr_localization_get_text, "Bosses", "boss_victory_title_text"));
}

void Animate(GameCode& code, const DyingEncounter& encounter) {
    code.Self(var::image_index) += code.Self(var::animation_speed) * code.Global(var::delta);
    // Fractional steps can jump over the exact frame, hence the comparison with >= and the flag.
    // At speed 0.25 and a delta of 1.3, the index goes from 6.825 to 7.15, and the sound for frame
    // 7 plays there, once.
    if (encounter.fallSoundFrame >= 0 && code.Self(var::image_index) >= encounter.fallSoundFrame &&
        !code.Self(var::fall_sound_played)) {
        code.Self(var::fall_sound_played) = 1;
        code.Script(scr_audio_sfx_play_current_position, snd::snd_50);
    }
    const Value frames = code.Call(builtin::sprite_get_number, code.Self(var::sprite_index));
    // Past this point a sprite has played to its end. The idle pose matches neither branch below,
    // so it simply goes on.
    if (!(code.Self(var::image_index) > frames)) return;
    if (encounter.fallSprite != kNoSprite && code.Self(var::sprite_index) == encounter.fallSprite) {
        code.Self(var::sprite_index) = encounter.idleSprite;
        code.Self(var::animation_speed) = encounter.idleSpeed;
    }
    if (code.Self(var::sprite_index) == encounter.deathSprite) {
        if (encounter.nextTrackAtEnd) {
            code.Script(scr_audio_playlist_track_next, 1, 0);
            code.Script(scr_audio_playlist_fade, 1, 0.75);
        }
        code.Call(builtin::instance_destroy);
        // The index has just run past the end, so it is put back on the last frame before the
        // corpse is made: with 12 frames, 12.1 becomes 11. The rest of the event still runs after
        // instance_destroy, which is why these lines take effect.
        code.Self(var::image_index) = frames - 1;
        code.Script(scr_enemy_create_dead_body);
    }
}

/// A tree missing from the dialogue handler's map counts as a dialogue already over, so the
/// last blow can still be dealt and the player is not held in the cut-scene.
void OpenDialogue(GameCode& code, const DyingEncounter& encounter) {
    const Value tree = DialogTrees_Find(code, encounter.tree);
    code.Self(var::dialog) =
        tree.kind() == KIND_UNDEFINED ? Value(kNoone) : code.Script(scr_dialog_active_initiate, tree);
    // Set whether or not a tree was found, so the dialogue is tried only once and Converse can go
    // on to its second part.
    code.Self(var::dialog_created) = 1;
}

// The two parts can both run in one step: a missing tree leaves dialog at kNoone, no such instance
// exists, and control returns to the player at once.
void Converse(GameCode& code, const DyingEncounter& encounter) {
    if (!code.Self(var::dialog_created) && code.Self(var::sprite_index) == encounter.idleSprite) {
        code.Self(var::dialog_delay) -= code.Global(var::delta);
        if (code.Self(var::dialog_delay) <= 0) OpenDialogue(code, encounter);
    }
    // Stays true on every step from the end of the dialogue until the hit, so these assignments
    // repeat without harm. The sprite test ends that; without it, the resistance set by StartDeath
    // would be undone in the same step.
    if (code.Self(var::dialog_created) && !code.Call(builtin::instance_exists, code.Self(var::dialog)) &&
        code.Self(var::sprite_index) != encounter.deathSprite) {
        code.Self(var::damage_resistance) = 0;
        code.On(obj::obj_player, var::update_camera) = 1;
        code.Global(var::in_cutscene) = 0;
        code.Self(var::update_camera) = 0;
    }
}

// The hit is tested before Converse, so a hit can count at the earliest on the step after the
// dialogue ends. StartDeath comes before Animate, so the death sprite advances on the very step of
// the hit.
void Step(CInstance* self, CInstance* other, const DyingEncounter& encounter) {
    GameCode code(encounter.stepName, self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    code.Line(2);
    if (code.Self(var::update_camera)) FollowWithCamera(code, encounter);
    code.Line(3);
    QueueDraw(code);
    code.Line(4);
    if (code.Self(var::damaged) && code.Self(var::damage_resistance) == 0 &&
        !(encounter.hitWaitsForCutscene && code.Global(var::in_cutscene)))
        StartDeath(code, encounter);
    code.Line(5);
    Animate(code, encounter);
    code.Line(6);
    Converse(code, encounter);
}

} // namespace

void obj_boss_putrus_rezideze_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_putrus_rezideze_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}
void obj_boss_putrus_rezideze_Create_0(CInstance* self, CInstance* other) {
    Create(self, other, kRezideze);
}
void obj_boss_putrus_rezideze_Step_0(CInstance* self, CInstance* other) {
    Step(self, other, kRezideze);
}

void obj_boss_rat_king_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_rat_king_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}
void obj_boss_rat_king_Create_0(CInstance* self, CInstance* other) {
    Create(self, other, kRatKing);
}
void obj_boss_rat_king_Step_0(CInstance* self, CInstance* other) {
    Step(self, other, kRatKing);
}

} // namespace vornak::game
