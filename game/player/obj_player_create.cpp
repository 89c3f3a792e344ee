/*
 * Builds the player instance's starting state and stores it in instance variables through
 * GameCode. The create event runs a fixed series of fill helpers, and later helpers read or
 * overwrite what earlier ones stored, so their order is part of the behaviour. Two helpers also
 * reach the profile store: one seeds the consumable maxima, the other decides whether the intro
 * act replaces the free act. The camera is made near the end from the finished position, and the
 * stats rebuild follows it, provided the global equipment data it reads is present.
 */
#include <array>
#include <initializer_list>
#include <utility>

#include "game/facade/array_element.h"
#include "game/facade/game_code.h"
#include "game/player/blessing_cards.h"
#include "game/player/player_acts.h"
#include "game/player/player_hitbox.h"
#include "game/registry/game_functions.h"
#include "game_content.h"

// The player's creation: every value the step starts from. Each creation starts from scratch
// (health and consumables included); the stats rebuild at the end then adjusts them to the
// equipment, cards and buffs.
namespace vornak::game {
namespace {

using Assignment = std::pair<int32_t, Value>;

// The braced list is built in full before the first store, so an entry cannot see a value set by
// an earlier entry of the same call. A value that depends on another one needs a separate, later
// statement, as arm_data does with arm_length.
void Assign(GameCode& code, std::initializer_list<Assignment> assignments) {
    for (const auto& [variable, value] : assignments)
        code.Self(variable) = value;
}

/// array[index] = value for each pair, in the given order (an array grows to its highest index).
void FillEntries(GameCode& code, int32_t variable,
                 std::initializer_list<std::pair<int32_t, double>> entries) {
    for (const auto& [index, value] : entries)
        code.Self(variable, index) = value;
}

// action_priority gets a value for each act from 0 up, while the two speed tables are sparse.
// anim_speed has no value given here for entries 4 to 7 and 11, and walk_speed only has values for
// 1, 2, 3 and 8. A new act that relies on these speeds needs its own entry.
void FillActTables(GameCode& code) {
    // kActionPriority must hold at least kPlayerActCount entries, since the index is not checked
    // in this loop.
    for (int32_t act = 0; act < kPlayerActCount; ++act)
        code.Self(var::action_priority, act) = kActionPriority[static_cast<size_t>(act)];
    code.Self(var::action_priority_multiplier) = 1;
    FillEntries(code, var::anim_speed,
                {{0, 0.15},
                 {1, 0.32},
                 {2, 0.4},
                 {3, 0.4},
                 {8, 0.25},
                 {9, 0.3},
                 {12, 0.25},
                 {10, 0.4},
                 {13, 0.5},
                 {14, 0.4},
                 {15, 0.25},
                 {16, 0.3},
                 {17, 0.25},
                 {18, 0.15},
                 {19, 0.15}});
    FillEntries(code, var::walk_speed, {{1, 2.2}, {2, 2.7}, {3, 7.5}, {8, 1.4}});
}

/// 1 + (level + 1) x 0.14 with the blessing card equipped, else 1.
Value CardFactor(GameCode& code, double card) {
    // The bonus counts from level + 1, so a card at level 0 already helps: level 0 gives 1.14 and
    // level 2 gives 1 + 3 x 0.14 = 1.42. The level is only asked for when the card is equipped.
    Value factor(1);
    if (code.Script(scr_blessing_get_equipped, card))
        factor += (code.Script(scr_blessing_get_level, card) + 1) * 0.14;
    return factor;
}

// Health and stamina share one scheme, a base of 100 times the factor of their card. With
// Stoutness at level 0 and Fitness not equipped, the player starts with 114 health and 100
// stamina.
void FillStartingResources(GameCode& code) {
    const Value hpFactor = CardFactor(code, kCardStoutness);
    const Value staminaFactor = CardFactor(code, kCardFitness);
    code.Self(var::player_hp_max) = hpFactor * 100;
    // The maximum has to be stored first, because the current value is read back from it; this is
    // what makes a new player start full.
    code.Self(var::player_hp) = code.Self(var::player_hp_max);
    code.Self(var::player_stamina_max) = staminaFactor * 100;
    code.Self(var::player_stamina) = code.Self(var::player_stamina_max);
}

// Has to run before SeedConsumableMaxima, which takes health_potions and gas_tanks from here as
// the profile's first maxima.
void FillConsumablesAndIntake(GameCode& code) {
    Assign(code, {{var::player_sanity, 50},
                  {var::player_sanity_current, 50},
                  {var::player_sanity_potions, 2},
                  {var::health_potions, 2},
                  {var::gas_tanks, 12},
                  {var::gas_amount, 100},
                  {var::health_taken, 0},
                  {var::health_regen, 0},
                  {var::sanity_regen, 0},
                  {var::sanity_resistance, 0}});
    FillEntries(code, var::health_on_kill, {{0, 0}, {1, 0}});
    code.Self(var::sanity_on_kill) = 0;
    FillEntries(code, var::sanity_on_kill, {{0, 0}, {1, 0}});
    FillEntries(code, var::stamina_on_kill, {{0, 0}, {1, 0}});
    code.Self(var::stamina_cooldown_time) = 22;
    // Read back from the time set just above, so both begin at 22 and a change to that number
    // carries over to this one.
    code.Self(var::stamina_cooldown) = code.Self(var::stamina_cooldown_time);
    Assign(code, {{var::stamina_regeneration, 1},
                  {var::stamina_depleted_audio_played, 0},
                  {var::unlimited_stamina, 0},
                  {var::damaged, 0},
                  {var::damaged_amount, 0},
                  {var::damage_taken, 0},
                  {var::damage_taken_sanity, 0},
                  {var::knock_damage, 0},
                  {var::knock_direction, 0},
                  {var::make_noise, 30}});
    // These start at -1 rather than 0 because 0 is a valid asset index in GameMaker, so a 0 in the
    // sprite field could name a real sprite.
    Assign(code, {{var::item_used, -1},
                  {var::item_use_sprite, -1},
                  {var::item_use_fx, -1},
                  {var::item_use_fx_color, -1},
                  {var::use_item, -1},
                  {var::inventory_quse_item, -1}});
    // FillEntries stores doubles, so it does not fit here: entries 0 and 2 are kept as 64-bit
    // integers, while 1 and 3 hold a plain -1.
    code.Self(var::quse_slot, 0) = Value::Int64(0);
    code.Self(var::quse_slot, 1) = -1;
    code.Self(var::quse_slot, 2) = Value::Int64(1);
    code.Self(var::quse_slot, 3) = -1;
}

void FillMovementAndInput(GameCode& code) {
    // This is the default act. StartIntroOnce may replace it, so it must run after this helper, or
    // the intro act would be overwritten at once.
    code.Self(var::current_act) = Value::Int64(kActFree);
    code.Self(var::image_speed) = 0;
    Assign(code, {{var::animation_speed, 0},
                  {var::vertical_dir, 1},
                  {var::horizontal_dir, 1},
                  {var::prev_vertical_dir, 1},
                  {var::prev_horizontal_dir, 1},
                  {var::vertical_dir_update, 3},
                  {var::horizontal_dir_update, 3},
                  {var::current_direction, 0},
                  {var::new_direction, 0},
                  {var::acceleration, 0},
                  {var::acceleration_limit, 1},
                  {var::move_speed, 0},
                  {var::move, 0},
                  {var::sneaking, 0},
                  {var::sneak_crouch, 0},
                  {var::sneak_stand, 0},
                  {var::update_sprite_direction, 1},
                  {var::next_frame, 0}});
    Assign(code, {{var::input_attack, 0},
                  {var::input_heavy_attack, 0},
                  {var::heavy_input, 0},
                  {var::parry_input, 0},
                  {var::dodge_buffer, 0},
                  {var::parry_buffer, 0},
                  {var::eye_frames, 0},
                  {var::can_loot, 0},
                  {var::can_pray, 0},
                  {var::can_interact, 0},
                  {var::attack_input_buffer_size, 10}});
    Assign(code, {{var::intro_camera_offset_x, 0},
                  {var::intro_camera_offset_y, 0},
                  {var::camera_xoffset, 0},
                  {var::camera_yoffset, 0}});
}

/// A profile without potion and gas-tank maxima takes the starting counts as its maxima: a
/// checkpoint refills the consumables from the maxima, and a new game must get its starting counts
/// back rather than none.
void SeedConsumableMaxima(GameCode& code) {
    // The value handed to scr_data_read as its fallback. Using -1 keeps a missing key apart from a
    // stored 0, which is a real maximum and is left alone.
    constexpr double kAbsent = -1;
    for (const auto& [key, variable] :
         {std::pair{"max_potions", var::health_potions}, std::pair{"max_gas", var::gas_tanks}}) {
        // The two keys are checked separately, so a profile that lacks just one gets just that
        // one. A new profile gets max_potions 2 and max_gas 12; a profile that already holds other
        // numbers keeps them.
        if (code.Script(scr_data_read, "player", key, kAbsent, 2) == kAbsent)
            code.Script(scr_data_write, "player", key, code.Self(variable), 2);
    }
}

/// A new profile entering "Shore" sees the intro once: the store remembers it before the first step.
void StartIntroOnce(GameCode& code) {
    // Both tests must pass before anything is written, so a player created in another level does
    // not use up the intro for this profile.
    if (code.On(obj::obj_game_handler, var::current_level) != "Shore") return;
    if (code.Script(scr_data_read, "intro", "player", 0, 2) != 0) return;
    code.Script(scr_data_write, "intro", "player", 1, 2);
    // Replaces the free act and, just below, the new_action_ready of 1 that the create event
    // stored earlier. Only current_act changes; previous_act stays at kActFree.
    code.Self(var::current_act) = Value::Int64(kActIntro);
    Assign(code, {{var::new_action_ready, 0},
                  {var::intro_timer, 90},
                  {var::intro_phase, 0},
                  {var::intro_zoom, 0.7},
                  {var::intro_ui, 0}});
    // Replaces the -1 stored at the start of the create event. The room must have a layer named
    // "important_instances", since instance_create_layer fails on a layer name that does not
    // exist.
    code.Self(var::inventory_window) =
        code.Call(builtin::instance_create_layer, 336, 0, "important_instances", obj::obj_inventory_window);
}

void FillCombatState(GameCode& code) {
    Assign(code, {{var::dodge_dir, 0},
                  {var::dodge_allowed, 1},
                  {var::roll_frames, 3},
                  {var::roll_start, 2},
                  {var::dodge_end_frame, 6},
                  {var::dodging, 0},
                  {var::roll_allowed, 0}});
    Assign(code, {{var::melee_cooldown, 0},
                  {var::combo_image, 0},
                  {var::combo_timer, 3},
                  {var::combo_progress, 0},
                  {var::current_animation, -1},
                  {var::animation_progress, 0},
                  {var::heavy_attack_allowed, 0},
                  {var::heavy_attack_advantage, 0}});
    code.Self(var::block_state) = Value::Int64(0);
    // GameMaker does not free a ds_list together with the instance that holds its id. Each
    // creation makes two new lists, which last until ds_list_destroy is called on them.
    code.Self(var::hit_list) = code.Call(builtin::ds_list_create);
    code.Self(var::hit_asset_list) = code.Call(builtin::ds_list_create);
    // parry_enemy starts as the player's own id, so it names an existing instance even before
    // there has been a parry.
    Assign(code, {{var::parry_attack, 0},
                  {var::parry_enemy, code.Self(var::id)},
                  {var::recovery_animation, -1},
                  {var::melee_counter_advantage, 7},
                  {var::melee_damage_img, 0},
                  {var::melee_leap_img, 0},
                  {var::melee_speed, 1},
                  {var::weapon_range, 1}});
    FillEntries(code, var::melee_fx_img, {{0, 0}, {1, 0}});
    // The damage and resistance tables each cover entries 0 to 5, and the order of the pairs does
    // not affect the result. Only ranged_damage starts with a value other than zero, a 1 in entry
    // 0.
    FillEntries(code, var::melee_damage, {{0, 0}, {1, 0}, {4, 0}, {2, 0}, {3, 0}, {5, 0}});
    FillEntries(code, var::ranged_damage, {{0, 1}, {1, 0}, {4, 0}, {2, 0}, {3, 0}, {5, 0}});
    FillEntries(code, var::resistance, {{0, 0}, {1, 0}, {2, 0}, {4, 0}, {3, 0}, {5, 0}});
    code.Self(var::ranged_length) = 320;
}

// Looks at the kind of the value, not its content, so 0, -1 and an empty array all count as set.
bool IsSet(const Value& value) {
    return value.kind() != KIND_UNDEFINED && value.kind() != KIND_UNSET;
}

/// Entry 0 of the player's animation set. The boot builds the set; a player made before it (a test
/// of another feature that needs a player instance) has no parry animation until the stats rebuild.
Value DefaultParryAnimation(GameCode& code) {
    const Value animations = code.Global(var::player_animations);
    // Element needs a real array, so anything else ends here with -1. A set that is an array must
    // have at least one entry.
    if (!code.Call(builtin::is_array, animations)) return Value(-1);
    return Element(animations, 0);
}

void FillArmsAndWeapons(GameCode& code) {
    Assign(code, {{var::weapon_sprite, -1},
                  {var::ranged_sprite, spr::spr_1183},
                  {var::weapon_color, 16777215},
                  {var::weapon_angle, 0}});
    FillEntries(code, var::weapon_animation,
                {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 1}, {7, 0}, {8, 0}});
    Assign(code, {{var::update_arm, 1},
                  {var::arm_calibration, -45},
                  {var::arm_length, 9},
                  {var::handle_size, 10},
                  {var::current_aim, 0},
                  {var::precise_aim, 0}});
    // arm_length must already be stored, which is why this follows the block above instead of
    // being an entry in it. The call gets 9 as its third argument.
    code.Self(var::arm_data) = code.Script(scr_triangle_points, 6, 5, code.Self(var::arm_length), 0, 1);
    code.Self(var::arm_data2) = code.Self(var::arm_data);
    // The aim point starts at the player's own position, so it lies in the room at the player and
    // not at the origin.
    Assign(code, {{var::handle_x, 0},
                  {var::handle_y, 0},
                  {var::right_pos_x, -3},
                  {var::right_pos_y, -22},
                  {var::left_pos_x, 6},
                  {var::left_pos_y, -22},
                  {var::aim_x, code.Self(var::x)},
                  {var::aim_y, code.Self(var::y)},
                  {var::aim_stick_x, 0},
                  {var::aim_stick_y, 0},
                  {var::can_shoot, 1},
                  {var::firearm_firerate, 1}});
    Assign(code, {{var::stamina_drain, 8}, {var::stamina_drain_heavy, 14}});
    // Both combos start as empty arrays rather than -1, so code that asks for their length gets 0.
    code.Self(var::basic_melee_combo) = code.Call(builtin::array_create, 0);
    code.Self(var::heavy_melee_combo) = code.Call(builtin::array_create, 0);
    code.Self(var::parry_animation) = DefaultParryAnimation(code);
    Assign(code, {{var::animation_frame, -1},
                  {var::animation_frame_current, 0},
                  {var::animation_frame_next, 0},
                  {var::animation_frame_speed, 0},
                  {var::firearm_bullets_shot, 0},
                  {var::firearm_recoil, 0},
                  {var::firearm_bullet_seperation, 0},
                  {var::firearm_sound, -1},
                  {var::firearm_sound_pitch, 1},
                  {var::firearm_vibration, -1},
                  {var::firearm_noise, 2},
                  {var::firearm_screenshake, 0},
                  {var::firearm_tip, 0}});
}

/// The camera starts on the player, 8 pixels above its feet, and is placed there at once.
void CreateCamera(GameCode& code) {
    // Zoom and aim have to be stored before the lines below, which read them back to place and
    // create the camera.
    Assign(code, {{var::current_zoom, 1},
                  {var::new_zoom, 1},
                  {var::camera_extend, 0},
                  {var::camera_aim_x, 0},
                  {var::camera_aim_y, 0},
                  {var::camera_angle, 0}});
    const Value x = code.Self(var::x) + (code.Self(var::camera_aim_x) + code.Self(var::camera_angle));
    // With the player at y 200 and an aim of 0, this gives 192.
    const Value y = (code.Self(var::y) - 8) + code.Self(var::camera_aim_y);
    code.Script(scr_camera_create, 0, x, y, code.Global(var::game_width), code.Global(var::game_height), 0,
                code.Self(var::current_zoom), 0.5, 0, 0, code.Self(var::room_width),
                code.Self(var::room_height));
    // The camera must have been created before this call, which gets the same x and y.
    code.Script(scr_camera_update, 0, x, y, 1, 0, 1);
}

} // namespace

