/*
 * Sets up the flora soul and runs its step. The create event fills in the fields; the step then
 * takes a fixed course: shadow upkeep, sight and the volley cooldown while in view, the reaction
 * to a hit, the death check, and last the handler for the state. These stages pass their decisions
 * on through current_act, so a later one can overrule an earlier one, and seen_player decides
 * whether a sighting or a hit counts as the first.
 */
#include <array>

#include "game/enemies/framework/enemy_sound.h"
#include "game/enemies/framework/enemy_template.h"
#include "game/enemies/grove_garden/flora_soul.h"
#include "game/enemies/grove_garden/grove_garden_steps.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The flora soul: it idles or wanders near home until it notices the player, then strikes up
// close and, at middle range, raises a fan of seven thorn lines running outward. It may rise again
// once as a shadow of itself.
namespace vornak::game {
namespace {

constexpr EnemySetUp kFloraSetUp{.hp = 120,
                                 .updateDistance = 15,
                                 .attackDistance = 480,
                                 .goHomeDistance = 96,
                                 .viewSize = 150,
                                 .giveXp = 100,
                                 .moveSpeed = 0};
// Sprite spr_1255 stands at both 1 and 5, the numbers of kFloraDying and kFloraRising, because
// rising plays the death animation in reverse.
constexpr std::array<double, 6> kFloraSprites{spr::spr_1259, spr::spr_1255, spr::spr_1257,
                                              spr::spr_1258, spr::spr_1260, spr::spr_1255};
constexpr double kFloraSightPeriod = 10;
constexpr double kFloraFirstStrikeReach = 85;
constexpr double kFloraFirstStrikeUpDown = 32;
constexpr double kFloraFirstVolleyReach = 128;
constexpr double kFloraFirstMoveTimer = 5;

constexpr std::array<EnemyState, 6> kFloraStates{{{kFloraIdle, FloraSoul_Idle},
                                                  {kFloraDying, FloraSoul_Dying},
                                                  {kFloraStrike, FloraSoul_Strike},
                                                  {kFloraVolley, FloraSoul_Volley},
                                                  {kFloraMove, FloraSoul_Move},
                                                  {kFloraRising, FloraSoul_Rising}}};

void FloraTurnTo(GameCode& code, const Value& px, const Value& py) {
    code.Self(var::direction) =
        code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y), px, py);
}

// At first sight it chooses by the distance between its box and the player's: a volley then
// ignores the cooldown.
void FloraFirstSight(GameCode& code) {
    Value px, py;
    // Without a player position seen_player stays unset, so the next sight check, one
    // kFloraSightPeriod later, tries again.
    if (!EnemyTemplate_PlayerAt(code, px, py)) return;
    FloraTurnTo(code, px, py);
    code.Self(var::seen_player) = 1;
    const Value d = code.Call(builtin::distance_to_object, obj::obj_player);
    // Both limits must hold for a strike. At distance 80 but 40 pixels above or below, the strike
    // fails and the volley is taken, since 80 is under 128.
    if (d < kFloraFirstStrikeReach &&
        code.Call(builtin::abs, py - code.Self(var::y)) < kFloraFirstStrikeUpDown) {
        code.Self(var::current_act) = Value::Int64(kFloraStrike);
    } else if (d < kFloraFirstVolleyReach) {
        code.Self(var::current_act) = Value::Int64(kFloraVolley);
    } else {
        code.Self(var::idle_timer) = kFloraFirstMoveTimer;
        code.Self(var::current_act) = Value::Int64(kFloraMove);
    }
}

void FloraInView(GameCode& code) {
    code.Line(2);
    // The cooldown runs down here alone, so time spent out of view does not bring the next volley
    // closer.
    code.Self(var::spike_timer) -= code.Global(var::delta);
    EnemyTemplate_QueueDraw(code);
    // While the player is unseen, update_distance serves as a countdown between sight checks. It
    // starts again at 10, and the step that makes the check returns before subtracting from it.
    if (!code.Self(var::seen_player) && code.Self(var::update_distance) <= 0) {
        code.Self(var::update_distance) = kFloraSightPeriod;
        if (GroveGarden_SeesPlayer(code)) FloraFirstSight(code);
        return;
    }
    code.Self(var::update_distance) -= code.Global(var::delta);
}

