/*
 * Create gives the display's instance variables their starting values, asks for its surfaces and
 * makes its message lists; Step then refreshes the values and moves what is shown toward its
 * targets. Because the player's values are copied into the display itself, drawing code reads one
 * instance and still finds the last values when the player is gone. Within a step new values are
 * read before they are eased, so a change starts to show in that same step. The easing rates are
 * scaled by the global delta. Drawing happens elsewhere, from the variables left here.
 */
#include "game/boot/boot_handlers.h"
#include "game/facade/game_code.h"
#include "game/hud/hud_canvas.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The heads-up display's own state: its copies of the player's values, the eased experience
// bar and level-up shine, the whole-display fade, its two pooled surfaces and the three message
// queues that the rest of the game appends to.
namespace vornak::game {
namespace {

// Easing covers a share of the remaining gap each step and so creeps toward its target; closer
// than this, the shine is set to the target outright.
constexpr double kShineSnap = 0.005;

bool Exists(GameCode& code, int32_t object) {
    return static_cast<bool>(code.Call(builtin::instance_exists, object));
}

Value Lerp(GameCode& code, const Value& from, const Value& to, const Value& rate) {
    return code.Call(builtin::lerp, from, to, rate);
}

// Needs a living player, which Step checks first. player_sanity_max is not among the copies: it
// keeps the 100 that Create gives it unless it is set elsewhere, and both the sanity bar's height
// and the low-sanity overlay are measured against it.
void CopyPlayerValues(GameCode& code) {
    code.Self(var::player_hp) = code.On(obj::obj_player, var::player_hp);
    code.Self(var::player_hp_max) = code.On(obj::obj_player, var::player_hp_max);
    code.Self(var::player_health_potions) = code.On(obj::obj_player, var::health_potions);
    code.Self(var::player_damage_taken) = code.On(obj::obj_player, var::damage_taken);
    code.Self(var::player_gas_tanks) = code.On(obj::obj_player, var::gas_tanks);
    code.Self(var::player_stamina) = code.On(obj::obj_player, var::player_stamina);
    code.Self(var::player_stamina_max) = code.On(obj::obj_player, var::player_stamina_max);
    code.Self(var::player_sanity) = code.On(obj::obj_player, var::player_sanity);
    code.Self(var::player_sanity_current) = code.On(obj::obj_player, var::player_sanity_current);
}

// The target follows rising progress at once; after a level-up has made the progress drop it
// holds until the shown fill has caught up, so the bar fills to the top before it empties.
void ReadExperience(GameCode& code) {
    code.Self(var::level_points) = code.On(obj::obj_levelup_handler, var::player_level_points);
    // A fraction of the way to the next level: 30 points of 120 give 0.25. It is not capped here;
    // the status panel limits the bar to 1 when it draws.
    code.Self(var::xp_amount) = code.On(obj::obj_levelup_handler, var::player_xp) /
                                code.On(obj::obj_levelup_handler, var::player_next_level);
    const Value amount = code.Self(var::xp_amount);
    // With the target at 0.9 and the shown fill at 0.7, a level-up that drops the progress to 0.1
    // matches neither branch, so the target stays at 0.9 while the fill climbs. Once the fill is
    // no longer below 0.9 the target becomes 0.1 and the bar runs down.
    if (code.Self(var::xp_target) < amount) {
        code.Self(var::xp_target) = amount;
    } else if (code.Self(var::xp_amount_current) >= code.Self(var::xp_target)) {
        code.Self(var::xp_target) = amount;
    }
}

// The flash closes half of its gap per unit of delta and the fill a tenth, so on a gain the flash
// runs ahead. From 0 toward 0.4 with delta 1, the first step puts the flash at 0.2 and the fill at
// 0.04. The panel draws the flash beneath the fill, which leaves the lead visible as a strip.
void EaseExperience(GameCode& code, const Value& delta) {
    code.Self(var::xp_image) += 0.25 * delta;
    code.Self(var::xp_amount_current) =
        Lerp(code, code.Self(var::xp_amount_current), code.Self(var::xp_target), 0.1 * delta);
    code.Self(var::xp_amount_flash) =
        Lerp(code, code.Self(var::xp_amount_flash), code.Self(var::xp_target), 0.5 * delta);
}

// Tests the size of the gap, not its sign, so it ends both the rise and the fade.
void SnapShine(GameCode& code) {
    const Value gap = code.Self(var::level_shine_target) - code.Self(var::level_shine);
    if (code.Call(builtin::abs, gap) < kShineSnap) {
        code.Self(var::level_shine) = code.Self(var::level_shine_target);
    }
}

// Rises fast to the target the level-up handler sets, then fades slowly back to rest while the
// expansion grows and the rotation follows the fading shine.
void EaseShine(GameCode& code, const Value& delta) {
    if (code.Self(var::level_shine_target) > code.Self(var::level_shine)) {
        // The fade starts only when the shine is no longer below its target, so the snap has to
        // end the rise. From 0 to 1 with delta 1 the shine goes 0.5, 0.75 and so on to about 0.996
        // after eight steps; the ninth snaps it to 1 and the tenth begins the fade.
        SnapShine(code);
        code.Self(var::level_shine_expand) = 0;
        code.Self(var::level_shine) =
            Lerp(code, code.Self(var::level_shine), code.Self(var::level_shine_target), 0.5 * delta);
        return;
    }
    SnapShine(code);
    // Uses the shine as it was before this step's easing: 2 when the fade starts from a shine of
    // 1, growing to 3 at rest. Create's 0 therefore lasts only until the first step that takes
    // this path.
    code.Self(var::level_shine_expand) = 3 - code.Self(var::level_shine);
    // Clearing the target makes the level-up signal work once; a new shine needs the target set
    // above the current shine again.
    code.Self(var::level_shine_target) = 0;
    code.Self(var::level_shine_rotation) = code.Self(var::level_shine);
    code.Self(var::level_shine) =
        Lerp(code, code.Self(var::level_shine), code.Self(var::level_shine_target), 0.1 * delta);
}

// Two factors are multiplied, so either one at 0 hides the display. The cutscene factor is
// rewritten on each call, so other code that wants the display hidden has to use ui_alpha_target.
void Fade(GameCode& code, const Value& delta) {
    code.Self(var::ui_alpha_cutscene) = Boot_FlagIsTrue(code.Global(var::in_cutscene)) ? 0 : 1;
    const Value target = code.Self(var::ui_alpha_target) * code.Self(var::ui_alpha_cutscene);
    if (code.Self(var::ui_alpha) != target) {
        code.Self(var::ui_alpha) = Lerp(code, code.Self(var::ui_alpha), target, 0.1 * delta);
    }
}

} // namespace

// event_inherited()
void obj_UI_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_UI_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

void obj_UI_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_UI_Create_0", self, other);
    code.Line(1);
    code.Self(var::sanity_scale_current) = 1;
    code.Self(var::sanity_scale_target) = 1;
    code.Self(var::sanity_pulse_phase) = 0;
    code.Self(var::sanity_pulse) = 0;
    code.Self(var::sanity_damage_taken) = 0;
    code.Self(var::button_prompt_alpha) = 0;
    code.Self(var::button_prompt_alpha_target) = 0;
    code.Self(var::ui_alpha) = 0;
    code.Self(var::ui_alpha_target) = 1;
    code.Self(var::ui_alpha_cutscene) = 1;
    code.Line(2);
    code.Self(var::player_hp) = 100;
    code.Self(var::player_hp_max) = 100;
    code.Self(var::player_health_potions) = 3;
    code.Self(var::player_damage_taken) = 0;
    code.Self(var::player_gas_tanks) = 3;
    code.Self(var::player_stamina_max) = 100;
    code.Self(var::player_stamina) = 100;
    code.Self(var::player_sanity_max) = 100;
    code.Self(var::player_sanity) = 100;
    code.Self(var::player_sanity_current) = 100;
    code.Line(3);
    // With target, fill and flash all at 0, the experience bar grows from empty to the current
    // progress after creation.
    for (int32_t slot : {var::level_points, var::level_shine, var::level_shine_target,
                         var::level_shine_rotation, var::level_shine_expand, var::xp_image, var::xp_amount,
                         var::xp_target, var::xp_amount_current, var::xp_amount_flash}) {
        code.Self(slot) = 0;
    }
    code.Self(var::xp_pos_x) = 36;
    code.Self(var::xp_pos_y) = 108;
    code.Self(var::death_button) = 0;
    code.Self(var::hud_scale) = 2;
    code.Line(4);
    // The panel's surface may not exist yet when this returns; the draw event leaves early until
    // it can be set as the target.
    hud::Canvas_Create(code);
    code.Line(5);
    // The three queues start empty and hidden, each with its own alpha, target and timer, so one
    // can fade without touching the others.
    code.Self(var::popup_texts) = code.Call(builtin::ds_list_create);
    code.Self(var::popup_icons) = code.Call(builtin::ds_list_create);
    code.Self(var::popup_alpha) = 0;
    code.Self(var::popup_target) = 1;
    code.Self(var::popup_timer) = 60;
    code.Self(var::quest_texts) = code.Call(builtin::ds_list_create);
    code.Self(var::quest_alpha) = 0;
    code.Self(var::quest_target) = 1;
    code.Self(var::quest_timer) = 80;
    code.Self(var::lore_texts) = code.Call(builtin::ds_list_create);
    code.Self(var::lore_alpha) = 0;
    code.Self(var::lore_target) = 1;
    code.Self(var::lore_timer) = 60;
}

// Without a level-up handler there is no experience to read: the bar keeps what it showed.
void obj_UI_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_UI_Step_0", self, other);
    const Value delta = code.Global(var::delta);
    code.Line(1);
    // Without a player the bar and the shine freeze along with the copied values, while the fade
    // below goes on, so the display can still be hidden or shown.
    if (Exists(code, obj::obj_player)) {
        CopyPlayerValues(code);
        code.Line(2);
        if (Exists(code, obj::obj_levelup_handler)) ReadExperience(code);
        code.Line(3);
        EaseExperience(code, delta);
        code.Line(4);
        EaseShine(code, delta);
    }
    code.Line(5);
    Fade(code, delta);
}

// Draw event 75 is Draw GUI End; the display draws nothing in it.
void obj_UI_Draw_75(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_UI_Draw_75", self, other);
}

} // namespace vornak::game