// Adds nothing of its own; event_inherited runs the parent object's handler for the same event.
void obj_player_PreCreate_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_PreCreate_0", self, other);
    code.Line(1);
    code.Call(builtin::event_inherited);
}

// The order matters in several places. The defaults for inventory_window, new_action_ready and
// current_act come before StartIntroOnce, which may replace them; the consumables come before
// their maxima are seeded; and the stats rebuild comes after the values it adjusts. A default
// moved below one of these steps would undo that step's work.
void obj_player_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_player_Create_0", self, other);
    code.Line(1);
    Assign(code, {{var::is_player, 1},
                  {var::exit_dialog, 0},
                  {var::blindness, 0},
                  {var::inventory_window, -1},
                  {var::no_damage, 1},
                  {var::grid_pos_x, 0},
                  {var::grid_pos_y, 0},
                  {var::test_zoom, 0}});
    code.Line(2);
    PlayerHitbox_Compute(code);
    code.Line(3);
    FillActTables(code);
    code.Line(4);
    Assign(code, {{var::new_action_ready, 1},
                  {var::update_camera, 1},
                  {var::noclip, 0},
                  {var::vertical_screenshake, 0},
                  {var::horizontal_screenshake, 0},
                  {var::maximum_screenshake, 2},
                  {var::mouse_attack_dir, -1},
                  {var::show_mask, 0}});
    // Matches the current_act that FillMovementAndInput sets later, so without the intro a new
    // player has the same act as both previous and current.
    code.Self(var::previous_act) = Value::Int64(kActFree);
    code.Line(5);
    FillStartingResources(code);
    code.Line(6);
    FillConsumablesAndIntake(code);
    SeedConsumableMaxima(code);
    code.Line(7);
    FillMovementAndInput(code);
    code.Line(8);
    // Runs after the helpers that set the free act and the intro camera offsets. The combat and
    // weapon helpers that follow do not touch the act, so an intro started here is still in place
    // when creation ends.
    StartIntroOnce(code);
    code.Line(9);
    FillCombatState(code);
    FillArmsAndWeapons(code);
    code.Line(10);
    code.Script(scr_shadow_create, -3, -3);
    code.Line(11);
    CreateCamera(code);
    code.Line(12);
    // The rebuild reads the equipment list and the bare hands that the item database makes; a
    // player made before it (a test of another feature that needs a player instance) keeps the
    // creation values.
    if (IsSet(code.Global(var::player_equipment)) && IsSet(code.Global(var::player_fists)))
        code.Script(scr_player_stats_update);
    code.Line(13);
    code.Self(var::show_damage_values) = 0;
}

} // namespace vornak::game
