/*
 * Gives a chest's contents once and records that in the saved data. Step loads the saved state the
 * first time it gets past the loading screen, queues the sprite of looted and unlooted chests
 * alike, and tells a player in reach which action is available. Once the player's action is far
 * enough along, Open marks and saves the chest as looted and runs user event 0, the Other_10
 * handler, which picks the contents. `spawn_loot_x` and `spawn_loot_y` carry the player's position
 * from Open to that handler.
 */
#include "game/facade/game_code.h"
#include "game/interactables/travel_register.h"
#include "game/interactables/world_object.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// The loot chest: opened once per profile by the player's loot or interact action. Its sprite
// says what it gives: a potion upgrade, an ammunition upgrade, or whatever its link activates at
// the player's position.
namespace vornak::game {
namespace {

constexpr double kChestReach = 24;
constexpr double kLootAct = 14;
constexpr double kLootFrame = 6;
constexpr double kInteractAct = 19;
constexpr double kStoneSprites[] = {spr::spr_1706, spr::spr_1707};
constexpr int32_t kAmmunitionSprite = spr::spr_1714;
constexpr int32_t kPopupIcon = spr::spr_1678;
constexpr int32_t kOpenSound = snd::snd_480;
constexpr int32_t kStoneSound = snd::snd_472;
constexpr int32_t kAmmunitionSound = snd::snd_478;
constexpr double kAmmunitionStep = 5;

// scr_link_activate, called with three arguments, can set the caller's `linked_with` back to -1,
// so this answer may change while Open runs.
bool Linked(const GameCode& code) {
    return code.Self(var::linked_with) != -1;
}

/// Raises the saved maximum `key` of the player by `step`.
void RaiseMaximum(const GameCode& code, const char* key, double step) {
    // With no saved value the default of 0 is raised, so a first ammunition upgrade then stores 5.
    const Value maximum = code.Script(scr_data_read, "player", key, 0, 2);
    code.Script(scr_data_write, "player", key, maximum + Value(step), 2);
}

/// The pop-up message of an upgrade, with its inline icon code, on the heads-up display.
Value Announce(GameCode& code, const char* icon, const char* key) {
    const Value text = Value(icon) + code.Script(scr_localization_get_text, "BATCH2", key);
    // Both lists grow together, so that a text and its icon stay paired. Without a heads-up
    // display the block does not run, yet the text is still returned to the caller.
    code.With(obj::obj_UI, [&] {
        code.Call(builtin::ds_list_add, code.Self(var::popup_texts), text);
        code.Call(builtin::ds_list_add, code.Self(var::popup_icons), kPopupIcon);
    });
    return text;
}

bool IsStone(const Value& sprite) {
    return sprite == Value(kStoneSprites[0]) || sprite == Value(kStoneSprites[1]);
}

/// Whether the player, in reach, is far enough into its loot or interact action to open it.
bool OpenedNow(const GameCode& code) {
    const Value act = code.On(obj::obj_player, var::current_act);
    // The interact action opens the chest at any frame, the loot action from frame 6 on, so 5.9 is
    // too early. Either action will do, whether the chest is linked or not.
    if (act == kInteractAct) return true;
    return act == kLootAct && code.On(obj::obj_player, var::image_index) >= kLootFrame;
}

void Open(GameCode& code) {
    code.Line(91);
    // Tested before the contents are given, as handing over the link can clear it.
    if (Linked(code)) {
        code.On(obj::obj_player, var::new_action_ready) = 1;
        code.On(obj::obj_player, var::can_interact) = 0;
    }
    code.Line(92);
    // Has to come before the user event, which passes this position on to the link's targets.
    code.Self(var::spawn_loot_x) = code.On(obj::obj_player, var::x);
    code.Self(var::spawn_loot_y) = code.On(obj::obj_player, var::y);
    code.Self(var::looted) = 1;
    code.Line(94);
    // Written under the key that Step reads back, and before the contents are chosen, so a chest
    // that turns out to give nothing stays opened as well.
    code.Script(scr_data_write, TravelRegister_CurrentLevel(code), WorldObject_StateKey(code, "Loot"), 1, 2);
    code.Line(95);
    code.Call(builtin::event_user, 0);
    code.Line(96);
    const Value icon = code.Self(var::loot_icon);
    // The icon may be gone by now, in which case there is nothing to tell.
    if (code.Call(builtin::instance_exists, icon)) code.On(icon.int32(), var::destroy) = 1;
}

} // namespace

void obj_interactable_loot_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_interactable_loot_PreCreate_0", self, other);
}