// A strike or volley goes on through a hit, set back a frame; anything else stops to idle.
void FloraHit(GameCode& code) {
    code.Line(3);
    if (!code.Self(var::damaged)) return;
    // A strike set back to its sound frame by this hit can sound again.
    code.Self(var::audio_played) = 0;
    Enemy_Sound(code, code.Script(scr_array_get_random_element, code.Self(var::audio_hurt)), 0.9);
    const Value blow = code.Self(var::damage_dir);
    // The spray leaves halfway between the blow's direction and straight up (90 degrees): a blow
    // towards 0 sprays at 45, one towards 180 at 135.
    code.Script(scr_blood_create, code.Self(var::x), code.Self(var::y), 4,
                blow - code.CallUncounted(builtin::angle_difference, blow, 90) * 0.5, 5, 24, 1);
    code.Script(scr_enemy_hurt);
    code.Self(var::damaged) = 0;
    code.Line(4);
    const Value act = code.Self(var::current_act);
    if (act != kFloraStrike && act != kFloraVolley) {
        code.Self(var::idle_timer) = code.Call(builtin::irandom, 10);
        code.Self(var::current_act) = Value::Int64(kFloraIdle);
    }
    // The attack flag is left as it is, so a strike that has already landed its blow does not land
    // it again when its animation is set back.
    if (code.Self(var::image_index) > 0) code.Self(var::image_index) -= 1;
    // A hit on an unaware soul overrules the idle state chosen above: it answers with a volley
    // whatever the distance or cooldown, and counts as aware even when no player position is
    // found.
    if (!code.Self(var::seen_player)) {
        Value px, py;
        if (EnemyTemplate_PlayerAt(code, px, py)) {
            FloraTurnTo(code, px, py);
            EnemyTemplate_FacePlayer(code, px);
        }
        code.Self(var::seen_player) = 1;
        code.Self(var::current_act) = Value::Int64(kFloraVolley);
    }
    if (code.Self(var::hp) <= 0)
        Enemy_Sound(code, code.Script(scr_array_get_random_element, code.Self(var::audio_death)), 0.9);
}

} // namespace

void obj_enemy_florasoul_PreCreate_0(CInstance* self, CInstance* other) {
    GroveGarden_InheritPreCreate("wzl_Object_obj_enemy_florasoul_PreCreate_0", self, other);
}

void obj_enemy_florasoul_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_florasoul_Create_0", self, other);
    EnemyTemplate_CreateInit(code, kFloraSetUp);
    code.Line(3);
    code.Script(scr_path_init, 0, 0, 0);
    code.Self(var::give_xp) = kFloraSetUp.giveXp;
    EnemyTemplate_CreateStates(code, kFloraSprites, {});
    code.Line(5);
    code.Self(var::audio_hurt) = code.Script(scr_array_create, snd::snd_268, snd::snd_269, snd::snd_270);
    code.Self(var::audio_death) = code.Script(scr_array_create, snd::snd_169);
    code.Self(var::audio_played) = 0;
    GroveGarden_PlantResistances(code);
    code.Line(9);
    code.Self(var::current_act) = Value::Int64(kFloraIdle);
    // A random wait of 0 to 120 keeps souls created together from all making their first move in
    // the same step.
    code.Self(var::idle_timer) = code.Call(builtin::irandom, 120);
    code.Self(var::attack) = 1;
    // The first volley picked from idle or move has to wait this out; one raised at first sight
    // does not.
    code.Self(var::spike_timer) = 90;
}

void obj_enemy_florasoul_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_florasoul_Step_0", self, other);
    code.Line(1);
    EnemyTemplate_ShadowUpkeep(code);
    if (EnemyTemplate_InView(code)) FloraInView(code);
    FloraHit(code);
    code.Line(5);
    // This has to follow FloraHit, which may just have written idle or volley into current_act;
    // the other way round, a killing hit could replace the dying state.
    EnemyTemplate_DeathCheck(code, kFloraDying, kFloraRising);
    code.Line(6);
    EnemyStepLocals locals;
    EnemyTemplate_RunState(code, kFloraStates, locals);
}

} // namespace vornak::game
