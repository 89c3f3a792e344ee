/*
 * Turns a placed preset into an inventory item and carries the loot from its activation to its
 * pick-up. Alarm 0 fills in `item`, the sprite and the name and sets `setup`; the activation event
 * sets `draw_item`; Step does nothing until both are set. From then on a step slides the loot,
 * moves its height, queues its sprite and last tries the pick-up, which may destroy the instance.
 * `z` is a height above the ground point x, y, and a negative `zspeed` means rising.
 */
#include "game/facade/game_code.h"
#include "game/facade/script_constants.h"
#include "game/interactables/world_object.h"
#include "game/items/item_keys.h"
#include "game/items/pickup_rule.h"
#include "game/registry/game_functions.h"
#include "game/render/draw_queue.h"
#include "game_content.h"

// An item placed by the level designer: hidden until a link activates it, it then pops out at
// the activator's position, flies, lands with a glow and waits for the player's pick-up action.
namespace vornak::game {
namespace {

constexpr double kNoItem = -1;
constexpr int32_t kRuneSound = snd::snd_475;
constexpr int32_t kMeleeSound = snd::snd_474;
constexpr int32_t kRangedSound = snd::snd_473;
constexpr int32_t kOtherSound = snd::snd_417;
constexpr int32_t kRefusedSound = snd::snd_488;
/// The familiar's picture: finding it unlocks its trophy.
constexpr int32_t kFamiliarSprite = spr::spr_1779;
constexpr double kFamiliarTrophy = 2;
// Bound of the random turn, in degrees per step either way.
constexpr double kSpin = 20;

// Kinds without a sound of their own fall through to kOtherSound. A rune remover shares the rune's
// sound, though not its bestiary entry.
double PickUpSound(const Value& kind) {
    if (kind == item_kind::kRune || kind == item_kind::kRuneRemover) return kRuneSound;
    if (kind == item_kind::kMelee) return kMeleeSound;
    if (kind == item_kind::kRanged) return kRangedSound;
    return kOtherSound;
}

/// The bestiary entry of the item: its kind or weapon family, else "ID" + its id.
Value BestiaryEntry(const GameCode& code) {
    const Value id = code.Self(var::unlock_id);
    // The kind is tested before the ids, so a rune is filed under "Runes" whatever its id. Further
    // down, id 38 gives "rifles" and id 40 gives "ID40".
    if (code.Self(var::unlock_type) == item_kind::kRune) return Value("Runes");
    if (id == 1) return Value("shotguns");
    for (const double rifle : {37, 38, 39}) {
        if (id == rifle) return Value("rifles");
    }
    for (const double crossbow : {85, 86, 87}) {
        if (id == crossbow) return Value("crossbows");
    }
    return "ID" + code.Call(builtin::string, id);
}

void Spin(const GameCode& code) {
    code.Self(var::rotate) = code.Call(builtin::random_range, -kSpin, kSpin);
}

// When scr_moveto returns 0, the loot turns three quarters of the way towards where it came from
// and keeps half its speed. Heading 0 with the way back at 90 becomes 67.5, and speed 2 becomes 1.
// Halving alone does not end the slide; Fly clears the speed on landing.
void Slide(const GameCode& code) {
    if (!(code.Self(var::myspeed) > 0)) return;
    if (code.Script(scr_moveto, code.Self(var::myspeed), code.Self(var::direction)) != 0) return;
    Value d = code.Self(var::direction);
    const Value back = code.Call(builtin::point_direction, code.Self(var::x), code.Self(var::y),
                                 code.Self(var::xprevious), code.Self(var::yprevious));
    d = d + code.Call(builtin::angle_difference, back, d) * 0.75;
    code.Self(var::direction) = d;
    code.Self(var::myspeed) = code.Self(var::myspeed) * 0.5;
}

// Pulls `zspeed` towards 6 and subtracts it from the height, which gives an arc. At delta 1 a
// launch with z 1 and zspeed -4 goes to zspeed -3 and z 4, then to -2.1 and 6.1, and falls once
// zspeed turns positive.
void Fly(const GameCode& code) {
    const Value delta = code.Global(var::delta);
    if (code.Self(var::z) > 0) {
        code.Self(var::zspeed) = code.Call(builtin::lerp, code.Self(var::zspeed), 6, 0.1 * delta);
        code.Self(var::z) -= code.Self(var::zspeed);
        code.Self(var::image_angle) += code.Self(var::rotate);
        code.Self(var::rotate) = code.Call(builtin::lerp, code.Self(var::rotate), 0, 0.25 * delta);
        return;
    }
    // The airborne branch returns first, so a height that overshot below the ground is put back to
    // 0 one step later. PickUp compares `z` with exactly 0, so a refused loot can hop again after
    // this reset.
    code.Self(var::z) = 0;
    code.Self(var::myspeed) = 0;
    // `my_glow` stays set when a refused loot hops, so a second landing makes no second glow.
    if (code.Self(var::my_glow)) return;
    code.Self(var::my_glow) = 1;
    code.Script(scr_loot_glow_create);
    code.Self(var::mask_index) = code.Self(var::sprite_index);
}

void PickUp(GameCode& code) {
    if (!code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_player)) return;
    code.Line(41);
    if (!PickupRule_Taking(code)) return;
    // The player's image_index can be fractional, so it is floored; the item is offered to the
    // inventory just while the player is in that one frame.
    if (code.Call(builtin::floor, code.On(obj::obj_player, var::image_index)) != kPickUpFrame) return;
    code.Line(42);
    const Value item = code.Self(var::item);
    if (code.Script(scr_inventory_item_add, code.Global(var::player_inventory), item)) {
        code.Line(43);
        code.Script(scr_audio_sfx_play_centered, PickUpSound(code.Script(scr_item_get_type, item)));
        code.Script(scr_bestiary_unlock, BestiaryEntry(code));
        // Destroying the instance does not end the running event, so its name and sprite can still
        // be read for the pop-up below.
        code.Call(builtin::instance_destroy);
        code.Script(scr_popup_text, code.Script(scr_localization_get_text, "BATCH2", "pickup"),
                    code.Self(var::item_name), code.Self(var::sprite_index), code.Self(var::image_index));
        return;
    }
    code.Line(44);
    // A refused loot already in the air is left alone; without this test it would be thrown up and
    // sound again in each step of the pick-up frame.
    if (code.Self(var::z) != 0) return;
    code.Script(scr_audio_sfx_play, kRefusedSound, code.Self(var::x), code.Self(var::y), 1, 1);
    code.Self(var::zspeed) = -5;
    // Fly treats a height of 0 as landed and would not apply the new speed, so the hop has to
    // start above the ground.
    code.Self(var::z) = 1;
    Spin(code);
}

} // namespace

