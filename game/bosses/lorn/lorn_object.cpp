/*
 * Sets up a dormant boss instance on creation and runs one LornStep for each Step event. Creation
 * goes in a fixed order: inherited event, enemy data, behaviour, camera, then fight, whose first
 * target is read from the intro fields written before it. The instance variables seeded here are
 * the state that the step sections, the state machine and the attack scripts share. Once he is
 * active, a finished animation makes the step call scr_boss_lorn_update, which picks the next one.
 */
#include "game/bosses/lorn/lorn.h"
#include "game/bosses/lorn/lorn_step.h"
#include "game/facade/script_constants.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// Lorn, the blind hound of the arena: the object and the helpers his encounter, his state machine
// and his attacks share. He stands until the player comes near the arena's centre, walks his way
// points and then hunts by ear and by nose; each action is one play of an entry of
// enemy_animations.
namespace vornak::game {
namespace {

constexpr double kLornHp = 1500;
constexpr double kUpdateDistance = 5, kAttackDistance = 640, kGoHomeDistance = 0, kViewSize = 45;
constexpr double kLornXp = 2500;
constexpr double kNoHealthSprite = -1;
// Holds until Intro sets a speed by phase: 2 towards the first way point, 2.5 towards the second.
constexpr double kFirstWalkSpeed = 1.5;
constexpr double kSmellRange = 140;
// LornStep::Trigger measures the player's distance from this point, not from Lorn, and wakes him
// below 100.
constexpr double kTriggerX = 500, kTriggerY = 1350;
constexpr double kWayPointsX[] = {203, 394};
constexpr double kWayPointsY[] = {1088, 1253};
constexpr double kBasicMeleeRange = 80;
constexpr double kLeapMinRange = 110;
constexpr int32_t kDeathDialogTree = 0;
/// The first plan comes only once he walks; until then the timer is generous.
constexpr double kFirstPlanIn = 30;
// A share of the route, not a distance. Plan replaces it with 20 / length, so a route 400 long
// gives steps of 0.05.
constexpr double kFirstPathStep = 0.1;
constexpr double kFacingLeftFrom = 90, kFacingLeftTo = 270;

void CreateEnemy(GameCode& code) {
    code.Line(2);
    code.Script(scr_enemy_init, kLornHp, kUpdateDistance, kAttackDistance, kGoHomeDistance, kViewSize);
    code.Script(scr_path_init, 0, 0, 0);
    // This instance's own path, empty until Plan fills it through mp_grid_path; Walk then reads
    // its points.
    code.Self(var::my_path) = code.Call(builtin::path_add);
    code.Self(var::uses_deactivation) = 1;
    code.Self(var::give_xp) = kLornXp;
    code.Self(var::health_sprite) = kNoHealthSprite;
    code.Self(var::boss_name) = code.Script(scr_localization_get_text, "Bosses", "lorn_name");
    // Copied after scr_enemy_init, which is handed the starting health and update distance.
    code.Self(var::original_hp) = code.Self(var::hp);
    code.Self(var::original_update_distance) = code.Self(var::update_distance);
}

void CreateBehaviour(GameCode& code) {
    code.Line(3);
    code.Self(var::current_behaviour) = Value::Int64(kLornIntro);
    code.Self(var::walk_speed) = kFirstWalkSpeed;
    code.Self(var::flying_speed) = 0;
    code.Self(var::dodge) = 0;
    code.Self(var::rest) = 0;
    code.Self(var::active) = 0;
    code.Self(var::animation_speed) = 1;
    code.Self(var::current_animation) = 0;
    code.Self(var::animation_progress) = 0;
    // The walk's first frame, held: nothing advances it while he is dormant.
    Boss_Animate(code, kLornAnimWalk);
    code.Self(var::intro_timer) = kLornIntroPauses;
    code.Self(var::intro_phase) = 0;
    code.Self(var::sniffing) = 0;
    code.Self(var::player_located) = 0;
    code.Self(var::smell_range) = kSmellRange;
    code.Self(var::intro_start_x) = kTriggerX;
    code.Self(var::intro_start_y) = kTriggerY;
    // The bound must match both way point arrays. Intro takes the number of way points from the
    // length of intro_x, so an x without its y would break the walk.
    for (int32_t i = 0; i < 2; ++i) {
        code.Self(var::intro_x, i) = kWayPointsX[i];
        code.Self(var::intro_y, i) = kWayPointsY[i];
    }
}

void CreateCamera(GameCode& code) {
    code.Line(4);
    const Value x = code.Self(var::x), y = code.Self(var::y);
    code.Self(var::weapon_animation, 0) = 0;
    code.Self(var::weapon_animation, 1) = x;
    code.Self(var::weapon_animation, 2) = y;
    code.Self(var::update_camera) = 0;
    // While update_camera is 0, LornStep::Camera overwrites this pair with the player's position.
    code.Self(var::camerax) = x;
    code.Self(var::cameray) = y;
    code.Self(var::camera_need_x) = x;
    code.Self(var::camera_need_y) = y;
    code.Self(var::camerazoom) = 1;
    code.Self(var::camera_need_zoom) = 1;
    // At 1 the camera aims at Lorn alone; StartFight lowers both shares to 0.5, halfway to the
    // player, and Death sets 0.9.
    code.Self(var::camera_lerp_x) = 1;
    code.Self(var::camera_lerp_y) = 1;
}

void CreateFight(GameCode& code) {
    code.Line(5);
    // Needs CreateBehaviour to have run: phase 0 makes the first target (203, 1088).
    const int32_t phase = code.Self(var::intro_phase).Get().int32();
    code.Self(var::target_x) = code.Self(var::intro_x, phase);
    code.Self(var::target_y) = code.Self(var::intro_y, phase);
    code.Self(var::basic_melee_range) = kBasicMeleeRange;
    code.Self(var::leap_min_range) = kLeapMinRange;
    Boss_CreateDeathDialog(code, kDeathDialogTree);
    code.Line(6);
    // The counterpart of the scr_enemy_save_state call in DeathRewards; it runs with the fields
    // above already filled.
    code.Script(scr_enemy_load_state);
    code.Self(var::path_progress) = 0;
    code.Self(var::pathing_timer) = kFirstPlanIn;
    code.Self(var::path_step) = kFirstPathStep;
    // His link event reads it before anything else could set it: it starts unset.
    code.Self(var::intro_initiated) = 0;
}

} // namespace

// Compares table records, not entry numbers, so current_animation must hold what Boss_Animation
// returns.
bool Lorn_Plays(const GameCode& code, int32_t entry) {
    return code.Self(var::current_animation) == Boss_Animation(code, entry);
}

Value Lorn_PlayerDistance(const GameCode& code) {
    return code.Call(builtin::point_distance, code.Self(var::x), code.Self(var::y),
                     code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y));
}

void Lorn_FaceDirection(GameCode& code) {
    const Value direction = code.Self(var::direction);
    // Both bounds count as left: 90 and 270 give 1, while 45 or 300 gives -1.
    code.Self(var::image_xscale) = direction >= kFacingLeftFrom && direction <= kFacingLeftTo ? 1 : -1;
}

void Lorn_FacePlayer(GameCode& code) {
    // Direction is written first because Lorn_FaceDirection reads it back.
    code.Self(var::direction) = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                                          code.On(obj::obj_player, var::x), code.On(obj::obj_player, var::y));
    Lorn_FaceDirection(code);
}

void obj_boss_lorn_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_lorn_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_boss_lorn_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_lorn_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    CreateEnemy(code);
    CreateBehaviour(code);
    CreateCamera(code);
    CreateFight(code);
}

void obj_boss_lorn_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_boss_lorn_Step_0", self, other);
    // Built anew for each event, so whatever must last until the next step belongs in an instance
    // variable.
    LornStep step(code);
    step.Run();
}

} // namespace vornak::game