void obj_interactable_loot_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_interactable_loot_Create_0", self, other);
    code.Line(1);
    code.Script(scr_shadow_create);
    code.Line(2);
    code.Self(var::my_depth) = DrawQueue_Key(code.Self(var::y), code.Self(var::x));
    code.Line(3);
    code.Self(var::looted) = 0;
    code.Self(var::loaded_state) = 0;
    code.Self(var::spawn_loot_x) = -1;
    code.Self(var::spawn_loot_y) = -1;
    code.Self(var::loot_icon) = -1;
}

void obj_interactable_loot_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_interactable_loot_Step_0", self, other);
    code.Line(1);
    if (WorldObject_InLoadingScreen(code)) return;
    code.Line(2);
    // The flag keeps the state from being read, and the glow from being made, a second time. A
    // chest already looted gets no glow and keeps `loot_icon` at -1.
    if (!code.Self(var::loaded_state)) {
        code.Self(var::loaded_state) = 1;
        code.Self(var::looted) = code.Script(scr_data_read, TravelRegister_CurrentLevel(code),
                                             WorldObject_StateKey(code, "Loot"), 0, 2);
        if (!code.Self(var::looted)) code.Self(var::loot_icon) = code.Script(scr_loot_glow_create);
    }
    code.Line(3);
    // A false result ends the step here: the chest is neither drawn nor opened.
    if (!code.Script(scr_shadow_step)) return;
    code.Line(4);
    WorldObject_QueueSprite(code);
    code.Line(5);
    if (code.Self(var::looted) || !WorldObject_PlayerExists(code)) return;
    code.Line(6);
    // The distance runs from the edge of the chest's collision box, not from its origin, and
    // exactly 24 is already out of reach.
    if (code.Call(builtin::distance_to_point, code.On(obj::obj_player, var::x),
                  code.On(obj::obj_player, var::y)) >= kChestReach)
        return;
    code.Line(7);
    // Set again in each step the player is in reach: a linked chest offers interaction, an
    // unlinked one looting.
    code.On(obj::obj_player, Linked(code) ? var::can_interact : var::can_loot) = 1;
    code.Line(8);
    if (OpenedNow(code)) Open(code);
}

// The contents, chosen by the chest's sprite.
void obj_interactable_loot_Other_10(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_interactable_loot_Other_10", self, other);
    const Value sprite = code.Self(var::sprite_index);
    code.Line(1);
    // The sprite decides before the link does: a linked chest with a stone or ammunition sprite
    // gives its upgrade and leaves the link unfired.
    if (IsStone(sprite)) {
        code.Call(builtin::show_debug_message, "Potions");
        code.Script(scr_audio_sfx_play_current_position, kOpenSound);
        code.Script(scr_audio_sfx_play_centered, kStoneSound);
        RaiseMaximum(code, "max_potions", 1);
        code.Script(scr_bestiary_unlock, "StoneOfDibrom");
        // RaiseMaximum changes just the saved data, so the number the player carries is raised
        // separately and the new potion is there at once.
        code.On(obj::obj_player, var::health_potions) += 1;
        code.Call(builtin::show_debug_message, Announce(code, "#icon00 ", "stone_of_dibrom_upgraded"));
        return;
    }
    code.Line(2);
    if (sprite == kAmmunitionSprite) {
        code.Script(scr_audio_sfx_play_current_position, kOpenSound);
        code.Call(builtin::show_debug_message, "Ammunition");
        code.Script(scr_audio_sfx_play_centered, kAmmunitionSound);
        RaiseMaximum(code, "max_gas", kAmmunitionStep);
        code.On(obj::obj_player, var::gas_tanks) += kAmmunitionStep;
        Announce(code, "#icon21 ", "ammo_capasity_increased");
        return;
    }
    code.Line(3);
    if (!Linked(code)) return;
    code.Script(scr_audio_sfx_play_current_position, kOpenSound);
    // With three arguments the link holder takes the target list over and destroys it after the
    // last target has fired. The targets receive the player's position as their activator
    // position, so a linked editor loot pops out there.
    code.Script(scr_link_activate, code.Self(var::linked_with), code.Self(var::spawn_loot_x),
                code.Self(var::spawn_loot_y));
}

} // namespace vornak::game
