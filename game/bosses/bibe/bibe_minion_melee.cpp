/*
 * Sets up the melee minion and picks its next action whenever an animation has ended. Creation
 * runs from the shared set-up through the minion's own values to the records and the start of
 * playback, each stage using what the one before stored. Each step then runs the shared opening, a
 * possible decision, the idle countdown and the movement. `combo_state` carries the turn from one
 * blow to the next.
 */
#include "game/bosses/bibe/bibe_minion.h"
#include "game_content.h"

// Bibe's heavy melee minion: it walks at the player a walk cycle at a time and, in reach,
// alternates a light blow the player can parry with a heavy one, whatever comes between them.
namespace vornak::game {
namespace {

constexpr double kMeleeMinionHp = 3000;
// Both limits must hold: a player 60 away but 20 higher or lower is within 70, yet outside 16, so
// the minion keeps walking.
constexpr double kMeleeRange = 70, kMeleeRangeY = 16;
constexpr double kHeavyDamage = 50, kMeleeLightDamage = 25;

void BuildMeleeRecords(GameCode& code) {
    code.Line(3);
    code.Self(var::animation_idle) = BibeMinion_Record(code, spr::spr_1411, 0.11);
    // Shares the idle sprite but plays it slower: a frame lasts 25 steps at 0.04, against about 9
    // at 0.11.
    code.Self(var::animation_stagger) = BibeMinion_Record(code, spr::spr_1411, 0.04);
    code.Self(var::animation_walk) = BibeMinion_Record(code, spr::spr_1406, 0.18);
    code.Self(var::animation_death) = BibeMinion_Record(code, spr::spr_1408, 0.13);
    code.Line(4);
    // The swing lingers on its frame 15 at a third of its speed; the damages are fixed as the
    // records are made.
    const Value heavy = BibeMinion_Record(code, spr::spr_1410, 0.21);
    // Frame 12 at 0.21 frames per step comes about 57 steps into the swing; the light blow's frame
    // 6 at 0.24 comes after 25.
    BibeMinion_Callback(code, heavy, 12, script::scr_enemy_attack_simple, code.Self(var::attack_damage_heavy),
                        0, 30, 48, 30);
    BibeMinion_Callback(code, heavy, 2, script::scr_audio_sfx_play_current_position, snd::snd_126, 1, 1);
    code.Script(scr_animation_set_keyframe, heavy, 15, 0, 0.07);
    code.Self(var::animation_attack_heavy) = heavy;
    const Value light = BibeMinion_Record(code, spr::spr_1409, 0.24);
    BibeMinion_Callback(code, light, 6, script::scr_enemy_attack_parryable,
                        code.Self(var::attack_damage_light), 25, 35, 25);
    BibeMinion_Callback(code, light, 2, script::scr_audio_sfx_play_current_position, snd::snd_127, 1, 1);
    code.Self(var::animation_attack_light) = light;
}

// The first blow is light; the two alternate from then on.
void DecideBlow(GameCode& code) {
    const MinionReach reach = BibeMinion_Reach(code);
    // Done before the branch, so a blow and a walk both start freshly aimed.
    code.Script(scr_enemy_aim, obj::obj_player);
    if (reach.distance < code.Self(var::attack_range) && reach.vertical < code.Self(var::attack_range_y)) {
        // Creation sets combo_state to 1, so the first blow is light and stores 0; the next finds
        // 0, is heavy and stores 1. Walking leaves the value alone, so the turn is kept until the
        // player is back in reach.
        const bool heavy{code.Self(var::combo_state) == 0};
        code.Self(var::combo_state) = heavy ? 1 : 0;
        code.Script(scr_animation_start,
                    heavy ? code.Self(var::animation_attack_heavy) : code.Self(var::animation_attack_light));
        return;
    }
    code.Script(scr_animation_start, code.Self(var::animation_walk));
    // The speed lasts for one walk cycle: BibeMinion_Decides clears it when the animation ends,
    // and the reach is measured again.
    code.Self(var::spd) = code.Self(var::walk_speed);
}

} // namespace

void obj_enemy_bibe_minion_melee_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_bibe_minion_melee_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_enemy_bibe_minion_melee_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_bibe_minion_melee_Create_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
    BibeMinion_Create(code, kMeleeMinionHp);
    code.Self(var::attack_range) = kMeleeRange;
    code.Self(var::attack_range_y) = kMeleeRangeY;
    // Both damages must be set before BuildMeleeRecords, which passes their current values into
    // the attack callbacks.
    code.Self(var::attack_damage_heavy) = kHeavyDamage;
    code.Self(var::attack_damage_light) = kMeleeLightDamage;
    code.Self(var::combo_state) = 1;
    BuildMeleeRecords(code);
    BibeMinion_Start(code);
}

void obj_enemy_bibe_minion_melee_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_bibe_minion_melee_Step_0", self, other);
    BibeMinion_Opening(code, snd::snd_125);
    if (BibeMinion_Decides(code)) DecideBlow(code);
    code.Line(6);
    // Counts down after the decision and before the movement, so a path's rest starts at its full
    // 20. The timer may end slightly below 0, which the tests for > 0 treat as finished.
    if (code.Self(var::idle_timer) > 0) code.Self(var::idle_timer) -= code.Global(var::delta);
    code.Line(7);
    BibeMinion_Move(code);
}

void obj_enemy_bibe_minion_melee_CleanUp_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_enemy_bibe_minion_melee_CleanUp_0", self, other);
    // Must name every record BuildMeleeRecords creates, six at present; one left out would not be
    // destroyed with the minion.
    BibeMinion_CleanUp(code,
                       {var::animation_idle, var::animation_stagger, var::animation_walk,
                        var::animation_death, var::animation_attack_light, var::animation_attack_heavy});
}

} // namespace vornak::game