void obj_editor_loot_PreCreate_0(CInstance* self, CInstance* other) {
    WorldObject_InheritPreCreate("wzl_Object_obj_editor_loot_PreCreate_0", self, other);
}

// `item` starts as no item: nothing else gives a placed loot one, and its Alarm 0 reads it.
void obj_editor_loot_Create_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_loot_Create_0", self, other);
    code.Line(1);
    code.Self(var::preset_id) = -1;
    code.Self(var::setup) = 0;
    code.Self(var::draw_item) = 0;
    code.Self(var::linked_with) = -1;
    code.Line(2);
    code.Self(var::z) = 0;
    code.Self(var::zspeed) = 0;
    code.Self(var::rotate) = 0;
    code.Self(var::myspeed) = 0;
    code.Line(3);
    // Defaults for an activation that carries no position: the link holder leaves these fields
    // alone when a coordinate is -1, and the loot then appears where it was placed.
    code.Self(var::activator_x) = code.Self(var::x);
    code.Self(var::activator_y) = code.Self(var::y);
    code.Line(4);
    code.Self(var::my_glow) = 0;
    code.Self(var::unlock_id) = -1;
    code.Self(var::unlock_type) = -1;
    code.Self(var::item_name) = "";
    code.Self(var::item) = kNoItem;
    code.Line(5);
    // The delay lets `preset_id` be set after Create; Alarm 0 takes a value still at -1 as no
    // preset.
    code.Self(var::alarm, 0) = 1;
}

// Prepares the item of the placed preset. A preset that names no item record leaves the loot
// nothing to carry: it goes, as a loot without an item does.
void obj_editor_loot_Alarm_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_loot_Alarm_0", self, other);
    code.Line(1);
    const Value preset = code.Self(var::preset_id);
    if (preset != -1) {
        const Value record = code.Script(scr_item_find_id, preset);
        if (code.Call(builtin::is_undefined, record)) {
            code.Call(builtin::instance_destroy);
            return;
        }
        code.Self(var::unlock_id) = preset;
        code.Self(var::amount) = 1;
        code.Self(var::item) = code.Script(scr_item_create, record, code.Self(var::amount));
    } else {
        code.Line(2);
        if (code.Self(var::item) == kNoItem) {
            code.Call(builtin::instance_destroy);
            return;
        }
        code.Self(var::unlock_id) = code.Script(scr_item_get_id, code.Self(var::item));
        code.Self(var::amount) = 1;
    }
    code.Line(3);
    const Value item = code.Self(var::item);
    code.Self(var::sprite_index) =
        code.Script(scr_item_get_subproperty, item, item_key::kRecord, item_property::kIcon, 0);
    // Stops the animation, so the subimage chosen next stays as the item's icon.
    code.Self(var::image_speed) = 0;
    code.Self(var::image_index) =
        code.Script(scr_item_get_subproperty, item, item_key::kRecord, item_property::kIconSubimage, 0);
    code.Line(6);
    code.Self(var::item_name) = code.Script(scr_item_get_name, item);
    code.Self(var::unlock_type) = code.Script(scr_item_get_type, item);
    code.Line(8);
    code.Self(var::image_angle) = code.Call(builtin::random, 120);
    // The activation overwrites height, speed and spin, so these values are flown just when it
    // came before this alarm.
    code.Self(var::z) = 24;
    code.Self(var::zspeed) = -2;
    Spin(code);
    // Set last, because Step draws the sprite and offers the item prepared above.
    code.Self(var::setup) = 1;
}

// The activation: the loot shows up at the activator's position, and loot activated at one point
// spreads out.
void obj_editor_loot_Other_20(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_loot_Other_20", self, other);
    code.Line(1);
    code.Self(var::x) = code.Self(var::activator_x);
    code.Self(var::y) = code.Self(var::activator_y) + 2;
    code.Line(2);
    code.Self(var::draw_item) = 1;
    code.Self(var::zspeed) = -4;
    code.Self(var::z) = 1;
    Spin(code);
    code.Line(5);
    // Loot that is still hidden counts here too, as the test does not look at `draw_item`. With
    // nothing overlapping, no speed is set and the loot goes straight up and down.
    if (code.Call(builtin::place_meeting, code.Self(var::x), code.Self(var::y), obj::obj_editor_loot)) {
        code.Self(var::direction) = code.Call(builtin::random, 360);
        code.Self(var::myspeed) = code.Call(builtin::random_range, 1, 2);
    }
    code.Line(6);
    // The trophy comes with the appearance, not with the pick-up, and depends on the sprite set by
    // Alarm 0.
    if (code.Self(var::sprite_index) == kFamiliarSprite) code.Script(scr_trophy_unlock, kFamiliarTrophy);
}

void obj_editor_loot_Step_0(CInstance* self, CInstance* other) {
    GameCode code("wzl_Object_obj_editor_loot_Step_0", self, other);
    code.Line(1);
    if (!code.Self(var::setup) || WorldObject_InLoadingScreen(code) || !code.Self(var::draw_item)) return;
    code.Line(2);
    Slide(code);
    code.Line(3);
    Fly(code);
    code.Line(4);
    const Value x = code.Self(var::x);
    const Value y = code.Self(var::y);
    // The height just lifts the picture: x and y, which form the queue key and serve the collision
    // tests, stay on the ground.
    code.Script(scr_draw, DrawQueue_Key(y, x), 0, code.Self(var::sprite_index), code.Self(var::image_index),
                x, y - code.Self(var::z), 1, 1, code.Self(var::image_angle), kWhite,
                code.Global(var::alpha_depth_value));
    code.Line(5);
    // PickUp reads the player's frame and so needs a player; the drawing above does not.
    if (!WorldObject_PlayerExists(code)) return;
    PickUp(code);
}

} // namespace vornak::game
